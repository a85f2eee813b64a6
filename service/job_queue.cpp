/*
 * Keeps print jobs in one SQLite table and sends every write through a single committer thread. A
 * writing method wraps its SQL in a Change; Commit queues pointers to its changes and blocks;
 * Committer takes everything pending, WriteBatch runs it inside one BEGIN IMMEDIATE transaction on
 * the writer connection, and then each change is flagged Finished. Find and WaitingPrinters read
 * through a second connection under reader_mutex_. Statements are prepared once per SQL literal
 * and are reset after each use by the Statement wrapper. A job's status goes from queued to
 * printing to done or failed, and a cancel takes it from queued straight to failed.
 */
#include "service/job_queue.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>
#include <utility>

#include "service/random_text.h"

namespace tagpress::service {

namespace {

// seq keeps the submission order that ClaimNext follows. A UNIQUE column in SQLite accepts any
// number of NULLs, so only jobs that have a key are held to one row per key. The index matches
// ClaimNext's lookup by status, printer and seq order.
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

// Unix seconds, used for accepted, for finished and for the purge cutoff.
std::int64_t NowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace

// A connection and its statements, each prepared once and reused.
class SqliteConnection {
 public:
  // Opens (or creates) the database; throws EQueueError.
  explicit SqliteConnection(const std::string& path) {
    // A failed open can still hand back a handle that carries the error text, so the handle is
    // read for the reason and then closed.
    const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
      sqlite3_close(db_);
      throw EQueueError(path + ": " + reason);
    }
    // Waits up to 10000 ms for a lock held by another connection, such as the reader or another
    // process, before a step fails with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 10000);
  }
  ~SqliteConnection() {
    // Every cached statement is finalized first, because sqlite3_close refuses to close a
    // connection that still has unfinalized statements.
    for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  sqlite3* Db() const { return db_; }
  // The prepared statement of `sql` (a literal: its address is the key).
  sqlite3_stmt* Prepared(const char* sql) {
    // The map is keyed by pointer, so only the same literal finds its cached statement again.
    // After a failed prepare the entry stays null, and the next call prepares it again.
    sqlite3_stmt*& statement = statements_[sql];
    if (!statement) {
      if (const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
          code != SQLITE_OK)
        Throw(code);
    }
    return statement;
  }
  [[noreturn]] void Throw(int code) const {
    const std::string reason = sqlite3_errmsg(db_);
    // Extended result codes keep the primary code in the low byte, so masking with 0xff turns any
    // SQLITE_FULL variant into EQueueDiskFull.
    if ((code & 0xff) == SQLITE_FULL) throw EQueueDiskFull(reason);
    throw EQueueError(reason);
  }

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

namespace {

// One use of a prepared statement; reset for the next use when it goes.
class Statement {
 public:
  // The sqlite3_stmt belongs to the connection's cache and is shared by every Statement of the
  // same literal, so two live Statements of one literal would step the same statement.
  Statement(SqliteConnection& connection, const char* sql)
      : connection_(connection), stmt_(connection.Prepared(sql)) {}
  ~Statement() {
    // Resetting also ends an unfinished SELECT and clears the old bindings, so the next user of
    // the cached statement starts clean.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before Step. With
    // the length passed explicitly, embedded zero bytes are kept.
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
    // SQLITE_ROW gives true and SQLITE_DONE gives false; any other code is thrown through the
    // connection, so a full disk becomes EQueueDiskFull.
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    connection_.Throw(code);
  }
  std::string Text(int column) const {
    // The bytes are read as a blob so that both TEXT and BLOB columns come back exactly as stored,
    // with the length taken from the column. A NULL column gives empty text.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* stmt_;
};

// A write transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(SqliteConnection& connection) : connection_(connection) {
    // IMMEDIATE takes the write lock at once, so the busy wait happens before any write runs and
    // not partway through the batch.
    Statement(connection_, "BEGIN IMMEDIATE").Step();
  }
  ~Transaction() {
    // The rollback uses sqlite3_exec and ignores its result, so the destructor never throws while
    // an exception is already unwinding.
    if (!committed_) sqlite3_exec(connection_.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    // committed_ is set only after COMMIT has succeeded; when COMMIT throws, the destructor still
    // rolls back.
    Statement(connection_, "COMMIT").Step();
    committed_ = true;
  }

 private:
  SqliteConnection& connection_;
  bool committed_ = false;
};

std::vector<std::string> Column(Statement& statement) {
  std::vector<std::string> values;
  while (statement.Step()) values.push_back(statement.Text(0));
  return values;
}

// sqlite3_exec runs every statement in the text, which lets the two-statement schema go through in
// one call. The error message is freed once it has been copied.
void Execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message); code != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    if ((code & 0xff) == SQLITE_FULL) throw EQueueDiskFull(reason);
    throw EQueueError(reason);
  }
}

}  // namespace

