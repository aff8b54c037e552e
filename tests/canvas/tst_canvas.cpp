// SPDX-License-Identifier: GPL-3.0-or-later

// Line drawing on the 8-bit bitmap, checked against plain reference rasterisers of the unclipped
// line: one steps every pixel from start to end (any length up to a few million steps), the other
// computes the line's pixel on each column or row of the bitmap directly (any length).

#include "canvas/bitmap.h"
#include "canvas/canvas.h"
#include "canvas/grey_ramp.h"
#include "plot/geometry.h"
#include "tests/support/reference_line.h"

#include <QList>
#include <QPoint>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

namespace {

// The bitmap the rows below draw on: the coordinate system's, where the program draws its lines.
constexpr int kWidth = geometry::pictureWidth;
constexpr int kHeight = geometry::pictureHeight;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// Longest segment the stepping reference walks; longer ones use the direct reference.
constexpr std::int64_t kMaxReferenceSteps = 4'000'000;

QByteArray describe(const Segment &s)
{
    return QByteArray("(") + QByteArray::number(s.x0) + ", " + QByteArray::number(s.y0) + ") -> ("
        + QByteArray::number(s.x1) + ", " + QByteArray::number(s.y1) + ")";
}

bool inside(std::int64_t x, std::int64_t y)
{
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight;
}

Written reference(TBitmap &bitmap, const Segment &s, std::uint8_t color)
{
    return steps(s) <= kMaxReferenceSteps ? stepReference(bitmap, s, color)
                                          : directReference(bitmap, s, color);
}

void fill(TBitmap &bitmap, std::uint8_t color)
{
    std::fill_n(bitmap.scanLine(0), std::size_t { kWidth } * kHeight, color);
}

bool samePixels(const TBitmap &a, const TBitmap &b)
{
    return std::memcmp(a.scanLine(0), b.scanLine(0), std::size_t { kWidth } * kHeight) == 0;
}

// Writes the actual bitmap and a diff against the expected one (white where they differ) as PGM
// files into the working directory, and says where the first difference is.
QByteArray dumpDifference(const TBitmap &actual, const TBitmap &expected, QByteArray name)
{
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            c = '_';
    }
    std::ofstream actualFile((name + "-actual.pgm").toStdString(), std::ios::binary);
    std::ofstream diffFile((name + "-diff.pgm").toStdString(), std::ios::binary);
    actualFile << "P5\n" << kWidth << ' ' << kHeight << "\n255\n";
    diffFile << "P5\n" << kWidth << ' ' << kHeight << "\n255\n";
    QByteArray first;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool differs = actual.pixel(x, y) != expected.pixel(x, y);
            if (differs && first.isEmpty())
                first = "first difference at (" + QByteArray::number(x) + ", "
                    + QByteArray::number(y) + "): " + QByteArray::number(actual.pixel(x, y))
                    + " instead of " + QByteArray::number(expected.pixel(x, y));
            actualFile.put(static_cast<char>(actual.pixel(x, y)));
            diffFile.put(static_cast<char>(differs ? 255 : 0));
        }
    }
    return first + "; images in " + name + "-actual.pgm and -diff.pgm";
}

