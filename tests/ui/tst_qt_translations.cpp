// SPDX-License-Identifier: GPL-3.0-or-later

// The texts Qt supplies follow the locale: the program's start-up loads Qt's own translations for
// the system locale, so the context menu of an entry field is German in a German locale and
// English in the C locale. The locale is read from the environment when the QApplication starts,
// so each case runs this executable again with its environment (--context-menu), through the
// start-up of the program (Initialize, CreateForm, Run), and reads what it prints: the entries of
// the context menu that a right click on Edita opens.

#include <QApplication>
#include <QByteArrayList>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the program (arguments' first word, looked up in PATH) with the environment, collects what
// it prints on standard output and gives its exit code, or -1 when it could not be started or did
// not exit normally. posix_spawn rather than QProcess: under qemu-user, QProcess's clone with a
// pidfd fails with EINVAL.
int run(const QStringList &arguments, const QStringList &environment, QByteArray &printed)
{
    QByteArrayList words, assignments;
    for (const QString &argument : arguments)
        words << argument.toLocal8Bit();
    for (const QString &assignment : environment)
        assignments << assignment.toLocal8Bit();
    std::vector<char *> argv, envp;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (QByteArray &assignment : assignments)
        envp.push_back(assignment.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            printed.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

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

    QStringList arguments { QStringLiteral(TEST_PATH), QStringLiteral("--context-menu") };
    if (!QStringLiteral(TEST_EMULATOR).isEmpty())
        arguments.prepend(QStringLiteral(TEST_EMULATOR));
    QByteArray printed;
    QCOMPARE(run(arguments, variables.toStringList(), printed), 0);

    const QList<Entry> menu = entries(printed);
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
