// SPDX-License-Identifier: GPL-3.0-or-later

// The real program as a screen reader meets it: an AT-SPI client (atspi_client.py, on Debian's
// pyatspi) finds the controls by their accessible names, types a system into the six entry
// fields, presses "Lösung anzeigen" through its action and reads the four result fields and which
// traffic light is showing; it reads the whole tree as a screen reader meets it, presses the plot
// buttons to hear the coordinate system count its lines, and opens the working by F1 to read it.
// It runs on a private session bus (dbus-run-session) with its own accessibility bus, against the
// program on a private X server.
//
// Every test function and every row meets a client and a program started afresh for it (init),
// the entry fields as the program starts them and no line drawn, so each runs alone and in any
// order; only the X server is shared. Every process the test starts ends with it: each is stopped
// by its pid when the test ends, and the kernel sends it SIGTERM when the test process dies any
// other way (parent-death signal); the client does the same for the program and the bus launcher it
// starts.

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <signal.h>
#include <sys/prctl.h>
#include <tuple>

#include "tests/e2e/client_answers.h"
#include "tests/e2e/private_x_server.h"
#include "tests/e2e/x_client.h"

class TestAtspi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void solveThroughScreenReader_data();
    void solveThroughScreenReader();
    void treeAsAScreenReaderMeetsIt();
    void coordinateSystemCountsLines();
    void shortenedResultIsReadWhole();
    void staleVerdictIsDescribed();
    void overflowFocusesTheField();
    void charactersInTheMessage_data();
    void charactersInTheMessage();
    void workingReadAloud();
    void verdictAnnounced_data();
    void verdictAnnounced();

private:
    // Types the six texts into the entry fields and presses "Lösung anzeigen"; gives the client's
    // answer to the press (a press whose click opens a message box is answered while it is open).
    QJsonObject typeAndSolve(const QStringList &entries);
    QJsonObject readAnswer(int milliseconds);
    QJsonObject ask(const QByteArray &request);

    QString display;
    QProcessEnvironment environment;
    QProcess server;
    QProcess client;
};

// The client's next line as a JSON object; an object with "error" when none came in time.
QJsonObject TestAtspi::readAnswer(int milliseconds)
{
    return readJsonAnswer(client, milliseconds);
}

// Sends one request and gives the client's answer; an answer with "error" fails the test.
QJsonObject TestAtspi::ask(const QByteArray &request)
{
    client.write(request + '\n');
    const QJsonObject answer = readAnswer(15000);
    if (answer.contains(QStringLiteral("error")))
        qWarning("%s: %s", request.constData(),
            qPrintable(answer.value(QStringLiteral("error")).toString()));
    return answer;
}

QJsonObject TestAtspi::typeAndSolve(const QStringList &entries)
{
    for (int i = 0; i < 6; ++i)
        ask("edit " + QByteArray::number(i) + ' '
            + QJsonDocument(QJsonArray { entries.at(i) })
                  .toJson(QJsonDocument::Compact)
                  .mid(1)
                  .chopped(1));
    return ask("press Lösung anzeigen");
}

void TestAtspi::initTestCase()
{
    QVERIFY2(startPrivateXServer(server, 190, display), "no private X server could be started");
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
}

void TestAtspi::cleanupTestCase()
{
    stop(client);
    stop(server);
}

// The client on a bus of its own, and the program it starts, ready for requests.
void TestAtspi::init()
{
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startOrphanProof(client, QStringLiteral("dbus-run-session"),
        { QStringLiteral("--"), QStringLiteral(DETERMINANTEN_PYTHON),
            QStringLiteral(DETERMINANTEN_ATSPI_CLIENT), QStringLiteral(DETERMINANTEN_PROGRAM) });
    QVERIFY2(client.waitForStarted(5000), "dbus-run-session did not start");
    const QJsonObject ready = readAnswer(30000);
    QVERIFY2(ready.value(QStringLiteral("ready")).toBool(),
        qPrintable(ready.value(QStringLiteral("error")).toString()));
}

