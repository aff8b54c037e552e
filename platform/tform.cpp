// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <numeric>

#include "canvas/bmp_reader.h"
#include "platform/tcontrols.h"
#include "platform/timage.h"

int mulDiv(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const long long magnitude = ((product < 0 ? -product : product) + divisor / 2) / divisor;
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

std::vector<TControlDescription> adaptLayout(
    std::span<const TControlDescription> controls, int measured, int designed)
{
    std::vector<TControlDescription> adapted(controls.begin(), controls.end());
    if (measured == designed)
        return adapted;
    for (TControlDescription &row : adapted) {
        const int left = mulDiv(row.left, measured, designed);
        const int top = mulDiv(row.top, measured, designed);
        const int right = mulDiv(row.left + row.width, measured, designed);
        const int bottom = mulDiv(row.top + row.height, measured, designed);
        row.left = left;
        row.top = top;
        row.width = right - left;
        row.height = bottom - top;
        if (row.font)
            row.font->pixelSize = mulDiv(row.font->pixelSize, measured, designed);
    }
    return adapted;
}

QPoint placedWithin(const QRect &outer, const QRect &available)
{
    const auto along = [](int start, int length, int areaStart, int areaLength) {
        if (start + length > areaStart + areaLength)
            start = areaStart + areaLength - length;
        return std::max(start, areaStart);
    };
    return QPoint(along(outer.x(), outer.width(), available.x(), available.width()),
        along(outer.y(), outer.height(), available.y(), available.height()));
}

double layoutScale(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *form = qobject_cast<const TForm *>(w))
            return form->LayoutScale();
    }
    return 1.0;
}

double displayScale(const QWidget *widget)
{
    return widget ? layoutScale(widget) * widget->devicePixelRatioF() : 1.0;
}

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    scrollArea_->viewport()->setAutoFillBackground(true);

    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setBackgroundRole(QPalette::Window);
    client_->setAutoFillBackground(true);
    scrollArea_->setWidget(client_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea_);

    // The zoom keys, wherever the focus is in the window.
    const auto shortcut = [this](const QList<QKeySequence> &keys, int step) {
        auto *zoom = new QShortcut(this);
        zoom->setKeys(keys);
        zoom->setContext(Qt::WindowShortcut);
        connect(zoom, &QShortcut::activated, this,
            [this, step] { SetZoom(step == 0 ? minimumZoom : zoom_ + step); });
    };
    const auto withControl = [](Qt::Key key, bool keypad = false) {
        return QKeySequence(QKeyCombination(
            keypad ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier, key));
    };
    shortcut(
        { withControl(Qt::Key_Plus), withControl(Qt::Key_Equal), withControl(Qt::Key_Plus, true) },
        zoomStep);
    shortcut({ withControl(Qt::Key_Minus), withControl(Qt::Key_Minus, true) }, -zoomStep);
    shortcut({ withControl(Qt::Key_0), withControl(Qt::Key_0, true) }, 0);
    // Ctrl with the wheel zooms over any part of the window.
    qApp->installEventFilter(this);
}

void TForm::loadDescription(const TFormDescription &form,
    std::span<const TControlDescription> controls, std::span<const THandlerBinding> handlers,
    int measuredTextHeight)
{
    loadFormProperties(form, measuredTextHeight);
    rows_.assign(controls.begin(), controls.end());
    const QRect covered
        = createControls(adaptLayout(controls, scaleNumerator_, scaleDenominator_), handlers);
    // The client area reaches as far as the controls do, hidden ones included; a window smaller
    // than that shows scroll bars.
    client_->setFixedSize(
        std::max(1, covered.x() + covered.width()), std::max(1, covered.y() + covered.height()));
    move(left_, top_);
    resize(outerSize());
}

