#include "service/serve_command.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/qt/font_substitutions.h"
#include "service/access_token.h"
#include "service/http_api.h"
#include "service/http_server.h"
#include "service/job_queue.h"
#include "service/job_runner.h"
#include "service/serve_options.h"

namespace tagpress::service {

namespace {

constexpr int kMaxQueuedJobs = 1000;
constexpr int kHttpWorkers = 16;

// The signals that end the service.
sigset_t StopSignals() {
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGHUP);
  return stop_signals;
}

// Idle clients cost a file handle each: take as many as the system allows.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Forgets finished jobs and their PDF files after the kept days, at the start
// and every hour.
void PurgeOldJobs(JobQueue& queue, const JobRunner& runner, int keep_days) {
  for (const std::string& id : queue.PurgeFinished(std::int64_t{keep_days} * 24 * 3600)) {
    std::error_code error;
    std::filesystem::remove(runner.PdfPath(id), error);
  }
}

int Serve(const ServeOptions& options) {
  std::error_code error;
  const std::string pdf_dir = options.StateDir + "/pdf";
  std::filesystem::create_directories(pdf_dir, error);
  if (error) {
    std::fprintf(stderr, "tagpress serve: %s: %s\n", pdf_dir.c_str(), error.message().c_str());
    return 1;
  }
  ApiSettings settings;
  if (!options.NoAuth) {
    const AccessToken token = LoadOrCreateToken(options.TokenFile);
    if (token.Created)
      std::printf("access token (kept in %s): %s\n", options.TokenFile.c_str(), token.Text.c_str());
    settings.Token = token.Text;
  }
  settings.Context.TemplatesDir = options.TemplatesDir;
  settings.Context.FindPrinter = FindInstalledPrinter;

  JobQueue queue(options.StateDir + "/queue.sqlite", kMaxQueuedJobs);
  JobRunner runner(queue, pdf_dir, options.PdfWorkers);
  PurgeOldJobs(queue, runner, options.KeepDays);
  for (const std::string& printer : queue.Recover()) runner.Wake(printer);

  RaiseOpenFileLimit();
  GatedServer server(kHttpWorkers);
  InstallApi(server, queue, runner, settings);
  if (!server.Bind(options.Host, options.Port)) {
    std::fprintf(stderr, "tagpress serve: cannot listen on %s:%d\n", options.Host.c_str(), options.Port);
    return 1;
  }
  std::printf("listening on %s:%d\n", options.Host.c_str(), server.Port());
  std::fflush(stdout);

  // SIGTERM and SIGINT end the service: no new requests, the jobs being
  // printed finish. The signals are taken by one thread that waits for them.
  std::thread signal_waiter([&] {
    const sigset_t stop_signals = StopSignals();
    int received = 0;
    sigwait(&stop_signals, &received);
    server.Stop();
  });
  std::mutex purge_mutex;
  std::condition_variable purge_stop;
  bool stopped = false;
  std::thread purger([&] {
    std::unique_lock lock(purge_mutex);
    while (!purge_stop.wait_for(lock, std::chrono::hours(1), [&] { return stopped; }))
      PurgeOldJobs(queue, runner, options.KeepDays);
  });
  const bool served = server.Serve();
  if (!served) ::kill(::getpid(), SIGTERM);  // ends the signal waiter
  signal_waiter.join();
  {
    std::lock_guard lock(purge_mutex);
    stopped = true;
  }
  purge_stop.notify_all();
  purger.join();
  runner.Stop();
  return served ? 0 : 1;
}

}  // namespace

int RunServeCommand(int argc, char* argv[]) {
  std::vector<std::string> arguments(argv + 2, argv + argc);
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
    std::fputs(ServeUsageText().c_str(), stdout);
    return 0;
  }
  ServeOptions options;
  if (const std::string error = ReadServeOptions(arguments, options); !error.empty()) {
    std::fprintf(stderr, "tagpress serve: %s\n\n%s", error.c_str(), ServeUsageText().c_str());
    return 2;
  }
  // Blocked before any thread starts, so every thread leaves them to the waiter.
  const sigset_t stop_signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  // Labels are drawn without a display.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QGuiApplication application(qt_argc, qt_argv);
  InstallFontSubstitutions();
  try {
    return Serve(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tagpress serve: %s\n", error.what());
    return 1;
  }
}

}  // namespace tagpress::service
