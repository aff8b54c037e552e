// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/timage.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// To assistive technology a picture is a graphic (a plain widget would be a filler). Name,
// description, and the invisible state while the control is hidden, come from QAccessibleWidget.
QAccessibleInterface *imageAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TImage") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}
}

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    // The function-local static runs its initialiser once, with the first TImage constructed, so
    // the accessibility factory is installed once however many controls are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(imageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    // With the window role and auto-fill, Qt paints the window colour under the whole control, and
    // paintEvent then draws only where the picture reaches.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

TImage::~TImage()
{
    // The bitmap's change callback captures this, so it is cleared before the control goes away.
    if (bitmap_)
        bitmap_->setOnChange(nullptr);
}

void TImage::setBitmap(std::unique_ptr<TBitmap> bitmap)
{
    // The old bitmap's callback captures this, so it is detached before that bitmap is released.
    if (bitmap_)
        bitmap_->setOnChange(nullptr);
    bitmap_ = std::move(bitmap);
    // The enlarged copy and its scaler belong to the old picture. Resetting them and zeroing
    // scaledRatio_ makes scaledFor build them anew at the next scaled paint.
    scaler_.reset();
    scaled_ = QImage();
    scaledRatio_ = 0.0;
    if (!bitmap_) {
        shown_ = QImage();
        update();
        return;
    }
    shown_ = QImage();
    // A control hidden by setVisible(false) leaves shown_ null here, so showEvent or shownImage
    // converts it later. refresh ignores changes while shown_ is null.
    if (!(isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)))
        convertWhole();
    update();
    // The callback is attached only after the conversion, so each change it reports lands in an
    // image that already exists.
    bitmap_->setOnChange([this](const TRect &area) { refresh(area); });
}

// The whole bitmap into the shown image, through its colour table.
void TImage::convertWhole() const
{
    const std::vector<std::uint32_t> &colors = bitmap_->colorTable();
    QRgb lookup[256];
    for (std::size_t index = 0; index < 256; ++index)
        lookup[index] = 0xff000000u | (index < colors.size() ? colors[index] : 0);
    shown_ = QImage(bitmap_->Width(), bitmap_->Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap_->Height(); ++y) {
        const std::uint8_t *source = bitmap_->scanLine(y);
        auto *target = reinterpret_cast<QRgb *>(shown_.scanLine(y));
        for (int x = 0; x < bitmap_->Width(); ++x)
            target[x] = lookup[source[x]];
    }
}

const QImage &TImage::shownImage() const
{
    // shown_ is mutable, so this const accessor can perform a deferred conversion.
    if (shown_.isNull() && bitmap_)
        convertWhole();
    return shown_;
}

void TImage::showEvent(QShowEvent *event)
{
    // This call is made for its side effect: a deferred picture is converted before the first
    // paint.
    shownImage();
    QWidget::showEvent(event);
}

