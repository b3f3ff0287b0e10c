#include "desktop/QtTrayIcon.h"

#include "base/HandlerGuard.h"
#include "base/IApplication.h"
#include "base/StderrNotice.h"

#include <QApplication>
#include <QMenu>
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
}

QtTrayIcon::~QtTrayIcon() = default;

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A double click restores (Qt reports those of the left button); a single
    // press of a button does nothing.
    if (reason == QSystemTrayIcon::DoubleClick)
        HandlerGuard::run([this] { restoreApplication(); });
}

void QtTrayIcon::restoreApplication()
{
    if (m_mainWindow)
        m_mainWindow->show();
    m_application.restore();
    m_application.bringToFront();
}

void QtTrayIcon::minimizeApplication()
{
    // Posted, so that the minimizing happens after the current handler.
    QMetaObject::invokeMethod(
        this, [this] { m_application.minimize(); }, Qt::QueuedConnection);
}
