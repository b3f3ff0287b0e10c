#include "desktop/GuardedApplication.h"

#include "base/HandlerGuard.h"
#include "base/ProgramDir.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTranslator>
#include <QVersionNumber>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr char kIntegrationVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";

// Under X11 the module is not loaded: it links Qt's Wayland library, which
// the program there does without.
void useRasterBuffers()
{
    if (!QGuiApplication::platformName().startsWith(u"wayland") ||
        qEnvironmentVariableIsSet(kIntegrationVariable))
        return;
    // The module declares Qt's plugin interfaces as Qt 6.4 to 6.7 have them;
    // with any other Qt at run time, Qt keeps its own integration.
    const QVersionNumber qt = QLibraryInfo::version();
    if (qt < QVersionNumber(6, 4) || qt >= QVersionNumber(6, 8))
        return;
    // Without the module, Qt chooses its own integration.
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

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    useRasterBuffers();
    // (The offscreen platform offers the interface too, without a connection.)
    const auto *x11 = nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (platformName() != u"xcb" || !connection)
        return;
    constexpr char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    m_activeWindowAtom = reply->atom;
    std::free(reply);
    installNativeEventFilter(this); // taken out again by the filter's destructor
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    HandlerGuard::run([&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool GuardedApplication::installGerman(const QString &folder)
{
    auto *translator = new QTranslator(this);
    if (!translator->load(QDir(folder).filePath(QStringLiteral("qtbase_de.qm"))) ||
        !installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

bool GuardedApplication::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    return static_cast<const xcb_client_message_event_t *>(message)->type == m_activeWindowAtom;
}
