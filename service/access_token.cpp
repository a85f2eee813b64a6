/*
 * Gives the service one lasting access token: the first call creates the token file exclusively
 * and writes a fresh random text into it, and later calls read that text back. SameToken then
 * checks a presented token against the stored one.
 */
#include "service/access_token.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "service/random_text.h"

namespace tagpress::service {

namespace {

[[noreturn]] void Refuse(const std::string& path, int error_number) {
  throw std::runtime_error("token file " + path + ": " + std::strerror(error_number));
}

}  // namespace

AccessToken LoadOrCreateToken(const std::string& path) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, error);

  // O_EXCL makes the existence check and the creation one step, so two starts racing on the same
  // path never both write; the loser gets EEXIST and reads the winner's file. Mode 0600 applies
  // only when the file is made here.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    AccessToken token{RandomHex(24), true};
    const std::string line = token.Text + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // errno is saved before close because close may change it. When the write or the close fails,
    // the file is removed, so the next start makes a new one instead of reading a cut-off token.
    const int write_error = errno;
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      Refuse(path, written ? errno : write_error);
    }
    return token;
  }
  if (errno != EEXIST) Refuse(path, errno);

  std::ifstream file(path);
  if (!file) Refuse(path, errno);
  AccessToken token;
  std::getline(file, token.Text);
  while (!token.Text.empty() && (token.Text.back() == '\r' || token.Text.back() == ' ')) token.Text.pop_back();
  if (token.Text.empty()) throw std::runtime_error("token file " + path + " holds no token");
  return token;
}

bool SameToken(const std::string& given, const std::string& expected) {
  if (expected.empty()) return false;
  // A length mismatch already marks a difference. The loop reads every byte of the given text and
  // wraps its index through expected, so it never reads past expected and never stops early. For
  // expected "ab" and given "abab", every byte matches but the sizes differ, so the result is
  // false.
  unsigned char difference = given.size() == expected.size() ? 0 : 1;
  for (std::size_t k = 0; k < given.size(); ++k)
    difference |= static_cast<unsigned char>(given[k] ^ expected[k % expected.size()]);
  return difference == 0;
}

}  // namespace tagpress::service
