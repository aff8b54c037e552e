// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The message box of the fault display: Qt's message box with plain text that is never wider
// than maxMessageBoxWidth, and never narrower than its title.

#include <QMessageBox>

// The widest a message box may be, in logical pixels at a display scale of 100 %; at another
// scale it grows by the same factor as everything else.
constexpr int maxMessageBoxWidth = 600;

// A message box whose text is plain (a text in angle brackets is shown as typed, never as markup)
// and wraps within maxWidth. Qt wraps a long text at word boundaries by itself well within that
// width; what it cannot wrap is a run of characters without a break opportunity (150 digits),
// which would make the box as wide as the run, up to nearly the screen. Such a run is broken
// where the width ends, so the whole text stays visible. The box is placed on its screen's
// available area: centred over its parent as Qt places it, moved just enough where that leaves
// part of it off the screen.
class TMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    TMessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
        QWidget *parent = nullptr, int maxWidth = maxMessageBoxWidth);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wrapWithinWidth();
    // At least messageBoxTitleWidth wide (and at most maxWidth), so that the title bar shows the
    // whole title.
    void widenToTitle();
    void placeOnScreen();

    int maxWidth_;
};

// The width a box needs for the title bar to show title whole, in a window font font: the title
// in bold and room for the window's icon and buttons.
int messageBoxTitleWidth(const QString &title, const QFont &font);

// The text with a line break inserted wherever the text, laid out in font at width, breaks a line
// other than at white space: inside a run too wide for the width, where it reaches the width, and
// at any other break opportunity the layout takes (after "…" or "-"). A text whose lines all break
// at white space comes back unchanged.
QString breakLongRuns(const QString &text, const QFont &font, int width);
