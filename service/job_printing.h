#pragma once
// Prints one queued job through the unattended print path: onto its printer,
// or into its PDF file. Needs a QGuiApplication; runs on any thread.

#include <functional>
#include <string>

#include "service/job_queue.h"

namespace tagpress::service {

struct JobOutcome {
  bool Printed = false;
  int Pages = 0;
  int Labels = 0;
  std::string Error;  // UTF-8; why nothing (or not everything) was printed
};

// `pdf_path` is the file of a PDF job; `handed_over` is called just before
// the pages leave for the spooler or the file.
JobOutcome PrintJob(const ClaimedJob& job, const std::string& pdf_path, const std::function<void()>& handed_over);

}  // namespace tagpress::service
