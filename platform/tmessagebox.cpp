// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tmessagebox.h"

#include "platform/tform.h"

#include <QLabel>
#include <QScreen>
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
    if (width() > maxWidth_)
        wrapWithinWidth();
    widenToTitle();
    placeOnScreen();
}

int messageBoxTitleWidth(const QString &title, const QFont &font)
{
    QFont titleFont = font;
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    // The title in a bold face, as title bars show it, and room for the window's icon and its
    // buttons beside it.
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

void TMessageBox::widenToTitle()
{
    const int wanted = std::min(messageBoxTitleWidth(windowTitle(), font()), maxWidth_);
    if (width() < wanted)
        setFixedSize(wanted, height());
}

void TMessageBox::placeOnScreen()
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    // Until the window manager has framed the box, its frame is taken to be its parent's.
    const auto frameOf = [](const QWidget *window) {
        const QRect inner = window->geometry();
        const QRect outer = window->frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    QMargins frame = frameOf(this);
    if (frame.isNull() && parentWidget())
        frame = frameOf(parentWidget()->window());
    const QRect outer = geometry().marginsAdded(frame);
    const QPoint place = placedWithin(outer, shownOn->availableGeometry());
    if (place != outer.topLeft())
        move(place);
}

void TMessageBox::wrapWithinWidth()
{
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
