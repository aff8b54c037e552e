// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main() of a window test, in the manner of QTEST_MAIN: the offscreen platform unless the
// environment names another, one QApplication, and the test object run with the command line.
// The offscreen screen is 1024 × 768, the display the window was laid out for, so the window
// opens at its stored place (the platform's own screen, 800 × 800, is narrower than the window's
// right edge).

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace windowtest {
// Chooses the offscreen platform with one screen of width × height pixels at 96 dpi, unless the
// environment names another platform; the configuration is written into dir.
inline bool chooseOffscreenScreen(const QTemporaryDir &dir, int width, int height)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return true;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    const QByteArray screens = QStringLiteral(
        R"({ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })")
                                   .arg(width)
                                   .arg(height)
                                   .toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(screens) < 0)
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    return true;
}
}

#define DETERMINANTEN_WINDOW_TEST_MAIN(TestObject)                                                 \
    DETERMINANTEN_WINDOW_TEST_MAIN_ON_SCREEN(TestObject, 1024, 768)

// The same on an offscreen screen of width × height pixels.
#define DETERMINANTEN_WINDOW_TEST_MAIN_ON_SCREEN(TestObject, width, height)                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir screenDir;                                                                   \
        if (!windowtest::chooseOffscreenScreen(screenDir, width, height))                          \
            return 2;                                                                              \
        QApplication application(argc, argv);                                                      \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
