#pragma once

#include "timer/SettingsEditing.h"

#include <memory>

class IAlarmSound;
class SettingsDialog;

// The settings dialog as the program holds it: built when it is first asked
// for (the first "&Einstellungen"), then kept for the rest of the run.
// Measured: built at the start, it raises the start's peak memory by some
// 500 KiB.
class SettingsDialogOnDemand : public ISettingsDialog {
public:
    explicit SettingsDialogOnDemand(IAlarmSound &sound);
    ~SettingsDialogOnDemand() override;

    SettingsForm form() const override;
    void setForm(const SettingsForm &form) override;
    bool runModal() override;

private:
    SettingsDialog &dialog() const;

    IAlarmSound &m_sound;
    mutable std::unique_ptr<SettingsDialog> m_dialog;
};
