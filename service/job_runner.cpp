#include "service/job_runner.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>

#include "service/job_printing.h"

namespace tagpress::service {

JobRunner::JobRunner(JobQueue& queue, std::string pdf_dir, int pdf_workers)
    : queue_(queue), pdf_dir_(std::move(pdf_dir)), pdf_workers_(pdf_workers) {}

JobRunner::~JobRunner() { Stop(); }

std::string JobRunner::PdfPath(const std::string& id) const { return pdf_dir_ + "/" + id + ".pdf"; }

void JobRunner::Wake(const std::string& printer) {
  std::lock_guard lanes_lock(lanes_mutex_);
  if (stopping_) return;
  std::unique_ptr<Lane>& lane = lanes_[printer];
  if (!lane) {
    lane = std::make_unique<Lane>();
    const int workers = printer.empty() ? pdf_workers_ : 1;
    for (int k = 0; k < workers; ++k) lane->workers.emplace_back([this, printer, &lane = *lane] { Work(printer, lane); });
    return;
  }
  {
    std::lock_guard lock(lane->mutex);
    ++lane->generation;
  }
  lane->changed.notify_all();
}

void JobRunner::Stop() {
  std::map<std::string, std::unique_ptr<Lane>> lanes;
  {
    std::lock_guard lanes_lock(lanes_mutex_);
    stopping_ = true;
    lanes.swap(lanes_);
  }
  for (auto& [printer, lane] : lanes) {
    {
      std::lock_guard lock(lane->mutex);
      ++lane->generation;
    }
    lane->changed.notify_all();
    for (std::thread& worker : lane->workers) worker.join();
  }
}

void JobRunner::Work(const std::string& printer, Lane& lane) {
  for (;;) {
    std::uint64_t seen = 0;
    {
      std::lock_guard lanes_lock(lanes_mutex_);
      if (stopping_) return;
    }
    {
      std::lock_guard lock(lane.mutex);
      seen = lane.generation;
    }
    std::optional<ClaimedJob> job;
    try {
      job = queue_.ClaimNext(printer);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tagpress serve: %s\n", error.what());
    }
    if (job) {
      RunJob(*job);
      continue;
    }
    // Nothing waits: sleep until a job arrives (or a while, after a failure).
    std::unique_lock lock(lane.mutex);
    lane.changed.wait_for(lock, std::chrono::seconds(5), [&] { return lane.generation != seen; });
  }
}

void JobRunner::RunJob(const ClaimedJob& job) {
  try {
    // Only a printer's spooler can hold part of a job. A PDF file is renamed
    // into place whole, so a PDF job cut short is simply written again.
    std::function<void()> handed_over;
    if (!job.Printer.empty()) handed_over = [&] { queue_.MarkHandedOver(job.Id); };
    const JobOutcome outcome = PrintJob(job, PdfPath(job.Id), handed_over);
    if (outcome.Printed)
      queue_.MarkDone(job.Id, outcome.Pages, outcome.Labels, outcome.Error);
    else
      queue_.MarkFailed(job.Id, outcome.Error);
  } catch (const std::exception& error) {
    // The queue could not record the outcome: the job stays printing, and
    // the next start decides by what was recorded.
    std::fprintf(stderr, "tagpress serve: job %s: %s\n", job.Id.c_str(), error.what());
  }
}

}  // namespace tagpress::service