void TForm::loadFormProperties(const TFormDescription &form, int measuredTextHeight)
{
    setObjectName(QString::fromLatin1(form.name));
    setWindowTitle(QString::fromUtf8(form.caption));
    left_ = form.left;
    top_ = form.top;
    width_ = form.width;
    height_ = form.height;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, colors.color(QPalette::Button));
    setPalette(colors);

    // The layout scale: the display's pixels per inch over the designed ones, times the height of
    // "0" in the window font at its designed size over the designed height.
    designedTextHeight_ = form.textHeight;
    measuredTextHeight_
        = measuredTextHeight > 0 ? measuredTextHeight : QFontMetrics(toQFont(form.font)).height();
    description_ = form;
    displayNumerator_ = logicalDpiY() * measuredTextHeight_;
    displayDenominator_ = form.pixelsPerInch * designedTextHeight_;
    zoom_ = minimumZoom;
    computeScale();

    // The window font at the display's pixels per inch.
    TFontDescription windowFont = form.font;
    windowFont.pixelSize = mulDiv(windowFont.pixelSize, logicalDpiY(), form.pixelsPerInch);
    setFont(toQFont(windowFont));
}

QRect TForm::createControls(
    std::span<const TControlDescription> rows, std::span<const THandlerBinding> handlers)
{
    // In the stored order, so that a later label or picture lies over an earlier.
    std::vector<std::pair<int, QWidget *>> tabStops;
    QRect covered;
    for (const TControlDescription &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        if (client_->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            throw EDescriptionError(
                std::string("Die Fensterbeschreibung nennt ") + row.name + " zweimal.");
        QWidget *widget = createControl(row, handlers);
        widget->setObjectName(name);
        widget->setVisible(row.visible);
        covered |= widget->geometry();
        if (row.tabOrder >= 0)
            tabStops.emplace_back(row.tabOrder, widget);
    }

    // Edits and buttons lie above every label and picture.
    for (QWidget *child : client_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->focusPolicy() != Qt::NoFocus)
            child->raise();
    }
    setTabStops(std::move(tabStops));
    return covered;
}

void TForm::setTabStops(std::vector<std::pair<int, QWidget *>> stops)
{
    std::stable_sort(
        stops.begin(), stops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    tabStops_.clear();
    for (const auto &stop : stops)
        tabStops_.push_back(stop.second);
    for (std::size_t i = 1; i < tabStops_.size(); ++i)
        QWidget::setTabOrder(tabStops_[i - 1], tabStops_[i]);
}

void TForm::computeScale()
{
    scaleNumerator_ = displayNumerator_ * zoom_;
    scaleDenominator_ = displayDenominator_ * minimumZoom;
    const int common = std::gcd(scaleNumerator_, scaleDenominator_);
    scaleNumerator_ /= common;
    scaleDenominator_ /= common;
    width_ = mulDiv(description_.width, scaleNumerator_, scaleDenominator_);
    height_ = mulDiv(description_.height, scaleNumerator_, scaleDenominator_);
}

void TForm::applyLayout()
{
    // The window font at the display's pixels per inch, times the zoom.
    TFontDescription windowFont = description_.font;
    windowFont.pixelSize = mulDiv(
        windowFont.pixelSize, logicalDpiY() * zoom_, description_.pixelsPerInch * minimumZoom);
    setFont(toQFont(windowFont));

    QRect covered;
    for (const TControlDescription &row : adaptLayout(rows_, scaleNumerator_, scaleDenominator_)) {
        auto *widget = client_->findChild<QWidget *>(
            QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly);
        if (!widget)
            continue;
        if (row.font)
            widget->setFont(toQFont(*row.font));
        if (row.type == TControlType::Label)
            widget->move(row.left, row.top);
        else
            widget->setGeometry(row.left, row.top, row.width, row.height);
        if (auto *image = qobject_cast<TImage *>(widget))
            image->setPictureScale(LayoutScale());
        covered |= widget->geometry();
    }
    client_->setFixedSize(
        std::max(1, covered.x() + covered.width()), std::max(1, covered.y() + covered.height()));
}

bool TForm::fitsAtZoom(int percent) const
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return true;
    const QSize available = shownOn->availableGeometry().size();
    const int numerator = displayNumerator_ * percent;
    const int denominator = displayDenominator_ * minimumZoom;
    return mulDiv(description_.width, numerator, denominator) <= available.width()
        && mulDiv(description_.height, numerator, denominator) <= available.height();
}

