/*
 * Builds a framed column of preset buttons once and relabels them whenever settings are shown. The
 * constructor leaves them without caption or seconds, so showPresets() has to run before a click
 * can report a preset's time. Each click reads the button's "seconds" property at that moment, so
 * new settings need no new connections.
 */
#include "widgets/timerwindow/PresetPanel.h"

#include "settings/TimerSettings.h"
#include "timer/Countdown.h"
#include "widgets/common/PushButton.h"
#include "widgets/common/WindowLook.h"

#include <QPushButton>

PresetPanel::PresetPanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    WindowLook::label(QStringLiteral("vordefiniert:"), this, QPoint(8, 8));
    // Top edges for buttons 22 high: the first ends at 49, 3 above the next at 52; the last gap is
    // 2.
    constexpr std::array<int, TimerSettings::kPresetCount> tops = {27, 52, 77, 102, 127, 151};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto *button = new PushButton(QString(), this);
        button->setObjectName(QStringLiteral("presetButton%1").arg(i + 1));
        button->setGeometry(8, tops[i], 141, 22);
        connect(button, &QPushButton::clicked, this,
                [this, button] { emit presetClicked(button->property("seconds").toInt()); });
        if (i > 0)
            QWidget::setTabOrder(m_buttons[i - 1], button);
        m_buttons[i] = button;
    }
}

void PresetPanel::showPresets(const TimerSettings &settings)
{
    const QString separator = Countdown::localeTimeSeparator();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const QString &label = settings.presetLabels[i];
        const std::int32_t seconds = settings.presetSeconds[i];
        QString caption = label;
        if (settings.showsTimeOnPresets()) {
            const QString time = Countdown::presetTimeText(seconds, separator);
            caption = label.isEmpty() ? time : label + QStringLiteral(" - ") + time;
        }
        QPushButton *button = m_buttons[i];
        // A single "&" in a label is a character, not a mnemonic.
        button->setText(caption.replace(u'&', QStringLiteral("&&")));
        button->setProperty("seconds", seconds);
        // A preset of zero or fewer seconds is hidden and leaves its place empty, as the positions
        // are fixed; a later call with a positive time brings it back.
        button->setVisible(seconds > 0);
    }
}
