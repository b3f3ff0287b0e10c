/*
 * Checks that QtTranslation::installGerman turns Qt's own texts into German. An edit's standard
 * context menu is read before the install, after a failed one and after a successful one, so the
 * English list has to be taken first. Translators are looked up as children of the application,
 * both to show that a failed install leaves none and to remove them.
 */
#include "desktop/QtTranslation.h"
#include "GuiTestMain.h"

#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace {

// The texts of an edit's context menu, without the separators.
QStringList contextMenuTexts()
{
    QLineEdit edit;
    // The caller owns the menu. Declared after the edit, it is destroyed before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT

private slots:
    void qtsOwnTextsInGerman()
    {
        const QStringList english = contextMenuTexts();
        // (An action's text ends in its shortcut, after a tab.)
        QVERIFY(english.filter(QRegularExpression(u"^Select All(\t|$)"_qs)).size() == 1);

        // Without the translation nothing fails, and Qt speaks English.
        QTemporaryDir empty;
        QVERIFY(!QtTranslation::installGerman(*qApp, empty.path()));
        QCOMPARE(contextMenuTexts(), english);
        QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());

        QVERIFY2(QtTranslation::installGerman(*qApp),
                 qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // Runs on the early return of a failed check too; deleting a translator also takes it out
        // of the application.
        const auto uninstall = qScopeGuard([] { qDeleteAll(qApp->findChildren<QTranslator *>()); });
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), u"Zurück"_qs);
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Date Modified"), u"Änderungsdatum"_qs);
        const QStringList german = contextMenuTexts();
        // A mismatch returns from the test here, so the index below stays within both lists.
        QCOMPARE(german.size(), english.size());
        for (qsizetype i = 0; i < german.size(); ++i)
            QVERIFY2(german[i] != english[i], qPrintable(english[i]));
        QVERIFY(german.filter(QRegularExpression(u"^Alles auswählen(\t|$)"_qs)).size() == 1);
    }
};

ZIEH_GUI_TEST_MAIN(TestQtTranslation)
#include "test_qt_translation.moc"
