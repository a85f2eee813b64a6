/*
 * Puts a gate in front of httplib's request handling. The accept thread only registers each new
 * connection with an epoll set. One gate thread reads each request head without blocking, and a
 * fixed pool of workers runs httplib once a head is complete. A connection moves from waiting_,
 * keyed by socket under waiting_mutex_, to the ready_ queue under ready_mutex_, with
 * ready_changed_ waking a worker. A head that is too slow is answered 408, one that is too large
 * 431 and a full gate 503, none of them reaching a worker. Bind comes before Serve, and Stop wakes
 * the gate, releases the workers and closes every connection still held.
 */
#include "service/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tagpress::service {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 4096;
// More waiting connections than this are answered 503 at once.
constexpr std::size_t kMaxWaiting = 60000;

// httplib hands every accepted connection to the gate at once, on its accept
// thread: registering it costs no more than a system call.
class InlineTaskQueue : public httplib::TaskQueue {
 public:
  // Runs the task at once on the calling thread, so process_and_close_socket runs on the accept
  // thread and no httplib thread pool exists.
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

// Clamps to zero because poll treats a negative timeout as forever; a deadline already past makes
// poll return at once.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Answers a request the workers never see, with the status's words as the
// JSON error, and ends the connection.
void SendAndClose(int fd, const char* status, const char* headers) {
  // status + 4 skips the three-digit code and its space: "503 Service Unavailable" gives the body
  // {"error": "Service Unavailable"}. A non-empty headers text must end with CRLF.
  const std::string body = std::string("{\"error\": \"") + (status + 4) + "\"}";
  const std::string response = std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\n" +
                               headers + "Content-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;
  [[maybe_unused]] const ssize_t sent = ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
  ::close(fd);
}

// Ends a connection after its answer without losing the answer: closing
// with unread bytes (a refused body) would reset it before the client read
// it, so what is left is read and dropped for a short while first.
void CloseAfterAnswer(int fd) {
  ::shutdown(fd, SHUT_WR);
  // Half-closing first sends the end of the answer. The drain then stops at the peer's end of
  // stream, at a real error, or when 2 seconds pass with nothing to read.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd item{fd, POLLIN, 0};
      if (::poll(&item, 1, MillisecondsLeft(deadline)) > 0) continue;
    }
    break;
  }
  ::close(fd);
}

// Body bytes that came in with the head stay in the string and are replayed to httplib ahead of
// the socket.
bool HeadComplete(const std::string& head) { return head.find("\r\n\r\n") != std::string::npos; }

// One request's connection for httplib: the head the gate read first, then
// the socket, every read and write bounded by the request's deadline.
class DeadlineStream : public httplib::Stream {
 public:
  // Reads share the deadline fixed when the connection was accepted. Each write gets a fresh
  // kRequestSeconds window, so a long answer is not cut off by the read deadline.
  DeadlineStream(int fd, std::string head, Clock::time_point deadline)
      : fd_(fd), head_(std::move(head)), deadline_(deadline) {}

  // True while buffered head bytes remain, so httplib takes those before it waits on the socket.
  bool is_readable() const override { return at_ < head_.size() || Wait(POLLIN, deadline_); }
  bool is_writable() const override { return Wait(POLLOUT, Clock::now() + std::chrono::seconds(kRequestSeconds)); }

