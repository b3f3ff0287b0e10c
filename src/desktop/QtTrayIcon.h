#pragma once

#include "desktop/ITrayIcon.h"

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

class IApplication;
class QMenu;
class QWidget;

// The notification-area icon: the application's icon, no tooltip, a double
// click of the left, right or middle button restores the main window, a single
// press of the right button opens a menu of its own with "&Close" (ends the
// event loop at once, without the window's closing step) and "&Restore", and
// other single presses do nothing. Where the desktop has no notification area
// the program runs without it and says so once on stderr.
class QtTrayIcon : public QObject, public ITrayIcon {
    Q_OBJECT

public:
    QtTrayIcon(QWidget &mainWindow, IApplication &application);
    ~QtTrayIcon() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void restoreApplication();

    QPointer<QWidget> m_mainWindow;
    IApplication &m_application;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};
