// SPDX-License-Identifier: GPL-3.0-or-later

// Enlarging a picture by whole and fractional factors: whole factors give exact blocks, a
// one-pixel line has the same darkness and the same profile wherever it lies, and rescaling only
// the area a change reaches gives what rescaling everything gives.

#include "canvas/picture_scaling.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint32_t white = 0xffffffffu;
constexpr std::uint32_t black = 0xff000000u;

// Row-major pixel store with the index y·width + x, which is computed in size_t so that large
// pictures do not overflow int; coordinates are not checked against width and height.
struct Picture
{
    int width, height;
    std::vector<std::uint32_t> pixels;
    // Read access for const pictures; the overload below gives a writable reference to the same
    // element.
    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
            + static_cast<std::size_t>(x)];
    }
    std::uint32_t &at(int x, int y)
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
            + static_cast<std::size_t>(x)];
    }
};

// Every one of the width·height entries gets the same colour, so a zero colour is a starting
// buffer that the scaler then overwrites.
Picture filled(int width, int height, std::uint32_t color)
{
    return Picture { width, height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), color) };
}

// Each pixel is opaque with 24 random colour bits; std::mt19937 has a fixed output sequence, so
// one seed gives the same picture on every platform and separate seeds give unrelated pictures.
Picture speckled(int width, int height, unsigned seed)
{
    Picture picture = filled(width, height, 0);
    std::mt19937 random(seed);
    for (std::uint32_t &pixel : picture.pixels)
        pixel = 0xff000000u | (random() & 0xffffffu);
    return picture;
}

// Rescales the whole screen picture: the target takes its size from the scaler, both strides are
// given as widths in pixels, and the area runs from (0, 0) to the target's width and height, right
// and bottom exclusive.
Picture scaled(const TPictureScaler &scaler, const Picture &source)
{
    Picture target = filled(scaler.targetWidth(), scaler.targetHeight(), 0);
    scaler.scale(source.pixels.data(), source.width, target.pixels.data(), target.width,
        TRect { 0, 0, target.width, target.height });
    return target;
}

// Reads only the lowest colour byte, so it measures grey pixels: white gives 0 and black gives
// 255.
int darkness(std::uint32_t pixel)
{
    return 255 - static_cast<int>(pixel & 0xffu);
}

} // namespace

class TestPictureScaling : public QObject
{
    Q_OBJECT
private slots:
    void wholeFactorsGiveExactBlocks_data();
    void wholeFactorsGiveExactBlocks();
    void linesKeepTheirDarknessAndProfile_data();
    void linesKeepTheirDarknessAndProfile();
    void changedAreaAloneGivesTheWholeResult_data();
    void changedAreaAloneGivesTheWholeResult();
    void meansRoundToNearest_data();
    void meansRoundToNearest();
    void scaledLengthRounds_data();
    void scaledLengthRounds();
    void sizesBelowOneAreRejected();
};

// Factor 1 must reproduce the picture unchanged, and the single pixel at factor 4 must become a
// uniform 4×4 block.
void TestPictureScaling::wholeFactorsGiveExactBlocks_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1, traffic light size") << 1 << 75 << 115;
    QTest::newRow("2, traffic light size") << 2 << 75 << 115;
    QTest::newRow("3, coordinate system size") << 3 << 296 << 292;
    QTest::newRow("4, one pixel") << 4 << 1 << 1;
}

void TestPictureScaling::wholeFactorsGiveExactBlocks()
{
    QFETCH(int, factor);
    QFETCH(int, width);
    QFETCH(int, height);
    const Picture source = speckled(width, height, 7u);
    const TPictureScaler scaler(width, height, width * factor, height * factor);
    const Picture target = scaled(scaler, source);
    for (int y = 0; y < target.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
            // Integer division maps each screen pixel to the picture pixel whose block holds it:
            // at factor 3, screen column 7 belongs to picture column 2.
            if (target.at(x, y) != source.at(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(target.at(x, y), 8, 16)
                                     .arg(source.at(x / factor, y / factor), 8, 16)));
        }
    }
}

// A black one-pixel line on white, at every row (and, transposed, every column) of a picture:
// on screen every column across a horizontal line holds the same profile, and the line's total
// darkness is the picture pixel's times the factor, up to the rounding of the pixels it touches.
// Repeating pixels (nearest neighbour) would make lines one or two screen pixels thick by turns.
void TestPictureScaling::linesKeepTheirDarknessAndProfile_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("vertical");
    for (const double factor : { 1.25, 1.5, 1.75, 2.5, 3.0 }) {
        QTest::addRow("horizontal, %g", factor) << factor << false;
        QTest::addRow("vertical, %g", factor) << factor << true;
    }
}

