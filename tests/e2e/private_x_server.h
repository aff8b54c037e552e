// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Processes of the end-to-end tests: each ends with the test, and the X server is the test's own.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Starts a child that receives SIGTERM when the test process ends, however it ends.
void startOrphanProof(QProcess &process, const QString &program, const QStringList &arguments);

// Asks first, so that an X server removes its lock file; kills when that is not heard.
void stop(QProcess &process);

// Starts Xvfb (a screen of that size, 24 bits, no TCP) on the first display number from
// firstNumber up, at most 100 of them, that has no lock file and whose server comes up; display
// receives its name (":N"). False when none could be started.
bool startPrivateXServer(QProcess &server, int firstNumber, QString &display,
    const QString &screenSize = QStringLiteral("1024x768"));

// Starts the program under test in the environment given with the extra variables on top, its
// output passed through, ending with the test; true once it has started (within 5 s).
bool startProgram(QProcess &program, const QString &path, const QProcessEnvironment &environment,
    const QProcessEnvironment &extra = {});

// Runs a tool (xdotool, import, xwininfo, ...) in the environment given, its standard error passed
// through, with input on its standard input, and gives its standard output. A tool that has not
// finished after timeoutMs is stopped with a warning. exitCode, when given, receives its exit code
// (-1 when it did not exit normally).
QByteArray runTool(const QProcessEnvironment &environment, const QString &tool,
    const QStringList &arguments, int timeoutMs = 10000, const QByteArray &input = {},
    int *exitCode = nullptr);

// The visible windows whose title is exactly the name, as xdotool finds them.
QList<unsigned long> findWindows(const QProcessEnvironment &environment, const QString &name);
