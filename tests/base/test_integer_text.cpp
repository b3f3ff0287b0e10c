/*
 * Pins down which texts count as a 32-bit integer and what is said about the others. One table
 * feeds tryParse, which answers a refused text with an empty optional; a second checks the message
 * and how it shortens long texts. The last test shows that parse accepts the same notation but
 * raises that message as an AppError.
 */
#include "base/AppError.h"
#include "base/IntegerText.h"

#include <QTest>

#include <optional>

using Expected = std::optional<qint32>;
// Qt Test stores table columns through the meta-type system, so the optional has to be known there
// to serve as a column.
Q_DECLARE_METATYPE(Expected)

class TestIntegerText : public QObject {
    Q_OBJECT

private slots:
    void grammar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expected>("expected");
        // The empty optional marks a text that must be refused, which keeps it apart from a valid
        // 0.
        const Expected none;

        QTest::newRow("plain") << "210" << Expected(210);
        QTest::newRow("zero") << "0" << Expected(0);
        QTest::newRow("leading zeros") << "0000012" << Expected(12);
        QTest::newRow("plus") << "+15" << Expected(15);
        QTest::newRow("minus") << "-15" << Expected(-15);
        QTest::newRow("leading blanks") << "   42" << Expected(42);
        QTest::newRow("blanks then sign") << "  -7" << Expected(-7);
        QTest::newRow("int max") << "2147483647" << Expected(2147483647);
        QTest::newRow("int max + 1") << "2147483648" << none;
        // Written as a subtraction because 2147483648 does not fit an int, so the lowest value
        // cannot be written as a negated int literal.
        QTest::newRow("int min") << "-2147483648" << Expected(-2147483647 - 1);
        QTest::newRow("int min - 1") << "-2147483649" << none;
        QTest::newRow("far too big") << "99999999999999999999" << none;
        QTest::newRow("dollar hex") << "$D2" << Expected(210);
        // 3 * 256 + 2 * 16 = 800; the prefixes x, X, 0x and 0X are equivalent.
        QTest::newRow("x hex") << "x320" << Expected(800);
        QTest::newRow("X hex") << "X320" << Expected(800);
        QTest::newRow("0x hex") << "0x320" << Expected(800);
        QTest::newRow("0X hex") << "0X320" << Expected(800);
        QTest::newRow("hex mixed case") << "$aBcD" << Expected(0xABCD);
        // Eight hex digits fill all 32 bits and are taken as a two's complement pattern, so the
        // top bit makes the value negative instead of too large.
        QTest::newRow("hex eight digits is a pattern") << "$FFFFFFFF" << Expected(-1);
        QTest::newRow("hex top bit") << "$80000000" << Expected(-2147483647 - 1);
        QTest::newRow("hex nine digits") << "$100000000" << none;
        // Sixteen digits, but the eight leading zeros are not counted, so the rest still fits.
        QTest::newRow("hex leading zeros do not count") << "$000000001234ABCD" << Expected(0x1234ABCD);
        QTest::newRow("negated hex") << "-$10" << Expected(-16);
        // The pattern is read first, as -1, and the sign is applied afterwards, which gives 1.
        QTest::newRow("negated hex pattern") << "-$FFFFFFFF" << Expected(1);
        QTest::newRow("signed hex prefix") << "+0x10" << Expected(16);
        QTest::newRow("hex prefix alone") << "$" << none;
        QTest::newRow("0x alone") << "0x" << none;
        QTest::newRow("hex bad digit") << "$1G" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("blanks only") << "   " << none;
        QTest::newRow("sign only") << "-" << none;
        QTest::newRow("double sign") << "--1" << none;
        QTest::newRow("blank after sign") << "- 1" << none;
        QTest::newRow("trailing blank") << "20 " << none;
        QTest::newRow("trailing letters") << "20abc" << none;
        QTest::newRow("letters") << "abc" << none;
        // Only blanks may lead the number; other white space is refused, and after the digits even
        // a blank is.
        QTest::newRow("tab is no blank") << "\t5" << none;
        QTest::newRow("decimal point") << "1.5" << none;
        QTest::newRow("non-ascii digit") << QStringLiteral("١٢") << none;
        QTest::newRow("fullwidth hex letter") << QStringLiteral("$Ａ") << none;
        QTest::newRow("hex letter in a decimal") << "1a" << none;
    }

    void grammar()
    {
        QFETCH(QString, text);
        QFETCH(Expected, expected);
        QCOMPARE(IntegerText::tryParse(text), expected);
    }

    // The message quotes the text, a long one only as far as a box has room.
    void theMessageQuotesTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Exactly as many characters as are quoted whole; one more brings the ellipsis.
        const QString longest(IntegerText::kQuotedLength, u'7');
        QTest::newRow("short") << u"abc"_qs << u"'abc' ist kein gültiger Integerwert"_qs;
        QTest::newRow("as long as quoted whole")
            << longest << u"'%1' ist kein gültiger Integerwert"_qs.arg(longest);
        QTest::newRow("one more") << longest + u'x' << u"'%1…' ist kein gültiger Integerwert"_qs.arg(longest);
        QTest::newRow("131 KB") << QString(131 * 1024, u'7')
                                << u"'%1…' ist kein gültiger Integerwert"_qs.arg(longest);
        // The emoji takes two UTF-16 units and the limit falls between them. Half a pair would be
        // an invalid character, so the quote ends one unit earlier.
        QTest::newRow("a surrogate pair at the cut")
            << longest.chopped(1) + u"\U0001F375\U0001F375"_qs
            << u"'%1…' ist kein gültiger Integerwert"_qs.arg(longest.chopped(1));
    }

    void theMessageQuotesTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(IntegerText::notAnIntegerMessage(text), message);
    }

    void parseRaisesTheMessage()
    {
        // A leading blank, the dollar prefix and a lower-case digit together: 1 * 16 + 15 = 31.
        QCOMPARE(IntegerText::parse(QStringLiteral(" $1f")), 31);
        try {
            IntegerText::parse(QStringLiteral("abc"));
            // Reached only if parse returns normally, so a missing exception fails the test.
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("'abc' ist kein gültiger Integerwert"));
        }
    }
};

QTEST_GUILESS_MAIN(TestIntegerText)
#include "test_integer_text.moc"
