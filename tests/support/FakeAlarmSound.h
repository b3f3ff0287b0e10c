#pragma once

#include "base/AppError.h"
#include "sound/IAlarmSound.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// Records every sound request as one line: "tone 800 250", "wait 250",
// "file <path>", "still 2000"; finished series are counted. Setting ending
// (from beforeTone, duringWait or duringStillness) makes that step say the
// program is ending.
class FakeAlarmSound : public IAlarmSound {
public:
    QStringList calls;
    QString fileError; // when set, playSoundFile raises it
    std::function<void()> beforeTone;
    std::function<void()> duringWait;
    std::function<void()> duringStillness;
    bool soundFails = false; // tones and sound files go unheard
    bool ending = false;
    int finished = 0;

    int prepared = 0;
    void prepare() override { ++prepared; }
    bool playTone(std::uint16_t frequency, std::int32_t duration) override
    {
        if (beforeTone)
            beforeTone();
        calls.append(u"tone %1 %2"_qs.arg(frequency).arg(duration));
        m_unheard = m_unheard || soundFails;
        return !ending;
    }
    bool waitMilliseconds(std::int32_t ms) override
    {
        calls.append(u"wait %1"_qs.arg(ms));
        if (duringWait)
            duringWait();
        return !ending;
    }
    bool finishTones() override
    {
        ++finished;
        return !ending;
    }
    void playSoundFile(const QString &path) override
    {
        calls.append(u"file "_qs + path);
        m_unheard = m_unheard || soundFails;
        if (!fileError.isNull())
            throw AppError(fileError);
    }
    bool holdStill(std::uint32_t ms) override
    {
        calls.append(u"still %1"_qs.arg(ms));
        if (duringStillness)
            duringStillness();
        return !ending;
    }
    bool takeSoundFailure() override { return std::exchange(m_unheard, false); }

private:
    bool m_unheard = false;
};
