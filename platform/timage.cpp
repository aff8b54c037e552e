#include "platform/timage.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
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
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(imageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

TImage::~TImage()
{
    if (bitmap_)
        bitmap_->setOnChange(nullptr);
}

void TImage::setBitmap(std::unique_ptr<TBitmap> bitmap)
{
    if (bitmap_)
        bitmap_->setOnChange(nullptr);
    bitmap_ = std::move(bitmap);
    if (!bitmap_) {
        shown_ = QImage();
        update();
        return;
    }
    shown_ = QImage(bitmap_->Width(), bitmap_->Height(), QImage::Format_RGB32);
    refresh(TRect { 0, 0, bitmap_->Width(), bitmap_->Height() });
    bitmap_->setOnChange([this](const TRect &area) { refresh(area); });
}

// Converts the changed area of the bitmap into the shown image and schedules a repaint of just
// that area.
void TImage::refresh(const TRect &area)
{
    const TRect clipped { std::max(area.Left, 0), std::max(area.Top, 0),
        std::min(area.Right, bitmap_->Width()), std::min(area.Bottom, bitmap_->Height()) };
    if (clipped.isEmpty())
        return;
    const std::vector<std::uint32_t> &colors = bitmap_->colorTable();
    for (int y = clipped.Top; y < clipped.Bottom; ++y) {
        const std::uint8_t *source = bitmap_->scanLine(y);
        auto *target = reinterpret_cast<QRgb *>(shown_.scanLine(y));
        for (int x = clipped.Left; x < clipped.Right; ++x) {
            const std::uint8_t index = source[x];
            const std::uint32_t rgb = index < colors.size() ? colors[index] : 0;
            target[x] = 0xff000000u | rgb;
        }
    }
    update(QRect(
        clipped.Left, clipped.Top, clipped.Right - clipped.Left, clipped.Bottom - clipped.Top));
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    // Nearest neighbour: with a device pixel ratio of 2 each bitmap pixel is a 2 x 2 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect() & shown_.rect();
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), shown_, area);
}

std::unique_ptr<TBitmap> bitmapFromImage(const QImage &image)
{
    if (image.isNull())
        return nullptr;
    const QImage indexed = image.format() == QImage::Format_Indexed8
        ? image
        : image.convertToFormat(QImage::Format_Indexed8);
    std::vector<std::uint32_t> colors;
    for (const QRgb entry : indexed.colorTable())
        colors.push_back(entry & 0x00ffffffu);
    if (colors.empty())
        colors.push_back(0);
    auto bitmap = std::make_unique<TBitmap>(indexed.width(), indexed.height(), std::move(colors));
    for (int y = 0; y < indexed.height(); ++y)
        std::memcpy(bitmap->scanLine(y), indexed.constScanLine(y),
            static_cast<std::size_t>(indexed.width()));
    return bitmap;
}