void TForm::SetZoom(int percent)
{
    percent = std::clamp(percent - (percent - minimumZoom) % zoomStep, minimumZoom, maximumZoom);
    if (percent == zoom_ || rows_.empty())
        return;
    if (percent > zoom_ && !fitsAtZoom(percent)) {
        QApplication::beep();
        return;
    }
    zoom_ = percent;
    computeScale();
    applyLayout();
    if (!isVisible() || windowState() != Qt::WindowNoState) {
        resize(outerSize());
        return;
    }
    const QMargins frame = fittedMargins_.value_or(QMargins());
    const QSize size = outerSize();
    resize(
        size.width() - frame.left() - frame.right(), size.height() - frame.top() - frame.bottom());
    placeOnScreen(frameGeometry().topLeft());
}

void TForm::placeOnScreen(QPoint wanted)
{
    placedAt_ = wanted;
    const QScreen *shownOn = screen();
    if (!isVisible() || !shownOn || windowState() != Qt::WindowNoState)
        return;
    const QRect outer = geometry().marginsAdded(fittedMargins_.value_or(QMargins()));
    placedAt_ = placedWithin(QRect(wanted, outer.size()), shownOn->availableGeometry());
    if (placedAt_ == outer.topLeft())
        return;
    // The frame's place, by the window system's own knowledge of the frame.
    if (QWindow *window = windowHandle())
        window->setFramePosition(placedAt_);
    else
        move(placedAt_);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // One step for each notch (120 eighths of a degree); a touchpad's small turns add up.
    wheelTurn_ += wheel->angleDelta().y();
    while (wheelTurn_ >= 120 || wheelTurn_ <= -120) {
        const int sign = wheelTurn_ > 0 ? 1 : -1;
        wheelTurn_ -= sign * 120;
        SetZoom(zoom_ + sign * zoomStep);
    }
    return true;
}

QSize TForm::outerSize() const
{
    QSize size(width_, height_);
    if (const QScreen *shownOn = screen())
        size = size.boundedTo(shownOn->availableGeometry().size());
    return size;
}

