#include "desktop/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace QtTranslation {

QString systemFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installGerman(QCoreApplication &application, const QString &folder)
{
    // Owned by the application, which uses it until its end.
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_de"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace QtTranslation
