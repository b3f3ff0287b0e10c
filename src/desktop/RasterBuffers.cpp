#include "desktop/RasterBuffers.h"

#include "base/ProgramDir.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QLibraryInfo>
#include <QVersionNumber>

namespace {
constexpr char kIntegrationVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
} // namespace

void RasterBuffers::install()
{
    if (!QGuiApplication::platformName().startsWith(u"wayland") ||
        qEnvironmentVariableIsSet(kIntegrationVariable))
        return;
    // The module declares Qt's plugin interfaces as Qt 6.4 to 6.7 have them;
    // with any other Qt at run time, Qt keeps its own integration.
    const QVersionNumber qt = QLibraryInfo::version();
    if (qt < QVersionNumber(6, 4) || qt >= QVersionNumber(6, 8))
        return;
    // Where the module is missing, Qt chooses its own integration, as it
    // would without the program's.
    for (const QString &location :
         moduleLocationsIn(programDir(), QStringLiteral(ZIEHWART_RASTER_MODULE_NAME))) {
        if (!QFileInfo::exists(location))
            continue;
        static QLibrary module; // loaded for the whole run: Qt keeps the integration
        module.setFileName(location);
        if (module.load())
            qputenv(kIntegrationVariable, "zieh-raster");
        return;
    }
}
