#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>

#include <cstdint>

// The program's QApplication:
// - its event delivery catches what a handler let escape and hands it to
//   HandlerGuard, so that no error ends the event loop;
// - under X11 it passes over _NET_ACTIVE_WINDOW messages, which Qt takes for
//   the focus: KWin sends one to a window it keeps behind the active one
//   (focus stealing prevention), which would then count as in front, and the
//   task-bar entry would stop asking for attention at once. A window is
//   active once the window manager has given it the keyboard focus;
// - under Wayland it gives Qt a buffer integration of the program's own (the
//   module zieh-wayland-buffers, found as the sound module is), with Qt's
//   title bar and no GL: the program paints every window in shared memory,
//   yet Qt 6.4 to 6.7 load their EGL integration (the GL driver, and with
//   Mesa's software driver LLVM: some 50 MB) as the first window shows, only
//   to ask it whether a window may have Qt's title bar. An integration named
//   in QT_WAYLAND_CLIENT_BUFFER_INTEGRATION stays;
// - Qt's own texts (the file dialog, the edits' context menus, the standard
//   buttons) in German, as the rest of the program speaks.
class GuardedApplication : public QApplication, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
    // Where the folder has no German translation, Qt's texts stay English: the
    // result only says whether it was found.
    bool installGerman(const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    std::uint32_t m_activeWindowAtom = 0; // none: not under X11
};