namespace {

// One function for each type of control, as a child of client: the row's text and, but for a
// label (which sizes itself to its caption), its place, size and font.

void placeWithFont(QWidget *widget, const TControlDescription &row)
{
    widget->setGeometry(row.left, row.top, row.width, row.height);
    if (row.font)
        widget->setFont(toQFont(*row.font));
}

TLabel *createLabel(QWidget *client, const TControlDescription &row)
{
    auto *label = new TLabel(client);
    if (row.font)
        label->setFont(toQFont(*row.font));
    label->SetCaption(QString::fromUtf8(row.text));
    label->move(row.left, row.top);
    return label;
}

TEdit *createEdit(QWidget *client, const TControlDescription &row)
{
    auto *edit = new TEdit(client);
    edit->setText(QString::fromUtf8(row.text));
    edit->setCursorPosition(0);
    placeWithFont(edit, row);
    return edit;
}

TButton *createButton(QWidget *client, const TControlDescription &row)
{
    auto *button = new TButton(client);
    button->setText(QString::fromUtf8(row.text));
    placeWithFont(button, row);
    return button;
}

// The text names the picture's resource, an 8-bit BMP file, read by canvas/'s reader (no image
// plugin is opened); throws EDescriptionError when it is missing or not such a file. A hidden
// picture is hidden before it takes its bitmap, so that it converts it only when first shown.
TImage *createImage(QWidget *client, const TControlDescription &row, double pictureScale)
{
    auto *image = new TImage(client);
    const std::string unreadable
        = std::string("Das Bild ") + row.text + " von " + row.name + " ist nicht lesbar";
    QFile file(QString::fromUtf8(row.text));
    if (!file.open(QIODevice::ReadOnly))
        throw EDescriptionError(unreadable + ": es fehlt.");
    const QByteArray bytes = file.readAll();
    BmpReading reading = readBmp(std::span(
        reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
    if (!reading.bitmap)
        throw EDescriptionError(unreadable + ": " + reading.failure + ".");
    if (!row.visible)
        image->hide();
    image->setBitmap(std::move(reading.bitmap));
    image->setPictureScale(pictureScale);
    placeWithFont(image, row);
    return image;
}

// Binds the click of the row's control to the handler of the name the row gives, with receiver
// as the connection's context; throws EDescriptionError when the control is no button or there is
// no handler of that name.
void bindClick(QObject *receiver, QWidget *widget, const TControlDescription &row,
    std::span<const THandlerBinding> handlers)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    const auto binding = std::find_if(handlers.begin(), handlers.end(),
        [&](const THandlerBinding &candidate) { return candidate.name == row.onClick; });
    if (!button || binding == handlers.end())
        throw EDescriptionError(std::string(row.name) + ": Die Fensterbeschreibung bindet den "
            + "Klick an " + row.onClick + ", doch das Fenster hat keine solche Methode.");
    TNotifyEvent handler = binding->handler;
    // The handler is the form's dispatch, which lets no error out; if one did, it must not
    // unwind through Qt, so the program ends there instead.
    QObject::connect(button, &QAbstractButton::clicked, receiver,
        [handler, button]() noexcept { handler(button); });
}

} // namespace

QWidget *TForm::createControl(
    const TControlDescription &row, std::span<const THandlerBinding> handlers)
{
    QWidget *widget = nullptr;
    switch (row.type) {
    case TControlType::Label:
        widget = createLabel(client_, row);
        break;
    case TControlType::Edit:
        widget = createEdit(client_, row);
        break;
    case TControlType::Button:
        widget = createButton(client_, row);
        break;
    case TControlType::Image:
        widget = createImage(client_, row, LayoutScale());
        break;
    }
    if (row.tabOrder < 0 && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
    if (row.onClick)
        bindClick(this, widget, row, handlers);
    return widget;
}

void TForm::Show()
{
    move(left_, top_);
    placedAt_ = QPoint(left_, top_);
    show();
    fitOuterSize();
    placeOnScreen(placedAt_);
    if (!focusWidget() || !focusWidget()->isVisible()) {
        for (QWidget *stop : tabStops_) {
            if (stop->isVisible() && stop->isEnabled()) {
                stop->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
    raise();
    activateWindow();
}

bool TForm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        fitOuterSize();
        break;
    default:
        break;
    }
    return handled;
}

// The window manager adds its frame after the window is shown, and may change it later; each time
// the frame's size is new, the inner size is set so that the outer size stays Width × Height (the
// screen's size where that is smaller, so that the scroll bars show the rest). A
// maximised or minimised window keeps the size the window manager gave it.
void TForm::fitOuterSize()
{
    if (!isVisible() || windowState() != Qt::WindowNoState)
        return;
    // The frame as the window system knows it now (the widget's own copy may lag behind).
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (const QWindow *window = windowHandle())
        frame = window->frameMargins();
    // While the window manager reparents the window, Qt may report a frame smaller than the
    // window for a moment, and no event may follow once the frame is complete: then it is asked
    // again a little later.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
        if (frameRetries_++ < 50)
            QTimer::singleShot(100, this, [this] { fitOuterSize(); });
        return;
    }
    frameRetries_ = 0;
    if (fittedMargins_ == frame)
        return;
    fittedMargins_ = frame;
    const QSize size = outerSize();
    resize(
        size.width() - frame.left() - frame.right(), size.height() - frame.top() - frame.bottom());
    // While the window manager frames the window, it may report the window at its frame's origin
    // for a moment; the place wanted is the one asked for, not that.
    placeOnScreen(placedAt_);
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}
