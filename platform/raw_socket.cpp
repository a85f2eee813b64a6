/*
 * Sends raw job bytes to a network printer over TCP. SocketPrinterAddressOf turns a socket URI
 * into host and port. The constructor resolves the host and tries each address non-blocking under
 * one shared deadline. Send writes all bytes, then waits until the kernel's send queue for the
 * socket is empty, while watching for the printer closing the connection. Every failure is thrown
 * as ERawSocketError with a GBK reason.
 */
#include "platform/raw_socket.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>

#include "platform/text_codec.h"

namespace tagpress {

namespace {

using Clock = std::chrono::steady_clock;

// A passed deadline gives 0, which makes poll return at once.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

[[noreturn]] void ThrowSystemError(int error) { throw ERawSocketError(SystemErrorText(error)); }

[[noreturn]] void ThrowTimedOut() { throw ERawSocketError(GBK("打印机在规定的时间内没有应答")); }

// SO_ERROR reports the socket's pending error and clears it. If getsockopt itself fails, its errno
// is returned.
int PendingError(int fd) {
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

// Connects one address within the deadline; the socket or -1 with `error` set.
int ConnectWithin(const addrinfo& address, Clock::time_point deadline, int& error) {
  // The socket is non-blocking so that connect returns EINPROGRESS and poll can hold it to the
  // deadline.
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  error = errno;
  if (error == EINPROGRESS) {
    pollfd waiting{fd, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, MillisecondsLeft(deadline));
    // Becoming writable only means the attempt finished. SO_ERROR then tells success from refusal.
    error = ready == 0 ? ETIMEDOUT : ready < 0 ? errno : PendingError(fd);
    if (error == 0) return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

std::optional<SocketPrinterAddress> SocketPrinterAddressOf(std::string_view uri) {
  constexpr std::string_view kScheme = "socket://";
  if (uri.size() <= kScheme.size() || uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view rest = uri.substr(kScheme.size());
  // The authority part ends at the first '/' or '?'.
  if (const std::size_t end = rest.find_first_of("/?"); end != std::string_view::npos) rest = rest.substr(0, end);
  SocketPrinterAddress address;
  std::string_view port;
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.Host = std::string(rest.substr(1, close - 1));
    rest = rest.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    const std::size_t colon = rest.find(':');
    address.Host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  if (address.Host.empty()) return std::nullopt;
  if (!port.empty() || rest.ends_with(':')) {
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.Port);
    // Trailing characters such as "91a" and ports outside 1..65535 are rejected.
    if (error != std::errc() || end != port.data() + port.size() || address.Port < 1 || address.Port > 65535)
      return std::nullopt;
  }
  return address;
}

RawSocketConnection::RawSocketConnection(const SocketPrinterAddress& address, int timeout_ms) {
  // One deadline covers resolving and every address tried.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(address.Port);
  if (const int status = ::getaddrinfo(address.Host.c_str(), port.c_str(), &hints, &found); status != 0)
    throw ERawSocketError(Utf8ToGbk(::gai_strerror(status)));
  int error = 0;
  // The loop stops at the first connection or at the deadline. error keeps the last failure and
  // stays 0 when no attempt ran, which is reported as a time-out.
  for (const addrinfo* entry = found; entry && fd_ < 0 && MillisecondsLeft(deadline) > 0; entry = entry->ai_next)
    fd_ = ConnectWithin(*entry, deadline, error);
  ::freeaddrinfo(found);
  if (fd_ < 0) {
    if (error == ETIMEDOUT || error == 0) ThrowTimedOut();
    ThrowSystemError(error);
  }
}

RawSocketConnection::~RawSocketConnection() {
  if (fd_ >= 0) ::close(fd_);
}

// MSG_DONTWAIT keeps this from blocking. recv returning 0 is the printer's orderly shutdown.
void RawSocketConnection::ThrowIfClosedByPrinter() {
  // A printer may send status bytes; they are read and dropped. The end of
  // its stream means it closed the connection.
  char discard[512];
  for (;;) {
    const ssize_t got = ::recv(fd_, discard, sizeof discard, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0) throw ERawSocketError(GBK("打印机关闭了连接"));
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    if (errno == EINTR) continue;
    ThrowSystemError(errno);
  }
}

// The deadline restarts after each partial write, so timeout_ms limits a stall and not the whole
// transfer. A 3-second time-out lets a 10-second transfer finish if bytes keep moving.
void RawSocketConnection::Send(std::string_view bytes, int timeout_ms) {
  ThrowIfClosedByPrinter();
  const auto deadline_from_now = [&] { return Clock::now() + std::chrono::milliseconds(timeout_ms); };
  Clock::time_point deadline = deadline_from_now();
  while (!bytes.empty()) {
    const ssize_t written = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      deadline = deadline_from_now();
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // EAGAIN means the send buffer is full, so the code waits below for room.
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ThrowSystemError(errno);
    pollfd waiting{fd_, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, MillisecondsLeft(deadline));
    if (ready == 0) ThrowTimedOut();
    // A poll interrupted by a signal simply loops to write again.
    if (ready < 0 && errno != EINTR) ThrowSystemError(errno);
  }
  // Wait until the printer's side has acknowledged every byte: only then
  // has the label arrived.
  int pending = 0;
  // SIOCOUTQ reports bytes still queued on the socket. The deadline restarts whenever that count
  // changes. If the ioctl fails, the wait ends there.
  unsigned long pending_before = 0;
  constexpr int kPollStepMs = 5;
  while (::ioctl(fd_, SIOCOUTQ, &pending) == 0 && pending > 0) {
    if (static_cast<unsigned long>(pending) != pending_before) deadline = deadline_from_now();
    pending_before = static_cast<unsigned long>(pending);
    if (MillisecondsLeft(deadline) == 0) ThrowTimedOut();
    pollfd waiting{fd_, POLLIN, 0};
    // Polling in 5 ms steps lets incoming status bytes or a close be noticed while the queue
    // drains.
    if (::poll(&waiting, 1, kPollStepMs) > 0) ThrowIfClosedByPrinter();
    // A reset or other pending socket error ends the wait with that error.
    if (const int error = PendingError(fd_)) ThrowSystemError(error);
  }
}

}  // namespace tagpress