void TestAtspi::cleanup()
{
    // The end of the requests ends the client, which stops the program and the bus launcher.
    client.closeWriteChannel();
    if (!client.waitForFinished(15000))
        stop(client);
}

void TestAtspi::solveThroughScreenReader_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("x2");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("green");
    QTest::addColumn<bool>("red");
    // The client knows that the click has been handled when the number of solutions has changed:
    // each row starts with the program's empty one.
    // clang-format off
    QTest::newRow("5,1,7/2,1,4 unique")
        << QStringList { "5", "1", "7", "2", "1", "4" } << "1" << "2" << "---" << "eine" << true << false;
    QTest::newRow("1,1,1/2,2,3 contradictory")
        << QStringList { "1", "1", "1", "2", "2", "3" } << "---" << "---" << "Widerspruch" << "keine" << false << true;
    QTest::newRow("2,1,3/4,2,6 infinite")
        << QStringList { "2", "1", "3", "4", "2", "6" } << "beliebig" << "3- 2x1" << "---" << "unendlich" << true << false;
    // clang-format on
}

void TestAtspi::solveThroughScreenReader()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, x1);
    QFETCH(QString, x2);
    QFETCH(QString, cause);
    QFETCH(QString, count);
    QFETCH(bool, green);
    QFETCH(bool, red);

    client.write("solve " + entries.join(QLatin1Char(' ')).toUtf8() + '\n');
    const QJsonObject answer = readAnswer(15000);
    QVERIFY2(!answer.contains(QStringLiteral("error")),
        qPrintable(answer.value(QStringLiteral("error")).toString()));

    QStringList taken;
    for (const QJsonValue &text : answer.value(QStringLiteral("entries")).toArray())
        taken << text.toString();
    QCOMPARE(taken, entries);
    QCOMPARE(answer.value(QStringLiteral("Lösung für x1")).toString(), x1);
    QCOMPARE(answer.value(QStringLiteral("Lösung für x2")).toString(), x2);
    QCOMPARE(answer.value(QStringLiteral("Fehlerursache")).toString(), cause);
    QCOMPARE(answer.value(QStringLiteral("Anzahl der Lösungen")).toString(), count);
    QCOMPARE(answer.value(QStringLiteral("Image1")).toBool(), green);
    QCOMPARE(answer.value(QStringLiteral("Image2")).toBool(), red);
}

// Every label has a name and none ends in a blank (the two empty labels are not there, the heading
// has lost its trailing blank); the result fields and the lights keep their names, and the lights'
// descriptions name F1 for the working; the coordinate system says no line is drawn yet.
void TestAtspi::treeAsAScreenReaderMeetsIt()
{
    const QJsonObject answer = ask("tree");
    QVERIFY(!answer.contains(QStringLiteral("error")));
    QStringList labels, fields, images, blankAtTheEnd;
    QString coordinateSystem;
    for (const QJsonValue &value : answer.value(QStringLiteral("tree")).toArray()) {
        const QJsonObject node = value.toObject();
        const QString role = node.value(QStringLiteral("role")).toString();
        const QString name = node.value(QStringLiteral("name")).toString();
        if (name.endsWith(QLatin1Char(' ')))
            blankAtTheEnd << role + QStringLiteral(": ") + name;
        if (role == QLatin1String("label"))
            labels << name;
        if (role == QLatin1String("text"))
            fields << name;
        if (role == QLatin1String("image")) {
            images << name;
            if (name.startsWith(QLatin1String("Ampel")))
                QVERIFY2(node.value(QStringLiteral("description")).toString().contains("F1"),
                    qPrintable(name));
            if (name.startsWith(QLatin1String("Koordinatensystem")))
                coordinateSystem = node.value(QStringLiteral("description")).toString();
        }
    }
    QVERIFY2(blankAtTheEnd.isEmpty(), qPrintable(blankAtTheEnd.join(QLatin1String(" | "))));
    labels.sort();
    QStringList expectedLabels { QStringLiteral(
                                     "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 "
                                     "Systems"),
        "Gleichung 1:", "Gleichung 2:", "x1  +", "x1  +",
        "x2 =", "x2 =", QStringLiteral("Lösung für x1:"), QStringLiteral("Lösung für x2:"),
        "by Quorvendt", "Fehlerursache:", QStringLiteral("Anzahl der Lösungen:") };
    expectedLabels.sort();
    QCOMPARE(labels, expectedLabels);
    for (const QString &field : { QStringLiteral("Lösung für x1"), QStringLiteral("Lösung für x2"),
             QStringLiteral("Fehlerursache"), QStringLiteral("Anzahl der Lösungen") })
        QVERIFY2(fields.contains(field), qPrintable(field));
    images.sort();
    QCOMPARE(images,
        (QStringList { QStringLiteral("Ampel grün: das Gleichungssystem ist lösbar"),
            QStringLiteral("Ampel rot: das Gleichungssystem hat keine Lösung"),
            QStringLiteral("Koordinatensystem, keine Gerade gezeichnet") }));
    QCOMPARE(coordinateSystem, QStringLiteral("Koordinatensystem, keine Gerade gezeichnet"));
}

