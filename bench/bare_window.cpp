// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for start-up time and memory: a bare Qt Widgets window with the same 30 controls
// at the same places, the same texts and the same three bitmaps, and nothing else (no solver, no
// fonts of its own, no font substitutions, no scroll area). Given --first-paint it ends after its
// first paint and prints the time and the peak memory (see first_paint_probe.h); otherwise it
// stays open until closed.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstring>
#include <memory>

#include "bench/first_paint_probe.h"

namespace {

enum class Kind { Label, Edit, Button, Image };

struct Control
{
    Kind kind;
    int left, top, width, height;
    const char *text; // caption, edit text, or the picture's resource path
    bool visible;
};

// The main window's controls in their stored order.
// clang-format off
constexpr Control controls[] = {
    { Kind::Label,   16,  32, 630,  27, "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems ", true },
    { Kind::Label,   16, 120, 126,  21, "Gleichung 1:",          true },
    { Kind::Label,   16, 168, 126,  21, "Gleichung 2:",          true },
    { Kind::Label,  216, 120,  33,  19, "x1  +",                 true },
    { Kind::Label,  216, 168,  33,  19, "x1  +",                 true },
    { Kind::Label,  312, 120,  29,  19, "x2 =",                  true },
    { Kind::Label,  312, 168,  29,  19, "x2 =",                  true },
    { Kind::Label,  416, 104,   4,  19, "",                      true },
    { Kind::Label,   16,  80,   3,  13, "",                      true },
    { Kind::Label,   48, 280, 123,  21, "Lösung für x1:",        true },
    { Kind::Label,   48, 312, 123,  21, "Lösung für x2:",        true },
    { Kind::Label,  664, 432, 101,  16, "by Quorvendt",          true },
    { Kind::Label,   48, 344, 127,  21, "Fehlerursache:",        true },
    { Kind::Label,   48, 376, 186,  21, "Anzahl der Lösungen:",  true },
    { Kind::Image,  328, 280,  81, 121, ":/pictures/image1.bmp", false },
    { Kind::Image,  328, 272,  81, 121, ":/pictures/image2.bmp", false },
    { Kind::Image,  440,  72, 297, 289, ":/pictures/image3.bmp", true },
    { Kind::Edit,   160, 120,  49,  21, "5",                     true },
    { Kind::Edit,   256, 120,  49,  21, "1",                     true },
    { Kind::Edit,   352, 120,  49,  21, "7",                     true },
    { Kind::Edit,   160, 168,  49,  21, "2",                     true },
    { Kind::Edit,   256, 168,  49,  21, "1",                     true },
    { Kind::Edit,   352, 168,  49,  21, "4",                     true },
    { Kind::Edit,   200, 312, 121,  21, "",                      false },
    { Kind::Button, 216, 216, 105,  25, "Lösung anzeigen",       true },
    { Kind::Edit,   200, 280, 121,  21, "",                      false },
    { Kind::Edit,   200, 344, 121,  21, "",                      false },
    { Kind::Edit,   240, 376,  81,  21, "",                      false },
    { Kind::Button, 440, 376, 129,  25, "Graph von Gleichung 1", true },
    { Kind::Button, 608, 376, 129,  25, "Graph von Gleichung 2:", true },
};
// clang-format on

QWidget *makeControl(const Control &control, QWidget *parent)
{
    const QString text = QString::fromUtf8(control.text);
    QWidget *widget = nullptr;
    switch (control.kind) {
    case Kind::Label:
        widget = new QLabel(text, parent);
        break;
    case Kind::Edit:
        widget = new QLineEdit(text, parent);
        break;
    case Kind::Button:
        widget = new QPushButton(text, parent);
        break;
    case Kind::Image: {
        auto *picture = new QLabel(parent);
        picture->setPixmap(QPixmap(text));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = picture;
        break;
    }
    }
    widget->setGeometry(control.left, control.top, control.width, control.height);
    widget->setVisible(control.visible);
    return widget;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool firstPaint = argc > 1 && std::strcmp(argv[1], "--first-paint") == 0;
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Berechnung eines allgemeinen 2,2 Systems v1.1"));
    window.setGeometry(173, 112, 778, 492);
    for (const Control &control : controls)
        makeControl(control, &window);

    std::unique_ptr<FirstPaintProbe> probe;
    if (firstPaint)
        probe = std::make_unique<FirstPaintProbe>(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
