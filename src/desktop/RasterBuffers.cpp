#include "desktop/RasterBuffers.h"

#include "base/ProgramDir.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>

namespace {
constexpr char kIntegrationVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
} // namespace

void RasterBuffers::install()
{
    if (!QGuiApplication::platformName().startsWith(u"wayland") ||
        qEnvironmentVariableIsSet(kIntegrationVariable))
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
