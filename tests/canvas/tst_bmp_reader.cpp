// SPDX-License-Identifier: GPL-3.0-or-later

// The reader of the window's BMP files: the committed pictures read as Qt's own reader reads them,
// what the generator's writer writes read back exactly, and every malformed file refused with its
// reason, without a crash and without taking the memory its header claims.

#include "canvas/bmp_reader.h"
#include "tools/bmp_file.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fileBytes(const QString &name)
{
    QFile file(QStringLiteral(PICTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

void put32At(Bytes &bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

void put16At(Bytes &bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = std::uint8_t(value);
    bytes[offset + 1] = std::uint8_t(value >> 8);
}

// A small file from the writer: 3 x 2 pixels (each row padded by one byte), four colours.
Bytes smallFile()
{
    Raster raster(3, 2, 0);
    raster.set(0, 0, 1);
    raster.set(2, 0, 3);
    raster.set(1, 1, 2);
    return encodeBmp(raster, { 0x000000, 0xff0000, 0x00ff00, 0x0000ff }, 2834);
}

// Header offsets of the files the writer makes.
constexpr std::size_t dataOffsetAt = 10, headerSizeAt = 14, widthAt = 18, heightAt = 22,
                      planesAt = 26, bitsAt = 28, compressionAt = 30, colorsUsedAt = 46;

} // namespace

class TestBmpReader : public QObject
{
    Q_OBJECT

private slots:
    void committedPicturesAsQtReadsThem_data();
    void committedPicturesAsQtReadsThem();
    void writtenFilesReadBack_data();
    void writtenFilesReadBack();
    void everyTruncationRefused();
    void malformedHeaderRefused_data();
    void malformedHeaderRefused();
};

void TestBmpReader::committedPicturesAsQtReadsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("image1.bmp") << "image1.bmp";
    QTest::newRow("image2.bmp") << "image2.bmp";
    QTest::newRow("image3.bmp") << "image3.bmp";
}

void TestBmpReader::committedPicturesAsQtReadsThem()
{
    QFETCH(QString, name);
    const Bytes bytes = fileBytes(name);
    QVERIFY(!bytes.empty());
    const BmpReading read = readBmp(bytes);
    QVERIFY2(read.bitmap, read.failure.c_str());
    QVERIFY(read.failure.empty());

    const QImage expected(QStringLiteral(PICTURES_DIR "/") + name);
    QCOMPARE(expected.format(), QImage::Format_Indexed8);
    const TBitmap &bitmap = *read.bitmap;
    QCOMPARE(bitmap.Width(), expected.width());
    QCOMPARE(bitmap.Height(), expected.height());
    std::vector<std::uint32_t> colors;
    for (const QRgb entry : expected.colorTable())
        colors.push_back(entry & 0xffffffu);
    QCOMPARE(bitmap.colorTable(), colors);
    for (int y = 0; y < expected.height(); ++y)
        QVERIFY2(std::memcmp(
                     bitmap.scanLine(y), expected.constScanLine(y), std::size_t(expected.width()))
                == 0,
            qPrintable(QStringLiteral("row %1").arg(y)));
}

void TestBmpReader::writtenFilesReadBack_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colors");
    // Every padding of a row (0 to 3 bytes), one colour only, and the full table.
    QTest::newRow("1 x 1, one colour") << 1 << 1 << 1;
    QTest::newRow("2 x 3, three bytes padding") << 2 << 3 << 5;
    QTest::newRow("3 x 2") << 3 << 2 << 16;
    QTest::newRow("4 x 5, no padding") << 4 << 5 << 200;
    QTest::newRow("5 x 7, 256 colours") << 5 << 7 << 256;
}

void TestBmpReader::writtenFilesReadBack()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colors);
    Raster raster(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.set(x, y, std::uint8_t((x * 7 + y * 13) % colors));
    std::vector<std::uint32_t> table;
    for (int i = 0; i < colors; ++i)
        table.push_back(std::uint32_t(i) * 0x010203u & 0xffffffu);
    const BmpReading read = readBmp(encodeBmp(raster, table, 3780));
    QVERIFY2(read.bitmap, read.failure.c_str());
    QCOMPARE(read.bitmap->Width(), width);
    QCOMPARE(read.bitmap->Height(), height);
    QCOMPARE(read.bitmap->colorTable(), table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            QCOMPARE(read.bitmap->pixel(x, y), raster.at(x, y));
}

// Every file cut short of its last pixel row's end is refused; the padding of the last row may
// be missing (the pixels are all there), as other readers allow.
void TestBmpReader::everyTruncationRefused()
{
    const Bytes whole = fileBytes(QStringLiteral("image1.bmp"));
    QVERIFY(!whole.empty());
    const std::size_t needed = whole.size() - 1; // 75 pixels a row: one byte of padding
    for (std::size_t length = 0; length < needed; ++length) {
        const BmpReading read = readBmp(std::span(whole.data(), length));
        QVERIFY2(!read.bitmap, qPrintable(QStringLiteral("%1 bytes read").arg(length)));
        QVERIFY2(!read.failure.empty(), qPrintable(QStringLiteral("%1 bytes").arg(length)));
    }
    QVERIFY(readBmp(std::span(whole.data(), needed)).bitmap);
}

void TestBmpReader::malformedHeaderRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");

    const auto changed = [](auto change) {
        Bytes bytes = smallFile();
        change(bytes);
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    };
    QTest::newRow("no header") << QByteArray() << "kürzer als die Kopfdaten";
    QTest::newRow("wrong signature") << changed([](Bytes &b) { b[0] = 'P'; }) << "„BM“";
    QTest::newRow("core header") << changed([](Bytes &b) { put32At(b, headerSizeAt, 12); })
                                 << "Informationskopf";
    QTest::newRow("two planes") << changed([](Bytes &b) { put16At(b, planesAt, 2); }) << "Ebene";
    QTest::newRow("24 bits a pixel")
        << changed([](Bytes &b) { put16At(b, bitsAt, 24); }) << "24 Bit je Pixel";
    QTest::newRow("run-length compressed")
        << changed([](Bytes &b) { put32At(b, compressionAt, 1); }) << "komprimiert";
    QTest::newRow("width 0") << changed([](Bytes &b) { put32At(b, widthAt, 0); }) << "Breite 0";
    QTest::newRow("negative width")
        << changed([](Bytes &b) { put32At(b, widthAt, 0xfffffffdu); }) << "Breite -3";
    QTest::newRow("height 0") << changed([](Bytes &b) { put32At(b, heightAt, 0); }) << "Höhe 0";
    // A negative height means rows top first, which the writer never makes.
    QTest::newRow("rows top first")
        << changed([](Bytes &b) { put32At(b, heightAt, 0xfffffffeu); }) << "Höhe -2";
    QTest::newRow("lowest height")
        << changed([](Bytes &b) { put32At(b, heightAt, 0x80000000u); }) << "Höhe -2147483648";
    QTest::newRow("257 colours") << changed([](Bytes &b) { put32At(b, colorsUsedAt, 257); })
                                 << "257 Farben";
    QTest::newRow("information header past the end")
        << changed([](Bytes &b) { put32At(b, headerSizeAt, 0xfffffff0u); }) << "Informationskopf";
    QTest::newRow("colour table past the end")
        << changed([](Bytes &b) { put32At(b, colorsUsedAt, 200); }) << "Farbtabelle";
    QTest::newRow("rows inside the colour table")
        << changed([](Bytes &b) { put32At(b, dataOffsetAt, 54 + 4); }) << "Farbtabelle";
    QTest::newRow("rows past the end")
        << changed([](Bytes &b) { put32At(b, dataOffsetAt, 0xfffffff0u); }) << "Bildzeilen";
    // Sizes whose rows overflow 32 bits: 2^30 x 4 and (2^31 - 1) x 2 pixels wrap to 0 bytes.
    QTest::newRow("2^30 x 4 pixels") << changed([](Bytes &b) {
        put32At(b, widthAt, 0x40000000u);
        put32At(b, heightAt, 4);
    }) << "Bildzeilen";
    QTest::newRow("(2^31 - 1) x 2 pixels") << changed([](Bytes &b) {
        put32At(b, widthAt, 0x7fffffffu);
        put32At(b, heightAt, 2);
    }) << "Bildzeilen";
    QTest::newRow("(2^31 - 1)^2 pixels") << changed([](Bytes &b) {
        put32At(b, widthAt, 0x7fffffffu);
        put32At(b, heightAt, 0x7fffffffu);
    }) << "Bildzeilen";
    // The last pixel of the top row (stored first, at byte 54 + 16 + 2) names colour 4 of four.
    QTest::newRow("colour index outside the table")
        << changed([](Bytes &b) { b[54 + 16 + 4 + 2] = 4; }) << "Pixel (2, 0) nennt Farbe 4";
}

void TestBmpReader::malformedHeaderRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const BmpReading read = readBmp(std::span(
        reinterpret_cast<const std::uint8_t *>(file.constData()), std::size_t(file.size())));
    QVERIFY(!read.bitmap);
    const QString failure = QString::fromStdString(read.failure);
    QVERIFY2(failure.contains(reason), qPrintable(failure));
}

QTEST_APPLESS_MAIN(TestBmpReader)
#include "tst_bmp_reader.moc"
