/*
 * Sends raw bytes to a CUPS queue over a connection owned by the job. The constructor resolves the
 * queue, creates the job and opens the document; Write streams bytes and Finish closes the
 * document. A failed request goes through CancelAndThrow, which drops the connection and cancels
 * the job. Finish and CancelAndThrow both null the connection, so the destructor cancels only a
 * job that was neither finished nor abandoned.
 */
#include "platform/cups_raw_queue.h"

#include <cups/cups.h>

#include "platform/text_codec.h"

namespace tagpress {

namespace {

// Spooler messages come as UTF-8 and are turned into GBK, the encoding the error classes carry.
std::string LastCupsError() { return Utf8ToGbk(cupsLastErrorString()); }

}  // namespace

CupsRawJob::CupsRawJob(const std::string& queue, const std::string& title) {
  // A connection of the job's own: closing it in the middle of the document
  // abandons the document, so an unfinished job cannot reach the printer.
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
  if (!http_) throw ECupsJobError(LastCupsError());
  cups_dest_t* dest = cupsGetNamedDest(http_, queue.empty() ? nullptr : queue.c_str(), nullptr);
  if (!dest) {
    Close();
    throw ECupsJobError(queue.empty() ? GBK("没有默认的打印队列") : GBK("没有这个打印队列"));
  }
  // Keeps the resolved name, so an empty request becomes the default queue's actual name; the dest
  // is freed right after.
  queue_ = dest->name;
  cupsFreeDests(1, dest);
  job_ = cupsCreateJob(http_, queue_.c_str(), title.c_str(), 0, nullptr);
  // A job id of 0 or below means the spooler refused the job.
  if (job_ <= 0) {
    const std::string reason = LastCupsError();
    Close();
    throw ECupsJobError(reason);
  }
  if (cupsStartDocument(http_, queue_.c_str(), job_, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE)
    CancelAndThrow();
}

CupsRawJob::~CupsRawJob() {
  if (!http_) return;
  Close();
  // The job's own connection is closed first, which abandons the document; the cancel then goes
  // over the default connection.
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, 1);
}

void CupsRawJob::Write(std::string_view bytes) {
  if (cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) CancelAndThrow();
}

void CupsRawJob::Finish() {
  if (cupsFinishDocument(http_, queue_.c_str()) != IPP_STATUS_OK) CancelAndThrow();
  Close();
}

void CupsRawJob::Close() {
  httpClose(http_);
  http_ = nullptr;
}

void CupsRawJob::CancelAndThrow() {
  const std::string reason = LastCupsError();  // before the cancel replaces it
  Close();
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, 1);
  throw ECupsJobError(reason);
}

}  // namespace tagpress
