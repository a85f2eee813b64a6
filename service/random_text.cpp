/*
 * Fills a buffer from the kernel with getrandom() and spells each byte as two lower-case hex
 * digits, high half first: byte 0xA7 becomes "a7".
 */
#include "service/random_text.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tagpress::service {

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  std::size_t filled = 0;
  // getrandom may return fewer bytes than asked, so filling resumes where it stopped; an
  // interrupted call is retried, and any other failure throws std::system_error.
  while (filled < bytes) {
    const ssize_t got = ::getrandom(data.data() + filled, bytes - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : data) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace tagpress::service
