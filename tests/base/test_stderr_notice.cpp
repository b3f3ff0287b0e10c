/*
 * Feeds hostile and ordinary text to StderrNotice and compares what comes out. The table drives
 * outsideText, which turns each unwanted character into one blank and cuts long text with an
 * ellipsis. The last test captures what say really writes, prefix and line end included.
 */
#include "base/StderrNotice.h"
#include "StderrCapture.h"

#include <QTest>

class TestStderrNotice : public QObject {
    Q_OBJECT

private slots:
    void outsideTextIsPrintableAndShort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        QTest::newRow("plain") << u"Kein Dienst"_qs << u"Kein Dienst"_qs;
        // ESC and BEL become one blank each. The second blank before "fertig" was already in the
        // text.
        QTest::newRow("a forged terminal title")
            << u"\x1b]0;Root-Shell\x07 fertig"_qs << u" ]0;Root-Shell  fertig"_qs;
        QTest::newRow("a forged line of the program's own")
            << u"Fehler\r\nZieh: Alles gut"_qs << u"Fehler  Zieh: Alles gut"_qs;
        QTest::newRow("C1 control sequence introducer") << u"a\u009b31mb"_qs << u"a 31mb"_qs;
        QTest::newRow("delete") << u"a\u007fb"_qs << u"a b"_qs;
        // U+202E is a format character, not a control character, so a filter for controls alone
        // would let it through.
        QTest::newRow("text turned around") << u"\u202egnirts"_qs << u" gnirts"_qs;
        QTest::newRow("line and paragraph separators") << u"a\u2028b\u2029c"_qs << u"a b c"_qs;
        QTest::newRow("umlauts stay") << u"Grüner Tee – fertig"_qs << u"Grüner Tee – fertig"_qs;
        const QString longest(StderrNotice::kOutsideTextLength, u'x');
        QTest::newRow("as long as allowed") << longest << longest;
        // The ellipsis comes on top of the limit: the result is kOutsideTextLength + 1 characters
        // long.
        QTest::newRow("100 KB") << QString(100 * 1024, u'x') << longest + u'…';
        // A character outside the BMP at the cut is left out whole.
        QTest::newRow("cut before a surrogate pair")
            << QString(StderrNotice::kOutsideTextLength - 1, u'x') + u"\U0001F375\U0001F375"_qs
            << QString(StderrNotice::kOutsideTextLength - 1, u'x') + u'…';
    }

    void outsideTextIsPrintableAndShort()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(StderrNotice::outsideText(text), shown);
    }

    // Whatever a notice holds, it is one line.
    void aNoticeIsOneLine()
    {
        // Has to exist before say runs, or the notice goes to the real stderr.
        StderrCapture capture;
        StderrNotice::say(u"Kein Ton (a\nb\rc\x1b[2J)."_qs);
        QCOMPARE(capture.text(), u"Zieh: Kein Ton (a b c [2J).\n"_qs);
    }
};

QTEST_GUILESS_MAIN(TestStderrNotice)
#include "test_stderr_notice.moc"
