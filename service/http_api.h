#pragma once
// The routes of the service's JSON API (version 1) on an HTTP server.

#include <httplib.h>

#include <string>

#include "service/job_queue.h"
#include "service/job_request.h"
#include "service/job_runner.h"

namespace tagpress::service {

struct ApiSettings {
  std::string Token;  // empty: no token asked for
  RequestContext Context;
};

inline constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

// Installs the routes, the token check and the JSON error answers.
void InstallApi(httplib::Server& server, JobQueue& queue, JobRunner& runner, const ApiSettings& settings);

// The installed printer of that name (letter case ignored), or empty.
std::string FindInstalledPrinter(const std::string& name);

}  // namespace tagpress::service
