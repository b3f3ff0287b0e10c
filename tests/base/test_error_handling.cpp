#include "base/AppError.h"
#include "base/ErrorBox.h"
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
        HandlerGuard::run([] { throw 42; });
        HandlerGuard::run([] {});
        QCOMPARE(reported, (QStringList{u"kaputt"_qs, u"Interner Programmfehler"_qs,
                                        u"Nicht genügend Arbeitsspeicher"_qs, u"Interner Programmfehler"_qs,
                                        u"Unbekannter Fehler"_qs}));
        HandlerGuard::setReporter({});
    }

    void errorBoxFullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << u"abc"_qs << u"abc."_qs;
        QTest::newRow("digit") << u"Fehler 5"_qs << u"Fehler 5."_qs;
        QTest::newRow("colon") << u"Datei:"_qs << u"Datei:."_qs;
        QTest::newRow("umlaut") << u"Fehler in Länge"_qs << u"Fehler in Länge."_qs;
        QTest::newRow("full stop") << u"Fertig."_qs << u"Fertig."_qs;
        QTest::newRow("exclamation") << u"Achtung!"_qs << u"Achtung!"_qs;
        QTest::newRow("parenthesis") << u"(Datei)"_qs << u"(Datei)"_qs;
        QTest::newRow("quotation mark") << u"'x' \"y\""_qs << u"'x' \"y\""_qs;
        QTest::newRow("blank") << u"Fehler "_qs << u"Fehler "_qs;
        QTest::newRow("slash") << u"a/"_qs << u"a/."_qs;
        QTest::newRow("empty") << QString() << QString();
    }

    void errorBoxFullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorBox::textFor(message), text);
    }
};

QTEST_GUILESS_MAIN(TestErrorHandling)
#include "test_error_handling.moc"