void TestPictureScaling::linesKeepTheirDarknessAndProfile()
{
    QFETCH(double, factor);
    QFETCH(bool, vertical);
    // The line runs 24 picture pixels along and is tried at each of the 40 positions across, so
    // every phase of the fractional grid is met.
    const int length = 24, across = 40;
    const int width = vertical ? across : length, height = vertical ? length : across;
    const TPictureScaler scaler(
        width, height, scaledLength(width, factor), scaledLength(height, factor));
    const int screenAcross = vertical ? scaler.targetWidth() : scaler.targetHeight();
    const int screenAlong = vertical ? scaler.targetHeight() : scaler.targetWidth();
    // A line of darkness 255 spread over the screen's share of one picture pixel: at 1.5, 40 rows
    // become 60, so the expected total is 255 · 60 / 40 = 382.5.
    const double expected = 255.0 * screenAcross / across;
    for (int line = 0; line < across; ++line) {
        // A fresh white picture for each position, so only this line's pixels are dark.
        Picture source = filled(width, height, white);
        for (int i = 0; i < length; ++i)
            (vertical ? source.at(line, i) : source.at(i, line)) = black;
        const Picture target = scaled(scaler, source);
        // Maps (along, across) to screen coordinates, swapping them for vertical lines so one loop
        // checks both directions.
        const auto pixel = [&](int along, int off) {
            return vertical ? target.at(off, along) : target.at(along, off);
        };
        int touched = 0, total = 0;
        // The first screen pixel along the line is the reference for its offset across; any other
        // pixel along that differs means the profile varies along the line.
        for (int off = 0; off < screenAcross; ++off) {
            const int dark = darkness(pixel(0, off));
            touched += dark > 0;
            total += dark;
            for (int along = 1; along < screenAlong; ++along) {
                if (pixel(along, off) != pixel(0, off))
                    QFAIL(qPrintable(QStringLiteral("line %1: the profile changes at %2, %3")
                                         .arg(line)
                                         .arg(along)
                                         .arg(off)));
            }
        }
        // The line may touch at most ceil(factor) + 1 screen pixels across: at 1.25 that is 3,
        // which allows partial pixels at both edges.
        QVERIFY2(touched <= static_cast<int>(std::ceil(factor)) + 1,
            qPrintable(
                QStringLiteral("line %1 spreads over %2 screen pixels").arg(line).arg(touched)));
        // Each touched pixel is rounded separately to a whole value, so the total may miss the
        // exact darkness by up to half a unit per touched pixel.
        QVERIFY2(std::abs(total - expected) <= 0.5 * touched,
            qPrintable(QStringLiteral("line %1 has darkness %2, not %3")
                           .arg(line)
                           .arg(total)
                           .arg(expected)));
    }
}

void TestPictureScaling::changedAreaAloneGivesTheWholeResult_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    // Picture rectangles with right and bottom exclusive; the last row covers the whole 121×88
    // picture, and the one before it reaches the right and bottom edges.
    QTest::newRow("1.5, inside") << 1.5 << 40 << 30 << 90 << 31;
    QTest::newRow("1.25, one pixel") << 1.25 << 7 << 9 << 8 << 10;
    QTest::newRow("1.75, at the corner") << 1.75 << 0 << 0 << 3 << 5;
    QTest::newRow("2.5, at the far edges") << 2.5 << 100 << 70 << 121 << 88;
    QTest::newRow("1.5, everything") << 1.5 << 0 << 0 << 121 << 88;
}

void TestPictureScaling::changedAreaAloneGivesTheWholeResult()
{
    QFETCH(double, factor);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    // Odd sizes, so the scaled sizes are rounded and the picture grid does not line up with the
    // screen grid.
    const int width = 121, height = 88;
    const TPictureScaler scaler(
        width, height, scaledLength(width, factor), scaledLength(height, factor));
    Picture source = speckled(width, height, 3u);
    // The screen picture starts as the full rescale of the old picture; only the target area is
    // rescaled after the change.
    Picture target = scaled(scaler, source);
    const Picture changes = speckled(width, height, 11u);
    // Replaces the pixels in [left, right) × [top, bottom) with those of a second speckled
    // picture.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            source.at(x, y) = changes.at(x, y);
    // The screen area reached by the changed picture area; rescaling only this area must give
    // every screen pixel the value that a full rescale of the new picture gives.
    const TRect area = scaler.targetArea(TRect { left, top, right, bottom });
    scaler.scale(source.pixels.data(), width, target.pixels.data(), target.width, area);
    const Picture whole = scaled(scaler, source);
    for (int y = 0; y < target.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
            if (target.at(x, y) != whole.at(x, y))
                QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2) was not updated, area %3, "
                                                "%4 to %5, %6")
                                     .arg(x)
                                     .arg(y)
                                     .arg(area.Left)
                                     .arg(area.Top)
                                     .arg(area.Right)
                                     .arg(area.Bottom)));
        }
    }
    // Nothing outside the area depends on the change: the area is no larger than needed.
    QVERIFY(area.Left >= static_cast<int>(left * factor) - 1);
    // Together with the left bound, this keeps the area within one pixel of the exactly scaled
    // rectangle: at 1.5, left 40 and right 90 allow a Left of at least 59 and a Right of at most
    // 136.
    QVERIFY(area.Right <= static_cast<int>(std::ceil(right * factor)) + 1);
}

