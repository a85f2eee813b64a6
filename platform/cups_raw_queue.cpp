#include "platform/cups_raw_queue.h"

#include <cups/cups.h>

#include "platform/text_codec.h"

namespace tagpress {

namespace {

[[noreturn]] void ThrowLastCupsError() { throw ECupsJobError(Utf8ToGbk(cupsLastErrorString())); }

}  // namespace

CupsRawJob::CupsRawJob(const std::string& queue, const std::string& title) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr);
  if (!dest) throw ECupsJobError(queue.empty() ? GBK("没有默认的打印队列") : GBK("没有这个打印队列"));
  queue_ = dest->name;
  cupsFreeDests(1, dest);
  job_ = cupsCreateJob(CUPS_HTTP_DEFAULT, queue_.c_str(), title.c_str(), 0, nullptr);
  if (job_ <= 0) ThrowLastCupsError();
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, title.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, 0);
    ThrowLastCupsError();
  }
}

CupsRawJob::~CupsRawJob() {
  if (finished_) return;
  cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str());
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, 1);
}

void CupsRawJob::Write(std::string_view bytes) {
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE)
    ThrowLastCupsError();
}

void CupsRawJob::Finish() {
  finished_ = true;
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) != IPP_STATUS_OK) ThrowLastCupsError();
}

}  // namespace tagpress
