#pragma once
// A device that is always full, as /dev/full, for tests of failed writes.
//
// As root a private node is made in the test's own folder: a program that
// wrongly replaced its target would then replace only that node, never the
// system's /dev/full. Other users cannot replace /dev/full at all.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace tagpress::testing {

// The device's path, or empty when none can be offered safely (the test skips).
inline std::string FullDevicePath(const TempDir& dir) {
  if (::geteuid() != 0) return "/dev/full";
  const std::string node = dir.File("full");
  if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) return node;
  return {};
}

}  // namespace tagpress::testing
