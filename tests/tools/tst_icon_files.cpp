// The application icon as files: the 16-colour .ico with its two masks, the two PNGs for the
// desktop's icon theme, that all three show the same design, and that the generator makes exactly
// the committed bytes.

#include "byte_fields.h"
#include "picgen_process.h"
#include "tools/png_file.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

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
    void largePngIsTheSameDesign();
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

    QTest::newRow("determinanten-32.png") << "determinanten-32.png" << 32;
    QTest::newRow("determinanten-128.png") << "determinanten-128.png" << 128;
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

void TestIconFiles::largePngIsTheSameDesign()
{
    // The 128-pixel picture is drawn from the same description with finer edges: nearly every
    // pixel has the colour of the 32-pixel one it falls on, and the differences lie along edges.
    const QImage small = QImage(iconPath(QStringLiteral("determinanten-32.png")))
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage large = QImage(iconPath(QStringLiteral("determinanten-128.png")))
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(large.size(), QSize(128, 128));
    int same = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            same += large.pixel(x, y) == small.pixel(x / 4, y / 4);
    QVERIFY2(same >= 128 * 128 * 9 / 10, qPrintable(QString::number(same)));
}

void TestIconFiles::generatorMakesTheCommittedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(runPicgen({ QStringLiteral("--icon"), dir.path() }), 0);
    for (const char *name :
        { "determinanten.ico", "determinanten-32.png", "determinanten-128.png" }) {
        const QByteArray made = readAll(dir.filePath(QLatin1String(name)));
        const QByteArray committed = readAll(iconPath(QLatin1String(name)));
        QVERIFY2(!committed.isEmpty(), name);
        QVERIFY2(made == committed, name);
    }
}

QTEST_GUILESS_MAIN(TestIconFiles)
#include "tst_icon_files.moc"