// The shape every one-pixel line has, whatever its length: along the major axis the painted
// pixels cover consecutive coordinates once each, the minor coordinate moves by at most one pixel
// per step and in one direction, the start pixel is painted when inside, the end pixel never.
QByteArray shapeFault(const TBitmap &bitmap, const Segment &s, std::uint8_t background)
{
    const std::int64_t dx = std::int64_t { s.x1 } - s.x0;
    const std::int64_t dy = std::int64_t { s.y1 } - s.y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t minorDir = (xMajor ? dy : dx) < 0 ? -1 : 1;
    std::vector<std::pair<int, int>> painted; // (major, minor), ordered by major
    for (int c = 0; c < (xMajor ? kWidth : kHeight); ++c) {
        int found = 0;
        for (int m = 0; m < (xMajor ? kHeight : kWidth); ++m) {
            if ((xMajor ? bitmap.pixel(c, m) : bitmap.pixel(m, c)) != background) {
                painted.emplace_back(c, m);
                ++found;
            }
        }
        if (found > 1)
            return "two pixels on major coordinate " + QByteArray::number(c);
    }
    const std::int64_t majorDir = (xMajor ? dx : dy) < 0 ? -1 : 1;
    for (std::size_t j = 1; j < painted.size(); ++j) {
        if (painted[j].first != painted[j - 1].first + 1)
            return "gap before major coordinate " + QByteArray::number(painted[j].first);
        // Ascending major coordinates walk the line backwards when its major direction is negative.
        const std::int64_t forward
            = (painted[j].second - painted[j - 1].second) * majorDir * minorDir;
        if (forward < 0 || forward > 1)
            return "minor jump at major coordinate " + QByteArray::number(painted[j].first);
    }
    if (steps(s) > 0 && inside(s.x0, s.y0) && bitmap.pixel(s.x0, s.y0) == background)
        return "start pixel unpainted";
    if (inside(s.x1, s.y1) && bitmap.pixel(s.x1, s.y1) != background)
        return "end pixel painted";
    return {};
}

enum class Range {
    Inside, // both ends inside the bitmap
    SlightlyOutside, // both ends within 40 pixels of it
    FarOutside, // one end near the bitmap, the other up to 20000 away
    FarCrossing, // both ends up to 20000 away, the line passing through the bitmap
    LongSteppable, // one end inside, the other up to 2000000 away
    InsideToHuge, // one end inside, the other anywhere in 32 bits
    HugeCrossing, // both ends anywhere in 32 bits, the line passing through the bitmap
    NearLimits, // each coordinate within 1000 of -2^31 or 2^31 - 1, or inside
};

class Generator
{
public:
    explicit Generator(std::uint64_t seed)
        : engine_(seed)
    { }

    // A whole number in [lo, hi], the same on every platform for a seed.
    std::int64_t in(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(hi - lo + 1));
    }

    Segment segment(Range range)
    {
        switch (range) {
        case Range::Inside:
            return { x(0, kWidth - 1), y(0, kHeight - 1), x(0, kWidth - 1), y(0, kHeight - 1) };
        case Range::SlightlyOutside:
            return { x(-40, kWidth + 39), y(-40, kHeight + 39), x(-40, kWidth + 39),
                y(-40, kHeight + 39) };
        case Range::FarOutside:
            return ordered(
                { x(-40, kWidth + 39), y(-40, kHeight + 39), x(-20000, 20000), y(-20000, 20000) });
        case Range::FarCrossing:
            return crossing(-20000, 20000);
        case Range::LongSteppable:
            return ordered({ x(0, kWidth - 1), y(0, kHeight - 1), x(-2'000'000, 2'000'000),
                y(-2'000'000, 2'000'000) });
        case Range::InsideToHuge:
            return ordered({ x(0, kWidth - 1), y(0, kHeight - 1), x(kMin, kMax), y(kMin, kMax) });
        case Range::HugeCrossing:
            return crossing(kMin, kMax);
        case Range::NearLimits:
            return { nearLimit(kWidth), nearLimit(kHeight), nearLimit(kWidth), nearLimit(kHeight) };
        }
        return {};
    }

private:
    std::int32_t x(std::int64_t lo, std::int64_t hi)
    {
        return static_cast<std::int32_t>(in(lo, hi));
    }
    std::int32_t y(std::int64_t lo, std::int64_t hi) { return x(lo, hi); }

    Segment ordered(Segment s) { return in(0, 1) ? s : Segment { s.x1, s.y1, s.x0, s.y0 }; }

    // From Q through an inside point P to the mirror image of Q, kept within 32 bits.
    Segment crossing(std::int64_t lo, std::int64_t hi)
    {
        const std::int64_t px = in(0, kWidth - 1), py = in(0, kHeight - 1);
        const std::int64_t qx = in(lo, hi), qy = in(lo, hi);
        auto mirror = [](std::int64_t p, std::int64_t q) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(2 * p - q, kMin, kMax));
        };
        return { static_cast<std::int32_t>(qx), static_cast<std::int32_t>(qy), mirror(px, qx),
            mirror(py, qy) };
    }

    std::int32_t nearLimit(int size)
    {
        switch (in(0, 4)) {
        case 0:
        case 1:
            return static_cast<std::int32_t>(kMin + in(0, 999));
        case 2:
        case 3:
            return static_cast<std::int32_t>(kMax - in(0, 999));
        default:
            return static_cast<std::int32_t>(in(0, size - 1));
        }
    }

    std::mt19937_64 engine_;
};

