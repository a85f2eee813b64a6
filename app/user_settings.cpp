/*
 * Joins settings.ini onto ConfigDir() and decodes the result as a local file name.
 */
#include "app/user_settings.h"

#include <QFile>
#include <filesystem>

#include "platform/config_dir.h"

namespace tagpress {

QString UserSettingsPath() {
  return QFile::decodeName(
      QByteArray::fromStdString((std::filesystem::path(ConfigDir()) / "settings.ini").string()));
}

}  // namespace tagpress
