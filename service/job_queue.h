#pragma once
// The print service's job queue: one SQLite database (WAL) in the state
// folder. A job is visible to anyone only once its insert is committed; every
// change of state is one transaction, so a crash leaves each job in exactly
// one state, and Recover() decides what a restart does with it.

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tagpress::service {

// The queue holds as many waiting jobs as it may.
class EQueueFull : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The disk holding the queue is full; nothing of the change was kept.
class EQueueDiskFull : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Any other failure of the database, with SQLite's reason.
class EQueueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kQueued = "queued";
inline constexpr const char* kPrinting = "printing";
inline constexpr const char* kDone = "done";
inline constexpr const char* kFailed = "failed";

// What a new job asks for, as accepted.
struct NewJob {
  std::string IdempotencyKey;  // empty: none
  std::string Printer;         // empty: into a PDF file
  std::string TemplateText;    // GBK, the template file's content
  std::string RecordsJson;     // the records as accepted (UTF-8 JSON array)
  int Copies = 1;
  int Labels = 0;
};

struct JobState {
  std::string Id;
  std::string Status;
  std::string Printer;  // empty: a PDF job
  int Pages = 0;
  int Labels = 0;
  std::string Error;  // UTF-8
};

// A job taken from the queue to be printed.
struct ClaimedJob {
  std::string Id;
  std::string Printer;
  std::string TemplateText;
  std::string RecordsJson;
  int Copies = 1;
};

struct SubmitResult {
  std::string Id;
  bool Existed = false;  // the idempotency key was known: the earlier job
};

enum class CancelResult { Cancelled, NotQueued, NotFound };

class JobQueue {
 public:
  // Opens (or creates) the database `path`. Throws EQueueError.
  JobQueue(const std::string& path, int max_queued);
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Commits the job and returns its id; a known idempotency key returns the
  // earlier job's id instead. Throws EQueueFull, EQueueDiskFull, EQueueError.
  SubmitResult Submit(const NewJob& job);
  std::optional<JobState> Find(const std::string& id);
  CancelResult Cancel(const std::string& id);

  // After a restart: a job that was printing goes back to the queue unless
  // its pages may have reached the spooler, in which case it is done.
  // Returns the printers (empty text: PDF output) that have queued jobs.
  std::vector<std::string> Recover();
  // The printers that have queued jobs.
  std::vector<std::string> WaitingPrinters();
  // The oldest queued job of the printer (empty: PDF output), now printing.
  std::optional<ClaimedJob> ClaimNext(const std::string& printer);
  // The pages are about to be handed to the spooler: from now on the job
  // is never printed again.
  void MarkHandedOver(const std::string& id);
  // `warning`: what the printed job shows wrongly (UTF-8), or empty.
  void MarkDone(const std::string& id, int pages, int labels, const std::string& warning);
  void MarkFailed(const std::string& id, const std::string& error);
  // Forgets finished jobs older than `seconds`; returns their ids.
  std::vector<std::string> PurgeFinished(std::int64_t seconds);

 private:
  void Execute(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  int max_queued_;
};

}  // namespace tagpress::service