constexpr std::uint8_t kBackground = 200;

} // namespace

// Found by QCOMPARE through argument-dependent lookup, for readable failures.
char *toString(const TPoint &p)
{
    return qstrdup(
        ("(" + QByteArray::number(p.X) + ", " + QByteArray::number(p.Y) + ")").constData());
}

char *toString(const TRect &r)
{
    return qstrdup(("[" + QByteArray::number(r.Left) + ", " + QByteArray::number(r.Top) + ", "
        + QByteArray::number(r.Right) + ", " + QByteArray::number(r.Bottom) + ")")
                       .constData());
}

Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(Segment)
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void penDefaults();
    void pixels_data();
    void pixels();
    void changedArea_data();
    void changedArea();
    void randomSegments_data();
    void randomSegments();
    void accumulation();
    void penColor_data();
    void penColor();
};

void TestCanvas::penDefaults()
{
    TBitmap bitmap(kWidth, kHeight, greyRamp());
    TCanvas *canvas = bitmap.Canvas();
    QCOMPARE(canvas->Pen()->Color, clBlack);
    QCOMPARE(canvas->Pen()->Width, 1);
    QCOMPARE(canvas->Pen()->Style, psSolid);
    QCOMPARE(canvas->Pen()->Mode, pmCopy);
    QCOMPARE(canvas->PenPos(), (TPoint { 0, 0 }));

    int notifications = 0;
    bitmap.setOnChange([&](const TRect &) { ++notifications; });
    fill(bitmap, kBackground);
    canvas->MoveTo(kMin, kMax);
    QCOMPARE(canvas->PenPos(), (TPoint { kMin, kMax }));
    canvas->MoveTo(10, 20);
    QCOMPARE(canvas->PenPos(), (TPoint { 10, 20 }));
    canvas->LineTo(kMax, kMin);
    QCOMPARE(canvas->PenPos(), (TPoint { kMax, kMin }));
    canvas->MoveTo(5, 5);
    QCOMPARE(notifications, 1); // the LineTo only; MoveTo notifies nobody
}

// Small segments whose pixels are worked out by hand; every other pixel stays unpainted.
void TestCanvas::pixels_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("expected");

    auto row = [](QPoint from, QPoint to, QList<QPoint> expected) {
        const QByteArray tag = "(" + QByteArray::number(from.x()) + ","
            + QByteArray::number(from.y()) + ")-(" + QByteArray::number(to.x()) + ","
            + QByteArray::number(to.y()) + ")";
        QTest::newRow(tag.constData()) << from << to << expected;
    };
    auto run = [](int x0, int x1, int y) {
        QList<QPoint> points;
        for (int x = x0; x != x1; x += x1 > x0 ? 1 : -1)
            points << QPoint(x, y);
        return points;
    };

    // Zero length and single steps.
    row({ 5, 5 }, { 5, 5 }, {});
    row({ 5, 5 }, { 6, 5 }, { { 5, 5 } });
    row({ 5, 5 }, { 4, 6 }, { { 5, 5 } });
    // Shallow with ties at i·b/a = 1/2 and 3/2: a half goes away from the start, both ways.
    row({ 0, 0 }, { 4, 2 }, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 } });
    row({ 4, 2 }, { 0, 0 }, { { 4, 2 }, { 3, 1 }, { 2, 1 }, { 1, 0 } });
    // Steep, no ties.
    row({ 1, 0 }, { 3, 5 }, { { 1, 0 }, { 1, 1 }, { 2, 2 }, { 2, 3 }, { 3, 4 } });
    // Vertical, diagonal and anti-diagonal.
    row({ 3, 7 }, { 3, 3 }, { { 3, 7 }, { 3, 6 }, { 3, 5 }, { 3, 4 } });
    row({ 2, 2 }, { 5, 5 }, { { 2, 2 }, { 3, 3 }, { 4, 4 } });
    row({ 5, 1 }, { 2, 4 }, { { 5, 1 }, { 4, 2 }, { 3, 3 } });
    // Entering at the top-left corner: (-3,-1) (-2,0) (-1,0) lie outside.
    row({ -3, -1 }, { 3, 2 }, { { 0, 1 }, { 1, 1 }, { 2, 2 } });
    // The bottom-right pixel, and a line from there leaving the bitmap.
    row({ 295, 291 }, { 296, 292 }, { { 295, 291 } });
    row({ 296, 292 }, { 295, 291 }, {});
    // A horizontal equation line's two segments: (0, 119) is an end pixel, column 296 outside.
    row({ 150, 119 }, { 0, 119 }, run(150, 0, 119));
    row({ 150, 119 }, { 296, 119 }, run(150, 296, 119));
    row({ 296, 100 }, { 0, 100 }, run(295, 0, 100));
    // Across all of 32 bits: the tie of the one minor step lies between columns -1 and 0.
    row({ kMin, 0 }, { kMax, 1 }, run(0, kWidth, 1));
    row({ kMax, 1 }, { kMin, 0 }, run(kWidth - 1, -1, 1));
}

