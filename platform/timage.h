#pragma once

// The picture control: shows a TBitmap at its own size with its top-left pixel at the control's
// top-left corner, clipped to the control, the window colour where the picture does not reach.
// On a screen with a device pixel ratio each bitmap pixel becomes a block of whole device pixels,
// never a blend of neighbours. Assistive technology sees it as a graphic with the control's
// accessible name and description, showing only while the control is visible.

#include <QImage>
#include <QWidget>
#include <memory>

#include "platform/bitmap.h"

class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
    ~TImage() override;

    // Takes the picture to show (or none). The control listens to the bitmap: what the canvas
    // paints on it appears at the next repaint.
    void setBitmap(std::unique_ptr<TBitmap> bitmap);

    // The picture shown, nullptr when there is none.
    TBitmap *Bitmap() const { return bitmap_.get(); }

    // The canvas of the picture; nullptr when there is none.
    TCanvas *Canvas() const { return bitmap_ ? bitmap_->Canvas() : nullptr; }

    // What is shown, as 32-bit pixels (for tests and screenshots).
    const QImage &shownImage() const { return shown_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh(const TRect &area);

    std::unique_ptr<TBitmap> bitmap_;
    QImage shown_;
};

// Reads an 8-bit indexed image (QImage::Format_Indexed8, as Qt reads an 8-bit BMP) into a bitmap,
// indices and colour table exactly. Other formats are converted to 8 bits first. Gives nullptr
// for a null image.
std::unique_ptr<TBitmap> bitmapFromImage(const QImage &image);
