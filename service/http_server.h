#pragma once
// The HTTP server of the service: cpp-httplib's request handling behind a
// gate of our own. The gate holds every connection in one epoll set until
// its request head has arrived, so idle or slow clients cost a file handle
// and no thread; a fixed pool of workers then handles complete heads. Each
// request has 30 seconds from its connection to arrive whole; a client
// that is slower is answered 408 and dropped. Connections are not kept
// alive: each request has its own.

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tagpress::service {

inline constexpr int kRequestSeconds = 30;
inline constexpr std::size_t kMaxHeadBytes = 16 * 1024;

class GatedServer : public httplib::Server {
 public:
  explicit GatedServer(int workers);
  ~GatedServer() override;

  // Binds and listens with a deep backlog; false when the address is taken.
  bool Bind(const std::string& host, int port);
  // Serves until Stop(); returns false when serving could not start.
  bool Serve();
  void Stop();
  int Port() const { return port_; }

 private:
  struct Waiting {
    std::string Head;  // the bytes read so far
    std::chrono::steady_clock::time_point Deadline;
  };
  struct Ready {
    int Fd;
    std::string Head;
    std::chrono::steady_clock::time_point Deadline;
  };

  bool process_and_close_socket(socket_t sock) override;
  void Gate();
  void ReadHead(int fd);
  void Drop(int fd, const char* status_line);
  void Work();
  void Handle(const Ready& connection);

  int port_ = 0;
  int listen_fd_ = -1;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;  // eventfd: stops the gate
  std::atomic<bool> stopping_{false};
  std::mutex waiting_mutex_;
  std::unordered_map<int, Waiting> waiting_;
  std::thread gate_;
  std::mutex ready_mutex_;
  std::condition_variable ready_changed_;
  std::deque<Ready> ready_;
  std::vector<std::thread> workers_;
  int worker_count_;
};

}  // namespace tagpress::service
