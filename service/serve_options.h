#pragma once
// The options of `tagpress serve`, read once from its arguments.

#include <string>
#include <vector>

namespace tagpress::service {

struct ServeOptions {
  std::string Host = "127.0.0.1";
  int Port = 8631;
  std::string TemplatesDir;  // default $XDG_DATA_HOME/tagpress/templates
  std::string StateDir;      // default $XDG_STATE_HOME/tagpress
  std::string TokenFile;     // default <state>/token
  bool NoAuth = false;
  int KeepDays = 7;
  int PdfWorkers = 2;  // PDF jobs printed at the same time
};

// Reads the arguments after "serve". Returns why they are refused (one line),
// or empty.
std::string ReadServeOptions(const std::vector<std::string>& arguments, ServeOptions& options);

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopback(const std::string& host);

// The usage text of `tagpress serve --help`.
std::string ServeUsageText();

}  // namespace tagpress::service
