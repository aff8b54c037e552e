// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point: the application object initialises, creates the main window and runs the
// message loop until the window is closed.

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/tapplication.h"
#include "ui/form1.h"

namespace {
// What Qt says while the QApplication is built. Without a display Qt ends the program with a
// fatal message after several lines of advice; we print one line of our own instead.
QtMessageHandler previousHandler = nullptr;
struct HeldMessage
{
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fputs("determinanten: Keine grafische Anzeige erreichbar (ist DISPLAY oder "
                   "WAYLAND_DISPLAY gesetzt?); das Programm braucht ein Fenstersystem.\n",
            stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back(HeldMessage { type, context.file ? context.file : "",
        context.function ? context.function : "", context.category ? context.category : "",
        context.line, text });
}

// Passes on what Qt said during a start-up that went well.
void releaseHeldMessages()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &held : heldMessages) {
        const QMessageLogContext context(
            held.file.c_str(), held.line, held.function.c_str(), held.category.c_str());
        if (previousHandler)
            previousHandler(held.type, context, held.text);
        else
            std::fprintf(stderr, "%s\n", held.text.toLocal8Bit().constData());
    }
    heldMessages.clear();
}
}

int main(int argc, char *argv[])
{
    // Qt is given the program's name only: no command-line option is read.
    char fallbackName[] = "determinanten";
    char *qtArguments[] = { argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr };
    int qtArgumentCount = 1;

    // The display scale, from the logical DPI (QT_FONT_DPI, Xft.dpi), QT_SCALE_FACTOR or
    // QT_SCREEN_SCALE_FACTORS, becomes Qt's device pixel ratio unrounded: the whole window, its
    // fonts, its pictures and its message boxes grow by it together, text drawn at the finer
    // resolution. The form's own layout scale covers a window font of another size.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    previousHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication qtApplication(qtArgumentCount, qtArguments);
    releaseHeldMessages();

    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "determinanten: %s\n", error.what());
        return 1;
    }
    return 0;
}
