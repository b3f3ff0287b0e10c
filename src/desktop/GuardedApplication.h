#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>

#include <cstdint>

// The program's QApplication:
// - its event delivery catches what a handler let escape and hands it to
//   HandlerGuard, so that no error ends the event loop;
// - under X11 it passes over _NET_ACTIVE_WINDOW messages. A window of the
//   program is active once the window manager has given it the keyboard
//   focus, but Qt also takes such a message that reaches one of its windows
//   for the focus, and KWin sends one to a window it keeps behind the active
//   one (focus stealing prevention): the window would count as in front while
//   another has the focus, and the task-bar entry would stop asking for
//   attention at once;
// - under Wayland it hands Qt a buffer integration of the program's own, with
//   Qt's title bar and without GL (the module zieh-wayland-buffers, found as
//   the sound module is). The program paints every window in shared memory,
//   yet Qt 6.4 loads its EGL integration (the GL driver, and with Mesa's
//   software driver LLVM: some 50 MB) as the first window shows, only to ask
//   it whether a window may have Qt's own title bar; from Qt 6.8 on it no
//   longer does. An integration named in QT_WAYLAND_CLIENT_BUFFER_INTEGRATION
//   stays.
class GuardedApplication : public QApplication, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::uint32_t m_activeWindowAtom = 0; // none: not under X11
};
