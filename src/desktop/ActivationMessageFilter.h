#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

// Under X11 a window of the program is active once the window manager has
// given it the keyboard focus (X's focus events). Qt also takes a
// _NET_ACTIVE_WINDOW message that reaches one of its windows for the focus,
// and KWin sends one to a window it keeps behind the active one (focus
// stealing prevention): the window would count as in front while another
// has the focus, and the task-bar entry would stop asking for attention at
// once. This filter passes those messages over; elsewhere it does nothing.
class ActivationMessageFilter : public QAbstractNativeEventFilter {
public:
    // Installs itself on the application, under X11 only.
    ActivationMessageFilter();
    ~ActivationMessageFilter() override;

    ActivationMessageFilter(const ActivationMessageFilter &) = delete;
    ActivationMessageFilter &operator=(const ActivationMessageFilter &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    std::uint32_t m_activeWindowAtom = 0; // none: not under X11
};
