#pragma once
// The service's access token: a random text kept in a file only its owner
// may read (mode 0600), made on the first start.

#include <string>

namespace tagpress::service {

struct AccessToken {
  std::string Text;
  bool Created = false;  // made by this call: the caller shows it once
};

// Reads the token file, or makes it (and its folder) with a new token when
// there is none. Throws std::runtime_error with the system's reason.
AccessToken LoadOrCreateToken(const std::string& path);

// Compares in a time that does not depend on where the texts differ.
bool SameToken(const std::string& given, const std::string& expected);

}  // namespace tagpress::service
