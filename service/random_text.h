#pragma once
// Random texts from the kernel's generator: access tokens and job ids.

#include <cstddef>
#include <string>

namespace tagpress::service {

// `bytes` random bytes as lower-case hexadecimal (twice as many characters).
std::string RandomHex(std::size_t bytes);

}  // namespace tagpress::service