JobQueue::JobQueue(const std::string& path, int max_queued) : max_queued_(max_queued) {
  // The writer is opened first because WAL mode and the schema have to be in place before the
  // reader connection opens.
  writer_ = std::make_unique<SqliteConnection>(path);
  // WAL: a commit is one append to the log. FULL: the log is on the disk
  // before the job is answered, so not even a power cut loses it.
  Statement(*writer_, "PRAGMA journal_mode=WAL").Step();
  // synchronous is set per connection, so it applies to the writer, the only connection that
  // writes.
  Execute(writer_->Db(), "PRAGMA synchronous=FULL");
  // Every statement in the schema uses IF NOT EXISTS, so reopening an existing database keeps its
  // jobs.
  Execute(writer_->Db(), kSchema);
  // Readers see the last commit without waiting for the committer.
  reader_ = std::make_unique<SqliteConnection>(path);
  // The committer starts last, once the database is ready; from then on only that thread uses
  // writer_.
  committer_ = std::thread([this] { Committer(); });
}

JobQueue::~JobQueue() {
  {
    std::lock_guard lock(pending_mutex_);
    // stopping_ is set under the lock that the committer's wait checks, so the wake-up cannot be
    // missed. The committer drains pending_ before it exits.
    stopping_ = true;
  }
  pending_changed_.notify_all();
  committer_.join();
}

void JobQueue::Commit(std::vector<Change>& changes) {
  std::unique_lock lock(pending_mutex_);
  // Each call pushes all of its changes under one lock, and the committer takes the whole pending
  // vector, so one call's changes always land in the same batch, possibly together with other
  // callers' changes. `changes` must stay unmoved while the pointers are pending.
  for (Change& change : changes) pending_.push_back(&change);
  pending_changed_.notify_one();
  // notify_all wakes every waiting caller, and each one checks only its own changes.
  batch_finished_.wait(lock, [&] {
    return std::all_of(changes.begin(), changes.end(), [](const Change& change) { return change.Finished; });
  });
}

void JobQueue::CommitOne(std::function<void()> write) {
  std::vector<Change> changes(1);
  changes[0].Write = std::move(write);
  Commit(changes);
  // The stored error is either EQueueFull from this write or the failure of the whole batch.
  if (changes[0].Error) std::rethrow_exception(changes[0].Error);
}

void JobQueue::Committer() {
  for (;;) {
    std::vector<Change*> batch;
    {
      std::unique_lock lock(pending_mutex_);
      pending_changed_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
      // pending_ is empty here only when stopping, so the thread returns only after every queued
      // change has been written.
      if (pending_.empty()) return;
      // The swap leaves pending_ empty for new callers while this batch is written outside the
      // lock.
      batch.swap(pending_);
    }
    WriteBatch(batch);
    {
      std::lock_guard lock(pending_mutex_);
      // Finished is set under the caller's lock, so the predicate in Commit sees it reliably.
      for (Change* change : batch) change->Finished = true;
    }
    batch_finished_.notify_all();
  }
}

void JobQueue::WriteBatch(const std::vector<Change*>& batch) {
  try {
    Transaction transaction(*writer_);
    for (Change* change : batch) {
      // A full queue refuses one job before it writes anything; the others
      // go on.
      try {
        // Any exception other than EQueueFull leaves this loop. The changes after it do not run,
        // and the outer catch fails the whole batch.
        change->Write();
      } catch (const EQueueFull&) {
        change->Error = std::current_exception();
      }
    }
    transaction.Commit();
  } catch (...) {
    // Nothing of the batch was kept: every change in it failed.
    const std::exception_ptr failure = std::current_exception();
    // This also overwrites an EQueueFull already recorded. For example, if the second of three
    // changes hits a full disk, the first one's write is rolled back and all three get the disk
    // error.
    for (Change* change : batch) change->Error = failure;
  }
}

