// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Enlarging a picture to a screen whose pixels are finer than the picture's by a factor that need
// not be whole, without lines that alternate in thickness. Each screen pixel gets the mean of the
// picture pixels it covers, weighted by the covered area (what enlarging by the next whole factor
// without smoothing and then reducing with an exact box filter gives). At a whole factor every
// picture pixel becomes an exact block of its colour; at any factor a one-pixel line of the
// picture has the same total darkness on screen wherever it lies. No Qt: integers only, the same
// result on every machine.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/bitmap.h"

class TPictureScaler
{
public:
    // Maps a picture of sourceWidth × sourceHeight pixels onto targetWidth × targetHeight screen
    // pixels, all sizes at least 1.
    TPictureScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // The screen pixels whose colour depends on any picture pixel of the area, clipped to the
    // target.
    TRect targetArea(const TRect &sourceArea) const;

    // Computes the screen pixels of targetArea (clipped to the target) from the picture. Pixels
    // are 0xAARRGGBB words; rows are stride words apart. Alpha is set to 0xff.
    void scale(const std::uint32_t *source, std::ptrdiff_t sourceStride, std::uint32_t *target,
        std::ptrdiff_t targetStride, const TRect &targetArea) const;

private:
    // For each screen column (row): the picture pixels it covers, and how much of it each covers,
    // in units of 1 / (source length); the weights of one screen pixel add up to the source length.
    struct Tap
    {
        int index;
        std::uint32_t weight;
    };
    struct Axis
    {
        std::vector<std::size_t> first; // target index → first tap; one more entry at the end
        std::vector<Tap> taps;
    };
    static Axis makeAxis(int source, int target);

    int sourceWidth_, sourceHeight_, targetWidth_, targetHeight_;
    Axis columns_, rows_;
};

// The size of a picture side of length pixels on a screen with that many screen pixels per
// picture pixel: rounded to the nearest whole pixel, at least 1.
int scaledLength(int length, double scale);
