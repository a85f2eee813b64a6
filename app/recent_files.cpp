/*
 * Keeps the recent template paths in the settings INI file, newest first and at most kLimit of
 * them, writing the list back after every change.
 */
#include "app/recent_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>


namespace tagpress {

namespace {

const QString kRecentFilesKey = QStringLiteral("RecentFiles/Templates");

// One entry per file, however it was spelled.
QString Absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

RecentFiles::RecentFiles(QString settings_path) : settings_path_(std::move(settings_path)) {
  const QSettings settings(settings_path_, QSettings::IniFormat);
  // A stored list longer than kLimit is cut to its first kLimit entries.
  paths_ = settings.value(kRecentFilesKey).toStringList().mid(0, kLimit);
}

void RecentFiles::Add(const QString& path) {
  const QString entry = Absolute(path);
  // Removing before prepending moves a file that is already listed to the top instead of listing
  // it twice.
  paths_.removeAll(entry);
  paths_.prepend(entry);
  while (paths_.size() > kLimit) paths_.removeLast();
  Write();
}

void RecentFiles::Remove(const QString& path) {
  paths_.removeAll(Absolute(path));
  Write();
}

void RecentFiles::Write() const {
  QSettings settings(settings_path_, QSettings::IniFormat);
  settings.setValue(kRecentFilesKey, paths_);
  // sync() writes the file now instead of when the QSettings object is destroyed.
  settings.sync();
}

}  // namespace tagpress
