#pragma once
// Base64 (RFC 4648, with '=' padding), for binary data inside text formats.

#include <string>
#include <string_view>

namespace tagpress {

std::string Base64(std::string_view bytes);

}  // namespace tagpress
