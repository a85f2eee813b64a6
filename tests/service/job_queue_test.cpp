// The job queue on a real SQLite file: what a restart makes of each state,
// idempotency keys, the queue's limit and cancelling.

#include "service/job_queue.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "tests/support/temp_dir.h"

namespace tagpress::service {
namespace {

using tagpress::testing::TempDir;

NewJob PdfJob(std::string key = {}) {
  NewJob job;
  job.IdempotencyKey = std::move(key);
  job.TemplateText = "LabelWidth=40\r\n";
  job.RecordsJson = R"([["6901234567892","",""]])";
  job.Labels = 1;
  return job;
}

class JobQueueTest : public ::testing::Test {
 protected:
  std::unique_ptr<JobQueue> Open(int max_queued = 1000) {
    return std::make_unique<JobQueue>(dir_.File("queue.sqlite"), max_queued);
  }
  TempDir dir_;
};

// Where each job stood when the process died, and what the next start makes
// of it. A job whose pages may have reached the spooler is never printed
// again; one whose pages did not is printed again.
TEST_F(JobQueueTest, RestartEndsEveryJobExactlyOnce) {
  enum class Stage { Queued, Claimed, HandedOver, Done, Failed };
  static const struct {
    Stage stage;
    const char* after_restart;
    bool waits_again;
  } kCases[] = {
      /* 0 */ {Stage::Claimed, kQueued, true},     // pages never left: print again
      /* 1 */ {Stage::HandedOver, kDone, false},  // pages may be at the spooler
      /* 2 */ {Stage::Done, kDone, false},
      /* 3 */ {Stage::Failed, kFailed, false},
      /* 4 */ {Stage::Queued, kQueued, true},  // last: the others claim the oldest
  };
  std::vector<std::string> ids;
  {
    auto queue = Open();
    for (const auto& c : kCases) {
      const std::string id = queue->Submit(PdfJob()).Id;
      ids.push_back(id);
      if (c.stage == Stage::Queued) continue;
      ASSERT_EQ(queue->ClaimNext("")->Id, id);
      if (c.stage == Stage::HandedOver) queue->MarkHandedOver(id);
      if (c.stage == Stage::Done) queue->MarkDone(id, 1, 1, "");
      if (c.stage == Stage::Failed) queue->MarkFailed(id, "broken");
    }
  }
  auto queue = Open();
  EXPECT_EQ(queue->Recover(), std::vector<std::string>{""});
  for (std::size_t k = 0; k < std::size(kCases); ++k)
    EXPECT_EQ(queue->Find(ids[k])->Status, kCases[k].after_restart) << "case " << k;
  // The waiting jobs come out again in the order they were accepted.
  std::vector<std::string> claimed;
  while (const auto job = queue->ClaimNext("")) claimed.push_back(job->Id);
  std::vector<std::string> expected;
  for (std::size_t k = 0; k < std::size(kCases); ++k)
    if (kCases[k].waits_again) expected.push_back(ids[k]);
  EXPECT_EQ(claimed, expected);
}

TEST_F(JobQueueTest, RepeatedKeyReturnsTheEarlierJobAcrossRestarts) {
  std::string first;
  {
    auto queue = Open();
    first = queue->Submit(PdfJob("order-17")).Id;
    EXPECT_NE(queue->Submit(PdfJob("order-18")).Id, first);
  }
  auto queue = Open();
  const SubmitResult again = queue->Submit(PdfJob("order-17"));
  EXPECT_TRUE(again.Existed);
  EXPECT_EQ(again.Id, first);
  EXPECT_FALSE(queue->Submit(PdfJob()).Existed);  // no key: always a new job
}

TEST_F(JobQueueTest, FullQueueRefusesNewJobsButAnswersKnownKeys) {
  auto queue = Open(2);
  const std::string known = queue->Submit(PdfJob("a")).Id;
  queue->Submit(PdfJob("b"));
  EXPECT_THROW(queue->Submit(PdfJob("c")), EQueueFull);
  EXPECT_EQ(queue->Submit(PdfJob("a")).Id, known);
  queue->ClaimNext("");  // one fewer waiting: room again
  EXPECT_NO_THROW(queue->Submit(PdfJob("c")));
}

TEST_F(JobQueueTest, OnlyQueuedJobsCanBeCancelled) {
  auto queue = Open();
  const std::string printing = queue->Submit(PdfJob()).Id;
  const std::string waiting = queue->Submit(PdfJob()).Id;
  queue->ClaimNext("");
  EXPECT_EQ(queue->Cancel(printing), CancelResult::NotQueued);
  EXPECT_EQ(queue->Cancel(waiting), CancelResult::Cancelled);
  EXPECT_EQ(queue->Cancel("nosuchjob"), CancelResult::NotFound);
  EXPECT_EQ(queue->Find(waiting)->Status, kFailed);
  EXPECT_FALSE(queue->ClaimNext(""));  // a cancelled job is never printed
}

TEST_F(JobQueueTest, PrintersKeepTheirOwnOrder) {
  auto queue = Open();
  NewJob for_a = PdfJob(), for_b = PdfJob();
  for_a.Printer = "A";
  for_b.Printer = "B";
  const std::string a1 = queue->Submit(for_a).Id;
  const std::string b1 = queue->Submit(for_b).Id;
  const std::string a2 = queue->Submit(for_a).Id;
  EXPECT_EQ(queue->ClaimNext("B")->Id, b1);
  EXPECT_EQ(queue->ClaimNext("A")->Id, a1);
  EXPECT_EQ(queue->ClaimNext("A")->Id, a2);
  EXPECT_FALSE(queue->ClaimNext(""));
}

TEST_F(JobQueueTest, PurgeForgetsOnlyFinishedJobs) {
  auto queue = Open();
  const std::string done = queue->Submit(PdfJob()).Id;
  const std::string waiting = queue->Submit(PdfJob()).Id;
  queue->ClaimNext("");
  queue->MarkDone(done, 1, 1, "");
  EXPECT_TRUE(queue->PurgeFinished(3600).empty());  // not old enough
  EXPECT_EQ(queue->PurgeFinished(-1), std::vector<std::string>{done});
  EXPECT_FALSE(queue->Find(done));
  EXPECT_TRUE(queue->Find(waiting));
}

// Every waiting job, claimed: the jobs the queue holds.
std::vector<std::string> ClaimAll(JobQueue& queue) {
  std::vector<std::string> ids;
  while (const auto job = queue.ClaimNext("")) ids.push_back(job->Id);
  return ids;
}

// Jobs handed over together are written in one transaction: a key repeated
// among them makes one job, and the limit counts the jobs before them.
TEST_F(JobQueueTest, JobsWrittenTogetherKeepKeysAndLimit) {
  auto queue = Open(3);
  const std::string earlier = queue->Submit(PdfJob("k0")).Id;
  const std::vector<SubmitOutcome> outcomes =
      queue->SubmitTogether({PdfJob("k1"), PdfJob("k1"), PdfJob("k0"), PdfJob("k2"), PdfJob("k3"), PdfJob("k2")});
  ASSERT_EQ(outcomes.size(), 6u);
  for (const std::size_t k : {0u, 1u, 2u, 3u, 5u}) ASSERT_FALSE(outcomes[k].Error) << "job " << k;
  EXPECT_FALSE(outcomes[0].Result.Existed);
  EXPECT_TRUE(outcomes[1].Result.Existed);
  EXPECT_EQ(outcomes[1].Result.Id, outcomes[0].Result.Id);
  EXPECT_EQ(outcomes[2].Result.Id, earlier);
  // k0, k1 and k2 fill the queue: k3 is refused alone, k2 is known.
  ASSERT_TRUE(outcomes[4].Error);
  EXPECT_THROW(std::rethrow_exception(outcomes[4].Error), EQueueFull);
  EXPECT_EQ(outcomes[5].Result.Id, outcomes[3].Result.Id);
  EXPECT_EQ(ClaimAll(*queue), (std::vector<std::string>{earlier, outcomes[0].Result.Id, outcomes[3].Result.Id}));
}

// Clients at once, several sending the same keys: every answer is on the
// disk, each key is one job, and nothing is lost.
TEST_F(JobQueueTest, ConcurrentSubmittersShareOneJobPerKey) {
  constexpr int kThreads = 16, kJobsEach = 25, kKeys = 100;
  auto queue = Open(kThreads * kJobsEach);
  std::vector<std::map<std::string, std::string>> answers(kThreads);  // key -> id, per thread
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      try {
        for (int k = 0; k < kJobsEach; ++k) {
          const std::string key = "key" + std::to_string((t * kJobsEach + k * 7) % kKeys);
          answers[t][key] = queue->Submit(PdfJob(key)).Id;
        }
      } catch (const std::exception& error) {
        failures[t] = error.what();
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  std::map<std::string, std::string> first;
  for (const auto& answered : answers)
    for (const auto& [key, id] : answered) {
      first.emplace(key, id);
      EXPECT_EQ(id, first[key]) << key;
    }
  queue.reset();
  queue = Open();  // what is on the disk
  const std::vector<std::string> kept = ClaimAll(*queue);
  EXPECT_EQ(kept.size(), first.size());
  std::set<std::string> answered_ids;
  for (const auto& [key, id] : first) answered_ids.insert(id);
  EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()), answered_ids);
}

// A small file system of its own, for a full disk (root only).
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& path) : path_(path) {
    mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(path_.c_str());
  }
  bool Mounted() const { return mounted_; }
  // Fills every byte left.
  void Fill() {
    std::ofstream filler(path_ + "/filler", std::ios::binary);
    const std::string block(4096, '\0');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  void Free() { std::remove((path_ + "/filler").c_str()); }

 private:
  std::string path_;
  bool mounted_ = false;
};

// A transaction that fails for a full disk refuses every job in it, and
// none of them is kept: their keys are new afterwards.
TEST_F(JobQueueTest, FullDiskRefusesTheWholeBatch) {
  SmallDisk disk(dir_.path().string());
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted";
  {
    auto queue = Open();
    queue->Submit(PdfJob("before"));
    disk.Fill();
    NewJob big = PdfJob("big");
    big.RecordsJson = "[" + std::string(100000, ' ') + "]";
    const std::vector<SubmitOutcome> outcomes = queue->SubmitTogether({PdfJob("small"), big});
    for (const SubmitOutcome& outcome : outcomes) {
      ASSERT_TRUE(outcome.Error);
      EXPECT_THROW(std::rethrow_exception(outcome.Error), EQueueDiskFull);
    }
    disk.Free();
    EXPECT_FALSE(queue->Submit(PdfJob("small")).Existed);
  }
  auto queue = Open();
  EXPECT_FALSE(queue->Submit(PdfJob("big")).Existed);
  EXPECT_TRUE(queue->Submit(PdfJob("before")).Existed);
}

}  // namespace
}  // namespace tagpress::service