// With the entries 2, 1, 3 / 4, 2, 6 both equations have one line. Each press is handled before
// its answer comes, so the description read next is the one after it: the name counts the lines,
// the description says what the last plot drew.
void TestAtspi::coordinateSystemCountsLines()
{
    QVERIFY(!ask("solve 2 1 3 4 2 6").contains(QStringLiteral("error")));
    const QString one = QStringLiteral("Koordinatensystem, 1 Gerade gezeichnet");
    const QString first = QStringLiteral("Gerade von Gleichung 1 gezeichnet");
    const QString second = QStringLiteral("Gerade von Gleichung 2 gezeichnet");
    const std::tuple<QByteArray, QString, QString> steps[] = {
        { "press Graph von Gleichung 1", one, first },
        { "press Graph von Gleichung 2:", one, second },
        { "solve 5 1 7 2 1 4", one, second },
        { "press Graph von Gleichung 2:", QStringLiteral("Koordinatensystem, 2 Geraden gezeichnet"),
            second },
    };
    for (const auto &[request, name, description] : steps) {
        QVERIFY2(!ask(request).contains(QStringLiteral("error")), request.constData());
        const QJsonObject described = ask("describe");
        QCOMPARE(described.value(QStringLiteral("description")).toString(), description);
        QCOMPARE(described.value(QStringLiteral("name")).toString(), name);
    }
}

// A result too long for its field, shown shortened on the screen, is read whole.
void TestAtspi::shortenedResultIsReadWhole()
{
    typeAndSolve({ "1", "0", "-12345678901234567890", "0", "1", "0.00012345" });
    const QJsonObject answer = ask("results");
    QCOMPARE(answer.value(QStringLiteral("Lösung für x1")).toString(),
        QStringLiteral("-1.23456789012346E+19"));
    QCOMPARE(answer.value(QStringLiteral("Lösung für x2")).toString(), QStringLiteral("0"));
}

// Once an entry field's text differs from the one the verdict was computed from, the four result
// fields are described as "veraltet" and the light is not showing; the old text typed back takes
// both back.
void TestAtspi::staleVerdictIsDescribed()
{
    const QString results[] = { QStringLiteral("Lösung für x1"), QStringLiteral("Lösung für x2"),
        QStringLiteral("Fehlerursache"), QStringLiteral("Anzahl der Lösungen") };
    typeAndSolve({ "5", "1", "7", "2", "1", "4" });
    QJsonObject answer = ask("results");
    QVERIFY(answer.value(QStringLiteral("Image1")).toBool());
    for (const QString &name : results)
        QCOMPARE(answer.value(QStringLiteral("descriptions")).toObject().value(name).toString(),
            QString());

    answer = ask("edit 0 \"6\"");
    QVERIFY(!answer.value(QStringLiteral("Image1")).toBool());
    QVERIFY(!answer.value(QStringLiteral("Image2")).toBool());
    for (const QString &name : results)
        QCOMPARE(answer.value(QStringLiteral("descriptions")).toObject().value(name).toString(),
            QStringLiteral("veraltet"));
    QCOMPARE(answer.value(QStringLiteral("Lösung für x1")).toString(), QStringLiteral("1"));

    answer = ask("edit 0 \"5\"");
    QVERIFY(answer.value(QStringLiteral("Image1")).toBool());
    for (const QString &name : results)
        QCOMPARE(answer.value(QStringLiteral("descriptions")).toObject().value(name).toString(),
            QString());
}

