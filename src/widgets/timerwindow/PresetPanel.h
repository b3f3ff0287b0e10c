#pragma once

#include "settings/TimerSettings.h"

#include <QFrame>

#include <array>
#include <cstdint>

class QPushButton;

// The panel of six preset buttons, each a kind of tea with its run time in
// seconds. A button whose time is 0 or less is hidden.
class PresetPanel : public QFrame {
    Q_OBJECT

public:
    explicit PresetPanel(QWidget *parent = nullptr);

    // Captions "label - m:ss" (or the label alone when the settings show no
    // time), with the minutes within the hour and the user's time separator.
    void showPresets(const TimerSettings &settings);

    QPushButton *firstButton() const { return m_buttons.front(); }
    QPushButton *lastButton() const { return m_buttons.back(); }

signals:
    void presetClicked(std::int32_t seconds);

private:
    std::array<QPushButton *, TimerSettings::kPresetCount> m_buttons{};
};
