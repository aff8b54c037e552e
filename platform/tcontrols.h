// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three plain controls of a form: single-line edits, self-sizing labels and push buttons, as
// thin classes over their Qt widgets that add only what the system relies on.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

// The contrast of two colours as text is read against a background, from 1:1 to 21:1: the ratio
// of their relative luminances, each plus 0.05 (sRGB).
double contrastRatio(const QColor &first, const QColor &second);
// The least contrast greyed text keeps against its background, as for any text that is to be
// read.
inline constexpr double readableContrast = 4.5;
// Greyed text that still reads: the palette's greyed (disabled) text colour where it keeps
// readableContrast against background, else that colour moved toward the text colour just far
// enough to keep it, else the text colour itself.
QColor readableGreyed(const QColor &greyed, const QColor &text, const QColor &background);
// Shows the text of widget greyed (a stale text) or in the text colour, in the active and the
// inactive window alike: the greyed colour is readableGreyed of the colours of palette (the
// window's), its disabled text and its text, against its base.
void showTextStale(QWidget *widget, const QPalette &palette, bool stale);

// A single-line edit. Whenever it receives the focus other than by a mouse click (Tab, Backtab,
// the window becoming active, a program call), its whole text is selected, so typing replaces it;
// the cursor then stands at the start, so a text longer than the field shows its beginning. A
// focus returning from a context menu keeps the selection the user had.
//
// With an elision set, a text too long for the field is shown shortened while the field lacks the
// focus, as the elision chooses, and the whole text is the field's tooltip; the text itself stays
// whole (copying, assistive technology), and with the focus the field shows it as any edit does,
// from its start: a click on the shortened text, whose places are not the text's, puts the cursor
// at the start. A text that fits is drawn as without an elision.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    // Sets the text with the cursor at its start and nothing selected: a text longer than the
    // field shows its beginning.
    void SetText(const QString &value);

    // What a text too long for the field shows: given the text and a test whether a shorter text
    // fits the field, the text to show. None: the text scrolls, as in any edit.
    using Elision = std::function<QString(
        const QString &text, const std::function<bool(const QString &)> &fits)>;
    void setElision(Elision elision);

    // The text as the field shows it now: shortened by the elision when it is too long and the
    // field has no focus, otherwise the text.
    QString shownText() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where the text is drawn: the contents less the text margins and the edit's own margins.
    QRect textRect() const;
    bool fits(const QString &text) const;
    void updateElision();

    Elision elision_;
    QString elided_;
    // The focus came by a click on the shortened text, whose press is still to come.
    bool clickedShortened_ = false;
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
