#pragma once

#include "base/IEventPump.h"

#include <QCoreApplication>

// Processes the pending events of the running Qt application.
class QtEventPump : public IEventPump {
public:
    void processMessages() override { QCoreApplication::processEvents(); }
};
