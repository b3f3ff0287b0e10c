#include "widgets/settingsdialog/SettingsDialogOnDemand.h"

#include "widgets/settingsdialog/SettingsDialog.h"

SettingsDialogOnDemand::SettingsDialogOnDemand(IAlarmSound &sound) : m_sound(sound) {}

SettingsDialogOnDemand::~SettingsDialogOnDemand() = default;

SettingsForm SettingsDialogOnDemand::form() const
{
    return dialog().form();
}

void SettingsDialogOnDemand::setForm(const SettingsForm &form)
{
    dialog().setForm(form);
}

bool SettingsDialogOnDemand::runModal()
{
    return dialog().runModal();
}

SettingsDialog &SettingsDialogOnDemand::dialog() const
{
    // Reading the form is the first thing the menu item does, so the dialog
    // is built by its first opening, as it was at the program's start: its
    // options checked, neither alarm kind chosen.
    if (!m_dialog)
        m_dialog = std::make_unique<SettingsDialog>(m_sound);
    return *m_dialog;
}
