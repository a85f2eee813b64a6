// A network label printer's raw port: addresses, and a real listening socket
// on this machine that refuses, takes or never reads.

#include "platform/raw_socket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/text_codec.h"

namespace tagpress {
namespace {

TEST(SocketPrinterAddressOf, HostAndPort) {
  const struct {
    const char* Uri;
    bool Valid;
    const char* Host;
    int Port;
  } cases[] = {
      {"socket://192.0.2.7", true, "192.0.2.7", 9100},
      {"socket://printer.local:9101", true, "printer.local", 9101},
      {"socket://[::1]:6101", true, "::1", 6101},
      {"socket://host:9100/?waiteof=false", true, "host", 9100},  // CUPS options after the path
      {"socket://", false, "", 0},
      {"socket://host:", false, "", 0},
      {"socket://host:70000", false, "", 0},
      {"socket://host:91x", false, "", 0},
      {"ipp://host", false, "", 0},
      {"ZD420", false, "", 0},
  };
  for (const auto& c : cases) {
    const std::optional<SocketPrinterAddress> address = SocketPrinterAddressOf(c.Uri);
    ASSERT_EQ(address.has_value(), c.Valid) << c.Uri;
    if (!address) continue;
    EXPECT_EQ(address->Host, c.Host) << c.Uri;
    EXPECT_EQ(address->Port, c.Port) << c.Uri;
  }
}

// A listening socket on a free loopback port; nothing is accepted unless asked.
class Listener {
 public:
  // `receive_buffer`: the bytes its side takes without reading, or 0 for
  // the system's default.
  explicit Listener(int receive_buffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receive_buffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 1);
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(RawSocketConnection, RefusedWhenNobodyListens) {
  int port = 0;
  {
    Listener closed;
    port = closed.Port();
  }
  try {
    RawSocketConnection connection({"127.0.0.1", port}, 2000);
    FAIL() << "connected to a closed port";
  } catch (const ERawSocketError& error) {
    EXPECT_EQ(std::string(error.what()), SystemErrorText(ECONNREFUSED));
  }
}

TEST(RawSocketConnection, APrinterThatNeverReadsTimesOut) {
  Listener printer;  // the connection waits in its backlog and is never read
  RawSocketConnection connection({"127.0.0.1", printer.Port()}, 2000);
  const std::string job(64 << 20, 'X');
  try {
    connection.Send(job, 200);
    FAIL() << "64 MB taken by a printer that reads nothing";
  } catch (const ERawSocketError& error) {
    EXPECT_EQ(std::string(error.what()), GBK("打印机在规定的时间内没有应答"));
  }
}

// A label that fits into the sender's own buffer but not into what the
// printer's side takes is not sent: handing it to the local buffer is not
// enough.
TEST(RawSocketConnection, ALabelCountsAsSentOnlyWhenThePrinterTookIt) {
  Listener printer(2048);
  RawSocketConnection connection({"127.0.0.1", printer.Port()}, 2000);
  const std::string label(12 << 10, 'X');
  EXPECT_THROW(connection.Send(label, 300), ERawSocketError);
}

}  // namespace
}  // namespace tagpress