// Converts the changed area of the bitmap into the shown image and schedules a repaint of what
// really changed: the area is walked in bands of rows, and each band is repainted (and the
// enlarged copy, when there is one, recomputed) only between the first and last column whose
// colour changed, so a line across the picture repaints a strip along itself, not its bounding
// box.
void TImage::refresh(const TRect &area)
{
    // Not converted yet: the conversion takes the bitmap as it is then.
    if (shown_.isNull())
        return;
    // Right and Bottom are exclusive. For example, an area {-5, 10, 400, 20} on a 296×292 bitmap
    // clips to {0, 10, 296, 20}.
    const TRect clipped { std::max(area.Left, 0), std::max(area.Top, 0),
        std::min(area.Right, bitmap_->Width()), std::min(area.Bottom, bitmap_->Height()) };
    if (clipped.isEmpty())
        return;
    // Rows 0..40, for example, are walked as the bands 0–16, 16–32 and 32–40.
    constexpr int bandHeight = 16;
    const std::vector<std::uint32_t> &colors = bitmap_->colorTable();
    for (int bandTop = clipped.Top; bandTop < clipped.Bottom; bandTop += bandHeight) {
        const int bandBottom = std::min(bandTop + bandHeight, clipped.Bottom);
        // first starts past the right edge and last before the left edge, so first <= last only
        // once some pixel changed. Changes at columns 30 and 40 give the rectangle {30, bandTop,
        // 41, bandBottom}.
        int first = clipped.Right, last = clipped.Left - 1;
        for (int y = bandTop; y < bandBottom; ++y) {
            const std::uint8_t *source = bitmap_->scanLine(y);
            auto *target = reinterpret_cast<QRgb *>(shown_.scanLine(y));
            for (int x = clipped.Left; x < clipped.Right; ++x) {
                const std::uint8_t index = source[x];
                const QRgb rgb = 0xff000000u | (index < colors.size() ? colors[index] : 0);
                if (target[x] != rgb) {
                    target[x] = rgb;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        if (first <= last)
            showChanged(TRect { first, bandTop, last + 1, bandBottom });
    }
}

// Brings the enlarged copy up to date in the changed area and schedules its repaint.
void TImage::showChanged(const TRect &changed)
{
    // The scaler converts the picture rectangle into device pixels of scaled_. The strides are
    // bytesPerLine / 4 because both images hold 32-bit pixels. Dividing by scaledRatio_ turns
    // device pixels back into control pixels.
    if (scaler_) {
        const TRect device = scaler_->targetArea(changed);
        scaler_->scale(reinterpret_cast<const std::uint32_t *>(shown_.constBits()),
            shown_.bytesPerLine() / 4, reinterpret_cast<std::uint32_t *>(scaled_.bits()),
            scaled_.bytesPerLine() / 4, device);
        update(QRectF(device.Left / scaledRatio_, device.Top / scaledRatio_,
            (device.Right - device.Left) / scaledRatio_,
            (device.Bottom - device.Top) / scaledRatio_)
                   .toAlignedRect());
        return;
    }
    // toAlignedRect rounds outward, so partly covered control pixels are repainted too. For
    // example, {3, 0, 4, 1} at scale 1.5 gives QRectF(4.5, 0, 1.5, 1.5), which becomes QRect(4, 0,
    // 2, 2).
    update(QRectF(changed.Left * pictureScale_, changed.Top * pictureScale_,
        (changed.Right - changed.Left) * pictureScale_,
        (changed.Bottom - changed.Top) * pictureScale_)
               .toAlignedRect());
}

void TImage::setPictureScale(double scale)
{
    // !(scale > 0) rejects zero, negative values and NaN, since every comparison with NaN is
    // false.
    if (!(scale > 0) || scale == pictureScale_)
        return;
    pictureScale_ = scale;
    scaler_.reset();
    scaled_ = QImage();
    scaledRatio_ = 0.0;
    update();
}

// The enlarged picture for the device pixel ratio, made anew when the ratio changed.
const QImage &TImage::scaledFor(double devicePixelRatio)
{
    // A picture-scale change already resets scaler_, so a ratio differing from the one recorded is
    // the only other reason to rebuild.
    if (!scaler_ || scaledRatio_ != devicePixelRatio) {
        const double scale = pictureScale_ * devicePixelRatio;
        scaler_.emplace(shown_.width(), shown_.height(), scaledLength(shown_.width(), scale),
            scaledLength(shown_.height(), scale));
        scaled_ = QImage(scaler_->targetWidth(), scaler_->targetHeight(), QImage::Format_RGB32);
        scaler_->scale(reinterpret_cast<const std::uint32_t *>(shown_.constBits()),
            shown_.bytesPerLine() / 4, reinterpret_cast<std::uint32_t *>(scaled_.bits()),
            scaled_.bytesPerLine() / 4,
            TRect { 0, 0, scaler_->targetWidth(), scaler_->targetHeight() });
        scaled_.setDevicePixelRatio(devicePixelRatio);
        // The recorded ratio is what the next call compares against. showChanged also divides by
        // it.
        scaledRatio_ = devicePixelRatio;
    }
    return scaled_;
}

QImage TImage::deviceImage(double devicePixelRatio) const
{
    if (shownImage().isNull())
        return QImage();
    // A fresh copy is made on each call and the cached scaled_ is left alone, which lets this
    // method stay const.
    return scaledPicture(shown_, pictureScale_ * devicePixelRatio);
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (shownImage().isNull())
        return;
    QPainter painter(this);
    const double ratio = painter.device()->devicePixelRatioF();
    // At one device pixel per picture pixel, shown_ is drawn directly. A leftover scaler is
    // dropped so that showChanged stops updating a copy that is no longer drawn.
    if (pictureScale_ == 1.0 && ratio == 1.0) {
        if (scaler_) {
            scaler_.reset();
            scaled_ = QImage();
            scaledRatio_ = 0.0;
        }
        for (const QRect &exposed : event->region()) {
            // Exposed parts outside the picture are skipped and keep the background fill.
            const QRect area = exposed & shown_.rect();
            if (!area.isEmpty())
                painter.drawImage(area.topLeft(), shown_, area);
        }
        return;
    }
    // One device pixel per pixel of the enlarged picture.
    const QImage &scaled = scaledFor(ratio);
    for (const QRect &rect : event->region()) {
        // Each exposed rectangle is taken to device pixels, rounded outward and clipped to the
        // enlarged image, then drawn back at control coordinates. At ratio 1.5, for example, (1,
        // 1, 3, 3) becomes QRect(1, 1, 5, 5), drawn at (0.667, 0.667, 3.333, 3.333).
        const QRect exposed = QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                                  rect.height() * ratio)
                                  .toAlignedRect()
            & scaled.rect();
        if (!exposed.isEmpty())
            painter.drawImage(QRectF(exposed.x() / ratio, exposed.y() / ratio,
                                  exposed.width() / ratio, exposed.height() / ratio),
                scaled, QRectF(exposed));
    }
}

QImage scaledPicture(const QImage &picture, double scale)
{
    // Converting to RGB32 gives the scaler 32-bit pixels whatever format the input has.
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const TPictureScaler scaler(source.width(), source.height(),
        scaledLength(source.width(), scale), scaledLength(source.height(), scale));
    QImage result(scaler.targetWidth(), scaler.targetHeight(), QImage::Format_RGB32);
    scaler.scale(reinterpret_cast<const std::uint32_t *>(source.constBits()),
        source.bytesPerLine() / 4, reinterpret_cast<std::uint32_t *>(result.bits()),
        result.bytesPerLine() / 4, TRect { 0, 0, scaler.targetWidth(), scaler.targetHeight() });
    return result;
}

std::unique_ptr<TBitmap> bitmapFromImage(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    // An Indexed8 image is used as it is, so its indices and colour table survive exactly.
    const QImage indexed = image.format() == QImage::Format_Indexed8
        ? image
        : image.convertToFormat(QImage::Format_Indexed8);
    std::vector<std::uint32_t> colors;
    for (const QRgb entry : indexed.colorTable())
        colors.push_back(entry & 0x00ffffffu);
    // An empty colour table still yields one entry, so the bitmap is never given an empty table.
    if (colors.empty())
        colors.push_back(0);
    auto bitmap = std::make_unique<TBitmap>(indexed.width(), indexed.height(), std::move(colors));
    // Copying row by row is needed because QImage pads each row to a 4-byte boundary, so
    // bytesPerLine can exceed the width. Only width bytes are copied per row.
    for (int y = 0; y < indexed.height(); ++y)
        std::memcpy(bitmap->scanLine(y), indexed.constScanLine(y),
            static_cast<std::size_t>(indexed.width()));
    return bitmap;
}
