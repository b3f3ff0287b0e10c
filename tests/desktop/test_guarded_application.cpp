#include "base/AppError.h"
#include "base/HandlerGuard.h"
#include "desktop/GuardedApplication.h"
#include "GuiTestMain.h"

#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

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

// The texts of an edit's context menu, without the separators.
QStringList contextMenuTexts()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

GuardedApplication &app()
{
    return *qobject_cast<GuardedApplication *>(qApp);
}

} // namespace

class TestGuardedApplication : public QObject {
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

    void qtsOwnTextsInGerman()
    {
        const QStringList english = contextMenuTexts();
        // (An action's text ends in its shortcut, after a tab.)
        QVERIFY(english.filter(QRegularExpression(u"^Select All(\t|$)"_qs)).size() == 1);

        // Without the translation nothing fails, and Qt speaks English.
        QTemporaryDir empty;
        QVERIFY(!app().installGerman(empty.path()));
        QCOMPARE(contextMenuTexts(), english);
        QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());

        QVERIFY2(app().installGerman(), qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        const auto uninstall = qScopeGuard([] { qDeleteAll(qApp->findChildren<QTranslator *>()); });
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Back"), u"Zurück"_qs);
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Date Modified"), u"Änderungsdatum"_qs);
        const QStringList german = contextMenuTexts();
        QCOMPARE(german.size(), english.size());
        for (qsizetype i = 0; i < german.size(); ++i)
            QVERIFY2(german[i] != english[i], qPrintable(english[i]));
        QVERIFY(german.filter(QRegularExpression(u"^Alles auswählen(\t|$)"_qs)).size() == 1);
    }
};

ZIEH_GUI_TEST_MAIN(TestGuardedApplication)
#include "test_guarded_application.moc"
