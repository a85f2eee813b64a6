#pragma once
// The templates the user opened or saved last, newest first, kept in the
// user's settings file (not in the template), so that the list outlives the
// window.

#include <QString>
#include <QStringList>

#include "app/user_settings.h"

namespace tagpress {

class RecentFiles {
 public:
  static constexpr int kLimit = 8;

  // Reads the list from the settings file (an empty list when it has none).
  explicit RecentFiles(QString settings_path);

  const QStringList& Paths() const { return paths_; }
  // Puts the file first (dropping an older entry of it and what goes beyond
  // the limit) and writes the list.
  void Add(const QString& path);
  // Drops the file from the list and writes it.
  void Remove(const QString& path);

 private:
  void Write() const;

  QString settings_path_;
  QStringList paths_;
};

}  // namespace tagpress
