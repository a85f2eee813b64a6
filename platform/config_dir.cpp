/*
 * Picks the settings folder from the environment, skipping unset or empty variables, and creates
 * it; creation errors are ignored, so the returned folder may not exist.
 */
#include "platform/config_dir.h"

#include <cstdlib>
#include <filesystem>

namespace tagpress {

namespace fs = std::filesystem;

std::string ConfigDir() {
  fs::path config;
  if (const char* home = std::getenv("TAGPRESS_HOME"); home && *home) {
    config = home;
  } else {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
      config = xdg;
    else if (const char* user_home = std::getenv("HOME"); user_home && *user_home)
      config = fs::path(user_home) / ".config";
    else
      config = fs::temp_directory_path();
    // Only the fallbacks get a tagpress subfolder; TAGPRESS_HOME is used exactly as given.
    config /= "tagpress";
  }
  std::error_code ignored;
  fs::create_directories(config, ignored);
  return config.string();
}

}  // namespace tagpress