  ssize_t read(char* ptr, size_t size) override {
    if (at_ < head_.size()) {
      const size_t count = std::min(size, head_.size() - at_);
      std::memcpy(ptr, head_.data() + at_, count);
      at_ += count;
      return static_cast<ssize_t>(count);
    }
    for (;;) {
      const ssize_t got = ::recv(fd_, ptr, size, 0);
      // A result of 0 is the peer's end of stream and is passed on as such.
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      // Only would-block waits for more data; a timeout or any other error ends the read with -1.
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !Wait(POLLIN, deadline_)) return -1;
    }
  }

  ssize_t write(const char* ptr, size_t size) override {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kRequestSeconds);
    size_t sent = 0;
    while (sent < size) {
      // MSG_NOSIGNAL makes a closed peer give an error instead of SIGPIPE.
      const ssize_t count = ::send(fd_, ptr + sent, size - sent, MSG_NOSIGNAL);
      if (count > 0) {
        sent += static_cast<size_t>(count);
        continue;
      }
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLOUT, deadline)) continue;
      return -1;
    }
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
  socket_t socket() const override { return fd_; }

 private:
  // Restarts poll after a signal with the time left; true only when the event comes before the
  // deadline.
  bool Wait(short events, Clock::time_point deadline) const {
    for (;;) {
      pollfd item{fd_, events, 0};
      const int ready = ::poll(&item, 1, MillisecondsLeft(deadline));
      if (ready < 0 && errno == EINTR) continue;
      return ready > 0;
    }
  }
  // Gives an empty ip and port 0 when the lookup fails or the family is neither IPv4 nor IPv6.
  void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    if (get(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
      ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
      port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
      ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
      port = ntohs(v6->sin6_port);
    }
    ip = text;
  }

  int fd_;
  std::string head_;
  size_t at_ = 0;
  Clock::time_point deadline_;
};

}  // namespace

GatedServer::GatedServer(int workers) : worker_count_(workers) {
  new_task_queue = [] { return new InlineTaskQueue; };
  // httplib makes the listening socket; its fd is kept to deepen the backlog.
  set_socket_options([this](socket_t fd) {
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The listening socket is remembered so Bind can widen its backlog.
    listen_fd_ = fd;
  });
  // The eventfd sits in the epoll set, so a write to it ends the gate's wait at once.
  epoll_fd_ = ::epoll_create1(EPOLL_CLOEXEC);
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wake_fd_;
  ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &event);
}

GatedServer::~GatedServer() {
  Stop();
  ::close(epoll_fd_);
  ::close(wake_fd_);
}

bool GatedServer::Bind(const std::string& host, int port) {
  if (port == 0) {
    // Port 0 lets httplib pick a free port, which is kept; a negative result means the bind
    // failed.
    port_ = bind_to_any_port(host);
    if (port_ < 0) return false;
  } else {
    if (!bind_to_port(host, port)) return false;
    port_ = port;
  }
  // Calling listen again on the bound socket raises its backlog to kListenBacklog.
  if (listen_fd_ >= 0) ::listen(listen_fd_, kListenBacklog);
  return true;
}

bool GatedServer::Serve() {
  // The gate and the workers start first, because listen_after_bind blocks in httplib's accept
  // loop until stop.
  gate_ = std::thread([this] { Gate(); });
  for (int k = 0; k < worker_count_; ++k) workers_.emplace_back([this] { Work(); });
  return listen_after_bind();
}

void GatedServer::Stop() {
  // exchange lets only the first call go on, since the destructor calls Stop after an explicit
  // Stop.
  if (stopping_.exchange(true)) return;
  stop();
  const std::uint64_t one = 1;
  // Wakes the gate out of epoll_wait so it can be joined.
  [[maybe_unused]] const ssize_t written = ::write(wake_fd_, &one, sizeof one);
  if (gate_.joinable()) gate_.join();
  {
    // Taking and releasing the lock before notifying means a worker that has checked stopping_ but
    // is not yet waiting cannot miss the wake-up.
    std::lock_guard lock(ready_mutex_);
  }
  ready_changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
  // Connections no worker took are closed without an answer.
  for (const Ready& connection : ready_) ::close(connection.Fd);
  ready_.clear();
  for (const auto& [fd, waiting] : waiting_) ::close(fd);
  waiting_.clear();
}

