// SPDX-License-Identifier: GPL-3.0-or-later

// The application icon as files: the 16-colour .ico with its two masks, the PNGs at every size of
// the desktop's icon theme, that all show the same design with none of its parts lost at the small
// sizes, and that the generator makes exactly the committed bytes.

#include "byte_fields.h"
#include "picgen_process.h"
#include "tools/png_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

QString iconPath(const QString &name)
{
    return QStringLiteral(ICONS_DIR) + QLatin1Char('/') + name;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Little-endian fields of the .ico, big-endian ones of the PNGs; 0 outside the bytes.
quint32 little(const QByteArray &bytes, int offset, int size)
{
    return littleEndianField(bytes, offset, size);
}

quint32 big(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    if (offset < 0 || offset + 4 > bytes.size())
        return value;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes.at(offset + i));
    return value;
}

// The sizes of the icon theme, each a committed determinanten-SIZE.png.
const QList<int> iconSizes = { 16, 22, 24, 32, 48, 64, 128, 256 };

// The classic 16-colour palette, in index order.
const QList<quint32> iconPalette
    = { 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
          0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF };

// The .ico's layout: a 22-byte directory, then the 40-byte header, 16 colours, the 4-bit colour
// mask (16 bytes a row) and the 1-bit transparency mask (4 bytes a row), rows bottom first.
constexpr int infoAt = 22;
constexpr int colorsAt = infoAt + 40;
constexpr int colorMaskAt = colorsAt + 64;
constexpr int transparencyMaskAt = colorMaskAt + 32 * 16;

int icoIndex(const QByteArray &ico, int x, int y)
{
    const quint8 pair = quint8(ico.at(colorMaskAt + (31 - y) * 16 + x / 2));
    return x % 2 ? pair & 0x0F : pair >> 4;
}

bool icoTransparent(const QByteArray &ico, int x, int y)
{
    return quint8(ico.at(transparencyMaskAt + (31 - y) * 4 + x / 8)) & (0x80 >> (x % 8));
}

// The parts of the design, in pixels of the 32-pixel icon.
struct Segment
{
    QPointF a;
    QPointF b;
};
const Segment yAxis { { 7.5, 28 }, { 7.5, 6 } };
const Segment xAxis { { 4, 23.5 }, { 26, 23.5 } };
const Segment blueLine { { 4, 28 }, { 21, 5 } };
const Segment redLine { { 3.5, 10 }, { 28, 20.5 } };
const QRectF trafficLight(20, 3, 9, 16);

