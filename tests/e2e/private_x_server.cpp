// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/e2e/private_x_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <signal.h>
#include <sys/prctl.h>

#include "tests/e2e/x_client.h"

void startOrphanProof(QProcess &process, const QString &program, const QStringList &arguments)
{
    // Runs in the child after the fork and before the exec, so the program started is the one the
    // kernel sends SIGTERM to when its parent dies.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // SIGTERM first lets a server remove its lock file. Only after 5 s without an exit does
    // SIGKILL follow, with another 5 s to wait.
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// The server owns the display only when the lock file holds its pid: one that lost the number to
// a server started in between exits, and meanwhile the other one answers. -noreset: by default
// the server resets when its last client leaves, and refuses connections while it does.
bool startPrivateXServer(
    QProcess &server, int firstNumber, QString &display, const QString &screenSize)
{
    // At most 100 numbers from firstNumber up. A number with a lock file or a socket is taken, so
    // it is skipped without starting anything.
    for (int number = firstNumber; number < firstNumber + 100; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        const QString name = QStringLiteral(":%1").arg(number);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.setStandardOutputFile(QProcess::nullDevice());
        startOrphanProof(server, QStringLiteral("Xvfb"),
            { name, QStringLiteral("-screen"), QStringLiteral("0"),
                screenSize + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-noreset") });
        // A server that cannot start at all would fail on every number, so the search ends here.
        if (!server.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        // Polls for up to 10 s while the server runs. waitForFinished(50) serves as the pause and
        // returns early if the server exits.
        while (server.state() == QProcess::Running && clock.elapsed() < 10000) {
            if (displayAcceptsClients(name.toStdString())) {
                QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
                // Accepting clients is not enough, since another server may have won the number
                // meanwhile. Only a lock file holding this pid makes the display ours; otherwise
                // the loop breaks and the next number is tried.
                if (lock.open(QIODevice::ReadOnly)
                    && lock.readAll().trimmed().toLongLong() == server.processId()) {
                    display = name;
                    return true;
                }
                break;
            }
            server.waitForFinished(50);
        }
        // Reached on exit, timeout or a lost number. The server is stopped so that the same
        // QProcess can start the next try.
        stop(server);
    }
    return false;
}

bool startProgram(QProcess &program, const QString &path, const QProcessEnvironment &environment,
    const QProcessEnvironment &extra)
{
    QProcessEnvironment env = environment;
    // An extra variable replaces one of the same name.
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    startOrphanProof(program, path, {});
    return program.waitForStarted(5000);
}

QByteArray runTool(const QProcessEnvironment &environment, const QString &tool,
    const QStringList &arguments, int timeoutMs, const QByteArray &input, int *exitCode)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startOrphanProof(process, tool, arguments);
    // With empty input the write channel stays open.
    if (!input.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(timeoutMs)) {
        stop(process);
        qWarning("%s did not finish", qPrintable(tool));
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Whatever the tool wrote before a timeout is still returned.
    return process.readAllStandardOutput();
}

QList<unsigned long> findWindows(const QProcessEnvironment &environment, const QString &name)
{
    const QByteArray out = runTool(environment, QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$') });
    QList<unsigned long> windows;
    for (const QByteArray &line : out.split('\n')) {
        bool ok = false;
        // xdotool prints one decimal window id per line. Lines that do not parse, such as the
        // empty one after the last newline, are dropped.
        const unsigned long id = line.trimmed().toULong(&ok);
        if (ok)
            windows << id;
    }
    return windows;
}
