/*
 * Turns HTTP request bodies into NewJob and PreviewRequest values, refusing bad input by throwing
 * ERequestRefused with an HTTP status and a UTF-8 message: 400 for malformed input, 413 for too
 * many records, 422 for an unknown printer or template or a template that is refused, and 500 when
 * a template file cannot be read. A body must be a UTF-8 JSON object. Records become GBK
 * TLabelRecords and are stored in RecordsJson as a compact array of [digits, up, down] triples,
 * which RecordsOfJob reads back by position. A template comes either from a plain file name in the
 * templates folder or inline, and either way must pass CheckTemplateText.
 */
#include "service/job_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "service/template_text.h"

namespace tagpress::service {

namespace {

// Being noreturn, it lets each check end in a throw without a return value after it.
[[noreturn]] void Refuse(int status, const std::string& message) { throw ERequestRefused(status, message); }

std::string Utf8Of(const QString& text) { return text.toStdString(); }

// An optional text member: empty when absent, 400 when of another type.
std::string OptionalText(const QJsonObject& object, const char* name, const std::string& where) {
  const QJsonValue value = object.value(name);
  if (value.isUndefined()) return {};
  // A member that is present but null or of another type is refused.
  if (!value.isString()) Refuse(400, where + "\"" + name + "\" must be a text");
  return Utf8Of(value.toString());
}

std::string RequiredText(const QJsonObject& object, const char* name, const std::string& where) {
  // Checking presence first makes an absent member report "is missing" instead of reading as empty
  // text.
  if (!object.contains(name)) Refuse(400, where + "\"" + name + "\" is missing");
  return OptionalText(object, name, where);
}

int OptionalInteger(const QJsonObject& object, const char* name, int fallback, int minimum, int maximum) {
  const QJsonValue value = object.value(name);
  if (value.isUndefined()) return fallback;
  const double number = value.toDouble();
  // The range first: a number beyond it may not convert to an integer at all.
  if (!value.isDouble() || !(number >= minimum && number <= maximum) || number != std::floor(number))
    Refuse(400, std::string("\"") + name + "\" must be a whole number from " + std::to_string(minimum) + " to " +
                    std::to_string(maximum));
  // The number has passed the range and whole-number checks, so the cast is exact.
  return static_cast<int>(number);
}

TLabelRecord ReadRecord(const QJsonValue& value, const std::string& where) {
  if (!value.isObject()) Refuse(400, where + "must be an object");
  const QJsonObject record = value.toObject();
  // digits is required; up and down default to empty. All three are converted from UTF-8 to GBK.
  return {Utf8ToGbk(RequiredText(record, "digits", where)), Utf8ToGbk(OptionalText(record, "up", where)),
          Utf8ToGbk(OptionalText(record, "down", where))};
}

// A template name is a file name in the templates folder, never a path.
bool IsPlainName(const std::string& name) {
  // Both separator kinds, any "..", and NUL are refused, so "a..b" fails too.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

QJsonObject ReadJsonObject(const QByteArray& body) {
  // Checked before parsing, so invalid bytes are refused with their own message.
  if (!IsValidUtf8(std::string_view(body.constData(), static_cast<std::size_t>(body.size()))))
    Refuse(400, "the body is not UTF-8");
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError)
    Refuse(400, "the body is no JSON: " + Utf8Of(error.errorString()) + " at " + std::to_string(error.offset));
  if (!document.isObject()) Refuse(400, "the body must be a JSON object");
  return document.object();
}

std::string RequestTemplateText(const QJsonObject& request, const RequestContext& context) {
  const bool named = request.contains("template");
  // Having both members or neither is refused.
  if (named == request.contains("template_text")) Refuse(400, "give either \"template\" or \"template_text\"");
  std::string text;
  if (named) {
    const std::string name = RequiredText(request, "template", "");
    if (!IsPlainName(name)) Refuse(400, "a template name holds no path: " + name);
    std::string path = context.TemplatesDir + "/" + name;
    // The ".bcf" form is tried only when the plain name does not exist, so "shelf" can find
    // "shelf.bcf".
    if (!FileExists(path) && FileExists(path + ".bcf")) path += ".bcf";
    if (!FileExists(path)) Refuse(422, "unknown template: " + name);
    try {
      // A template file's bytes are kept as they are, while inline text is converted from UTF-8 to
      // GBK.
      text = ReadFileBytes(path);
    } catch (const ETagpressError& error) {
      // The file is known to exist, so a failed read is the server's error and gets 500.
      Refuse(500, GbkToUtf8(error.what()));
    }
  } else {
    text = Utf8ToGbk(RequiredText(request, "template_text", ""));
  }
  try {
    // Templates from both sources go through the same check, with 422 when it fails.
    CheckTemplateText(text);
  } catch (const ETagpressError& error) {
    Refuse(422, "the template is refused: " + GbkToUtf8(error.what()));
  }
  return text;
}

NewJob ReadJobRequest(const QByteArray& body, const RequestContext& context) {
  const QJsonObject request = ReadJsonObject(body);
  NewJob job;
  const QJsonValue records = request.value("records");
  if (records.isUndefined()) Refuse(400, "\"records\" is missing");
  if (!records.isArray()) Refuse(400, "\"records\" must be an array");
  const QJsonArray list = records.toArray();
  if (list.isEmpty()) Refuse(400, "\"records\" holds no record");
  // The count is checked before any record is read.
  if (list.size() > kMaxRecordsPerJob)
    Refuse(413, "a job holds at most " + std::to_string(kMaxRecordsPerJob) + " records");
  QJsonArray accepted;
  for (qsizetype k = 0; k < list.size(); ++k) {
    // Records are numbered from 1 in messages, as in "record 3: ".
    const TLabelRecord record = ReadRecord(list[k], "record " + std::to_string(k + 1) + ": ");
    // Each record is stored as [digits, up, down] in UTF-8, the positional form RecordsOfJob
    // expects.
    accepted.append(QJsonArray{QString::fromStdString(GbkToUtf8(record.Digits)),
                               QString::fromStdString(GbkToUtf8(record.UpText)),
                               QString::fromStdString(GbkToUtf8(record.DownText))});
  }
  job.Copies = OptionalInteger(request, "copies", 1, 1, kMaxCopies);
  // Three records with copies 4 give Labels 12.
  job.Labels = static_cast<int>(list.size()) * job.Copies;
  job.IdempotencyKey = OptionalText(request, "idempotency_key", "");
  // The limit counts UTF-8 bytes, not characters.
  if (job.IdempotencyKey.size() > 200) Refuse(400, "\"idempotency_key\" is longer than 200 bytes");

  const bool to_printer = request.contains("printer");
  if (to_printer == request.contains("output")) Refuse(400, "give either \"printer\" or \"output\": \"pdf\"");
  if (to_printer) {
    const std::string name = RequiredText(request, "printer", "");
    // An empty printer name is reserved for PDF jobs, so a missing FindPrinter or an unmatched
    // name both give 422.
    job.Printer = context.FindPrinter ? context.FindPrinter(name) : std::string();
    if (job.Printer.empty()) Refuse(422, "unknown printer: " + name);
  } else if (RequiredText(request, "output", "") != "pdf") {
    Refuse(400, "\"output\" must be \"pdf\"");
  }
  // The template is read last, so mistakes in records, copies or printer are reported before any
  // template file is opened.
  job.TemplateText = RequestTemplateText(request, context);
  job.RecordsJson = QJsonDocument(accepted).toJson(QJsonDocument::Compact).toStdString();
  return job;
}

std::vector<TLabelRecord> RecordsOfJob(const std::string& records_json) {
  // Reads only what ReadJobRequest stored, so it checks nothing and takes fields 0, 1 and 2 as
  // digits, up and down.
  const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(records_json)).array();
  std::vector<TLabelRecord> records;
  records.reserve(static_cast<std::size_t>(list.size()));
  for (const QJsonValue& value : list) {
    const QJsonArray fields = value.toArray();
    records.push_back({Utf8ToGbk(Utf8Of(fields[0].toString())), Utf8ToGbk(Utf8Of(fields[1].toString())),
                       Utf8ToGbk(Utf8Of(fields[2].toString()))});
  }
  return records;
}

PreviewRequest ReadPreviewRequest(const QByteArray& body, const RequestContext& context) {
  const QJsonObject request = ReadJsonObject(body);
  PreviewRequest preview;
  if (!request.contains("record")) Refuse(400, "\"record\" is missing");
  preview.Record = ReadRecord(request.value("record"), "\"record\" ");
  // dpi defaults to 300 and must lie between 36 and 1200.
  preview.Dpi = OptionalInteger(request, "dpi", 300, 36, 1200);
  const QJsonValue texts = request.value("texts");
  if (!texts.isUndefined() && !texts.isBool()) Refuse(400, "\"texts\" must be true or false");
  // An absent "texts" counts as true.
  preview.Texts = texts.toBool(true);
  preview.TemplateText = RequestTemplateText(request, context);
  return preview;
}

}  // namespace tagpress::service
