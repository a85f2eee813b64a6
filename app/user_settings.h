#pragma once
// The user's own settings of the window (recent files, the preview's zoom):
// one file in the settings folder, never in the template.

#include <QString>

namespace tagpress {

// settings.ini in the settings folder (ConfigDir()).
QString UserSettingsPath();

}  // namespace tagpress