void TestCanvas::pixels()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, expected);

    TBitmap actual(kWidth, kHeight, greyRamp());
    TBitmap wanted(kWidth, kHeight, greyRamp());
    fill(actual, kBackground);
    fill(wanted, kBackground);
    for (const QPoint &p : expected)
        wanted.setPixel(p.x(), p.y(), 0);

    TCanvas *canvas = actual.Canvas();
    canvas->MoveTo(from.x(), from.y());
    canvas->LineTo(to.x(), to.y());
    if (!samePixels(actual, wanted))
        QFAIL(dumpDifference(actual, wanted, QTest::currentDataTag()).constData());
}

void TestCanvas::changedArea_data()
{
    QTest::addColumn<Segment>("segment");
    QTest::addColumn<int>("notifications");
    QTest::addColumn<TRect>("area");

    auto row = [](const Segment &s, int notifications, TRect area) {
        QTest::newRow(describe(s).constData()) << s << notifications << area;
    };
    // Nothing painted, nobody told.
    row({ 7, 7, 7, 7 }, 0, {});
    row({ -10, -10, -1, 300 }, 0, {});
    row({ -5, -5, 0, 0 }, 0, {});
    row({ kMax, kMax, kMin, kMax }, 0, {});
    // The two segments of equation 1 with its initial texts: a steep line that enters at the top
    // edge on column 141 and leaves at the bottom edge on column 198.
    row({ 150, 46, 0, -704 }, 1, { 141, 0, 151, 47 });
    row({ 150, 46, 296, 796 }, 1, { 150, 46, 199, 292 });
    // The two segments of 1, 1, 0: the left one rises to the top edge at column 2; the right one
    // falls 150 rows over 146 columns and leaves at the bottom on column 289.
    row({ 150, 148, 0, -2 }, 1, { 2, 0, 151, 149 });
    row({ 150, 148, 296, 298 }, 1, { 150, 148, 290, 292 });
    // Far end points: column 150 only, and the main diagonal.
    row({ 150, 46, 0, kMin }, 1, { 150, 0, 151, 47 });
    row({ kMin, kMin, kMax, kMax }, 1, { 0, 0, kHeight, kHeight });
    row({ 0, 0, 1, 0 }, 1, { 0, 0, 1, 1 });
}

void TestCanvas::changedArea()
{
    QFETCH(Segment, segment);
    QFETCH(int, notifications);
    QFETCH(TRect, area);

    TBitmap bitmap(kWidth, kHeight, greyRamp());
    std::vector<TRect> told;
    bitmap.setOnChange([&](const TRect &r) { told.push_back(r); });
    TCanvas *canvas = bitmap.Canvas();
    canvas->MoveTo(segment.x0, segment.y0);
    canvas->LineTo(segment.x1, segment.y1);
    QCOMPARE(static_cast<int>(told.size()), notifications);
    if (notifications == 1)
        QCOMPARE(told[0], area);
}