double distance(QPointF p, const Segment &s)
{
    const QPointF d = s.b - s.a;
    const double along
        = std::clamp(QPointF::dotProduct(p - s.a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF nearest = s.a + along * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Whether the icon has an opaque pixel of the colour (0xRRGGBB) at the design point p or one of
// the eight pixels around it.
bool colourNear(const QImage &icon, QPointF p, quint32 colour)
{
    const double scale = icon.width() / 32.0;
    const int cx = int(p.x() * scale);
    const int cy = int(p.y() * scale);
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (!icon.valid(x, y))
                continue;
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 255 && (pixel & 0xFFFFFFU) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

class TestIconFiles : public QObject
{
    Q_OBJECT

private slots:
    void checksums_data();
    void checksums();
    void icoHeader();
    void icoMasks();
    void pngChunks_data();
    void pngChunks();
    void pngAndIcoShowTheSamePixels();
    void largePngIsTheSameDesign_data();
    void largePngIsTheSameDesign();
    void everySizeShowsEveryPart_data();
    void everySizeShowsEveryPart();
    void generatorMakesTheCommittedFiles();
};

void TestIconFiles::checksums_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("crc");
    QTest::addColumn<quint32>("adler");

    QTest::newRow("empty") << QByteArray() << 0x00000000U << 0x00000001U;
    QTest::newRow("123456789") << QByteArray("123456789") << 0xCBF43926U << 0x091E01DEU;
    QTest::newRow("Wikipedia") << QByteArray("Wikipedia") << 0xADAAC02EU << 0x11E60398U;
    // Long enough for Adler-32's sums to wrap around their modulus many times.
    QTest::newRow("100000 x 0xFF") << QByteArray(100000, '\xFF') << 0x68C6CEC4U << 0x149A302CU;
}

void TestIconFiles::checksums()
{
    QFETCH(QByteArray, data);
    QFETCH(quint32, crc);
    QFETCH(quint32, adler);

    const auto *bytes = reinterpret_cast<const std::uint8_t *>(data.constData());
    const auto size = std::size_t(data.size());
    QCOMPARE(crc32(bytes, size), crc);
    QCOMPARE(adler32(bytes, size), adler);
    // A CRC can be carried on over pieces.
    const std::size_t half = size / 2;
    QCOMPARE(crc32(bytes + half, size - half, crc32(bytes, half)), crc);
}

void TestIconFiles::icoHeader()
{
    const QByteArray ico = readAll(iconPath(QStringLiteral("determinanten.ico")));
    QCOMPARE(ico.size(), 766);
    // Directory: reserved, type icon, one image.
    QCOMPARE(little(ico, 0, 2), 0U);
    QCOMPARE(little(ico, 2, 2), 1U);
    QCOMPARE(little(ico, 4, 2), 1U);
    // Its entry: 32 x 32, 16 colours, one plane, 4 bits a pixel, size and place of the image.
    QCOMPARE(little(ico, 6, 1), 32U);
    QCOMPARE(little(ico, 7, 1), 32U);
    QCOMPARE(little(ico, 8, 1), 16U);
    QCOMPARE(little(ico, 9, 1), 0U);
    QCOMPARE(little(ico, 10, 2), 1U);
    QCOMPARE(little(ico, 12, 2), 4U);
    QCOMPARE(little(ico, 14, 4), 744U);
    QCOMPARE(little(ico, 18, 4), quint32(infoAt));
    // The image's header: 40 bytes, 32 wide, 64 high (both masks), 4 bits, uncompressed.
    QCOMPARE(little(ico, infoAt, 4), 40U);
    QCOMPARE(little(ico, infoAt + 4, 4), 32U);
    QCOMPARE(little(ico, infoAt + 8, 4), 64U);
    QCOMPARE(little(ico, infoAt + 12, 2), 1U);
    QCOMPARE(little(ico, infoAt + 14, 2), 4U);
    QCOMPARE(little(ico, infoAt + 16, 4), 0U);
    QCOMPARE(little(ico, infoAt + 20, 4), 640U);
    QCOMPARE(little(ico, infoAt + 32, 4), 16U);
    QCOMPARE(little(ico, infoAt + 36, 4), 0U);
    // Colour table: blue, green, red, 0.
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(little(ico, colorsAt + 4 * i, 3), iconPalette[i]);
        QCOMPARE(little(ico, colorsAt + 4 * i + 3, 1), 0U);
    }
}

void TestIconFiles::icoMasks()
{
    const QByteArray ico = readAll(iconPath(QStringLiteral("determinanten.ico")));
    QCOMPARE(ico.size(), 766);

    // The outermost ring of pixels lies outside the tile, as do the rounded corners' tips.
    for (int i = 0; i < 32; ++i) {
        for (const QPoint p : { QPoint(i, 0), QPoint(i, 31), QPoint(0, i), QPoint(31, i) })
            QVERIFY2(icoTransparent(ico, p.x(), p.y()),
                qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }
    QVERIFY(icoTransparent(ico, 1, 1));
    QVERIFY(icoTransparent(ico, 30, 30));

    // The grey rim, the white face and the lit green lamp.
    const int grey = 8, white = 15, lime = 10;
    QVERIFY(!icoTransparent(ico, 1, 16));
    QCOMPARE(icoIndex(ico, 1, 16), grey);
    QCOMPARE(icoIndex(ico, 16, 30), grey);
    QCOMPARE(icoIndex(ico, 3, 16), white);
    QCOMPARE(icoIndex(ico, 24, 14), lime);

    // Transparent pixels carry colour 0; the mask rows' unused bits do not exist at 32 pixels.
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (icoTransparent(ico, x, y)) {
                ++transparent;
                QCOMPARE(icoIndex(ico, x, y), 0);
            }
        }
    }
    // The ring of 124 pixels and a few more in each corner.
    QVERIFY2(
        transparent > 124 && transparent < 124 + 4 * 10, qPrintable(QString::number(transparent)));
}

void TestIconFiles::pngChunks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");

    for (const int size : iconSizes) {
        const QString file = QStringLiteral("determinanten-%1.png").arg(size);
        QTest::newRow(qPrintable(file)) << file << size;
    }
}

