// Writes the manual page tagpress(1) to the file named by its argument; the
// build runs it, so the page comes from the option table of --help.

#include <cstdio>
#include <fstream>

#include "app/command_line.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FILE\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << tagpress::ManPageText();
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
