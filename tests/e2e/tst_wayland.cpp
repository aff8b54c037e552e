// SPDX-License-Identifier: GPL-3.0-or-later

// The real program on Wayland: weston's headless back end at an output scale of 2 as the
// compositor, Qt's Wayland platform plugin, and the AT-SPI client of the screen-reader test
// (atspi_client.py) to type a system into the fields, press "Lösung anzeigen" and read the
// results and the traffic light. The window must open and solve there; nothing here uses X.
//
// Every process the test starts ends with it: each is stopped by its pid when the test ends, and
// the kernel sends it SIGTERM when the test process dies any other way (parent-death signal).

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/e2e/client_answers.h"
#include "tests/e2e/private_x_server.h"

class TestWayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void solvesOnAScaledWaylandOutput();

private:
    QTemporaryDir runtimeDir;
    QProcess compositor;
    QProcess client;
};

void TestWayland::initTestCase()
{
    QVERIFY(runtimeDir.isValid());
    QFile::setPermissions(
        runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
             "AT_SPI_BUS_ADDRESS", "QT_SCALE_FACTOR", "QT_FONT_DPI" })
        environment.remove(QLatin1String(name));
    compositor.setProcessEnvironment(environment);
    compositor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    compositor.setStandardOutputFile(QProcess::nullDevice());
    startOrphanProof(compositor, QStringLiteral("weston"),
        { QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=determinanten"),
            QStringLiteral("--scale=2"), QStringLiteral("--width=2000"),
            QStringLiteral("--height=1300"), QStringLiteral("--idle-time=0"),
            QStringLiteral("--log=") + runtimeDir.filePath(QStringLiteral("weston.log")) });
    QVERIFY2(compositor.waitForStarted(5000), "weston did not start");
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(runtimeDir.filePath(QStringLiteral("determinanten")))
        && clock.elapsed() < 10000 && compositor.state() == QProcess::Running)
        QTest::qWait(50);
    QVERIFY2(QFile::exists(runtimeDir.filePath(QStringLiteral("determinanten"))),
        "weston opened no socket");

    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("determinanten"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    client.setProcessEnvironment(environment);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startOrphanProof(client, QStringLiteral("dbus-run-session"),
        { QStringLiteral("--"), QStringLiteral(DETERMINANTEN_PYTHON),
            QStringLiteral(DETERMINANTEN_ATSPI_CLIENT), QStringLiteral(DETERMINANTEN_PROGRAM) });
    QVERIFY2(client.waitForStarted(5000), "dbus-run-session did not start");
}

void TestWayland::cleanupTestCase()
{
    client.closeWriteChannel();
    if (!client.waitForFinished(15000))
        stop(client);
    stop(compositor);
}

void TestWayland::solvesOnAScaledWaylandOutput()
{
    const auto answer = [this](int milliseconds) { return readJsonAnswer(client, milliseconds); };
    const QJsonObject ready = answer(30000);
    QVERIFY2(ready.value(QStringLiteral("ready")).toBool(),
        qPrintable(ready.value(QStringLiteral("error")).toString()));
    client.write("solve 1 1 1 2 2 3\n");
    const QJsonObject solved = answer(15000);
    QVERIFY2(!solved.contains(QStringLiteral("error")),
        qPrintable(solved.value(QStringLiteral("error")).toString()));
    QCOMPARE(
        solved.value(QStringLiteral("Fehlerursache")).toString(), QStringLiteral("Widerspruch"));
    QCOMPARE(
        solved.value(QStringLiteral("Anzahl der Lösungen")).toString(), QStringLiteral("keine"));
    QCOMPARE(solved.value(QStringLiteral("Image1")).toBool(), false);
    QCOMPARE(solved.value(QStringLiteral("Image2")).toBool(), true);
}

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
