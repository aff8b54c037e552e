// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tmessagebox.h"

#include <QLabel>
#include <QShowEvent>
#include <QTextLayout>
#include <algorithm>

TMessageBox::TMessageBox(Icon icon, const QString &title, const QString &text,
    StandardButtons buttons, QWidget *parent, int maxWidth)
    : QMessageBox(icon, title, QString(), buttons, parent)
    , maxWidth_(maxWidth)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void TMessageBox::showEvent(QShowEvent *event)
{
    // Qt sizes the box to its text here.
    QMessageBox::showEvent(event);
    if (width() <= maxWidth_)
        return;
    const auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QFont font = label ? label->font() : this->font();
    // What the box needs beside the text: the icon, the margins and the spacing.
    const int beside = label ? width() - label->width() : 0;
    const int textWidth = std::max(maxWidth_ - std::max(beside, 0), 1);
    // Setting the text sizes the box again.
    setText(breakLongRuns(text(), font, textWidth));
}

QString breakLongRuns(const QString &text, const QFont &font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    QList<qsizetype> breaks;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const qsizetype end = line.textStart() + line.textLength();
        // A line ending in white space broke where the label's own wrapping breaks too.
        if (end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace())
            breaks.append(end);
    }
    layout.endLayout();

    QString broken = text;
    for (auto at = breaks.crbegin(); at != breaks.crend(); ++at)
        broken.insert(*at, QLatin1Char('\n'));
    return broken;
}
