#include "service/job_queue.h"

#include <ctime>
#include <utility>

#include "service/random_text.h"

namespace tagpress::service {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS jobs (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  idempotency_key TEXT UNIQUE,
  printer TEXT NOT NULL,
  template_text BLOB NOT NULL,
  records TEXT NOT NULL,
  copies INTEGER NOT NULL,
  status TEXT NOT NULL,
  handed_over INTEGER NOT NULL DEFAULT 0,
  pages INTEGER NOT NULL DEFAULT 0,
  labels INTEGER NOT NULL DEFAULT 0,
  error TEXT NOT NULL DEFAULT '',
  accepted INTEGER NOT NULL,
  finished INTEGER
);
CREATE INDEX IF NOT EXISTS jobs_waiting ON jobs (status, printer, seq);
)sql";

std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// One prepared statement, finalized when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (const int code = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); code != SQLITE_OK) Throw(code);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& BindBlob(int index, const std::string& bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  Statement& BindNull(int index) {
    sqlite3_bind_null(stmt_, index);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    Throw(code);
  }
  std::string Text(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  [[noreturn]] void Throw(int code) const {
    const std::string reason = sqlite3_errmsg(db_);
    if ((code & 0xff) == SQLITE_FULL) throw EQueueDiskFull(reason);
    throw EQueueError(reason);
  }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A write transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Statement(db_, "BEGIN IMMEDIATE").Step(); }
  ~Transaction() {
    if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Statement(db_, "COMMIT").Step();
    committed_ = true;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

std::vector<std::string> Column(Statement& statement) {
  std::vector<std::string> values;
  while (statement.Step()) values.push_back(statement.Text(0));
  return values;
}

}  // namespace

JobQueue::JobQueue(const std::string& path, int max_queued) : max_queued_(max_queued) {
  const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw EQueueError(path + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 10000);
  try {
    // WAL: a commit is one append to the log. FULL: the log is on the disk
    // before the job is answered, so not even a power cut loses it.
    Statement(db_, "PRAGMA journal_mode=WAL").Step();
    Execute("PRAGMA synchronous=FULL");
    Execute(kSchema);
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

JobQueue::~JobQueue() { sqlite3_close(db_); }

void JobQueue::Execute(const char* sql) {
  char* message = nullptr;
  if (const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message); code != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    if ((code & 0xff) == SQLITE_FULL) throw EQueueDiskFull(reason);
    throw EQueueError(reason);
  }
}

SubmitResult JobQueue::Submit(const NewJob& job) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  if (!job.IdempotencyKey.empty()) {
    Statement known(db_, "SELECT id FROM jobs WHERE idempotency_key = ?");
    if (known.Bind(1, job.IdempotencyKey).Step()) return {known.Text(0), true};
  }
  Statement waiting(db_, "SELECT COUNT(*) FROM jobs WHERE status = 'queued'");
  waiting.Step();
  if (waiting.Int(0) >= max_queued_) throw EQueueFull("the queue is full");

  SubmitResult result{RandomHex(12), false};
  Statement insert(db_,
                   "INSERT INTO jobs (id, idempotency_key, printer, template_text, records, copies, status, "
                   "labels, accepted) VALUES (?, ?, ?, ?, ?, ?, 'queued', ?, ?)");
  insert.Bind(1, result.Id);
  if (job.IdempotencyKey.empty())
    insert.BindNull(2);
  else
    insert.Bind(2, job.IdempotencyKey);
  insert.Bind(3, job.Printer).BindBlob(4, job.TemplateText).Bind(5, job.RecordsJson);
  insert.Bind(6, std::int64_t{job.Copies}).Bind(7, std::int64_t{job.Labels}).Bind(8, NowSeconds());
  insert.Step();
  transaction.Commit();
  return result;
}

std::optional<JobState> JobQueue::Find(const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT id, status, printer, pages, labels, error FROM jobs WHERE id = ?");
  if (!find.Bind(1, id).Step()) return std::nullopt;
  return JobState{find.Text(0), find.Text(1), find.Text(2), static_cast<int>(find.Int(3)),
                  static_cast<int>(find.Int(4)), find.Text(5)};
}

CancelResult JobQueue::Cancel(const std::string& id) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement find(db_, "SELECT status FROM jobs WHERE id = ?");
  if (!find.Bind(1, id).Step()) return CancelResult::NotFound;
  if (find.Text(0) != kQueued) return CancelResult::NotQueued;
  Statement cancel(db_, "UPDATE jobs SET status = 'failed', error = 'cancelled', finished = ? WHERE id = ?");
  cancel.Bind(1, NowSeconds()).Bind(2, id).Step();
  transaction.Commit();
  return CancelResult::Cancelled;
}

std::vector<std::string> JobQueue::Recover() {
  {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement(db_, "UPDATE jobs SET status = 'done', finished = strftime('%s', 'now') "
                   "WHERE status = 'printing' AND handed_over = 1")
        .Step();
    Statement(db_, "UPDATE jobs SET status = 'queued' WHERE status = 'printing'").Step();
    transaction.Commit();
  }
  return WaitingPrinters();
}

std::vector<std::string> JobQueue::WaitingPrinters() {
  std::lock_guard lock(mutex_);
  Statement printers(db_, "SELECT DISTINCT printer FROM jobs WHERE status = 'queued'");
  return Column(printers);
}

std::optional<ClaimedJob> JobQueue::ClaimNext(const std::string& printer) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Statement next(db_,
                 "SELECT id, template_text, records, copies FROM jobs "
                 "WHERE status = 'queued' AND printer = ? ORDER BY seq LIMIT 1");
  if (!next.Bind(1, printer).Step()) return std::nullopt;
  ClaimedJob job{next.Text(0), printer, next.Text(1), next.Text(2), static_cast<int>(next.Int(3))};
  Statement(db_, "UPDATE jobs SET status = 'printing' WHERE id = ?").Bind(1, job.Id).Step();
  transaction.Commit();
  return job;
}

void JobQueue::MarkHandedOver(const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE jobs SET handed_over = 1 WHERE id = ?").Bind(1, id).Step();
}

void JobQueue::MarkDone(const std::string& id, int pages, int labels, const std::string& warning) {
  std::lock_guard lock(mutex_);
  Statement done(db_,
                 "UPDATE jobs SET status = 'done', pages = ?, labels = ?, error = ?, finished = ? WHERE id = ?");
  done.Bind(1, std::int64_t{pages}).Bind(2, std::int64_t{labels}).Bind(3, warning).Bind(4, NowSeconds());
  done.Bind(5, id).Step();
}

void JobQueue::MarkFailed(const std::string& id, const std::string& error) {
  std::lock_guard lock(mutex_);
  Statement failed(db_, "UPDATE jobs SET status = 'failed', error = ?, finished = ? WHERE id = ?");
  failed.Bind(1, error).Bind(2, NowSeconds()).Bind(3, id).Step();
}

std::vector<std::string> JobQueue::PurgeFinished(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  const std::int64_t before = NowSeconds() - seconds;
  Statement old(db_, "SELECT id FROM jobs WHERE status IN ('done', 'failed') AND finished < ?");
  old.Bind(1, before);
  std::vector<std::string> ids = Column(old);
  Statement(db_, "DELETE FROM jobs WHERE status IN ('done', 'failed') AND finished < ?").Bind(1, before).Step();
  transaction.Commit();
  return ids;
}

}  // namespace tagpress::service
