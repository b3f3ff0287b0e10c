#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>

#include <cstdint>

// The program's QApplication. Its event delivery catches what a handler let
// escape and hands it to HandlerGuard, so that no error ends the event loop.
//
// Under X11 a window of the program is active once the window manager has
// given it the keyboard focus (X's focus events). Qt also takes a
// _NET_ACTIVE_WINDOW message that reaches one of its windows for the focus,
// and KWin sends one to a window it keeps behind the active one (focus
// stealing prevention): the window would count as in front while another has
// the focus, and the task-bar entry would stop asking for attention at once.
// So those messages are passed over.
class GuardedApplication : public QApplication, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::uint32_t m_activeWindowAtom = 0; // none: not under X11
};