void TestIconFiles::pngChunks()
{
    QFETCH(QString, file);
    QFETCH(int, size);

    const QByteArray png = readAll(iconPath(file));
    QVERIFY(png.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)));

    // Walk the chunks, checking each one's CRC over its type and data.
    QList<QByteArray> types;
    QHash<QByteArray, QByteArray> data;
    int at = 8;
    while (at + 12 <= png.size()) {
        const int length = int(big(png, at));
        QVERIFY(length >= 0 && at + 12 + length <= png.size());
        const QByteArray typeAndData = png.mid(at + 4, 4 + length);
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(typeAndData.constData());
        QCOMPARE(big(png, at + 8 + length), crc32(bytes, std::size_t(typeAndData.size())));
        types << typeAndData.left(4);
        data.insert(typeAndData.left(4), typeAndData.mid(4));
        at += 12 + length;
    }
    QCOMPARE(at, png.size());
    QCOMPARE(types, (QList<QByteArray> { "IHDR", "PLTE", "tRNS", "IDAT", "IEND" }));

    // Header: size x size, 8 bits a pixel into a palette, no interlace.
    const QByteArray header = data.value("IHDR");
    QCOMPARE(header.size(), 13);
    QCOMPARE(big(header, 0), quint32(size));
    QCOMPARE(big(header, 4), quint32(size));
    QCOMPARE(header.mid(8), QByteArray("\x08\x03\x00\x00\x00", 5));

    // The icon's 16 colours, then the one transparent entry.
    const QByteArray palette = data.value("PLTE");
    QCOMPARE(palette.size(), 17 * 3);
    for (int i = 0; i < 16; ++i) {
        const quint32 rgb = quint32(quint8(palette.at(3 * i))) << 16
            | quint32(quint8(palette.at(3 * i + 1))) << 8 | quint32(quint8(palette.at(3 * i + 2)));
        QCOMPARE(rgb, iconPalette[i]);
    }
    QCOMPARE(data.value("tRNS"), QByteArray(16, '\xFF') + QByteArray(1, '\0'));

    // Every pixel uses one of the 16 colours or is fully transparent.
    const QImage image(iconPath(file));
    QCOMPARE(image.size(), QSize(size, size));
    QSet<QRgb> colors;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            QCOMPARE(qAlpha(pixel), 255);
            QVERIFY(iconPalette.contains(pixel & 0xFFFFFFU));
            colors.insert(pixel);
        }
    }
    QVERIFY2(colors.size() >= 6, qPrintable(QString::number(colors.size())));
}

void TestIconFiles::pngAndIcoShowTheSamePixels()
{
    const QImage ico = QImage(iconPath(QStringLiteral("determinanten.ico")), "ICO")
                           .convertToFormat(QImage::Format_ARGB32);
    const QImage png = QImage(iconPath(QStringLiteral("determinanten-32.png")))
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(ico.size(), QSize(32, 32));
    QCOMPARE(png.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb a = ico.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            QVERIFY2(qAlpha(a) == 0 ? qAlpha(b) == 0 : a == b,
                qPrintable(QStringLiteral("(%1, %2): %3 %4")
                               .arg(x)
                               .arg(y)
                               .arg(a, 8, 16, QLatin1Char('0'))
                               .arg(b, 8, 16, QLatin1Char('0'))));
        }
    }
}

