#pragma once
// The folder of the user's settings.

#include <string>

namespace tagpress {

// $TAGPRESS_HOME when set, else $XDG_CONFIG_HOME/tagpress (default
// ~/.config/tagpress); created on demand.
std::string ConfigDir();

}  // namespace tagpress
