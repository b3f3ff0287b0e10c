#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

class Application;
class QMenu;
class QWidget;

// The notification-area icon: the application's icon, no tooltip, a menu of
// its own with "&Close" (ends the event loop at once, without the window's
// closing step) and "&Restore". Two kinds of notification area:
// - one that embeds the icon's window (X11): a double click of the left,
//   right or middle button restores the main window, a single press of the
//   right button opens the menu, other single presses do nothing;
// - one that shows StatusNotifierItems over the session bus (KDE Plasma,
//   GNOME's AppIndicator extension, Xfce): it knows no double click, and its
//   primary action (Activate: a left click in Plasma) restores the main
//   window; it draws the menu itself.
// Where the desktop has no notification area, or the icon could not be
// registered with it, the program runs without it and says so on stderr.
class QtTrayIcon : public QObject {
    Q_OBJECT

public:
    QtTrayIcon(QWidget &mainWindow, Application &application);
    ~QtTrayIcon() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void restoreApplication();
    void checkItemRegistered();
    Q_SLOT void onItemRegistered(const QString &item);

    QPointer<QWidget> m_mainWindow;
    Application &m_application;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_isItem = false;     // a StatusNotifierItem, on m_itemBus
    bool m_itemListed = false; // by the watcher
    QDBusConnection m_itemBus{QString()};
};
