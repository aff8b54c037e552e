// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Line drawing on an 8-bit TBitmap: a pen and a current position, MoveTo and LineTo.

#include <cstdint>

class TBitmap;

enum TPenStyle { psSolid };
enum TPenMode { pmCopy };
constexpr std::uint32_t clBlack = 0x000000;

// The pen a canvas draws with. Nothing in the program changes it from these defaults; the canvas
// honours Color and always draws one pixel wide, solid, replacing the pixel.
struct TPen
{
    std::uint32_t Color = clBlack; // 0x00RRGGBB
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
};

struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

class TCanvas
{
public:
    explicit TCanvas(TBitmap &bitmap);

    TPen *Pen() { return &pen_; }
    TPoint PenPos() const { return penPos_; }

    // Makes (X, Y) the current position; paints nothing and notifies nobody.
    void MoveTo(std::int32_t X, std::int32_t Y);

    // Paints a one-pixel-wide line with the pen's colour (the bitmap's nearest colour-table entry,
    // replacing the pixel) from the current position to (X, Y): the start pixel is painted, the
    // end pixel is not. Any 32-bit end points are accepted; only pixels inside the bitmap are
    // visited, and they are exactly the pixels the same line would paint without clipping. The
    // work is proportional to the visible part. (X, Y) becomes the current position; when
    // anything was painted, the bitmap is told the changed area.
    void LineTo(std::int32_t X, std::int32_t Y);

private:
    // The colour-table index of the pen colour last drawn with; the bitmap's colour table never
    // changes, so it stays valid until the pen colour does.
    std::uint8_t penColorIndex();

    TBitmap &bitmap_;
    TPen pen_;
    TPoint penPos_;
    std::uint32_t indexedColor_ = 0;
    std::uint8_t colorIndex_ = 0;
    bool colorIndexValid_ = false;
};
