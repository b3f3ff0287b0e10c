#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>

// An item of a menu bar whose name for screen readers says what it opens,
// where its visible text is too short to say it ("&?" is read "?"). It adds
// itself to the menu bar.
class MenuBarItem : public QAction {
    Q_OBJECT

public:
    MenuBarItem(const QString &text, const QString &accessibleName, QMenuBar &menuBar);

    QString accessibleName() const { return m_accessibleName; }
    QMenuBar *menuBar() const { return static_cast<QMenuBar *>(parent()); }

private:
    QString m_accessibleName;
};
