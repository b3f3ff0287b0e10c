#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>

#include <cstdint>

// The program's QApplication:
// - its event delivery hands what a handler let escape to HandlerGuard, so
//   that no error ends the event loop;
// - under X11 it passes over _NET_ACTIVE_WINDOW messages, which Qt takes for
//   the focus (X's focus events tell it): KWin sends one to a window it keeps
//   behind the active one (focus stealing prevention), which would then count
//   as in front, and the task-bar entry would stop asking for attention;
// - under Wayland it gives Qt the program's own buffer integration (the module
//   zieh-wayland-buffers, found as the sound module is): Qt's title bar, no
//   GL. The program paints in shared memory, yet Qt 6.4 to 6.7 load their EGL
//   integration (the GL driver, with Mesa's software one LLVM: some 50 MB) as
//   the first window shows, only to ask whether a window may have Qt's title
//   bar. One named in QT_WAYLAND_CLIENT_BUFFER_INTEGRATION stays;
// - it has Qt's own texts (the file dialog, the edits' context menus, the
//   standard buttons) in German, as the rest of the program speaks.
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