// A screen pixel gets the area-weighted mean of the picture pixels it covers, rounded to the
// nearest value per channel, halves up: 0 and 255 in equal parts give 128.
void TestPictureScaling::meansRoundToNearest_data()
{
    QTest::addColumn<QSize>("sourceSize");
    QTest::addColumn<QSize>("targetSize");
    // Colours are opaque 0xAARRGGBB values, and the list must hold width · height entries.
    QTest::addColumn<QList<quint32>>("pixels"); // the picture, row by row
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected");

    // Two picture pixels onto three: the middle screen pixel covers half of each.
    QTest::newRow("black and white in halves across: 127.5 up")
        << QSize(2, 1) << QSize(3, 1) << QList<quint32> { black, white } << QPoint(1, 0)
        << 0xff808080u;
    // Vertically the middle of three rows covers half of black and half of red, so red is 127.5,
    // rounded to 0x80, and green and blue stay 0.
    QTest::newRow("black and red in halves down: 127.5 up")
        << QSize(1, 2) << QSize(1, 3) << QList<quint32> { black, 0xffff0000u } << QPoint(0, 1)
        << 0xff800000u;
    // Each channel is rounded on its own: green falls from 255 and blue rises from 0, and both
    // meet at 127.5, which rounds to 0x80.
    QTest::newRow("green and blue in halves: 127.5 up in both")
        << QSize(2, 1) << QSize(3, 1) << QList<quint32> { 0xff00ff00u, 0xff0000ffu } << QPoint(1, 0)
        << 0xff008080u;
    // A 2×2 checkerboard onto 3×3: the centre covers a quarter of each picture pixel.
    QTest::newRow("checkerboard centre: 127.5 up")
        << QSize(2, 2) << QSize(3, 3) << QList<quint32> { black, white, white, black }
        << QPoint(1, 1) << 0xff808080u;
    // Four onto five: screen pixel 1 covers a quarter of picture pixel 0 and three of pixel 1.
    QTest::newRow("a quarter black: 191.25 down")
        << QSize(4, 1) << QSize(5, 1) << QList<quint32> { black, white, white, white }
        << QPoint(1, 0) << 0xffbfbfbfu;
    // One quarter of 255 is 63.75, which rounds to 64, or 0x40, in each channel.
    QTest::newRow("a quarter white: 63.75 up")
        << QSize(4, 1) << QSize(5, 1) << QList<quint32> { white, black, black, black }
        << QPoint(1, 0) << 0xff404040u;
}

void TestPictureScaling::meansRoundToNearest()
{
    QFETCH(QSize, sourceSize);
    QFETCH(QSize, targetSize);
    QFETCH(QList<quint32>, pixels);
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);
    // The source is taken directly from the row list, with no scaling of its own.
    const Picture source { sourceSize.width(), sourceSize.height(),
        std::vector<std::uint32_t>(pixels.begin(), pixels.end()) };
    const TPictureScaler scaler(
        sourceSize.width(), sourceSize.height(), targetSize.width(), targetSize.height());
    const Picture target = scaled(scaler, source);
    // Compared as hexadecimal text, so a failure shows both colours channel by channel.
    QCOMPARE(QString::number(target.at(at.x(), at.y()), 16), QString::number(expected, 16));
}

void TestPictureScaling::scaledLengthRounds_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("result");
    // Lengths are rounded to the nearest whole number with halves up: 296 · 1.5 is exactly 444,
    // 93.75 becomes 94 and 172.5 becomes 173.
    QTest::newRow("296 at 1.5") << 296 << 1.5 << 444;
    QTest::newRow("75 at 1.25: 93.75") << 75 << 1.25 << 94;
    QTest::newRow("115 at 1.5: 172.5, half up") << 115 << 1.5 << 173;
    // 1 · 0.25 would round to 0, so the result is raised to the minimum length of 1.
    QTest::newRow("1 at 0.25, at least 1") << 1 << 0.25 << 1;
}

void TestPictureScaling::scaledLengthRounds()
{
    QFETCH(int, length);
    QFETCH(double, factor);
    QFETCH(int, result);
    QCOMPARE(scaledLength(length, factor), result);
}

void TestPictureScaling::sizesBelowOneAreRejected()
{
    // A zero source width and a negative target height must each make the constructor throw
    // std::invalid_argument.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TPictureScaler(0, 5, 10, 10));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TPictureScaler(5, 5, 10, -1));
}

// The scaler works on plain pixel buffers, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPictureScaling)
#include "tst_picture_scaling.moc"
