// SPDX-License-Identifier: GPL-3.0-or-later

// The three picture files as files: their header fields, colour tables and row layout, and that
// the generator makes exactly the committed bytes.

#include "tests/tools/picgen_process.h"
#include "tests/tools/picture_file.h"

#include <QList>
#include <QTemporaryDir>
#include <QTest>

// Checks the three committed pictures as BMP byte streams. Each slot opens them through
// PictureFile at picturePath.
class TestPictureFiles : public QObject
{
    Q_OBJECT

private slots:
    void headerFields_data();
    void headerFields();
    void colorTable_data();
    void colorTable();
    void pixelRows_data();
    void pixelRows();
    void bottomRowFirst();
    void generatorMakesTheCommittedFiles();
};

void TestPictureFiles::headerFields_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("dataOffset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("pixelsPerMetre");
    QTest::addColumn<int>("colorsUsed");

    // The numbers tie together. dataOffset is 54 + 4 × colorsUsed (54 + 28 = 82). dataSize is the
    // width rounded up to four bytes times the height (75 → 76, and 76 × 115 = 8740). fileSize is
    // their sum (82 + 8740 = 8822).
    QTest::newRow("image1.bmp") << "image1.bmp" << 8822 << 82 << 75 << 115 << 8740 << 2834 << 7;
    QTest::newRow("image2.bmp") << "image2.bmp" << 8826 << 86 << 75 << 115 << 8740 << 2834 << 8;
    // Width 296 is already a multiple of four, so 296 × 292 = 86432, and 1078 + 86432 = 87510.
    QTest::newRow("image3.bmp") << "image3.bmp" << 87510 << 1078 << 296 << 292 << 86432 << 11811
                                << 256;
}

void TestPictureFiles::headerFields()
{
    QFETCH(QString, file);
    QFETCH(int, fileSize);
    QFETCH(int, dataOffset);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, dataSize);
    QFETCH(int, pixelsPerMetre);
    QFETCH(int, colorsUsed);

    const PictureFile p(picturePath(file));
    QCOMPARE(p.bytes.size(), fileSize);
    // Offsets follow the BMP layout: a 14-byte file header (signature, file size, two reserved
    // words, pixel offset) and then a 40-byte info header, read little-endian through u16 and u32.
    QCOMPARE(p.bytes.left(2), QByteArray("BM"));
    QCOMPARE(p.u32(2), quint32(fileSize));
    QCOMPARE(p.u16(6), quint16(0));
    QCOMPARE(p.u16(8), quint16(0));
    QCOMPARE(p.u32(10), quint32(dataOffset));
    // The info header fields are: header size 40, width, height, one plane, 8 bits per pixel,
    // compression 0, image size, horizontal and vertical resolution, colours used, and important
    // colours 0. A positive height means rows are stored bottom-up, which bottomRowFirst relies
    // on.
    QCOMPARE(p.u32(14), quint32(40));
    QCOMPARE(p.u32(18), quint32(width));
    QCOMPARE(p.u32(22), quint32(height));
    QCOMPARE(p.u16(26), quint16(1));
    QCOMPARE(p.u16(28), quint16(8));
    QCOMPARE(p.u32(30), quint32(0));
    QCOMPARE(p.u32(34), quint32(dataSize));
    QCOMPARE(p.u32(38), quint32(pixelsPerMetre));
    QCOMPARE(p.u32(42), quint32(pixelsPerMetre));
    QCOMPARE(p.u32(46), quint32(colorsUsed));
    QCOMPARE(p.u32(50), quint32(0));
    // The colour table fills the gap between the headers and the pixels.
    QCOMPARE(54 + 4 * colorsUsed, dataOffset);
}

void TestPictureFiles::colorTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<quint32>>("colors");

    const quint32 black = 0x000000, darkGrey = 0x313131, red = 0xFF0000, green = 0x008400,
                  yellow = 0xFFFF00, midGrey = 0x848484, lightGrey = 0xC6C6C6, white = 0xFFFFFF;
    QTest::newRow("image1.bmp") << "image1.bmp"
                                << QList<quint32> { black, red, green, yellow, midGrey, lightGrey,
                                       white };
    QTest::newRow("image2.bmp") << "image2.bmp"
                                << QList<quint32> { black, darkGrey, red, green, yellow, midGrey,
                                       lightGrey, white };
    QList<quint32> ramp;
    // Entry i has equal red, green and blue, e.g. i = 0x80 gives 0x808080, so in image3 an index
    // equals its grey level.
    for (quint32 i = 0; i < 256; ++i)
        ramp << (i << 16 | i << 8 | i);
    QTest::newRow("image3.bmp") << "image3.bmp" << ramp;
}

