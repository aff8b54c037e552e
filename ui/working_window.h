// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The "Rechenweg" window: the working of the last solve (solver/working) as plain text that can
// be selected, copied and read by a screen reader, in a window of its own beside the main window.
// It opens by F1 anywhere in the main window, by a click on a traffic light and by "Rechenweg
// anzeigen" in the context menu of a result field; Escape or its close button closes it.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "form/form1_controller.h"

class QLineEdit;
class QPlainTextEdit;

class WorkingWindow : public QWidget
{
    Q_OBJECT
public:
    // A window of its own, hidden until shown, over owner (the main window) and beside it. Its
    // text grows with owner's layout scale, as the message boxes do, and with the display's
    // device pixel ratio, as every window does.
    explicit WorkingWindow(QWidget *owner);

    // Where the working comes from; asked when the window opens and, while it is open, at every
    // refresh(). A stale working's text is shown greyed out.
    void setSource(std::function<FormWorking()> source);
    // The working has changed: shown at once while the window is open.
    void refresh();
    // The text shown, one line a paragraph.
    QString text() const;
    QPlainTextEdit *textView() const { return text_; }

    // Shows the window and activates it: the first time where workingPlace puts it; later where
    // the user left it. Its size follows its text.
    void open();
    // The owner's widgets the window is not to hide where any place lets it (the entries and the
    // results), and the one it hides first where it must lie over the owner (the picture).
    void setKeepInSight(std::initializer_list<QWidget *> widgets, QWidget *coverFirst);

    // The size of the text in pixels at a layout scale of 1.
    static constexpr int designedTextSize = 13;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Closing it activates the main window again.
    void closeEvent(QCloseEvent *event) override;

private:
    void followScale();
    // Shows the lines, greyed out when stale; keeps the place the reader scrolled to when the
    // text stays the same.
    void setWorking(const FormWorking &working);
    void placeBesideOwner();
    // The size its text wants: a width, and the height at a width (without the frame).
    int textWidth() const;
    int textHeight(int width) const;
    void fitToText();

    QWidget *owner_;
    std::function<FormWorking()> source_;
    QPlainTextEdit *text_;
    std::vector<QPointer<QWidget>> keepInSight_;
    QPointer<QWidget> coverFirst_;
    double scale_ = 0;
    bool placed_ = false;
    // The size the window last gave itself; a window of another size was sized by the reader,
    // and keeps that size.
    QSize fitted_;
};

// Where the Rechenweg window goes when it first opens, in screen coordinates, frames included.
struct WorkingPlacement
{
    QRect owner; // the main window
    QRect available; // the screen's area for windows
    QSize frame; // what the window manager adds around a window
    // The window (without its frame) as wide as its longest line needs, and as high as its
    // text then needs; the least width beside and the least height below the main window it is
    // made to fit.
    QSize wanted;
    QSize narrowest;
    // The height (without the frame) the text needs at a width (without the frame).
    std::function<int(int width)> heightFor;
    // What it is not to cover where any place lets it (the entries, the results), and what it
    // covers first where it must cover the main window (the coordinate system).
    std::vector<QRect> keep;
    QRect coverFirst;
};

// Beside the main window where the screen has room for the window at its width, on the right,
// else on the left; else below it where its whole text fits there; else beside it, narrower, where
// the wider side leaves the narrowest width and the whole text then fits the screen's height; else
// over the main window where it covers nothing to keep and shows its whole text, covering as
// little of the main window besides coverFirst as it can; else below, shortened to the room there
// when that leaves the narrowest height; else beside, narrower and shortened; else over the main
// window as before, shortened to the screen's height; else in the corner of the screen where it
// covers the least to keep, then the least of coverFirst. Never larger than the screen's area.
QRect workingPlace(const WorkingPlacement &placement);

// Binds the ways of opening the window to the main window form, each calling open: the F1 key
// anywhere in it, a click on one of lights (which then show a pointing hand and the tooltip
// "Rechenweg anzeigen (F1)"), and "Rechenweg anzeigen" at the end of the standard context menu of
// each of resultFields.
void bindWorkingWindow(QWidget *form, std::function<void()> open,
    std::initializer_list<QWidget *> lights, std::initializer_list<QLineEdit *> resultFields);
