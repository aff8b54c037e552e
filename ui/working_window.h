// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The "Rechenweg" window: the working of the last solve (solver/working) as plain text that can
// be selected, copied and read by a screen reader, in a window of its own beside the main window.
// It opens by F1 anywhere in the main window, by a click on a traffic light and by "Rechenweg
// anzeigen" in the context menu of a result field; Escape or its close button closes it.

#include <QPointer>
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

    // Shows the window and activates it: the first time beside the owner, on its right where the
    // screen leaves room, later where the user left it.
    void open();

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

    QWidget *owner_;
    std::function<FormWorking()> source_;
    QPlainTextEdit *text_;
    double scale_ = 0;
    bool placed_ = false;
};

// Binds the ways of opening window to the main window form: the F1 key anywhere in it, a click on
// one of lights (which then show a pointing hand and the tooltip "Rechenweg anzeigen (F1)"), and
// "Rechenweg anzeigen" at the end of the standard context menu of each of resultFields.
void bindWorkingWindow(QWidget *form, WorkingWindow *window,
    std::initializer_list<QWidget *> lights, std::initializer_list<QLineEdit *> resultFields);
