#pragma once
// The print service's job queue: one SQLite database (WAL) in the state
// folder. A job is visible to anyone only once its insert is committed; every
// change of state is part of one transaction, so a crash leaves each job in
// exactly one state, and Recover() decides what a restart does with it.
//
// Group commit: every change is handed to one committer thread, which writes
// all changes waiting at that moment in one transaction with one sync to the
// disk and then wakes their callers. A caller returns only once its change
// is on the disk; a transaction that fails fails every change in it.

#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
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

// One job of SubmitTogether(): its result, or why it was refused.
struct SubmitOutcome {
  SubmitResult Result;
  std::exception_ptr Error;  // EQueueFull, EQueueDiskFull or EQueueError
};

enum class CancelResult { Cancelled, NotQueued, NotFound };

class SqliteConnection;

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
  // The jobs in one transaction, in their order: a key repeated among them
  // makes one job. Each job may be refused alone for a full queue; a failed
  // transaction (a full disk) refuses them all and keeps none.
  std::vector<SubmitOutcome> SubmitTogether(const std::vector<NewJob>& jobs);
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
  struct Change {
    std::function<void()> Write;  // runs inside the batch's transaction
    std::exception_ptr Error;
    bool Finished = false;
  };

  // Hands the changes to the committer (as one batch) and waits until they
  // are on the disk or failed.
  void Commit(std::vector<Change>& changes);
  // One change; its failure is thrown.
  void CommitOne(std::function<void()> write);
  void Committer();
  void WriteBatch(const std::vector<Change*>& batch);
  SubmitResult Insert(const NewJob& job);

  int max_queued_;
  std::unique_ptr<SqliteConnection> writer_;  // the committer's alone
  std::mutex reader_mutex_;
  std::unique_ptr<SqliteConnection> reader_;

  std::mutex pending_mutex_;
  std::condition_variable pending_changed_;  // the committer has work
  std::condition_variable batch_finished_;   // callers may have their answer
  std::vector<Change*> pending_;
  bool stopping_ = false;
  std::thread committer_;
};

}  // namespace tagpress::service
