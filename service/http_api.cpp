/*
 * Serves job submission, job status, PDF download, cancellation, the printer and template lists,
 * previews and a health check as JSON routes. A pre-routing hook checks the bearer token before
 * any route runs. Each route body but health runs inside Answer, which turns each error type into
 * a status code and a JSON error. A job goes from ReadJobRequest into the queue and wakes the
 * runner for its printer; the later routes read its state back from the queue by id.
 */
#include "service/http_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinterInfo>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <mutex>

#include "platform/errors.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "service/access_token.h"
#include "service/label_preview.h"

namespace tagpress::service {

namespace {

constexpr const char* kJson = "application/json";

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

void SendJson(httplib::Response& response, int status, const QJsonObject& body) {
  response.status = status;
  response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), kJson);
}

void SendError(httplib::Response& response, int status, const std::string& message) {
  SendJson(response, status, QJsonObject{{"error", Q(message)}});
}

// A job with no printer reports "output": "pdf" and a printer job reports "printer", so an answer
// carries exactly one of the two.
QJsonObject JobJson(const JobState& job) {
  QJsonObject body{{"id", Q(job.Id)},     {"status", Q(job.Status)}, {"pages", job.Pages},
                   {"labels", job.Labels}, {"error", Q(job.Error)}};
  if (job.Printer.empty())
    body["output"] = "pdf";
  else
    body["printer"] = Q(job.Printer);
  return body;
}

// Printers are listed through one thread at a time: the print system's
// plugin keeps state of its own.
std::mutex printer_list_mutex;

// Runs a handler, answering each failure with its status and a JSON error.
template <typename Handler>
void Answer(httplib::Response& response, Handler&& handler) {
  // The catch clauses are tried top to bottom, so an exception that fits more than one clause gets
  // the status of the first.
  try {
    handler();
  } catch (const ERequestRefused& refused) {
    SendError(response, refused.Status(), refused.what());
  } catch (const EQueueFull& full) {
    response.set_header("Retry-After", "5");
    SendError(response, 503, full.what());
  } catch (const EQueueDiskFull& full) {
    SendError(response, 507, std::string("the job is not kept: ") + full.what());
  } catch (const ETagpressError& error) {
    // These errors carry GBK text, which is converted to UTF-8 before it goes into the JSON
    // answer.
    SendError(response, 422, GbkToUtf8(error.what()));
  } catch (const std::exception& error) {
    SendError(response, 500, error.what());
  }
}

QByteArray Body(const httplib::Request& request) {
  return QByteArray(request.body.data(), static_cast<qsizetype>(request.body.size()));
}

}  // namespace

// Returns the name as the system spells it, not as asked, so callers pass on the exact installed
// name.
std::string FindInstalledPrinter(const std::string& name) {
  std::lock_guard lock(printer_list_mutex);
  for (const QString& installed : QPrinterInfo::availablePrinterNames())
    if (installed.compare(Q(name), Qt::CaseInsensitive) == 0) return installed.toStdString();
  return {};
}

