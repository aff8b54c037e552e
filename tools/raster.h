// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A picture being drawn: one colour-table index per pixel, rows top first. Drawing outside the
// raster is ignored, so an element may be described by its place alone and clipped here.

#include <cstdint>
#include <vector>

struct Raster
{
    Raster(int w, int h, std::uint8_t background)
        : width(w)
        , height(h)
        , pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), background)
    { }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // (x, y) must lie inside the raster.
    std::uint8_t at(int x, int y) const { return pixels[offset(x, y)]; }

    void set(int x, int y, std::uint8_t index)
    {
        if (contains(x, y))
            pixels[offset(x, y)] = index;
    }

    // Fills the rectangle x0..x1, y0..y1, both ends included.
    void fill(int x0, int y0, int x1, int y1, std::uint8_t index)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, index);
    }

    int width;
    int height;
    std::vector<std::uint8_t> pixels;

private:
    std::size_t offset(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
            + static_cast<std::size_t>(x);
    }
};
