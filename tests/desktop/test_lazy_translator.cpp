/*
 * Checks that the translator reads its file on the first request for a text and not before, that
 * an unreadable file yields null strings, and that simultaneous first requests agree. The reading
 * is watched from two sides: by the translator's own flag, and by whether the file appears among
 * the process's memory maps.
 */
#include "desktop/LazyTranslator.h"
#include "desktop/QtTranslation.h"
#include "GuiTestMain.h"
#include "ProcessMaps.h"

#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>

#include <latch>
#include <thread>
#include <vector>

namespace {

QString germanFile()
{
    return QDir(QtTranslation::systemFolder()).filePath(QStringLiteral("qtbase_de.qm"));
}

// Whether the translation file is mapped into this process.
bool fileMapped()
{
    return ProcessMaps::contains("/qtbase_de.qm");
}

} // namespace

class TestLazyTranslator : public QObject {
    Q_OBJECT

private slots:
    // The program's installation: Qt's German texts, read when first asked for.
    void readWhenFirstAsked()
    {
        QVERIFY(QtTranslation::installGerman(*qApp));
        // The translators are children of the application, and a QTranslator takes itself out of
        // the application when it is deleted.
        const auto uninstall = qScopeGuard([] { qDeleteAll(qApp->findChildren<QTranslator *>()); });
        const auto *translator = qApp->findChild<LazyTranslator *>();
        QVERIFY(translator);
        // Installing it reads nothing: no text has been asked for.
        QVERIFY(!translator->isRead());
        QVERIFY(!fileMapped());
        // Qt takes its default layout direction from a translatable text, QT_LAYOUT_DIRECTION;
        // with the file still unread it has to come out as left to right.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

        QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), u"Zurück"_qs);
        QVERIFY(translator->isRead());
        QVERIFY(!translator->isEmpty());
        QVERIFY(fileMapped());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_qs);
    }

    void aFileThatCannotBeReadLeavesTextsUntranslated()
    {
        LazyTranslator translator(u"/nonexistent/qtbase_de.qm"_qs);
        QVERIFY(translator.translate("QFileDialog", "Back").isNull());
        // A failed read counts as read: isRead tells that the attempt was made, isEmpty that it
        // brought nothing.
        QVERIFY(translator.isRead());
        QVERIFY(translator.isEmpty());
    }

    void threadsAskingAtOnceAllGetTheTranslation()
    {
        const LazyTranslator translator(germanFile());
        constexpr int kThreads = 8;
        // Holds the threads back until all eight have arrived, so that their first requests
        // compete for the one read.
        std::latch start(kThreads);
        // Sized beforehand, so that each thread writes an element of its own without a lock; the
        // joins come before the reading.
        std::vector<QString> answers(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                answers[i] = translator.translate("QFileDialog", "Back");
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (const QString &answer : answers)
            QCOMPARE(answer, u"Zurück"_qs);
    }
};

ZIEH_GUI_TEST_MAIN(TestLazyTranslator)
#include "test_lazy_translator.moc"