void InstallApi(httplib::Server& server, JobQueue& queue, JobRunner& runner, const ApiSettings& settings) {
  // A larger body is refused by httplib with 413, and the error handler below answers it.
  server.set_payload_max_length(kMaxBodyBytes);

  server.set_pre_routing_handler([settings](const httplib::Request& request, httplib::Response& response) {
    // Unhandled lets routing go on, so an empty token opens every route, health included.
    if (settings.Token.empty()) return httplib::Server::HandlerResponse::Unhandled;
    const std::string given = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // The "Bearer " prefix must match exactly, letter case included. The rest goes through
    // SameToken. A missing header gets the hint text, and any other header gets "wrong token".
    if (given.compare(0, prefix.size(), prefix) == 0 && SameToken(given.substr(prefix.size()), settings.Token))
      return httplib::Server::HandlerResponse::Unhandled;
    response.set_header("WWW-Authenticate", "Bearer");
    SendError(response, 401, given.empty() ? "a token is needed: Authorization: Bearer TOKEN" : "wrong token");
    return httplib::Server::HandlerResponse::Handled;
  });

  // httplib's own refusals (no such route, a body over the limit, a bad
  // request line) get a JSON error too.
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // An answer that already has a body, such as a route's own JSON error, is kept; only an empty
    // refusal gets a reason here.
    if (!response.body.empty()) return;
    const char* reason = response.status == 404   ? "no such resource"
                         : response.status == 413 ? "the body is larger than 16 MiB"
                         : response.status == 405 ? "method not allowed"
                                                  : "the request is refused";
    SendError(response, response.status, reason);
  });

  server.Post("/v1/jobs", [&queue, &runner, settings](const httplib::Request& request, httplib::Response& response) {
    Answer(response, [&] {
      const NewJob job = ReadJobRequest(Body(request), settings.Context);
      const SubmitResult submitted = queue.Submit(job);
      // A new job wakes the runner for its printer. A job the queue already knew does not wake it
      // again, and the answer shows its stored status, or queued if the lookup finds nothing.
      if (!submitted.Existed) {
        runner.Wake(job.Printer);
        SendJson(response, 202, QJsonObject{{"id", Q(submitted.Id)}, {"status", kQueued}});
        return;
      }
      const std::optional<JobState> earlier = queue.Find(submitted.Id);
      SendJson(response, 202, QJsonObject{{"id", Q(submitted.Id)}, {"status", Q(earlier ? earlier->Status : kQueued)}});
    });
  });

  // Ids are lower-case letters and digits; matches[1] is the captured id.
  server.Get(R"(/v1/jobs/([0-9a-z]+))", [&queue](const httplib::Request& request, httplib::Response& response) {
    Answer(response, [&] {
      const std::optional<JobState> job = queue.Find(request.matches[1]);
      if (!job) throw ERequestRefused(404, "no such job");
      SendJson(response, 200, JobJson(*job));
    });
  });

  server.Get(R"(/v1/jobs/([0-9a-z]+)/pdf)",
             [&queue, &runner](const httplib::Request& request, httplib::Response& response) {
               Answer(response, [&] {
                 // Each refusal says why: 404 for an unknown id, 409 for a printer job or a job
                 // that is not done yet, and 410 when the job is done but its file is gone from
                 // the disk.
                 const std::optional<JobState> job = queue.Find(request.matches[1]);
                 if (!job) throw ERequestRefused(404, "no such job");
                 if (!job->Printer.empty()) throw ERequestRefused(409, "the job prints on a printer, not into a PDF file");
                 if (job->Status != kDone) throw ERequestRefused(409, "the job is " + job->Status);
                 const std::string path = runner.PdfPath(job->Id);
                 if (!FileExists(path)) throw ERequestRefused(410, "the PDF file is gone");
                 response.set_content(ReadFileBytes(path), "application/pdf");
               });
             });

  server.Delete(R"(/v1/jobs/([0-9a-z]+))", [&queue](const httplib::Request& request, httplib::Response& response) {
    Answer(response, [&] {
      // Only a cancelled job is answered with a body; it is read back from the queue to report its
      // new state.
      switch (queue.Cancel(request.matches[1])) {
        case CancelResult::NotFound:
          throw ERequestRefused(404, "no such job");
        case CancelResult::NotQueued:
          throw ERequestRefused(409, "only a queued job can be cancelled");
        case CancelResult::Cancelled:
          SendJson(response, 200, JobJson(*queue.Find(request.matches[1])));
      }
    });
  });

  server.Get("/v1/printers", [](const httplib::Request&, httplib::Response& response) {
    Answer(response, [&] {
      QJsonArray printers;
      {
        // The default name and the list are read under one hold of the lock, which also keeps
        // FindInstalledPrinter out meanwhile.
        std::lock_guard lock(printer_list_mutex);
        const QString default_name = QPrinterInfo::defaultPrinterName();
        for (const QString& name : QPrinterInfo::availablePrinterNames())
          printers.append(QJsonObject{{"name", name}, {"default", name == default_name}});
      }
      SendJson(response, 200, QJsonObject{{"printers", printers}});
    });
  });

  server.Get("/v1/templates", [settings](const httplib::Request&, httplib::Response& response) {
    Answer(response, [&] {
      std::vector<std::string> names;
      std::error_code error;
      // The error_code overloads make a missing or unreadable folder give an empty list rather
      // than throw. Only regular files are listed, sorted by name so that the order is stable.
      for (const auto& entry : std::filesystem::directory_iterator(settings.Context.TemplatesDir, error))
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      QJsonArray list;
      for (const std::string& name : names) list.append(Q(name));
      SendJson(response, 200, QJsonObject{{"templates", list}});
    });
  });

  server.Post("/v1/preview", [settings](const httplib::Request& request, httplib::Response& response) {
    Answer(response, [&] {
      // The PNG bytes are the whole answer; a failure goes through Answer like the other routes.
      response.set_content(PreviewPng(ReadPreviewRequest(Body(request), settings.Context)), "image/png");
    });
  });

  server.Get("/v1/health", [](const httplib::Request&, httplib::Response& response) {
    // This route has no Answer wrapper because it cannot throw. It still needs the token when one
    // is set.
    SendJson(response, 200, QJsonObject{{"status", "ok"}});
  });
}

}  // namespace tagpress::service