void TestCanvas::randomSegments_data()
{
    QTest::addColumn<Range>("range");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("minPainted"); // so that every row exercises drawing, not just misses

    QTest::newRow("inside") << Range::Inside << 3000 << 2900;
    QTest::newRow("slightly outside") << Range::SlightlyOutside << 3000 << 2500;
    QTest::newRow("far outside") << Range::FarOutside << 1500 << 1000;
    QTest::newRow("far crossing") << Range::FarCrossing << 1000 << 990;
    QTest::newRow("long steppable") << Range::LongSteppable << 40 << 39;
    QTest::newRow("inside to huge") << Range::InsideToHuge << 1500 << 1450;
    QTest::newRow("huge crossing") << Range::HugeCrossing << 1500 << 1450;
    QTest::newRow("near limits") << Range::NearLimits << 1500 << 150;
}

void TestCanvas::randomSegments()
{
    QFETCH(Range, range);
    QFETCH(int, count);
    QFETCH(int, minPainted);

    Generator generator(0x5EED0000u + static_cast<unsigned>(range));
    TBitmap actual(kWidth, kHeight, greyRamp());
    TBitmap wanted(kWidth, kHeight, greyRamp());
    std::vector<TRect> told;
    actual.setOnChange([&](const TRect &r) { told.push_back(r); });
    TCanvas *canvas = actual.Canvas();
    int painted = 0;
    for (int n = 0; n < count; ++n) {
        const Segment s = generator.segment(range);
        fill(actual, kBackground);
        fill(wanted, kBackground);
        told.clear();

        canvas->MoveTo(s.x0, s.y0);
        canvas->LineTo(s.x1, s.y1);
        const Written written = reference(wanted, s, 0);

        const QByteArray name = QTest::currentDataTag() + ("-" + QByteArray::number(n));
        if (!samePixels(actual, wanted))
            QFAIL((describe(s) + ": " + dumpDifference(actual, wanted, name)).constData());
        if (steps(s) > kMaxReferenceSteps) {
            const QByteArray fault = shapeFault(actual, s, kBackground);
            if (!fault.isEmpty())
                QFAIL((describe(s) + ": " + fault).constData());
        }
        QVERIFY2(told.size() == (written.count > 0 ? 1u : 0u), describe(s).constData());
        if (written.count > 0) {
            ++painted;
            QVERIFY2(told[0] == written.area, describe(s).constData());
        }
        QCOMPARE(canvas->PenPos(), (TPoint { s.x1, s.y1 }));
    }
    QVERIFY2(painted >= minPainted, QByteArray::number(painted).constData());
}

// Lines drawn one after another stay, each later one painted over the earlier ones; LineTo
// continues from where the last one ended.
void TestCanvas::accumulation()
{
    TBitmap actual(kWidth, kHeight, greyRamp());
    TBitmap wanted(kWidth, kHeight, greyRamp());
    fill(actual, kBackground);
    fill(wanted, kBackground);
    int notifications = 0;
    actual.setOnChange([&](const TRect &) { ++notifications; });
    TCanvas *canvas = actual.Canvas();

    // Equations 1 and 2 with their initial texts, each as two segments from column 150.
    const Segment plotted[] = { { 150, 46, 0, -704 }, { 150, 46, 296, 796 }, { 150, 91, 0, -209 },
        { 150, 91, 296, 391 } };
    for (const Segment &s : plotted) {
        canvas->MoveTo(s.x0, s.y0);
        canvas->LineTo(s.x1, s.y1);
        reference(wanted, s, 0);
    }
    QCOMPARE(notifications, 4);
    if (!samePixels(actual, wanted))
        QFAIL(dumpDifference(actual, wanted, "accumulation-plot").constData());

    // A closed polyline through and around the bitmap, in another colour.
    canvas->Pen()->Color = 0x646464;
    const QPoint corners[] = { { -50, 10 }, { 200, 280 }, { 290, kMin }, { 10, 150 }, { -50, 10 } };
    canvas->MoveTo(corners[0].x(), corners[0].y());
    for (int i = 1; i < 5; ++i) {
        canvas->LineTo(corners[i].x(), corners[i].y());
        QCOMPARE(canvas->PenPos(), (TPoint { corners[i].x(), corners[i].y() }));
        reference(wanted,
            { corners[i - 1].x(), corners[i - 1].y(), corners[i].x(), corners[i].y() }, 100);
    }
    if (!samePixels(actual, wanted))
        QFAIL(dumpDifference(actual, wanted, "accumulation-polyline").constData());

    // Painting the same lines again changes nothing.
    canvas->Pen()->Color = clBlack;
    for (const Segment &s : plotted) {
        canvas->MoveTo(s.x0, s.y0);
        canvas->LineTo(s.x1, s.y1);
        reference(wanted, s, 0);
    }
    if (!samePixels(actual, wanted))
        QFAIL(dumpDifference(actual, wanted, "accumulation-again").constData());
}

