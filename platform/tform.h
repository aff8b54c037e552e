// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A form: a top-level window built from a window description (its own properties and one row per
// control), with the client area inside a scroll area and the click events bound by handler name.

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tfont.h"

class QScrollArea;

enum class TControlType { Label, Edit, Button, Image };

// One row of a window description. Positions are client coordinates in pixels.
struct TControlDescription
{
    const char *name = "";
    TControlType type = TControlType::Label;
    int left = 0, top = 0, width = 0, height = 0;
    // The caption of a label or button, the text of an edit (UTF-8), or for a picture the Qt
    // resource path of its bitmap.
    const char *text = "";
    // The control's own font; none: the window font.
    std::optional<TFontDescription> font;
    bool visible = true;
    // The place in the tab order, from 0; -1 for controls that take no focus.
    int tabOrder = -1;
    // The name of the handler of the control's click, nullptr for none.
    const char *onClick = nullptr;
};

// The window's own properties. The window colour is always the system's button face.
struct TFormDescription
{
    const char *name = "";
    const char *caption = "";
    // Position of the outer top-left corner and outer size, frame and title bar included.
    int left = 0, top = 0, width = 0, height = 0;
    TFontDescription font;
    // The display the layout was made for: its pixels per inch, and the height in pixels of the
    // text "0" in the window font there.
    int pixelsPerInch = 96;
    int textHeight = 13;
};

// What a click event calls: a handler of the form taking the sender.
using TNotifyEvent = std::function<void(QObject *Sender)>;
struct THandlerBinding
{
    std::string_view name;
    TNotifyEvent handler;
};

// value × numerator / denominator, rounded to the nearest integer, halves away from zero.
int mulDiv(int value, int numerator, int denominator);

// The adaptation of the layout to the display: when measured differs from designed, every
// control's left, top, right and bottom edges and the size of every own font are multiplied by
// measured / designed and rounded; width and height follow from the rounded edges. Otherwise the
// rows come back unchanged.
std::vector<TControlDescription> adaptLayout(
    std::span<const TControlDescription> controls, int measured, int designed);

// The factor by which the form the widget belongs to enlarges its layout, its fonts and its
// pictures in its own (device-independent) pixels: the display's pixels per inch over those the
// layout was made for, times the measured height of "0" in the window font over the designed
// one. Qt's device pixel ratio comes on top of it. 1 for a widget outside a form.
double layoutScale(const QWidget *widget);

// What one pixel of the layout measures on the widget's screen, in device pixels: the display
// scale, layoutScale() times the device pixel ratio.
double displayScale(const QWidget *widget);

// A window description that cannot be built: an unknown handler name, a missing picture, a name
// used twice. The message names the control and what is wrong.
class EDescriptionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);

    // Builds the window from its description, hidden: creates the controls in the stored order as
    // children of the client area, sets their properties, binds each click to the handler of its
    // name, loads the pictures, sizes the labels and adapts the layout to the display.
    // measuredTextHeight overrides the measured height of "0" in the window font at its designed
    // size (0: measure).
    // Throws EDescriptionError.
    void loadDescription(const TFormDescription &form,
        std::span<const TControlDescription> controls, std::span<const THandlerBinding> handlers,
        int measuredTextHeight = 0);

    // The control of that name and type; throws EDescriptionError when there is none.
    template <class T> T *control(const char *name) const
    {
        T *found = findChild<T *>(QString::fromLatin1(name));
        if (!found)
            throw EDescriptionError(
                std::string("Das Fenster hat kein Steuerelement ") + name + ".");
        return found;
    }

    QString Caption() const { return windowTitle(); }

    // The stored outer position, and the outer size times the layout scale; once shown, the
    // window keeps its outer size at Width × Height (or the screen's, when that is smaller)
    // whatever frame the window manager adds.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The height of "0" in the window font at its designed size on this display, and what the
    // layout was made for.
    int TextHeight() const { return measuredTextHeight_; }
    int DesignedTextHeight() const { return designedTextHeight_; }

    // The layout scale: 1 when the display is the one the layout was made for. Held as the
    // fraction scaleNumerator_ / scaleDenominator_, both positive, by which the layout is scaled.
    double LayoutScale() const { return double(scaleNumerator_) / scaleDenominator_; }

    QScrollArea *scrollArea() const { return scrollArea_; }
    QWidget *clientArea() const { return client_; }

    // Shows the window at its stored place and size (the size times the layout scale, and no
    // larger than the screen) and activates it.
    void Show();

signals:
    // The user closed the window.
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createControl(
        const TControlDescription &row, std::span<const THandlerBinding> handlers);
    void fitOuterSize();
    QSize outerSize() const;

    QScrollArea *scrollArea_ = nullptr;
    QWidget *client_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int measuredTextHeight_ = 0;
    int designedTextHeight_ = 0;
    int scaleNumerator_ = 1, scaleDenominator_ = 1;
    std::vector<QWidget *> tabStops_;
    std::optional<QMargins> fittedMargins_;
};
