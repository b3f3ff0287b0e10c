/*
 * A test double that turns the calls of the countdown code into lines of text, so that a test can
 * compare a whole run as a list of strings. The caller supplies the list, and one that also takes
 * the sounds shows tones and display steps in the order they happened. The slider position alone
 * is kept as state, for the code under test to read back and change.
 */
#pragma once

#include "timer/CountdownRun.h"

#include <QStringList>

#include <algorithm>

// Records what the countdown and its alarm show, in one list with the sounds.
// The slider clamps to its range and, like the real one, reports a change
// back to the run, where one is set.
class RecordingView : public CountdownView {
public:
    explicit RecordingView(QStringList &log) : m_log(log) {}
    // Not owned. While null, a move of the slider is only stored and logged.
    CountdownRun *run = nullptr;
    int slider = 12;

    void showTitle(const QString &title) override { m_log << u"title "_qs + title; }
    // No space after the label here and in the next method, as Countdown's texts bring their own:
    // " Startwert: 3:00" is logged as "start value Startwert: 3:00".
    void showStartValue(const QString &text) override { m_log << u"start value"_qs + text; }
    void showRemainingTime(const QString &text) override { m_log << u"remaining"_qs + text; }
    void showSliderCaption(const QString &caption) override { m_log << u"caption "_qs + caption; }
    void showProgress(double passedShare) override { m_log << u"progress %1"_qs.arg(passedShare, 0, 'f', 3); }
    int sliderPosition() const override { return slider; }
    void moveSlider(int position) override
    {
        // Clamped before it is compared, so a push beyond an end where the slider already stands
        // logs and reports nothing.
        position = std::clamp(position, 0, Countdown::kLastPosition);
        if (position == slider)
            return;
        // Stored before the run is told, so that sliderPosition() already gives the new value
        // inside sliderMoved().
        slider = position;
        m_log << u"slider %1"_qs.arg(position);
        if (run)
            run->sliderMoved();
    }
    void withdrawAlarmMessage() override { m_log << u"withdraw"_qs; }
    void disableStartButton() override { m_log << u"start off"_qs; }
    void startTicks() override { m_log << u"ticks"_qs; }
    void minimize() override { m_log << u"minimize"_qs; }

    void enableStartControls() override { m_log << u"enable"_qs; }
    void clearRemainingTime() override { m_log << u"clear"_qs; }
    void bringBack() override { m_log << u"bring back"_qs; }
    void showAlarmMessage(const QString &message) override { m_log << u"message "_qs + message; }
    void endAlarm() override { m_log << u"end"_qs; }
    void stopTicks() override { m_log << u"timer off"_qs; }
    void closeForQuit() override { m_log << u"quit"_qs; }
    void showSoundFailure() override { m_log << u"not heard"_qs; }

private:
    QStringList &m_log;
};
