/*
 * Runs handlers that throw through HandlerGuard::run and checks that nothing escapes and that the
 * reporter gets one message for each throw.
 */
#include "base/AppError.h"
#include "base/HandlerGuard.h"

#include <QTest>

#include <new>
#include <stdexcept>

class TestErrorHandling : public QObject {
    Q_OBJECT

private slots:
    void theGuardReportsWhatAHandlerRaises()
    {
        // Only the program's own errors keep their text; the standard
        // library's English ones are told in German.
        QStringList reported;
        HandlerGuard::setReporter([&](const QString &message) { reported << message; });
        HandlerGuard::run([] { throw AppError(u"kaputt"_qs); });
        HandlerGuard::run([] { throw std::runtime_error("std"); });
        HandlerGuard::run([] { throw std::bad_alloc(); });
        HandlerGuard::run([] { throw std::length_error("basic_string::_M_create"); });
        // An int is no std::exception and carries no text, so it gets the message for unknown
        // errors.
        HandlerGuard::run([] { throw 42; });
        HandlerGuard::run([] {});
        QCOMPARE(reported, (QStringList{u"kaputt"_qs, u"Interner Programmfehler"_qs,
                                        u"Nicht genügend Arbeitsspeicher"_qs, u"Interner Programmfehler"_qs,
                                        u"Unbekannter Fehler"_qs}));
        // The reporter holds a reference to the local list, so it is removed before the list goes
        // out of scope.
        HandlerGuard::setReporter({});
    }
};

QTEST_GUILESS_MAIN(TestErrorHandling)
#include "test_error_handling.moc"
