#include "desktop/Application.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

Application::Application(const QString &title) : m_title(title) {}

void Application::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
    setTitle(m_title);
}

void Application::setTitle(const QString &title)
{
    m_title = title;
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(title);
}

namespace {

// Input events, but not the pointer's coming and going (its leaving is none).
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

// The tray icon (on X11 a window of its own that bypasses the window manager)
// and its menu (a popup without a parent widget; the main window's menus have
// their menu bar). Events reach a window first, then its widget: a popup's
// window lets them on to the widget, which decides.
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

// Minimizes a window once it is on screen: one minimized before the window
// manager has mapped it may come up in its normal state all the same.
class MinimizeOnceExposed : public QObject {
public:
    explicit MinimizeOnceExposed(QWidget &widget) : QObject(widget.windowHandle()), m_widget(&widget)
    {
        parent()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, m_widget, [widget = m_widget] {
                widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
            });
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_widget; // the window's own: it lives as long as its window
};

} // namespace

void Application::minimize()
{
    if (!m_mainWindow)
        return;
    QWindow *handle = m_mainWindow->windowHandle();
    if (handle && m_mainWindow->isVisible() && !handle->isExposed() && !m_mainWindow->isMinimized()) {
        new MinimizeOnceExposed(*m_mainWindow);
        return;
    }
    m_mainWindow->setWindowState(m_mainWindow->windowState() | Qt::WindowMinimized);
}

void Application::minimizeLater()
{
    if (!m_mainWindow)
        return;
    QMetaObject::invokeMethod(
        m_mainWindow.data(), [this] { minimize(); }, Qt::QueuedConnection);
}

void Application::restore()
{
    if (m_mainWindow && m_mainWindow->isMinimized()) {
        m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void Application::bringToFront()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = m_mainWindow;
    if (window && window->isVisible() && window->isEnabled()) {
        window->raise();
        window->activateWindow();
    }
}

void Application::terminate()
{
    // Not quit(): in Qt 6 that first closes every window, which would run
    // the main window's closing step (again). Before the event loop runs,
    // exit() does nothing: terminated() tells the program's entry.
    m_terminated = true;
    QCoreApplication::exit(0);
}

void Application::deliverPendingEvents()
{
    QCoreApplication::processEvents();
}

void Application::closeModalWindows()
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break; // it refused to close
    }
}

void Application::letWindowSystemCatchUp()
{
    QEventLoop loop;
    QTimer::singleShot(kWindowSettleMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Looked at every 10 ms: the alarm's sound waits for this.
    QTimer exposed;
    QObject::connect(&exposed, &QTimer::timeout, &loop, [this, &loop] {
        const QWindow *handle = m_mainWindow ? m_mainWindow->windowHandle() : nullptr;
        if (handle && handle->isExposed())
            loop.quit();
    });
    exposed.start(10);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool Application::wait(std::uint32_t ms, bool userInput)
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

bool Application::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event) && !belongsToTray(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
