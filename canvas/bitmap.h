// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An 8-bit device-independent bitmap: one colour-table index per pixel, rows top first in memory,
// and a colour table of up to 256 entries. It knows nothing of Qt, so the drawing on it can be
// tested and benchmarked alone; the picture control that shows it listens for changes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCanvas;

// A rectangle in pixel coordinates; Right and Bottom are exclusive.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

class TBitmap
{
public:
    // Takes the size (both at least 1) and the colour table as 0x00RRGGBB values (1 to 256
    // entries). Every pixel starts as index 0.
    TBitmap(int width, int height, std::vector<std::uint32_t> colorTable);
    ~TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint32_t> &colorTable() const { return colorTable_; }

    // Pixel access; (x, y) must lie inside the bitmap. Writing here does not notify anybody.
    std::uint8_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, std::uint8_t colorIndex) { pixels_[index(x, y)] = colorIndex; }
    std::uint8_t *scanLine(int y) { return pixels_.data() + index(0, y); }
    const std::uint8_t *scanLine(int y) const { return pixels_.data() + index(0, y); }

    // The index of the colour-table entry nearest to rgb (0x00RRGGBB) by squared distance in
    // red, green and blue; the lowest index wins a tie. Pure black finds the black entry.
    std::uint8_t nearestColorIndex(std::uint32_t rgb) const;

    // The canvas that draws on this bitmap; made on first use and kept for the bitmap's life.
    TCanvas *Canvas();

    // Who hears of changes: the canvas calls changed() with the area it painted (clipped to the
    // bitmap, never empty), and the listener (the picture control) schedules a repaint.
    void setOnChange(std::function<void(const TRect &)> listener)
    {
        onChange_ = std::move(listener);
    }
    void changed(const TRect &area)
    {
        ++changeCount_;
        if (onChange_)
            onChange_(area);
    }
    // How often the canvas has painted on the bitmap: a drawing that leaves it as it was painted
    // nothing inside the bitmap.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)
            + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> colorTable_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<TCanvas> canvas_;
    std::function<void(const TRect &)> onChange_;
    std::uint64_t changeCount_ = 0;
};
