/*
 * Looks up one X11 atom at construction and, only if that succeeds, hooks into Qt's native events
 * to swallow client messages of that type. A nonzero atom also tells the destructor that the
 * filter is installed.
 */
#include "desktop/ActivationMessageFilter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

ActivationMessageFilter::ActivationMessageFilter()
{
    // (The offscreen platform offers the interface too, without a connection.)
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != u"xcb" || !connection)
        return;
    constexpr char name[] = "_NET_ACTIVE_WINDOW";
    // The length leaves out the terminating zero: 19 - 1 = 18 bytes. The reply is the caller's to
    // free.
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    m_activeWindowAtom = reply->atom;
    std::free(reply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ActivationMessageFilter::~ActivationMessageFilter()
{
    if (m_activeWindowAtom != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ActivationMessageFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client: 0xA1 & 0x7f gives 33, XCB_CLIENT_MESSAGE.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    // True stops the message before Qt handles it.
    return static_cast<const xcb_client_message_event_t *>(message)->type == m_activeWindowAtom;
}