// A number too large for its field: the message names the field and its text, and after it the
// field has the focus with all its text selected.
void TestAtspi::overflowFocusesTheField()
{
    typeAndSolve({ "5", "1", "7", "2", "1e99999", "4" });
    QCOMPARE(ask("results").value(QStringLiteral("Anzahl der Lösungen")).toString(), QString());
    const QJsonObject box = ask("answer");
    QVERIFY2(box.value(QStringLiteral("message"))
                 .toString()
                 .contains(
                     QStringLiteral("Gleichung 2, Koeffizient von x2: „\u20681e99999\u2069“ "
                                    "ist zu groß: ein Feld nimmt höchstens etwa 1,797·10³⁰⁸ auf.")),
        qPrintable(box.value(QStringLiteral("message")).toString()));
    const QJsonObject focus = ask("focused");
    QCOMPARE(focus.value(QStringLiteral("name")).toString(),
        QStringLiteral("Gleichung 2, Koeffizient von x2"));
    QCOMPARE(focus.value(QStringLiteral("text")).toString(), QStringLiteral("1e99999"));
    QCOMPARE(focus.value(QStringLiteral("selection")).toArray(), (QJsonArray { 0, 7 }));
}

void TestAtspi::charactersInTheMessage_data()
{
    QTest::addColumn<QString>("text"); // in Gleichung 1, Koeffizient von x1
    QTest::addColumn<QString>("message");
    const QString a = QStringLiteral("Gleichung 1, Koeffizient von x1: ");
    const auto q = [](const QString &text) {
        return QStringLiteral("„\u2068") + text + QStringLiteral("\u2069“");
    };
    const QString no = QStringLiteral(" ist keine gültige Zahl: ");
    const QString notUnderstood = QStringLiteral(" wird nicht verstanden.");
    const QString minus = QStringLiteral(" Bitte stattdessen das Minuszeichen „-“ eingeben.");
    QTest::newRow("right-to-left override") << QStringLiteral("\u202E12")
                                            << a + q("<U+202E>12") + no
            + "das unsichtbare Zeichen „Rechts-nach-links-Überschreibung“ (U+202E) an Stelle 1"
            + notUnderstood;
    QTest::newRow("zero-width space") << QStringLiteral("\u200B")
                                      << a + q("<U+200B>") + no
            + "das unsichtbare Zeichen „breitenloses Leerzeichen“ (U+200B) an Stelle 1"
            + notUnderstood;
    QTest::newRow("line break") << QStringLiteral("1\n2")
                                << a + q("1<U+000A>2") + no
            + "das unsichtbare Zeichen „Zeilenumbruch“ (U+000A) an Stelle 2" + notUnderstood;
    QTest::newRow("blanks only") << QStringLiteral("   ")
                                 << a + "Das Feld ist leer. Bitte eine Zahl eingeben.";
    QTest::newRow("minus sign") << QStringLiteral("\u22123")
                                << a + q("\u22123") + no + "das Zeichen " + q("\u2212")
            + " (U+2212) an Stelle 1" + notUnderstood + minus;
    QTest::newRow("em dash") << QStringLiteral("\u20143")
                             << a + q("\u20143") + no + "das Zeichen " + q("\u2014")
            + " (U+2014) an Stelle 1" + notUnderstood + minus;
    QTest::newRow("full-width digits")
        << QStringLiteral("\uFF14\uFF12")
        << a + q("\uFF14\uFF12") + no + "das Zeichen " + q("\uFF14") + " (U+FF14) an Stelle 1"
            + notUnderstood + " Bitte stattdessen die Ziffer „4“ eingeben.";
}

