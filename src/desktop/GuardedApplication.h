#pragma once

#include <QApplication>

// A QApplication whose event delivery catches what a handler let escape and
// hands it to HandlerGuard, so that no error ends the event loop.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