bool GatedServer::process_and_close_socket(socket_t sock) {
  ::fcntl(sock, F_SETFL, ::fcntl(sock, F_GETFL) | O_NONBLOCK);
  // The check and the insert happen under one lock, so the limit holds against the gate removing
  // entries meanwhile; a refused socket is answered and closed here.
  std::lock_guard lock(waiting_mutex_);
  if (stopping_ || waiting_.size() >= kMaxWaiting) {
    SendAndClose(sock, "503 Service Unavailable", "Retry-After: 5\r\n");
    return false;
  }
  // The deadline starts at accept and covers reading the head here and the body later in the
  // worker.
  waiting_[sock] = {std::string(), Clock::now() + std::chrono::seconds(kRequestSeconds)};
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = sock;
  ::epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, sock, &event);
  return true;
}

void GatedServer::Gate() {
  std::vector<epoll_event> events(256);
  Clock::time_point next_sweep = Clock::now() + std::chrono::seconds(1);
  while (!stopping_) {
    // The one-second timeout lets the sweep run even when no socket is active.
    const int count = ::epoll_wait(epoll_fd_, events.data(), static_cast<int>(events.size()), 1000);
    for (int k = 0; k < count; ++k) {
      // The wake event ends the gate at once, without a last sweep.
      if (events[k].data.fd == wake_fd_) return;
      ReadHead(events[k].data.fd);
    }
    if (Clock::now() < next_sweep) continue;
    next_sweep = Clock::now() + std::chrono::seconds(1);
    // Late sockets are gathered under the lock and dropped after it, because Drop takes the lock
    // itself.
    std::vector<int> late;
    {
      std::lock_guard lock(waiting_mutex_);
      const Clock::time_point now = Clock::now();
      for (const auto& [fd, waiting] : waiting_)
        if (waiting.Deadline <= now) late.push_back(fd);
    }
    for (const int fd : late) Drop(fd, "408 Request Timeout");
  }
}

void GatedServer::ReadHead(int fd) {
  char buffer[4096];
  // The lock keeps the map steady while the accept thread may insert into it.
  std::unique_lock lock(waiting_mutex_);
  const auto found = waiting_.find(fd);
  if (found == waiting_.end()) return;
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) {
      found->second.Head.append(buffer, static_cast<size_t>(got));
      if (HeadComplete(found->second.Head)) break;
      // The limit is checked only after a chunk that leaves the head incomplete, so a head can
      // pass kMaxHeadBytes by up to one buffer before it is refused.
      if (found->second.Head.size() > kMaxHeadBytes) {
        // Unlocked first because Drop locks waiting_mutex_ itself.
        lock.unlock();
        Drop(fd, "431 Request Header Fields Too Large");
        return;
      }
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // The socket stays in waiting_ and in the epoll set until more bytes come.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // wait for more
    // Closed, or failed, before the head was whole.
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
    waiting_.erase(found);
    ::close(fd);
    return;
  }
  ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
  Ready ready{fd, std::move(found->second.Head), found->second.Deadline};
  waiting_.erase(found);
  lock.unlock();
  {
    std::lock_guard ready_lock(ready_mutex_);
    ready_.push_back(std::move(ready));
  }
  ready_changed_.notify_one();
}

void GatedServer::Drop(int fd, const char* status) {
  {
    std::lock_guard lock(waiting_mutex_);
    // An erase that finds nothing means the socket was already handed on or dropped, so nothing is
    // sent.
    if (!waiting_.erase(fd)) return;
    ::epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
  }
  SendAndClose(fd, status, "");
}

void GatedServer::Work() {
  for (;;) {
    std::unique_lock lock(ready_mutex_);
    ready_changed_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
    // stopping_ is checked first, so on stop a worker leaves even while ready_ still holds
    // connections; Stop closes those.
    if (stopping_) return;
    const Ready connection = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    Handle(connection);
  }
}

void GatedServer::Handle(const Ready& connection) {
  DeadlineStream stream(connection.Fd, connection.Head, connection.Deadline);
  bool closed = false;
  process_request(stream, true, closed, nullptr);
  // Each connection carries one request and is always drained and closed after its answer,
  // whatever keep-alive the client asked for.
  CloseAfterAnswer(connection.Fd);
}

}  // namespace tagpress::service
