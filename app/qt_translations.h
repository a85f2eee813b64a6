#pragma once
// Qt's own texts (file, font, print and page-setup dialogs, standard
// buttons) in Chinese, whatever the system's language.

class QCoreApplication;
class QTranslator;

namespace tagpress {

// Installs Qt's Chinese translation catalogue on `application`, which owns
// it, and returns it; nullptr, with a line on stderr, when the catalogue is
// not installed: Qt's dialogs then stay in English.
QTranslator* InstallQtTranslations(QCoreApplication& application);

}  // namespace tagpress
