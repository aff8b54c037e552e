// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for start-up time and memory, the fair floor: a bare Qt Widgets window with the
// window description's 30 controls at their places, with their texts, the same three bitmaps
// (read by Qt's image plugins) and the same six fonts the window asks for (its window font and
// the five fonts of its captions, each by its substitutes), and nothing else: no solver, no
// scroll area, no layout scale, no self-sizing labels. Given --first-paint it ends after its first
// paint and prints the time and the peak memory (see first_paint_probe.h); otherwise it stays
// open until closed.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstring>
#include <memory>

#include "bench/first_paint_probe.h"
#include "form/form1_description.h"
#include "platform/tfont.h"

namespace {

QWidget *makeControl(const TControlDescription &control, QWidget *parent)
{
    const QString text = QString::fromUtf8(control.text);
    QWidget *widget = nullptr;
    switch (control.type) {
    case TControlType::Label:
        widget = new QLabel(text, parent);
        break;
    case TControlType::Edit:
        widget = new QLineEdit(text, parent);
        break;
    case TControlType::Button:
        widget = new QPushButton(text, parent);
        break;
    case TControlType::Image: {
        auto *picture = new QLabel(parent);
        picture->setPixmap(QPixmap(text));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget = picture;
        break;
    }
    }
    if (control.font)
        widget->setFont(toQFont(*control.font));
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
    window.setWindowTitle(QString::fromUtf8(form1Description.caption));
    window.setGeometry(form1Description.left, form1Description.top, form1Description.width,
        form1Description.height);
    window.setFont(toQFont(form1Description.font));
    for (const TControlDescription &control : form1Controls)
        makeControl(control, &window);

    std::unique_ptr<FirstPaintProbe> probe;
    if (firstPaint)
        probe = std::make_unique<FirstPaintProbe>(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
