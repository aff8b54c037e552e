// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas/bitmap.h"

#include "canvas/canvas.h"

#include <stdexcept>

TBitmap::TBitmap(int width, int height, std::vector<std::uint32_t> colorTable)
    : width_(width)
    , height_(height)
    , colorTable_(std::move(colorTable))
{
    // Checked before any pixel storage is made; the limit of 256 matches the 8-bit pixel indices.
    if (width < 1 || height < 1 || colorTable_.empty() || colorTable_.size() > 256)
        throw std::invalid_argument("TBitmap: size or colour table out of range");
    // The product is taken in size_t, so a large width times height cannot overflow int.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

TBitmap::~TBitmap() = default;

std::uint8_t TBitmap::nearestColorIndex(std::uint32_t rgb) const
{
    auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    std::size_t best = 0;
    // A value of -1 means no entry has been measured yet; the largest possible distance, 3 × 255²,
    // fits easily in a long.
    long bestDistance = -1;
    for (std::size_t i = 0; i < colorTable_.size(); ++i) {
        long distance = 0;
        for (int shift : { 16, 8, 0 }) {
            const long delta = channel(colorTable_[i], shift) - channel(rgb, shift);
            distance += delta * delta;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

TCanvas *TBitmap::Canvas()
{
    // Made on first use, so a bitmap that is never drawn on has no canvas.
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(*this);
    return canvas_.get();
}