// Runs on the committer thread inside the batch's transaction, so it reads the writer connection
// and sees uncommitted rows from the same batch.
SubmitResult JobQueue::Insert(const NewJob& job) {
  // Earlier jobs of the same batch are seen here: a key repeated within it
  // finds the first job.
  if (!job.IdempotencyKey.empty()) {
    Statement known(*writer_, "SELECT id FROM jobs WHERE idempotency_key = ?");
    if (known.Bind(1, job.IdempotencyKey).Step()) return {known.Text(0), true};
  }
  Statement waiting(*writer_, "SELECT COUNT(*) FROM jobs WHERE status = 'queued'");
  waiting.Step();
  // Only queued jobs count, not printing ones. With max_queued 100 and 100 jobs queued, the 101st
  // is refused. Each insert in a batch raises the count seen by the next one.
  if (waiting.Int(0) >= max_queued_) throw EQueueFull("the queue is full");

  SubmitResult result{RandomHex(12), false};
  Statement insert(*writer_,
                   "INSERT INTO jobs (id, idempotency_key, printer, template_text, records, copies, status, "
                   "labels, accepted) VALUES (?, ?, ?, ?, ?, ?, 'queued', ?, ?)");
  insert.Bind(1, result.Id);
  // NULL instead of empty text, so that jobs without a key never collide on the UNIQUE column.
  if (job.IdempotencyKey.empty())
    insert.BindNull(2);
  else
    insert.Bind(2, job.IdempotencyKey);
  insert.Bind(3, job.Printer).BindBlob(4, job.TemplateText).Bind(5, job.RecordsJson);
  // Labels is stored as the request computed it; accepted is the time of this write.
  insert.Bind(6, std::int64_t{job.Copies}).Bind(7, std::int64_t{job.Labels}).Bind(8, NowSeconds());
  insert.Step();
  return result;
}

std::vector<SubmitOutcome> JobQueue::SubmitTogether(const std::vector<NewJob>& jobs) {
  std::vector<SubmitOutcome> outcomes(jobs.size());
  std::vector<Change> changes(jobs.size());
  for (std::size_t k = 0; k < jobs.size(); ++k)
    changes[k].Write = [this, &job = jobs[k], &outcome = outcomes[k]] { outcome.Result = Insert(job); };
  Commit(changes);
  for (std::size_t k = 0; k < jobs.size(); ++k) outcomes[k].Error = changes[k].Error;
  return outcomes;
}

SubmitResult JobQueue::Submit(const NewJob& job) {
  SubmitResult result;
  CommitOne([&] { result = Insert(job); });
  return result;
}

std::optional<JobState> JobQueue::Find(const std::string& id) {
  // The lock serializes users of the reader's shared cached statements. Reads do not wait for the
  // committer and see the last commit.
  std::lock_guard lock(reader_mutex_);
  Statement find(*reader_, "SELECT id, status, printer, pages, labels, error FROM jobs WHERE id = ?");
  if (!find.Bind(1, id).Step()) return std::nullopt;
  return JobState{find.Text(0), find.Text(1), find.Text(2), static_cast<int>(find.Int(3)),
                  static_cast<int>(find.Int(4)), find.Text(5)};
}

CancelResult JobQueue::Cancel(const std::string& id) {
  CancelResult result = CancelResult::NotFound;
  // The status check and the update happen in the same transaction, so a ClaimNext cannot slip in
  // between. An unknown id gives NotFound; printing, done or failed gives NotQueued.
  CommitOne([&] {
    Statement find(*writer_, "SELECT status FROM jobs WHERE id = ?");
    if (!find.Bind(1, id).Step()) return;
    if (find.Text(0) != kQueued) {
      result = CancelResult::NotQueued;
      return;
    }
    Statement cancel(*writer_, "UPDATE jobs SET status = 'failed', error = 'cancelled', finished = ? WHERE id = ?");
    cancel.Bind(1, NowSeconds()).Bind(2, id).Step();
    result = CancelResult::Cancelled;
  });
  return result;
}

