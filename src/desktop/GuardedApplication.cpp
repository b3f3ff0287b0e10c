#include "desktop/GuardedApplication.h"

#include "base/HandlerGuard.h"

#include <xcb/xcb.h>

#include <cstdlib>

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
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
    // Taken out again by the filter's destructor.
    installNativeEventFilter(this);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    HandlerGuard::run([&] { result = QApplication::notify(receiver, event); });
    return result;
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
