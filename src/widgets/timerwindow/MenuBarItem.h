#pragma once

#include <QAction>
#include <QString>

class QMenuBar;

// An item of a menu bar whose name for screen readers says what it opens,
// where its visible text is too short to say it ("&?" is read "?"). It adds
// itself to the menu bar.
class MenuBarItem : public QAction {
    Q_OBJECT

public:
    MenuBarItem(const QString &text, const QString &accessibleName, QMenuBar &menuBar);

    QString accessibleName() const { return m_accessibleName; }
    QMenuBar *menuBar() const { return m_menuBar; }

private:
    QString m_accessibleName;
    QMenuBar *m_menuBar; // its parent: it goes with the menu bar
};
