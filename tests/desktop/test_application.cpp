#include "base/AppError.h"
#include "base/HandlerGuard.h"
#include "desktop/Application.h"
#include "GuiTestMain.h"
#include "PlatformFakes.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <ctime>

namespace {

// An object whose handler of an event raises, as a handler that fails would.
class FailingObject : public QObject {
protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw AppError(u"kaputt"_qs);
        return QObject::event(event);
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void errorsThatLeaveAHandlerReachTheGuard()
    {
        QStringList reported;
        HandlerGuard::setReporter([&](const QString &message) { reported << message; });
        // The application's event delivery is the last net for an error that
        // escapes a handler unguarded, whether the event is sent or posted.
        // (The program's handlers run through HandlerGuard::run themselves:
        // unwinding through Qt's widget code would skip its clean-up.)
        FailingObject object;
        QEvent sent(QEvent::User);
        QCoreApplication::sendEvent(&object, &sent);
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(reported, (QStringList{u"kaputt"_qs, u"kaputt"_qs}));
        HandlerGuard::setReporter({});
    }

    void minimizingLaterWaitsForTheCurrentHandler()
    {
        QMainWindow window;
        Application application(u"Zieh"_qs);
        application.setMainWindow(&window);
        window.show();
        application.minimizeLater();
        QVERIFY(!window.isMinimized());
        QTRY_VERIFY(window.isMinimized());
        application.restore();
        QVERIFY(!window.isMinimized());
    }

    void waitingForTheWindowSystemSleepsButDeliversTimers()
    {
        RecordingApplication application;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        QElapsedTimer wall;
        const std::clock_t cpuBefore = std::clock();
        wall.start();
        application.letWindowSystemCatchUp();
        const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        const qint64 wallMs = wall.elapsed();
        QVERIFY2(wallMs >= Application::kWindowSettleMs - 5, qPrintable(QString::number(wallMs)));
        QVERIFY(ticks >= 3);
        // It sleeps between events: a spinning wait would burn the whole time.
        QVERIFY2(cpuMs < wallMs / 4.0, qPrintable(u"%1 ms CPU in %2 ms"_qs.arg(cpuMs).arg(wallMs)));
    }
};

ZIEH_GUI_TEST_MAIN(TestApplication)
#include "test_application.moc"