std::vector<std::string> JobQueue::Recover() {
  // Order matters: printing jobs that were handed over become done first, and only the rest go
  // back to queued. With the two updates swapped, every printing job would be queued again and
  // reprinted.
  CommitOne([&] {
    // strftime('%s') gives Unix seconds as text, which the INTEGER column stores as a number, the
    // same form NowSeconds writes.
    Statement(*writer_, "UPDATE jobs SET status = 'done', finished = strftime('%s', 'now') "
                       "WHERE status = 'printing' AND handed_over = 1")
        .Step();
    Statement(*writer_, "UPDATE jobs SET status = 'queued' WHERE status = 'printing'").Step();
  });
  return WaitingPrinters();
}

std::vector<std::string> JobQueue::WaitingPrinters() {
  std::lock_guard lock(reader_mutex_);
  // DISTINCT gives each printer once; PDF jobs appear as empty text.
  Statement printers(*reader_, "SELECT DISTINCT printer FROM jobs WHERE status = 'queued'");
  return Column(printers);
}

std::optional<ClaimedJob> JobQueue::ClaimNext(const std::string& printer) {
  std::optional<ClaimedJob> job;
  // The lookup and the status change share one transaction, so two claimers of the same printer
  // never receive the same job. ORDER BY seq hands out the oldest first.
  CommitOne([&] {
    Statement next(*writer_,
                   "SELECT id, template_text, records, copies FROM jobs "
                   "WHERE status = 'queued' AND printer = ? ORDER BY seq LIMIT 1");
    if (!next.Bind(1, printer).Step()) return;
    job = ClaimedJob{next.Text(0), printer, next.Text(1), next.Text(2), static_cast<int>(next.Int(3))};
    Statement(*writer_, "UPDATE jobs SET status = 'printing' WHERE id = ?").Bind(1, job->Id).Step();
  });
  return job;
}

void JobQueue::MarkHandedOver(const std::string& id) {
  // Returns only once the flag is on the disk, so a Recover after a crash already sees it.
  CommitOne([&] { Statement(*writer_, "UPDATE jobs SET handed_over = 1 WHERE id = ?").Bind(1, id).Step(); });
}

void JobQueue::MarkDone(const std::string& id, int pages, int labels, const std::string& warning) {
  CommitOne([&] {
    // The error column also holds a done job's warning, which is empty when there is none.
    Statement done(*writer_,
                   "UPDATE jobs SET status = 'done', pages = ?, labels = ?, error = ?, finished = ? WHERE id = ?");
    done.Bind(1, std::int64_t{pages}).Bind(2, std::int64_t{labels}).Bind(3, warning).Bind(4, NowSeconds());
    done.Bind(5, id).Step();
  });
}

void JobQueue::MarkFailed(const std::string& id, const std::string& error) {
  CommitOne([&] {
    Statement failed(*writer_, "UPDATE jobs SET status = 'failed', error = ?, finished = ? WHERE id = ?");
    failed.Bind(1, error).Bind(2, NowSeconds()).Bind(3, id).Step();
  });
}

std::vector<std::string> JobQueue::PurgeFinished(std::int64_t seconds) {
  std::vector<std::string> ids;
  CommitOne([&] {
    // Select and delete use the same cutoff inside one transaction, so the returned ids are
    // exactly the rows deleted. With seconds 86400 and now 1000000, the cutoff is 913600: a job
    // finished at 913599 goes and one finished at 913600 stays. A NULL finished never matches.
    const std::int64_t before = NowSeconds() - seconds;
    Statement old(*writer_, "SELECT id FROM jobs WHERE status IN ('done', 'failed') AND finished < ?");
    old.Bind(1, before);
    ids = Column(old);
    Statement(*writer_, "DELETE FROM jobs WHERE status IN ('done', 'failed') AND finished < ?").Bind(1, before).Step();
  });
  return ids;
}

}  // namespace tagpress::service
