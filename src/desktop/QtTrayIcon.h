#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

class Application;
class QMenu;
class QWidget;

// The notification-area icon: the application's icon, no tooltip, a menu of
// its own with "&Close" (ends the event loop at once, without the window's
// closing step) and "&Restore". Where the area embeds the icon's window (X11),
// a double click of the left, right or middle button restores the main
// window, a single press of the right one opens the menu, other presses do
// nothing. A host of StatusNotifierItems (KDE Plasma, GNOME's AppIndicator
// extension, Xfce) knows no double click: its primary action (a left click in
// Plasma) restores, and it draws the menu itself. Without a notification area,
// or where the icon could not be registered, the program says so on stderr.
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

    QWidget &m_mainWindow; // there as long as the icon
    Application &m_application;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    bool m_isItem = false;     // a StatusNotifierItem, on m_itemBus
    bool m_itemListed = false; // by the watcher
    QDBusConnection m_itemBus{QString()};
};
