#pragma once

#include "desktop/ILauncherEntry.h"

#include <QDBusConnection>
#include <QString>

// The task-bar or dock entry as docks and icons-only task managers read it:
// the signal com.canonical.Unity.LauncherEntry.Update, naming the desktop
// entry, with "progress", "progress-visible" and "urgent"; sent only when
// something changes. Without a bus nothing is sent and nothing fails.
class LauncherEntry : public ILauncherEntry {
public:
    // desktopId: the installed desktop entry's name without ".desktop".
    LauncherEntry(const QDBusConnection &bus, const QString &desktopId);

    void showProgress(double share) override;
    void showUrgent() override;
    void endUrgent() override;
    void clear() override;

private:
    struct State {
        double progress = 0.0;
        bool progressVisible = false;
        bool urgent = false;
        bool operator==(const State &) const = default;
    };
    bool update(const State &state); // sends it when it differs from the one last sent

    QDBusConnection m_bus;
    QString m_appUri;
    State m_sent;
};
