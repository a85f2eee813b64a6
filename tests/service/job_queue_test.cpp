// The job queue on a real SQLite file: what a restart makes of each state,
// idempotency keys, the queue's limit and cancelling.

#include "service/job_queue.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace tagpress::service
