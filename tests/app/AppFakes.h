#pragma once

// Stand-ins for what the timer window gets from outside, recording what it
// asks of them.

#include "AppError.h"
#include "Application.h"
#include "IAlarmSound.h"
#include "IMessageBoxes.h"
#include "ITrayIcon.h"

#include <QString>
#include <QStringList>

#include <functional>

struct ShownBox {
    QString kind; // "error", "information", "fatal"
    QString caption;
    QString text;
};

class FakeMessageBoxes : public IMessageBoxes {
public:
    QList<ShownBox> shown;
    std::function<void()> whileOpen; // runs as if inside the box's event loop

    void showError(const QString &caption, const QString &text) override { record(u"error"_qs, caption, text); }
    void showInformation(const QString &caption, const QString &text) override
    {
        record(u"information"_qs, caption, text);
    }
    void showFatal(const QString &text) override { record(u"fatal"_qs, u"Anwendungsfehler"_qs, text); }

private:
    void record(const QString &kind, const QString &caption, const QString &text)
    {
        shown.append({kind, caption, text});
        if (whileOpen)
            whileOpen();
    }
};

class FakeTrayIcon : public ITrayIcon {
public:
    explicit FakeTrayIcon(int &minimizeCalls) : m_minimizeCalls(minimizeCalls) {}
    void minimizeApplication() override { ++m_minimizeCalls; }

private:
    int &m_minimizeCalls;
};

// Records every sound request as one line: "tone 800 250", "wait 250",
// "file <path>", "sleep 2000".
class FakeAlarmSound : public IAlarmSound {
public:
    QStringList calls;
    QString fileError; // when set, PlaySoundFile raises it
    std::function<void()> beforeTone;
    std::function<void()> duringWait;

    void PlayTone(std::uint16_t frequency, std::int32_t duration) override
    {
        if (beforeTone)
            beforeTone();
        calls.append(u"tone %1 %2"_qs.arg(frequency).arg(duration));
    }
    void WaitMilliseconds(std::int32_t ms) override
    {
        calls.append(u"wait %1"_qs.arg(ms));
        if (duringWait)
            duringWait();
    }
    void PlaySoundFile(const QString &path) override
    {
        calls.append(u"file "_qs + path);
        if (!fileError.isNull())
            throw AppError(fileError);
    }
    void Sleep(std::uint32_t ms) override { calls.append(u"sleep %1"_qs.arg(ms)); }
};

// The real application object, except that ending the event loop is only noted.
class RecordingApplication : public Application {
public:
    RecordingApplication() : Application(u"Zieh"_qs) {}
    int terminations = 0;
    void terminate() override { ++terminations; }
};
