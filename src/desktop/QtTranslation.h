#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

// Qt's own texts (the file dialog, the edits' context menus, the standard
// buttons) in German, as the rest of the program speaks.
namespace QtTranslation {

// Installs Qt's German translation from the folder in the application.
// Where it is missing Qt's texts stay English and nothing fails: the result
// only says whether it was found.
bool installGerman(QCoreApplication &application,
                   const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace QtTranslation