// The message of a field holding characters that show nothing or look like others, as the screen
// reader reads it from the box: whole, each such character named.
void TestAtspi::charactersInTheMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    typeAndSolve({ text, "1", "7", "2", "1", "4" });
    const QJsonObject box = ask("answer");
    QCOMPARE(box.value(QStringLiteral("message")).toString(), message);
    QCOMPARE(ask("focused").value(QStringLiteral("name")).toString(),
        QStringLiteral("Gleichung 1, Koeffizient von x1"));
}

// The working of a solve (5, 1, 7 / 2, 1, 4), opened by F1 from the keyboard, is read whole
// through the Text interface.
void TestAtspi::workingReadAloud()
{
    QVERIFY(!ask("solve 5 1 7 2 1 4").contains(QStringLiteral("error")));
    QVERIFY(!ask("key F1").contains(QStringLiteral("error")));
    const QJsonObject read = ask("read Rechenweg");
    QVERIFY(!read.contains(QStringLiteral("error")));
    const QStringList lines
        = read.value(QStringLiteral("text")).toString().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Gleichung 1: 5·x1 + x2 = 7"));
    QVERIFY2(lines.contains(QStringLiteral("D = a·d − c·b = 5·1 − 2·1 = 3")),
        qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(lines.contains(QStringLiteral("D ≠ 0: das System hat genau eine Lösung.")));
    QVERIFY(lines.contains(QStringLiteral("x1 = D1 / D = 3 / 3 = 1")));
    QCOMPARE(lines.last(), QStringLiteral("Ampel: grün"));
}

void TestAtspi::verdictAnnounced_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("told");
    QTest::newRow("5,1,7/2,1,4 unique")
        << QStringList { "5", "1", "7", "2", "1", "4" }
        << QStringLiteral("Lösung für x1: 1. Lösung für x2: 2. Fehlerursache: ---. Anzahl der "
                          "Lösungen: eine. Ampel grün: das Gleichungssystem ist lösbar");
    QTest::newRow("1,1,1/2,2,3 contradictory")
        << QStringList { "1", "1", "1", "2", "2", "3" }
        << QStringLiteral("Lösung für x1: ---. Lösung für x2: ---. Fehlerursache: Widerspruch. "
                          "Anzahl der Lösungen: keine. Ampel rot: das Gleichungssystem hat keine "
                          "Lösung");
}

// After "Lösung anzeigen" a screen reader hears the verdict: the results with their captions, the
// count and the cause among them, and the light, as a description change of a control of the
// window; nothing else told is stale.
void TestAtspi::verdictAnnounced()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, told);
    const QJsonObject answer = ask("announced " + entries.join(QLatin1Char(' ')).toUtf8());
    QVERIFY2(!answer.contains(QStringLiteral("error")),
        qPrintable(answer.value(QStringLiteral("error")).toString()));
    QStringList heard;
    for (const QJsonValue &value : answer.value(QStringLiteral("events")).toArray()) {
        const QJsonObject event = value.toObject();
        if (!event.value(QStringLiteral("text")).toString().isEmpty())
            heard << event.value(QStringLiteral("type")).toString() + " | "
                    + event.value(QStringLiteral("text")).toString();
    }
    QVERIFY2(
        heard.contains(QStringLiteral("object:property-change:accessible-description | ") + told),
        qPrintable(heard.join(QLatin1String(" // "))));
    // The verdict is told once, and nothing else is told with it.
    QVERIFY2(heard.size() == 1, qPrintable(heard.join(QLatin1String(" // "))));
}

QTEST_GUILESS_MAIN(TestAtspi)

#include "tst_atspi.moc"
