#include "desktop/AlarmWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Mouse, key, shortcut, wheel, touch, tablet and context-menu events; the
// pointer's coming and going (hover, enter) is no input, as its leaving is not.
bool isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Enter:
        return false;
    case QEvent::Shortcut:
        return true;
    default:
        return event->isInputEvent();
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
    if (isUserInput(event) && !belongsToTray(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
