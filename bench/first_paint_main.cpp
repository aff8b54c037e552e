// SPDX-License-Identifier: GPL-3.0-or-later

// The real window for the start-up measurement: starts exactly as the program does (arithmetic
// settings, a QApplication given only the program name, Initialize, CreateForm, Run), but ends
// the message loop after the main window's first paint and prints the time and the peak memory
// (see first_paint_probe.h). Built from the same ui library as the program; the program itself
// has no such hook.

#include <QApplication>
#include <cstdio>
#include <exception>

#include "bench/first_paint_probe.h"
#include "platform/tapplication.h"
#include "ui/form1.h"

int main(int argc, char *argv[])
{
    char fallbackName[] = "determinanten";
    char *qtArguments[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr };
    int qtArgumentCount = 1;
    QApplication qtApplication(qtArgumentCount, qtArguments);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        FirstPaintProbe probe(Form1);
        return Application->Run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "first_paint: %s\n", error.what());
        return 1;
    }
}
