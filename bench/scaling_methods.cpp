// SPDX-License-Identifier: GPL-3.0-or-later

// How four ways of enlarging a picture by a fractional factor draw a one-pixel line: a black
// horizontal line on white at every row of a 24 × 40 picture, and for each way the range of the
// line's total darkness down one screen column (ideal: 255 × f at every row; a range means lines
// of uneven weight) and the most screen rows it touches (more: blurrier).
//
//   QT_QPA_PLATFORM=offscreen build/bench/scaling_methods

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas/picture_scaling.h"

namespace {
QImage areaMean(const QImage &picture, int width, int height)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const TPictureScaler scaler(source.width(), source.height(), width, height);
    QImage target(width, height, QImage::Format_RGB32);
    scaler.scale(reinterpret_cast<const std::uint32_t *>(source.constBits()),
        source.bytesPerLine() / 4, reinterpret_cast<std::uint32_t *>(target.bits()),
        target.bytesPerLine() / 4, TRect { 0, 0, width, height });
    return target;
}

QImage enlarged(const QImage &picture, int method, double factor, int width, int height)
{
    switch (method) {
    case 0:
        return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    case 1:
        return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    case 2: {
        const int whole = int(std::ceil(factor));
        return picture
            .scaled(picture.width() * whole, picture.height() * whole, Qt::IgnoreAspectRatio,
                Qt::FastTransformation)
            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    default:
        return areaMean(picture, width, height);
    }
}
}

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const char *names[] = { "nearest neighbour", "Qt smooth scaling",
        "next whole factor, then Qt smooth", "area-weighted mean (TPictureScaler)" };
    const int width = 24, height = 40;
    for (const double factor : { 1.25, 1.5, 1.75 }) {
        const int targetWidth = scaledLength(width, factor);
        const int targetHeight = scaledLength(height, factor);
        for (int method = 0; method < 4; ++method) {
            double least = 1e9, most = 0;
            int spread = 0;
            for (int line = 0; line < height; ++line) {
                QImage picture(width, height, QImage::Format_RGB32);
                picture.fill(Qt::white);
                for (int x = 0; x < width; ++x)
                    picture.setPixel(x, line, 0xff000000u);
                const QImage shown = enlarged(picture, method, factor, targetWidth, targetHeight)
                                         .convertToFormat(QImage::Format_RGB32);
                double total = 0;
                int touched = 0;
                for (int y = 0; y < targetHeight; ++y) {
                    const int dark = 255 - qBlue(shown.pixel(targetWidth / 2, y));
                    total += dark;
                    touched += dark > 0;
                }
                least = std::min(least, total);
                most = std::max(most, total);
                spread = std::max(spread, touched);
            }
            std::printf("f = %.2f  %-38s darkness %6.1f to %6.1f (ideal %6.1f), rows %d\n", factor,
                names[method], least, most, 255 * factor, spread);
        }
    }
    return 0;
}
