/*
 * Wraps Qt's event delivery in HandlerGuard; a delivery cut short by an exception reports false.
 */
#include "desktop/GuardedApplication.h"

#include "base/HandlerGuard.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    HandlerGuard::run([&] { result = QApplication::notify(receiver, event); });
    return result;
}
