#pragma once
// `tagpress serve`: the print service, without a window.

namespace tagpress::service {

// Runs the service until SIGTERM or SIGINT; `argv` is the program's whole
// command line, "serve" its first argument. Returns the exit status.
int RunServeCommand(int argc, char* argv[]);

}  // namespace tagpress::service
