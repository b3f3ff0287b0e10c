#include "desktop/QtTranslation.h"

#include "desktop/LazyTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace QtTranslation {

QString systemFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installGerman(QCoreApplication &application, const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("qtbase_de.qm"));
    if (!QFileInfo(file).isReadable())
        return false;
    // Read when Qt first composes one of its texts, which the first window
    // has none of: the start costs neither the time nor the memory. German
    // is written from left to right; said outright, Qt need not ask the
    // newly installed translation which way its language runs.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // Owned by the application, which uses it until its end.
    auto *translator = new LazyTranslator(file, &application);
    if (!QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace QtTranslation