void TestPictureFiles::colorTable()
{
    QFETCH(QString, file);
    QFETCH(QList<quint32>, colors);

    const PictureFile p(picturePath(file));
    QVERIFY(p.isComplete());
    QCOMPARE(p.colorsUsed(), colors.size());
    for (int i = 0; i < colors.size(); ++i) {
        // Each table entry is four bytes at 54 + 4 × i. color(i) is compared as 0xRRGGBB, and the
        // fourth, reserved byte must be zero.
        QCOMPARE(p.color(i), colors[i]);
        QCOMPARE(p.bytes.at(54 + 4 * i + 3), '\0');
    }
}

void TestPictureFiles::pixelRows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fillBytes");

    // BMP rows are padded to a multiple of four bytes. So 75 pixels take 76 bytes, which is one
    // fill byte, and 296 pixels take 296 bytes, which is none.
    QTest::newRow("image1.bmp") << "image1.bmp" << 1;
    QTest::newRow("image2.bmp") << "image2.bmp" << 1;
    QTest::newRow("image3.bmp") << "image3.bmp" << 0;
}

void TestPictureFiles::pixelRows()
{
    QFETCH(QString, file);
    QFETCH(int, fillBytes);

    const PictureFile p(picturePath(file));
    QVERIFY(p.isComplete());
    QCOMPARE(p.rowSize() - p.width(), fillBytes);
    for (int y = 0; y < p.height(); ++y) {
        // Every stored index must point inside the colour table, and a failure names the pixel.
        for (int x = 0; x < p.width(); ++x)
            QVERIFY2(p.pixel(x, y) < p.colorsUsed(),
                qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        // Every fill byte past the width must be zero.
        for (int x = p.width(); x < p.rowSize(); ++x)
            QCOMPARE(p.byteAt(x, y), 0);
    }
}

void TestPictureFiles::bottomRowFirst()
{
    // Read by stored row, without PictureFile's flip.
    const auto stored = [](const PictureFile &p, int x, int storedRow) {
        // Stored row s begins at dataOffset + s × rowSize, with no height flip applied.
        return quint8(p.bytes.at(p.dataOffset() + storedRow * p.rowSize() + x));
    };

    // The green light's cap line on picture row 1 is the last stored row but one; picture row 113
    // (stored second) is white there.
    const PictureFile light(picturePath(QStringLiteral("image1.bmp")));
    QVERIFY(light.isComplete());
    const quint8 midGrey = 4, white = 6;
    // With height 115, picture row y is stored as row 114 − y. So picture row 1 is stored row 113,
    // and picture row 113 is stored row 1. Indices 4 and 6 are midGrey and white in image1's
    // table.
    for (int x = 21; x <= 45; ++x) {
        QCOMPARE(stored(light, x, 113), midGrey);
        QCOMPARE(stored(light, x, 1), white);
    }

    // The horizontal axis on picture row 147 is stored as row 291 - 147 = 144; stored row 147
    // (picture row 144) crosses only the numbers above the axis.
    const PictureFile axes(picturePath(QStringLiteral("image3.bmp")));
    QVERIFY(axes.isComplete());
    int darkOnAxis = 0, darkOnMirror = 0;
    for (int x = 0; x < axes.width(); ++x) {
        // Through the grey ramp, an index below 219 is a grey level below 219, and it counts as
        // dark.
        darkOnAxis += stored(axes, x, 144) < 219;
        darkOnMirror += stored(axes, x, 147) < 219;
    }
    QCOMPARE(darkOnAxis, axes.width());
    // The mirrored row may have fewer dark pixels than a quarter of the width, which is 74 for
    // width 296.
    QVERIFY2(darkOnMirror < axes.width() / 4, qPrintable(QString::number(darkOnMirror)));
}

void TestPictureFiles::generatorMakesTheCommittedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // runPicgen writes the three files into the temporary directory, and it must exit with 0
    // before any comparison.
    QCOMPARE(runPicgen({ dir.path() }), 0);
    for (const char *name : { "image1.bmp", "image2.bmp", "image3.bmp" }) {
        const PictureFile made(dir.filePath(QLatin1String(name)));
        const PictureFile committed(picturePath(QLatin1String(name)));
        // Refusing an empty committed file keeps two unreadable files from comparing equal.
        QVERIFY2(!committed.bytes.isEmpty(), name);
        QVERIFY2(made.bytes == committed.bytes, name);
    }
}

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picture_files.moc"
