#pragma once
// A job of raw printer-language bytes to a CUPS queue: the spooler passes
// them to the printer unchanged (document format application/vnd.cups-raw).

#include <string>
#include <string_view>

#include "platform/errors.h"

typedef struct _http_s http_t;

namespace tagpress {

// The queue does not exist, or refused the job or its data.
class ECupsJobError : public ETagpressError {
 public:
  using ETagpressError::ETagpressError;  // the reason, GBK
};

class CupsRawJob {
 public:
  // Creates the job on the local spooler's queue `queue` (UTF-8; empty: the
  // default queue).
  CupsRawJob(const std::string& queue, const std::string& title);
  // A job that was not finished is cancelled: nothing of it prints.
  ~CupsRawJob();
  CupsRawJob(const CupsRawJob&) = delete;
  CupsRawJob& operator=(const CupsRawJob&) = delete;

  void Write(std::string_view bytes);
  // Ends the document; the job is then the spooler's.
  void Finish();

 private:
  void Close();
  // Abandons the document, cancels the job and throws the spooler's reason
  // for the failed request.
  [[noreturn]] void CancelAndThrow();

  http_t* http_ = nullptr;  // the job's connection; null once finished or abandoned
  std::string queue_;
  int job_ = 0;
};

}  // namespace tagpress
