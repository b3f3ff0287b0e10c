#include "desktop/AlarmWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// The notification area's icon (on X11 a window of its own that bypasses the
// window manager) and its menu (a popup without a parent widget); a menu of
// the main window is a popup too, but has its menu bar as parent. Events
// reach a window first and then its widget: a popup's window lets them on to
// the widget, which decides.
bool belongsToTray(const QObject *receiver)
{
    if (const auto *window = qobject_cast<const QWindow *>(receiver))
        return window->type() == Qt::Popup || window->flags().testFlag(Qt::BypassWindowManagerHint);
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    if (!widget)
        return false;
    const QWidget *window = widget->window();
    if (window->windowType() == Qt::Popup)
        return window->parentWidget() == nullptr;
    return window->windowFlags().testFlag(Qt::BypassWindowManagerHint);
}

} // namespace

bool AlarmWait::wait(std::uint32_t ms, bool userInput)
{
    QEventLoop loop;
    bool waitedOut = false;
    QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &loop, [&] {
        waitedOut = true;
        loop.quit();
    });
    if (!userInput)
        QCoreApplication::instance()->installEventFilter(this);
    // Ends at once, or does not start, once the application is told to exit.
    loop.exec();
    if (!userInput)
        QCoreApplication::instance()->removeEventFilter(this);
    return waitedOut;
}

bool AlarmWait::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()) && !belongsToTray(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
