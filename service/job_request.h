#pragma once
// The bodies the service accepts (UTF-8 JSON), read and checked before
// anything is queued: a job, and a label preview.

#include <QByteArray>
#include <QJsonObject>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/label_record.h"
#include "service/job_queue.h"

namespace tagpress::service {

// A request refused: its HTTP status and the message (UTF-8).
class ERequestRefused : public std::runtime_error {
 public:
  ERequestRefused(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

inline constexpr int kMaxRecordsPerJob = 100000;
inline constexpr int kMaxCopies = 1000;

// Where names in a request are looked up.
struct RequestContext {
  std::string TemplatesDir;
  // The installed printer of that name (as the printer service spells it),
  // or empty when there is none.
  std::function<std::string(const std::string& name)> FindPrinter;
};

// The body as a JSON object: 400 for anything else (malformed, not UTF-8).
QJsonObject ReadJsonObject(const QByteArray& body);

// The template the request names ("template", from the templates folder) or
// carries ("template_text"), checked as a loaded template file is; GBK.
std::string RequestTemplateText(const QJsonObject& request, const RequestContext& context);

// A POST /v1/jobs body as a job for the queue.
NewJob ReadJobRequest(const QByteArray& body, const RequestContext& context);

// The records of a queued job (GBK texts).
std::vector<TLabelRecord> RecordsOfJob(const std::string& records_json);

struct PreviewRequest {
  std::string TemplateText;  // GBK
  TLabelRecord Record;       // GBK
  int Dpi = 300;
  bool Texts = true;
};

// A POST /v1/preview body: a template, one "record" and an optional "dpi"
// (36 to 1200) and "texts" (true).
PreviewRequest ReadPreviewRequest(const QByteArray& body, const RequestContext& context);

}  // namespace tagpress::service
