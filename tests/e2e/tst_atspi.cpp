// The real program as a screen reader meets it: an AT-SPI client (atspi_client.py, on Debian's
// pyatspi) finds the controls by their accessible names, types a system into the six entry
// fields, presses "Lösung anzeigen" through its action and reads the four result fields and which
// traffic light is showing. It runs on a private session bus (dbus-run-session) with its own
// accessibility bus, against the program on a private X server.
//
// Every process the test starts ends with it: each is stopped by its pid when the test ends, and
// the kernel sends it SIGTERM when the test process dies any other way (parent-death signal); the
// client does the same for the program and the bus launcher it starts.

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <signal.h>
#include <sys/prctl.h>

#include "tests/e2e/private_x_server.h"
#include "tests/e2e/x_client.h"

class TestAtspi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void solveThroughScreenReader_data();
    void solveThroughScreenReader();

private:
    QJsonObject readAnswer(int milliseconds);

    QString display;
    QProcess server;
    QProcess client;
};

// The client's next line as a JSON object; an object with "error" when none came in time.
QJsonObject TestAtspi::readAnswer(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!client.canReadLine()) {
        const int left = milliseconds - static_cast<int>(clock.elapsed());
        if (left <= 0 || client.state() != QProcess::Running)
            return { { QStringLiteral("error"), QStringLiteral("no answer from the client") } };
        client.waitForReadyRead(left);
    }
    const QByteArray line = client.readLine();
    QJsonParseError parseError;
    const QJsonDocument answer = QJsonDocument::fromJson(line, &parseError);
    if (!answer.isObject())
        return { { QStringLiteral("error"), QString::fromUtf8("not JSON: " + line) } };
    return answer.object();
}

void TestAtspi::initTestCase()
{
    QVERIFY2(startPrivateXServer(server, 190, display), "no private X server could be started");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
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

void TestAtspi::cleanupTestCase()
{
    // The end of the requests ends the client, which stops the program and the bus launcher.
    client.closeWriteChannel();
    if (!client.waitForFinished(15000))
        stop(client);
    stop(server);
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
    // Each row's number of solutions differs from the row before: the client knows by it that
    // the click has been handled.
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

QTEST_GUILESS_MAIN(TestAtspi)

#include "tst_atspi.moc"