void TestIconFiles::largePngIsTheSameDesign_data()
{
    QTest::addColumn<int>("size");
    for (const int size : { 64, 128, 256 })
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestIconFiles::largePngIsTheSameDesign()
{
    QFETCH(int, size);

    // The larger pictures are drawn from the same description with finer edges: nearly every
    // pixel has the colour of the 32-pixel one it falls on, and the differences lie along edges.
    const QImage small = QImage(iconPath(QStringLiteral("determinanten-32.png")))
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage large = QImage(iconPath(QStringLiteral("determinanten-%1.png").arg(size)))
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(large.size(), QSize(size, size));
    const int factor = size / 32;
    int same = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            same += large.pixel(x, y) == small.pixel(x / factor, y / factor);
    QVERIFY2(same >= size * size * 9 / 10, qPrintable(QString::number(same)));
}

void TestIconFiles::everySizeShowsEveryPart_data()
{
    QTest::addColumn<int>("size");
    for (const int size : iconSizes)
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestIconFiles::everySizeShowsEveryPart()
{
    QFETCH(int, size);

    const QImage icon = QImage(iconPath(QStringLiteral("determinanten-%1.png").arg(size)))
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    const double pixel = 32.0 / size;

    // Outside the tile transparent; the grey rim, the white face, both lamps.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size / 2)), 0);
    QVERIFY(colourNear(icon, { 1.5, 16 }, 0x808080));
    QVERIFY(colourNear(icon, { 4.5, 16 }, 0xFFFFFF));
    QVERIFY(colourNear(icon, { 24.5, 14.5 }, 0x00FF00));
    QVERIFY(colourNear(icon, { 24.5, 7.5 }, 0x800000));

    // Each stroke shows along its whole length, a pixel at a time, except where a part drawn
    // later covers it: no stroke vanishes or breaks into dots at a small size.
    struct Part
    {
        const char *name;
        Segment stroke;
        quint32 colour;
        QList<const Segment *> coveredBy;
    };
    const QList<Part> parts = {
        { "y axis", yAxis, 0x000000, { &blueLine, &redLine } },
        { "x axis", xAxis, 0x000000, { &blueLine, &redLine } },
        { "blue line", blueLine, 0x0000FF, { &redLine } },
        { "red line", redLine, 0xFF0000, {} },
    };
    for (const Part &part : parts) {
        const QPointF d = part.stroke.b - part.stroke.a;
        const double length = std::hypot(d.x(), d.y());
        for (double along = pixel; along <= length - pixel; along += pixel) {
            const QPointF p = part.stroke.a + along / length * d;
            const bool covered = trafficLight.adjusted(-pixel, -pixel, pixel, pixel).contains(p)
                || std::any_of(part.coveredBy.begin(), part.coveredBy.end(),
                    [&](const Segment *s) { return distance(p, *s) < 1.5 + pixel; });
            if (!covered)
                QVERIFY2(colourNear(icon, p, part.colour),
                    qPrintable(QStringLiteral("%1 missing at (%2, %3)")
                                   .arg(QLatin1String(part.name))
                                   .arg(p.x())
                                   .arg(p.y())));
        }
    }
}

void TestIconFiles::generatorMakesTheCommittedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(runPicgen({ QStringLiteral("--icon"), dir.path() }), 0);
    QStringList names { QStringLiteral("determinanten.ico") };
    for (const int size : iconSizes)
        names << QStringLiteral("determinanten-%1.png").arg(size);
    for (const QString &name : names) {
        const QByteArray made = readAll(dir.filePath(name));
        const QByteArray committed = readAll(iconPath(name));
        QVERIFY2(!committed.isEmpty(), qPrintable(name));
        QVERIFY2(made == committed, qPrintable(name));
    }
    // Nothing more than these.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), names.size());
}

QTEST_GUILESS_MAIN(TestIconFiles)
#include "tst_icon_files.moc"
