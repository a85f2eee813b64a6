/*
 * Builds the folder paths the export window proposes: today's date as text, a dated folder under a
 * root, or one beside an existing template file. Each path ends in a slash through
 * WithTrailingSlash.
 */
#include "render/ui/export_folders.h"

#include <QFileInfo>

namespace tagpress {

QString FolderDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString DefaultExportFolder(const QString& root, const QString& date_text) {
  return WithTrailingSlash(root) + QStringLiteral("条码图像_") + date_text + QLatin1Char('/');
}

QString TemplateExportFolder(const std::string& template_file, const QString& date_text) {
  if (template_file.empty()) return {};
  const QFileInfo file(QString::fromStdString(template_file));
  // A missing file, or a path that names a directory, gives empty text, so the caller keeps its
  // earlier proposal.
  if (!file.isFile()) return {};
  return WithTrailingSlash(file.absolutePath()) + QStringLiteral("条码图像") + date_text + QLatin1Char('/');
}

QString WithTrailingSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
  return folder + QLatin1Char('/');
}

}  // namespace tagpress