void TestCanvas::penColor_data()
{
    QTest::addColumn<std::vector<std::uint32_t>>("table");
    QTest::addColumn<std::uint32_t>("color");
    QTest::addColumn<int>("index");

    std::vector<std::uint32_t> reversed = greyRamp();
    std::reverse(reversed.begin(), reversed.end());
    const std::vector<std::uint32_t> colours = { 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080,
        0xC0C0C0, 0x800000, 0x000000, 0x101010, 0x000080 };

    QTest::newRow("black on grey ramp") << greyRamp() << clBlack << 0;
    QTest::newRow("grey 0x7F7F7F on grey ramp") << greyRamp() << 0x7F7F7Fu << 127;
    QTest::newRow("black on reversed ramp") << reversed << clBlack << 255;
    QTest::newRow("black at index 7 of 10 colours") << colours << clBlack << 7;
    QTest::newRow("red 0xF00000 at index 1 of 10") << colours << 0xF00000u << 1;
    // Ties go to the first of the equally near entries: two equal entries, and a colour halfway
    // between two (0x40 from both 0x800000 and 0x000000).
    const std::vector<std::uint32_t> twice = { 0xFFFFFF, 0x000000, 0x808080, 0xC0C0C0, 0x000000 };
    const std::vector<std::uint32_t> halfway = { 0xFFFFFF, 0x800000, 0x808080, 0xC0C0C0, 0x000000 };
    QTest::newRow("black twice in the table: the first") << twice << clBlack << 1;
    QTest::newRow("0x400000 halfway: the first") << halfway << 0x400000u << 1;
}

// The pen colour becomes the nearest colour-table entry and replaces whatever was there.
void TestCanvas::penColor()
{
    QFETCH(std::vector<std::uint32_t>, table);
    QFETCH(std::uint32_t, color);
    QFETCH(int, index);

    TBitmap bitmap(kWidth, kHeight, table);
    const int tableSize = static_cast<int>(table.size());
    const auto background = static_cast<std::uint8_t>((index + 1) % tableSize);
    const auto other = static_cast<std::uint8_t>((index + 2) % tableSize);
    std::fill_n(bitmap.scanLine(0), std::size_t { kWidth } * kHeight, background);
    TCanvas *canvas = bitmap.Canvas();

    // A first line in another colour, so that the pen colour's index is not left over from it.
    canvas->Pen()->Color = table[other];
    canvas->MoveTo(0, 10);
    canvas->LineTo(kWidth, 10);
    QCOMPARE(int(bitmap.pixel(5, 10)), int(other));

    canvas->Pen()->Color = color;
    canvas->MoveTo(20, 0);
    canvas->LineTo(20, kHeight);
    for (int y = 0; y < kHeight; ++y)
        QCOMPARE(int(bitmap.pixel(20, y)), index);
    QCOMPARE(int(bitmap.pixel(21, 10)), int(other));
    QCOMPARE(int(bitmap.pixel(21, 11)), int(background));
}

QTEST_GUILESS_MAIN(TestCanvas)
#include "tst_canvas.moc"
