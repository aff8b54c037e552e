// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main() of a window test, in the manner of QTEST_MAIN: the offscreen platform unless the
// environment names another, one QApplication, and the test object run with the command line.

#include <QApplication>
#include <QTest>

#define DETERMINANTEN_WINDOW_TEST_MAIN(TestObject)                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication application(argc, argv);                                                      \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
