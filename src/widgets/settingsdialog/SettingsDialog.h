#pragma once

#include "timer/SettingsEditing.h"

#include <QDialog>

#include <array>
#include <memory>

class HelpWindow;
class IAlarmSound;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QRadioButton;

// The settings dialog: heading and message, the six presets, the alarm kind
// with its sound file or tones, and the three options. Created once, hidden;
// its controls keep what they hold between showings. It can test the alarm
// with the values it holds, put the standard tone values in, browse for a
// sound file and show the one-click help.
class SettingsDialog : public QDialog, public ISettingsDialog {
    Q_OBJECT

public:
    explicit SettingsDialog(IAlarmSound &sound, QWidget *parent = nullptr);
    ~SettingsDialog() override;

    SettingsForm form() const override;
    void setForm(const SettingsForm &form) override;
    // Centred on the desktop the first time, at its last place afterwards.
    bool runModal() override;

private:
    void createPresetFields();
    void createSoundFileFields();
    void createBeepFields();
    void createOptionsAndButtons();
    void createTextsAndHelp();

    void onStandardClicked();
    void onBrowseClicked();
    void onTestClicked();
    void onHelpClicked();

    IAlarmSound &m_sound;
    std::unique_ptr<HelpWindow> m_helpWindow; // built when "Hilfe" is first pressed
    QFileDialog *m_soundFileDialog = nullptr; // built when first asked for
    bool m_placed = false;

    QLineEdit *m_headingEdit = nullptr;
    QLineEdit *m_messageEdit = nullptr;
    std::array<QLineEdit *, TimerSettings::kPresetCount> m_presetLabelEdits{};
    std::array<QLineEdit *, TimerSettings::kPresetCount> m_presetSecondsEdits{};
    QCheckBox *m_showTimeBox = nullptr;
    QRadioButton *m_soundFileRadio = nullptr;
    QLineEdit *m_soundFileEdit = nullptr;
    QRadioButton *m_beepRadio = nullptr;
    QLineEdit *m_beepCountEdit = nullptr;
    QLineEdit *m_frequencyEdit = nullptr;
    QLineEdit *m_lengthEdit = nullptr;
    QLineEdit *m_pauseEdit = nullptr;
    QLabel *m_soundFailureLabel = nullptr;
    QCheckBox *m_minimizeBox = nullptr;
    QCheckBox *m_quitBox = nullptr;
};
