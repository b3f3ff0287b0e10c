#pragma once

#include <functional>

class IAlarmSound;
struct SettingsForm;

// The settings dialog's trial of the alarm, with the values as they stand in
// the dialog, not the saved ones.
namespace AlarmTrial {

// Reads the length, frequency, count and pause (raising AppError for a text
// that is no integer, before anything sounds) and the sound file; then, with
// showBusy(true) before and showBusy(false) after, sounds the chosen kind:
// the tones, each followed by the pause, or the sound file. A sound file that
// cannot be opened raises AppError and leaves the busy sign on. False when
// the sound could not be heard (no audio device, or the player refused).
// When the program begins to end during the tones, it returns at once.
bool run(const SettingsForm &form, IAlarmSound &sound, const std::function<void(bool busy)> &showBusy);

} // namespace AlarmTrial
