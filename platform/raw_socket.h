#pragma once
// A network label printer's raw port (9100): the job's bytes go straight to
// it over TCP, with a time-out on connecting and on every write.

#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace tagpress {

// The printer did not answer, refused the connection, or closed it.
class ERawSocketError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;  // the reason, GBK
};

struct SocketPrinterAddress {
  std::string Host;
  int Port = 9100;
};

// "socket://HOST[:PORT]" (the printer URI CUPS uses for the same protocol);
// nothing when the text is not one. An IPv6 host stands in brackets.
std::optional<SocketPrinterAddress> SocketPrinterAddressOf(std::string_view uri);

class RawSocketConnection {
 public:
  // Connects within `timeout_ms`. Throws ERawSocketError with the system's
  // reason.
  RawSocketConnection(const SocketPrinterAddress& address, int timeout_ms);
  ~RawSocketConnection();
  RawSocketConnection(const RawSocketConnection&) = delete;
  RawSocketConnection& operator=(const RawSocketConnection&) = delete;

  // Writes all of `bytes` and waits until the printer's side has taken them
  // (acknowledged every byte), so that what counts as sent has arrived.
  // Throws ERawSocketError when no progress is made for `timeout_ms`, or
  // when the printer closes or resets the connection.
  void Send(std::string_view bytes, int timeout_ms);

 private:
  void ThrowIfClosedByPrinter();
  int fd_ = -1;
};

}  // namespace tagpress
