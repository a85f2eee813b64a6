#pragma once
// Runs the queued jobs: one lane per printer, whose jobs print one at a time
// in the order they were accepted; lanes run side by side. PDF jobs have a
// lane of their own with a few workers, since no printer orders them.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service/job_queue.h"

namespace tagpress::service {

class JobRunner {
 public:
  JobRunner(JobQueue& queue, std::string pdf_dir, int pdf_workers);
  // Stops: the jobs being printed end first.
  ~JobRunner();
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  // There may be new jobs for the printer (empty: PDF output).
  void Wake(const std::string& printer);
  void Stop();

  // The PDF file of a PDF job.
  std::string PdfPath(const std::string& id) const;

 private:
  struct Lane {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t generation = 0;
    std::vector<std::thread> workers;
  };
  void Work(const std::string& printer, Lane& lane);
  void RunJob(const ClaimedJob& job);

  JobQueue& queue_;
  std::string pdf_dir_;
  int pdf_workers_;
  std::mutex lanes_mutex_;
  std::map<std::string, std::unique_ptr<Lane>> lanes_;
  bool stopping_ = false;
};

}  // namespace tagpress::service
