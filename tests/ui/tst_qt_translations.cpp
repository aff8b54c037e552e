// The texts Qt supplies follow the locale: the program's start-up loads Qt's own translations for
// the system locale, so the context menu of an entry field is German in a German locale and
// English in the C locale. The locale is read from the environment when the QApplication starts,
// so each case runs this executable again with its environment (--context-menu), through the
// start-up of the program (Initialize, CreateForm, Run), and reads what it prints: the entries of
// the context menu that a right click on Edita opens.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "platform/tapplication.h"
#include "ui/form1.h"

namespace {

// The probe: the program's start-up, then the context menu of Edita as the user opens it; prints
// each entry as "text<TAB>shortcut" ("-" for a separator) and closes the window.
int printContextMenu(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    int result = 1;
    QTimer::singleShot(0, Form1, [&result] {
        TEdit *edit = Form1->Edita;
        edit->setFocus(Qt::OtherFocusReason);
        const QPoint centre = edit->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, centre, edit->mapToGlobal(centre));
        QApplication::sendEvent(edit, &click);
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions()) {
                const QByteArray line
                    = action->isSeparator() ? QByteArray("-") : action->text().toUtf8();
                std::printf("%s\n", line.constData());
            }
            menu->close();
            result = 0;
        } else {
            std::fprintf(stderr, "no context menu opened\n");
        }
        std::fflush(stdout);
        Form1->close();
    });
    Application->Run();
    return result;
}

// An entry of the menu: its text without the mnemonic's "&", and its shortcut.
struct Entry
{
    QString text;
    QString shortcut;
};

QList<Entry> entries(const QByteArray &printed)
{
    QList<Entry> result;
    for (const QString &line : QString::fromUtf8(printed).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line == QLatin1String("-"))
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'));
        QString text = parts.at(0);
        text.remove(QLatin1Char('&'));
        result.append({ text, parts.size() > 1 ? parts.at(1) : QString() });
    }
    return result;
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void contextMenuFollowsTheLocale_data();
    void contextMenuFollowsTheLocale();
};

void TestQtTranslations::contextMenuFollowsTheLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("undoShortcut");

    const QStringList german = { "Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
        "Einfügen", "Löschen", "Alles auswählen" };
    const QStringList english = { "Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All" };

    QTest::newRow("LANG=de_DE.UTF-8") << QStringList { "LANG=de_DE.UTF-8" } << german << "Strg+Z";
    QTest::newRow("LANG=C") << QStringList { "LANG=C" } << english << "Ctrl+Z";
    // A German locale of another country takes the German translation.
    QTest::newRow("LANG=de_AT.UTF-8") << QStringList { "LANG=de_AT.UTF-8" } << german << "Strg+Z";
    QTest::newRow("LANG=en_US.UTF-8") << QStringList { "LANG=en_US.UTF-8" } << english << "Ctrl+Z";
    // LC_ALL decides over LANG, either way.
    QTest::newRow("LC_ALL=de_DE.UTF-8 LANG=C")
        << QStringList { "LC_ALL=de_DE.UTF-8", "LANG=C" } << german << "Strg+Z";
    QTest::newRow("LC_ALL=C LANG=de_DE.UTF-8")
        << QStringList { "LC_ALL=C", "LANG=de_DE.UTF-8" } << english << "Ctrl+Z";
    // The language of messages may differ from the rest of the locale; LANGUAGE, a list of
    // languages, comes first of all.
    QTest::newRow("LC_MESSAGES=de_DE.UTF-8 LANG=C")
        << QStringList { "LC_MESSAGES=de_DE.UTF-8", "LANG=C" } << german << "Strg+Z";
    QTest::newRow("LANGUAGE=en LANG=de_DE.UTF-8")
        << QStringList { "LANGUAGE=en", "LANG=de_DE.UTF-8" } << english << "Ctrl+Z";
}

void TestQtTranslations::contextMenuFollowsTheLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, texts);
    QFETCH(QString, undoShortcut);

    // The locale variables of this run are left out; only the row's are set.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG" })
        variables.remove(QLatin1String(name));
    for (const QString &assignment : environment)
        variables.insert(
            assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    if (!variables.contains(QStringLiteral("QT_QPA_PLATFORM")))
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess probe;
    probe.setProcessEnvironment(variables);
    QStringList arguments { QStringLiteral(TEST_PATH), QStringLiteral("--context-menu") };
    QString program = QStringLiteral(TEST_EMULATOR);
    if (program.isEmpty())
        program = arguments.takeFirst();
    probe.start(program, arguments);
    QVERIFY2(probe.waitForFinished(120000), "the probe did not end");
    const QByteArray errors = probe.readAllStandardError();
    QVERIFY2(
        probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, errors.constData());

    const QList<Entry> menu = entries(probe.readAllStandardOutput());
    QStringList shown;
    for (const Entry &entry : menu)
        shown << entry.text;
    for (const QString &text : texts)
        QVERIFY2(shown.contains(text),
            qPrintable(
                QStringLiteral("no \"%1\" in: %2").arg(text, shown.join(QLatin1String(", ")))));
    QCOMPARE(menu.at(shown.indexOf(texts.first())).shortcut, undoShortcut);
}

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--context-menu") == 0)
        return printContextMenu(argc, argv);
    QCoreApplication application(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_translations.moc"
