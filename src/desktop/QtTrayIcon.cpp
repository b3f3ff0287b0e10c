#include "desktop/QtTrayIcon.h"

#include "base/HandlerGuard.h"
#include "base/StderrNotice.h"
#include "desktop/IApplication.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWidget>

QtTrayIcon::QtTrayIcon(QWidget &mainWindow, IApplication &application)
    : m_mainWindow(&mainWindow), m_application(application)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        StderrNotice::say(
            QStringLiteral("Der Desktop hat keinen Infobereich; das Programm läuft ohne Symbol dort."));
        return;
    }
    m_menu = std::make_unique<QMenu>();
    // Ends the event loop at once; quit() would close the windows first and
    // so run the main window's closing step.
    connect(m_menu->addAction(QStringLiteral("&Close")), &QAction::triggered, this,
            [] { QCoreApplication::exit(0); });
    connect(m_menu->addAction(QStringLiteral("&Restore")), &QAction::triggered, this,
            [this] { HandlerGuard::run([this] { restoreApplication(); }); });

    m_icon = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
    m_icon->setToolTip(QString());
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &QtTrayIcon::onActivated);
    m_icon->show();
    // The clicks on the icon pass here first: a double click of the right or
    // middle button is taken before its second press reaches the icon or the
    // menu that the first one opened.
    QCoreApplication::instance()->installEventFilter(this);
}

QtTrayIcon::~QtTrayIcon()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A double click of the left button restores (Qt reports those); a single
    // press of a button does nothing but open the menu (the right one).
    if (reason == QSystemTrayIcon::DoubleClick)
        HandlerGuard::run([this] { restoreApplication(); });
}

bool QtTrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // Qt pairs the presses by the desktop's double-click interval and
    // distance; the second comes as a double-click event to the icon, or to
    // the menu that the first press of the right button opened, where it would
    // choose the first item.
    if (event->type() != QEvent::MouseButtonDblClick || !watched->isWidgetType())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::RightButton && mouse->button() != Qt::MiddleButton)
        return false; // the icon reports those of the left button as DoubleClick
    const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    if (!m_icon->geometry().adjusted(-near, -near, near, near).contains(mouse->globalPosition().toPoint()))
        return false;
    m_menu->hide();
    HandlerGuard::run([this] { restoreApplication(); });
    return true;
}

void QtTrayIcon::restoreApplication()
{
    if (m_mainWindow)
        m_mainWindow->show();
    m_application.restore();
    m_application.bringToFront();
}
