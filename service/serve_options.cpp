/*
 * Parses the serve arguments into ServeOptions, each as --name=value or the bare --no-auth, and
 * returns the first refusal as one line. After the loop it refuses --no-auth on a host that is not
 * loopback and fills the empty folders from the XDG variables and HOME. The token file's default
 * sits under StateDir, so it is filled after StateDir's.
 */
#include "service/serve_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace tagpress::service {

namespace {

// An unset or empty variable falls back to HOME plus `fallback`; with HOME unset too, the path
// starts at the root, as "/.local/state".
std::string XdgDir(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && *value) return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + fallback;
}

// from_chars must consume the whole text and land within the bounds, so "80x", "" and, for a
// minimum of 0, "-1" all fail; `value` changes only on success.
bool ReadNumber(std::string_view text, int minimum, int maximum, int& value) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < minimum || number > maximum) return false;
  value = number;
  return true;
}

// "HOST:PORT", "[V6]:PORT" or ":PORT".
bool ReadListen(std::string_view text, ServeOptions& options) {
  // The last colon splits host from port, so a bracketed IPv6 host keeps its own colons:
  // "[::1]:8631" gives host "::1" and port 8631, while a bare "::1:8631" gives host "::1" as well.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (!ReadNumber(text.substr(colon + 1), 0, 65535, options.Port)) return false;
  options.Host = host.empty() ? "127.0.0.1" : std::string(host);
  return true;
}

}  // namespace

bool IsLoopback(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  // The address is in network order, so after ntohl the top byte is the first octet: any 127.x.y.z
  // is loopback.
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

std::string ReadServeOptions(const std::vector<std::string>& arguments, ServeOptions& options) {
  for (const std::string& argument : arguments) {
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : argument.substr(equals + 1);
    // A name with an empty value, as "--state=", counts as no value and falls through to the
    // unknown-option refusal.
    const bool has_value = equals != std::string::npos && !value.empty();
    if (name == "--listen" && has_value) {
      if (!ReadListen(value, options)) return "--listen takes HOST:PORT, such as --listen=127.0.0.1:8631: " + value;
    } else if (name == "--templates" && has_value) {
      options.TemplatesDir = value;
    } else if (name == "--state" && has_value) {
      options.StateDir = value;
    } else if (name == "--token-file" && has_value) {
      options.TokenFile = value;
    } else if (name == "--keep-days" && has_value) {
      if (!ReadNumber(value, 0, 36500, options.KeepDays)) return "--keep-days takes a whole number of days: " + value;
    } else if (name == "--pdf-workers" && has_value) {
      if (!ReadNumber(value, 1, 64, options.PdfWorkers)) return "--pdf-workers takes a number from 1 to 64: " + value;
    } else if (argument == "--no-auth") {
      options.NoAuth = true;
    } else {
      return "unknown option for serve: " + argument;
    }
  }
  // Checked after every argument is read, so --no-auth and --listen may come in either order.
  if (options.NoAuth && !IsLoopback(options.Host))
    return "--no-auth is refused on an address other than loopback: " + options.Host;
  if (options.TemplatesDir.empty()) options.TemplatesDir = XdgDir("XDG_DATA_HOME", ".local/share") + "/tagpress/templates";
  if (options.StateDir.empty()) options.StateDir = XdgDir("XDG_STATE_HOME", ".local/state") + "/tagpress";
  if (options.TokenFile.empty()) options.TokenFile = options.StateDir + "/token";
  return {};
}

std::string ServeUsageText() {
  return "usage: tagpress serve [OPTION]...\n"
         "Runs the print service: a JSON API over HTTP that queues label jobs.\n\n"
         "  --listen=HOST:PORT  address to answer on (default 127.0.0.1:8631)\n"
         "  --templates=DIR     templates by name (default $XDG_DATA_HOME/tagpress/templates)\n"
         "  --state=DIR         job queue and PDF files (default $XDG_STATE_HOME/tagpress)\n"
         "  --token-file=FILE   the access token, made on first start (default STATE/token)\n"
         "  --keep-days=N       keep finished jobs and their PDF files N days (default 7)\n"
         "  --pdf-workers=N     PDF jobs printed at the same time (default 2)\n"
         "  --no-auth           answer without a token (loopback addresses only)\n";
}

}  // namespace tagpress::service
