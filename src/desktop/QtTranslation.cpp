#include "desktop/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace QtTranslation {

bool installGerman(QCoreApplication &application, const QString &folder)
{
    // Owned by the application, which uses it until its end.
    auto *translator = new QTranslator(&application);
    if (!translator->load(QDir(folder).filePath(QStringLiteral("qtbase_de.qm"))) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace QtTranslation
