// SPDX-License-Identifier: GPL-3.0-or-later

// MoveTo and LineTo with arbitrary 32-bit end points on the coordinate-system picture's size and
// on small odd sizes. Input: one byte choosing the bitmap size, then commands of one byte (bit 0:
// LineTo rather than MoveTo; bit 1: 16-bit rather than 32-bit coordinates; the upper six bits:
// the pen's grey level) and X, Y little-endian. Beside "no write outside the bitmap" (ASan
// guards it) and "no undefined behaviour": after each LineTo every pixel equals that of the
// reference rasterisers of the unclipped line, the changed area is the bounding box of what they
// painted, reported once and only when something was painted, and the pen stands at the end.

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/reference_line.h"

#include <cstring>

namespace {

struct Size
{
    int width, height;
};
constexpr Size sizes[] = { { 296, 292 }, { 7, 5 }, { 1, 1 }, { 13, 1 }, { 1, 9 } };

// The stepping reference walks every step of a segment; beyond this many steps per input only the
// per-column reference runs (it is exact for any length, the stepping one only cross-checks it).
constexpr std::int64_t stepBudget = std::int64_t { 1 } << 20;

class Input
{
public:
    Input(const unsigned char *data, std::size_t size)
        : data_(data)
        , size_(size)
    { }
    bool atEnd() const { return position_ >= size_; }
    std::uint8_t byte() { return atEnd() ? 0 : data_[position_++]; }
    std::int32_t coordinate(bool narrow)
    {
        std::uint32_t value = 0;
        const int bytes = narrow ? 2 : 4;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t { byte() } << (8 * i);
        if (narrow)
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        return static_cast<std::int32_t>(value);
    }

private:
    const unsigned char *data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

std::string describe(const Size &size, const Segment &s, std::uint32_t color)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height) + ": ("
        + std::to_string(s.x0) + ", " + std::to_string(s.y0) + ") -> (" + std::to_string(s.x1)
        + ", " + std::to_string(s.y1) + ") colour " + std::to_string(color);
}

std::size_t pixelCount(const TBitmap &bitmap)
{
    return std::size_t(bitmap.Width()) * std::size_t(bitmap.Height());
}

bool samePixels(const TBitmap &x, const TBitmap &y)
{
    return std::memcmp(x.scanLine(0), y.scanLine(0), pixelCount(x)) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    Input input(data, size);
    const Size bitmapSize = sizes[input.byte() % std::size(sizes)];
    TBitmap actual(bitmapSize.width, bitmapSize.height, greyRamp());
    TBitmap wanted(bitmapSize.width, bitmapSize.height, greyRamp());
    TBitmap stepped(bitmapSize.width, bitmapSize.height, greyRamp());
    std::memset(actual.scanLine(0), 255, pixelCount(actual));
    std::memset(wanted.scanLine(0), 255, pixelCount(wanted));
    std::memset(stepped.scanLine(0), 255, pixelCount(stepped));

    std::vector<TRect> told;
    actual.setOnChange([&](const TRect &area) { told.push_back(area); });
    TCanvas *canvas = actual.Canvas();
    std::int64_t budget = stepBudget;
    TPoint pen;

    while (!input.atEnd()) {
        const std::uint8_t command = input.byte();
        const bool narrow = (command & 2) != 0;
        const std::int32_t x = input.coordinate(narrow);
        const std::int32_t y = input.coordinate(narrow);
        if ((command & 1) == 0) {
            canvas->MoveTo(x, y);
            FUZZ_CHECK((canvas->PenPos() == TPoint { x, y }), "MoveTo");
            FUZZ_CHECK(told.empty(), "MoveTo notified");
            pen = { x, y };
            continue;
        }

        const Segment s { pen.X, pen.Y, x, y };
        const std::uint32_t color = (command >> 2) * 4 * 0x010101u;
        const std::string what = describe(bitmapSize, s, color);
        canvas->Pen()->Color = color;
        canvas->LineTo(x, y);
        pen = { x, y };
        FUZZ_CHECK((canvas->PenPos() == pen), what);

        const auto index = static_cast<std::uint8_t>((command >> 2) * 4);
        const Written written = directReference(wanted, s, index);
        FUZZ_CHECK(samePixels(actual, wanted), what);
        FUZZ_CHECK(told.size() == (written.count > 0 ? 1u : 0u), what);
        FUZZ_CHECK(told.empty() || told[0] == written.area, what);
        told.clear();

        if (steps(s) <= budget) {
            budget -= steps(s);
            const Written walked = stepReference(stepped, s, index);
            FUZZ_CHECK(walked.count == written.count, "references disagree: " + what);
        } else {
            directReference(stepped, s, index);
        }
        FUZZ_CHECK(samePixels(stepped, wanted), "references disagree: " + what);
    }
    return 0;
}
