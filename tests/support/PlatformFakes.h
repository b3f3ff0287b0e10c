#pragma once

// Stand-ins for the message boxes, the application object and the desktop,
// recording what is asked of them.

#include "desktop/Application.h"
#include "desktop/IAlarmNotifier.h"
#include "desktop/ILauncherEntry.h"
#include "widgets/common/IMessageBoxes.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ShownBox {
    QString kind; // "error", "information"
    QString caption;
    QString text;
};

class FakeMessageBoxes : public IMessageBoxes {
public:
    QList<ShownBox> shown;
    std::function<void()> whileOpen; // runs as if inside the box's event loop

    void showError(const QString &caption, const QString &text) override
    {
        record(u"error"_qs, caption, text);
    }
    void showInformation(const QString &caption, const QString &text) override
    {
        record(u"information"_qs, caption, text);
    }

private:
    void record(const QString &kind, const QString &caption, const QString &text)
    {
        shown.append({kind, caption, text});
        if (whileOpen)
            whileOpen();
    }
};

// The real application object, except that ending the event loop and
// minimizing later are only noted.
class RecordingApplication : public Application {
public:
    RecordingApplication() : Application(u"Zieh"_qs) {}
    int terminations = 0;
    int laterMinimizings = 0;
    void terminate() override { ++terminations; }
    void minimizeLater() override { ++laterMinimizings; }
};

// Records the notices and lets the test choose one as the user would.
class FakeLauncherEntry : public ILauncherEntry {
public:
    QStringList calls; // "progress <share, 3 decimals>", "urgent", "endUrgent", "clear"
    void showProgress(double share) override { calls << QStringLiteral("progress %1").arg(share, 0, 'f', 3); }
    void showUrgent() override { calls << QStringLiteral("urgent"); }
    void endUrgent() override { calls << QStringLiteral("endUrgent"); }
    void clear() override { calls << QStringLiteral("clear"); }
};

class FakeAlarmNotifier : public IAlarmNotifier {
public:
    QStringList calls; // "notify <summary>|<body>", "withdraw", "keepAsRecord"
    std::function<void()> activated;
    void notify(const QString &summary, const QString &body) override
    {
        calls << QStringLiteral("notify %1|%2").arg(summary, body);
    }
    void withdraw() override { calls << QStringLiteral("withdraw"); }
    void keepAsRecord() override { calls << QStringLiteral("keepAsRecord"); }
    void setActivationHandler(std::function<void()> handler) override { activated = std::move(handler); }
};
