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
#include <utility>
#include <vector>

#include "form/description.h"
#include "platform/tfont.h"

class QScrollArea;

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

// Where a window whose outer rectangle is outer goes so that it lies on the available area: its
// place where it fits, otherwise moved just enough along each axis to fit (to the area's left or
// top edge when it is larger than the area). Gives the new outer top-left corner.
QPoint placedWithin(const QRect &outer, const QRect &available);

// The zoom a form offers on top of the display scale, in percent: from 100 to 300 in steps of 25.
constexpr int minimumZoom = 100;
constexpr int maximumZoom = 300;
constexpr int zoomStep = 25;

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

    // The layout scale: 1 when the display is the one the layout was made for and the zoom is
    // 100 %; the display's scale times the zoom. Held as the fraction scaleNumerator_ /
    // scaleDenominator_, both positive, by which the layout is scaled.
    double LayoutScale() const { return double(scaleNumerator_) / scaleDenominator_; }

    QScrollArea *scrollArea() const { return scrollArea_; }
    QWidget *clientArea() const { return client_; }

    // Shows the window at its stored place and size (the size times the layout scale, and no
    // larger than the screen's available area), moved just enough to lie on that area where it
    // does not, and activates it.
    void Show();

    // The zoom in percent, 100 at first; it is not stored. Ctrl+Plus and Ctrl+Minus (also on the
    // keypad, and Ctrl with the mouse wheel) step it by zoomStep, Ctrl+0 sets it back to 100.
    int Zoom() const { return zoom_; }
    // Sets the zoom (rounded down to a step and kept within minimumZoom … maximumZoom) and lays
    // the window out anew at the new layout scale: every control's place, size and font, the
    // window font, the pictures (their contents kept), the outer size; a shown window then lies on
    // the screen's available area. Focus, texts and selections stay.
    void SetZoom(int percent);

signals:
    // The user closed the window.
    void closed();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The parts of loadDescription: the window's own properties, its layout scale and its font;
    // the controls, raised and in their tab order, giving the area they cover (hidden ones
    // included); one control of a row, its click bound; the tab order.
    void loadFormProperties(const TFormDescription &form, int measuredTextHeight);
    QRect createControls(
        std::span<const TControlDescription> rows, std::span<const THandlerBinding> handlers);
    QWidget *createControl(
        const TControlDescription &row, std::span<const THandlerBinding> handlers);
    void setTabStops(std::vector<std::pair<int, QWidget *>> stops);
    // The layout scale from the display's and the zoom, and the outer size at it.
    void computeScale();
    // Places, sizes and fonts of the window and its controls at the layout scale.
    void applyLayout();
    void fitOuterSize();
    QSize outerSize() const;
    // Moves the shown window's frame to wanted, or just enough from there to lie on its screen's
    // available area.
    void placeOnScreen(QPoint wanted);

    // The description as loaded, laid out anew at each zoom.
    TFormDescription description_;
    std::vector<TControlDescription> rows_;
    int displayNumerator_ = 1, displayDenominator_ = 1;
    int zoom_ = minimumZoom;
    // The wheel's turn with Ctrl held that has not made a zoom step yet.
    int wheelTurn_ = 0;
    // Where the window's frame was last placed.
    QPoint placedAt_;
    // How often in a row the frame was asked for while it was not complete.
    int frameRetries_ = 0;

    QScrollArea *scrollArea_ = nullptr;
    QWidget *client_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int measuredTextHeight_ = 0;
    int designedTextHeight_ = 0;
    int scaleNumerator_ = 1, scaleDenominator_ = 1;
    std::vector<QWidget *> tabStops_;
    std::optional<QMargins> fittedMargins_;
};
