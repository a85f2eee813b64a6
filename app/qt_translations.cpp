/*
 * Loads Qt's qtbase Chinese catalogue from Qt's translations folder and installs it on the
 * application.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <memory>

namespace tagpress {

QTranslator* InstallQtTranslations(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    std::fprintf(stderr, "tagpress: Qt's Chinese translations (qtbase_zh_CN.qm) not found in %s\n",
                 qPrintable(folder));
    return nullptr;
  }
  // Parenting to the application hands it ownership, so release() passes on a pointer the caller
  // must not delete; on a failed load the unique_ptr deletes the translator.
  translator->setParent(&application);
  QCoreApplication::installTranslator(translator.get());
  return translator.release();
}

}  // namespace tagpress
