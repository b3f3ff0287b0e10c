#pragma once

#include "SoundFakes.h"

#include <QString>
#include <QStringList>

// What a test sets and reads of the backend in module_fake_backend: one set
// for all backends the loaded module creates.
struct FakeBackendControls {
    FakeToneStream tones; // the device's tone stream
    QString fileError;    // what playSoundFile returns
    bool failure = false; // a failure takeFailure reports once
    QStringList played;   // the files that play
};

// The module's second exported function: its controls.
extern "C" {
using FakeBackendControlsFunction = FakeBackendControls *(*)();
}
#define FAKE_BACKEND_CONTROLS "ziehwart_fake_backend_controls"
