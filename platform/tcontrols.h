// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three plain controls of a form: single-line edits, self-sizing labels and push buttons, as
// thin classes over their Qt widgets that add only what the system relies on.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// A single-line edit. Whenever it receives the focus other than by a mouse click (Tab, Backtab,
// the window becoming active, a program call), its whole text is selected, so typing replaces it;
// the cursor then stands at the start, so a text longer than the field shows its beginning. A
// focus returning from a context menu keeps the selection the user had.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    // Sets the text with the cursor at its start and nothing selected: a text longer than the
    // field shows its beginning.
    void SetText(const QString &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// A one-line, left-aligned label that sizes itself to its caption in its font whenever either
// changes; an empty caption is measured as one blank. It is opaque (filled with the window colour)
// and takes no focus. To assistive technology its name is the caption without trailing blanks,
// and a label without a caption is not there at all: the widget holding it leaves it out of its
// accessible children.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);

    // The size the caption needs in font: its advance and the font's height.
    static QSize captionSize(const QString &caption, const QFont &font);

protected:
    void changeEvent(QEvent *event) override;

private:
    void autoSize();
};

// A push button with a centred caption. It is never the default button, so Return in an edit
// does not press it. With the focus on it, Return or the keypad's Enter clicks it once per key
// press (a held key's repeats click no more), as Space does.
class TButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
