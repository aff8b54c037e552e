// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The picture control: shows a TBitmap with its top-left pixel at the control's top-left corner,
// clipped to the control, the window colour where the picture does not reach. The picture is
// enlarged by the form's layout scale, and on a screen with a device pixel ratio each picture
// pixel covers that many device pixels more: at a whole factor an exact block of its colour, at
// a fractional one the area-weighted mean of the picture pixels each device pixel covers, so
// that no line alternates in thickness. Assistive technology sees it as a graphic with the
// control's accessible name and description, showing only while the control is visible.

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "canvas/bitmap.h"
#include "canvas/picture_scaling.h"

class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
    ~TImage() override;

    // Takes the picture to show (or none). The control listens to the bitmap: what the canvas
    // paints on it appears at the next repaint. A control hidden by setVisible(false) (a light)
    // converts the picture for the screen when it is first shown, or first asked for its shown
    // image, and then shows the bitmap as it is at that time.
    void setBitmap(std::unique_ptr<TBitmap> bitmap);

    // The picture shown, nullptr when there is none; through a const control, read only.
    TBitmap *Bitmap() { return bitmap_.get(); }
    const TBitmap *Bitmap() const { return bitmap_.get(); }

    // The canvas of the picture; nullptr when there is none. Drawing changes the control, so a
    // const control has none.
    TCanvas *Canvas() { return bitmap_ ? bitmap_->Canvas() : nullptr; }

    // How many of the control's own (device-independent) pixels one picture pixel takes: the
    // form's layout scale, 1 unless the form enlarges its layout. Positive.
    void setPictureScale(double scale);
    double pictureScale() const { return pictureScale_; }

    // What is shown at one control pixel per picture pixel, as 32-bit pixels (for tests and
    // screenshots).
    const QImage &shownImage() const;

    // The picture as it appears on a screen with that device pixel ratio: one device pixel per
    // pixel of the result, its size the picture's times pictureScale() × ratio, rounded.
    QImage deviceImage(double devicePixelRatio) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void convertWhole() const;
    void refresh(const TRect &area);
    void showChanged(const TRect &changed);
    const QImage &scaledFor(double devicePixelRatio);

    std::unique_ptr<TBitmap> bitmap_;
    // The bitmap in 32 bits; null while a hidden control has not converted its picture yet.
    mutable QImage shown_;
    double pictureScale_ = 1.0;
    // The picture enlarged for the screen (whenever a picture pixel is not one device pixel),
    // kept up to date with the bitmap, and the device pixel ratio it was made for.
    QImage scaled_;
    double scaledRatio_ = 0.0;
    std::optional<TPictureScaler> scaler_;
};

// The picture enlarged for a screen with that many device pixels per picture pixel, by the
// method the picture control uses: whole factors an exact block per pixel, fractional ones the
// area-weighted mean. The image is 32-bit RGB.
QImage scaledPicture(const QImage &picture, double scale);

// Reads an 8-bit indexed image (QImage::Format_Indexed8, as Qt reads an 8-bit BMP) into a bitmap,
// indices and colour table exactly. Other formats are converted to 8 bits first. Gives nullptr
// for a null image.
std::unique_ptr<TBitmap> bitmapFromImage(const QImage &image);
