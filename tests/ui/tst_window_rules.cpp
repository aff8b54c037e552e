// SPDX-License-Identifier: GPL-3.0-or-later

// The window's pure rules: the application title, the fault text and the adaptation of the layout
// to the display.

#include <QTest>

#include "form/form1_description.h"
#include "platform/tapplication.h"
#include "platform/tcontrols.h"
#include "platform/tform.h"
#include "ui/working_window.h"

class TestWindowRules : public QObject
{
    Q_OBJECT
private slots:
    void title_data();
    void title();
    void faultPeriod_data();
    void faultPeriod();
    void mulDivRounding_data();
    void mulDivRounding();
    void scaledLayout_data();
    void scaledLayout();
    void scaledLayoutKeepsEveryControl();
    void unscaledLayout();
    void placedOnTheScreen_data();
    void placedOnTheScreen();
    void readableGreyed_data();
    void readableGreyed();
    void workingPlace_data();
    void workingPlace();
};

void TestWindowRules::title_data()
{
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("SOLVER.EXE") << "SOLVER.EXE" << "Solver";
    QTest::newRow("solver.exe") << "solver.exe" << "solver";
    QTest::newRow("Solve.new.exe") << "Solve.new.exe" << "Solve";
    QTest::newRow("/usr/local/bin/determinanten") << "/usr/local/bin/determinanten" << "determinanten";
    QTest::newRow("/opt/v1.1/DETER") << "/opt/v1.1/DETER" << "Deter";
    QTest::newRow("ÄRGER.EXE") << "/tmp/ÄRGER.EXE" << "Ärger";
    QTest::newRow("x") << "x" << "x";
    QTest::newRow(".hidden") << "/home/u/.hidden" << "";
    QTest::newRow("folder only") << "/usr/bin/" << "";
    // clang-format on
}

void TestWindowRules::title()
{
    QFETCH(QString, programFile);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(programFile), title);
}

void TestWindowRules::faultPeriod_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("Gleitkommaüberlauf") << QStringLiteral("Gleitkommaüberlauf") << QStringLiteral("Gleitkommaüberlauf.");
    QTest::newRow("ends with .") << "Fertig." << "Fertig.";
    QTest::newRow("ends with / (47)") << "a/" << "a/.";
    QTest::newRow("ends with - (45)") << "a-" << "a-";
    QTest::newRow("ends with 0 (48)") << "Fehler 0" << "Fehler 0.";
    QTest::newRow("ends with blank") << "Fehler " << "Fehler ";
    QTest::newRow("ends with !") << "Halt!" << "Halt!";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestWindowRules::faultPeriod()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(faultText(message), shown);
}

void TestWindowRules::mulDivRounding_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");
    QTest::newRow("32*16/13") << 32 << 16 << 13 << 39; // 39.38
    QTest::newRow("16*16/13") << 16 << 16 << 13 << 20; // 19.69
    QTest::newRow("13*16/26 half up") << 13 << 16 << 32 << 7; // 6.5
    QTest::newRow("-13*16/32 half away") << -13 << 16 << 32 << -7;
    QTest::newRow("11*120/96") << 11 << 120 << 96 << 14; // 13.75
    QTest::newRow("0") << 0 << 16 << 13 << 0;
}

void TestWindowRules::mulDivRounding()
{
    QFETCH(int, value);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(mulDiv(value, numerator, denominator), result);
}

// On a display where "0" in the window font is 16 px high instead of 13, each edge is scaled and
// rounded on its own; width and height follow from the rounded edges.
void TestWindowRules::scaledLayout_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("fontPixelSize");
    // Label1 16,32 630×27: edges 16,32,646,59 → 20,39,795,73.
    QTest::newRow("Label1") << 0 << QRect(20, 39, 775, 34) << 26;
    // Label15 664,432 101×16: edges → 817,532,942,551.
    QTest::newRow("Label15") << 11 << QRect(817, 532, 125, 19) << 16;
    // Label9 16,80 3×13, window font: edges → 20,98,23,114.
    QTest::newRow("Label9") << 8 << QRect(20, 98, 3, 16) << 0;
    // Edita 160,120 49×21: edges 160,120,209,141 → 197,148,257,174.
    QTest::newRow("Edita") << 17 << QRect(197, 148, 60, 26) << 0;
    // Button3 608,376 129×25: edges 608,376,737,401 → 748,463,907,494.
    QTest::newRow("Button3") << 29 << QRect(748, 463, 159, 31) << 0;
    // Image3 440,72 297×289: edges 440,72,737,361 → 542,89,907,444.
    QTest::newRow("Image3") << 16 << QRect(542, 89, 365, 355) << 0;
}

void TestWindowRules::scaledLayout()
{
    QFETCH(int, row);
    QFETCH(QRect, geometry);
    QFETCH(int, fontPixelSize);
    const std::vector<TControlDescription> scaled = adaptLayout(form1Controls, 16, 13);
    const TControlDescription &control = scaled.at(static_cast<std::size_t>(row));
    QCOMPARE(QRect(control.left, control.top, control.width, control.height), geometry);
    QCOMPARE(control.font ? control.font->pixelSize : 0, fontPixelSize);
}

void TestWindowRules::scaledLayoutKeepsEveryControl()
{
    const std::vector<TControlDescription> scaled = adaptLayout(form1Controls, 16, 13);
    QCOMPARE(scaled.size(), form1Controls.size());
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        QCOMPARE(scaled[i].name, form1Controls[i].name);
        QCOMPARE(scaled[i].text, form1Controls[i].text);
        QCOMPARE(scaled[i].visible, form1Controls[i].visible);
        QCOMPARE(scaled[i].tabOrder, form1Controls[i].tabOrder);
        QVERIFY(scaled[i].left > form1Controls[i].left);
        QVERIFY(scaled[i].width >= form1Controls[i].width);
    }
}

void TestWindowRules::unscaledLayout()
{
    const std::vector<TControlDescription> same = adaptLayout(form1Controls, 13, 13);
    for (std::size_t i = 0; i < same.size(); ++i) {
        QCOMPARE(QRect(same[i].left, same[i].top, same[i].width, same[i].height),
            QRect(form1Controls[i].left, form1Controls[i].top, form1Controls[i].width,
                form1Controls[i].height));
        QCOMPARE(same[i].font.has_value(), form1Controls[i].font.has_value());
        if (same[i].font)
            QCOMPARE(same[i].font->pixelSize, form1Controls[i].font->pixelSize);
    }
}

void TestWindowRules::placedOnTheScreen_data()
{
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");

    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits") << QRect(173, 112, 778, 492) << screen << QPoint(173, 112);
    QTest::newRow("touches the right and bottom edges")
        << QRect(246, 276, 778, 492) << screen << QPoint(246, 276);
    // QT_SCALE_FACTOR=2 on 1600 × 1200: 800 × 600 logical pixels, the window with a frame.
    QTest::newRow("right and bottom beyond")
        << QRect(173, 112, 782, 513) << QRect(0, 0, 800, 600) << QPoint(18, 87);
    QTest::newRow("larger than the area")
        << QRect(173, 112, 2334, 1476) << QRect(0, 0, 800, 600) << QPoint(0, 0);
    QTest::newRow("left and above") << QRect(-50, -10, 778, 492) << screen << QPoint(0, 0);
    QTest::newRow("area with a panel on the left and top")
        << QRect(10, 5, 778, 492) << QRect(48, 30, 976, 738) << QPoint(48, 30);
    QTest::newRow("second screen")
        << QRect(1900, 112, 778, 492) << QRect(1024, 0, 1280, 1024) << QPoint(1526, 112);
}

// A window keeps its place where it fits and is moved just enough where it does not.
void TestWindowRules::placedOnTheScreen()
{
    QFETCH(QRect, outer);
    QFETCH(QRect, available);
    QTEST(placedWithin(outer, available), "place");
}

void TestWindowRules::readableGreyed_data()
{
    QTest::addColumn<QColor>("greyed");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("before"); // the greyed colour's own contrast
    QTest::addColumn<bool>("kept");
    const QColor white(0xff, 0xff, 0xff), black(0, 0, 0);
    // Qt's default palette: #bebebe on white, 1.9:1.
    QTest::newRow("default palette") << QColor(0xbe, 0xbe, 0xbe) << black << white << 1.86 << false;
    QTest::newRow("the page's grey, 5.3:1")
        << QColor(0x6b, 0x6b, 0x6b) << black << white << 5.33 << true;
    QTest::newRow("dark palette") << QColor(0x5a, 0x5a, 0x5a) << white << QColor(0x20, 0x20, 0x20)
                                  << 2.36 << false;
    QTest::newRow("coloured text")
        << QColor(0xc0, 0xc0, 0xff) << QColor(0, 0, 0x80) << white << 1.72 << false;
    QTest::newRow("text itself too faint: the text")
        << QColor(0xee, 0xee, 0xee) << QColor(0xcc, 0xcc, 0xcc) << white << 1.16 << false;
}

// Greyed text reads (4.5:1) and stays as grey as that allows: the greyed colour where it reads,
// else the first step toward the text colour that does; the text colour where none does.
void TestWindowRules::readableGreyed()
{
    QFETCH(QColor, greyed);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, before);
    QFETCH(bool, kept);
    QVERIFY(qAbs(contrastRatio(greyed, background) - before) < 0.01);
    QCOMPARE(contrastRatio(background, greyed), contrastRatio(greyed, background));
    const QColor shown = ::readableGreyed(greyed, text, background);
    const double textContrast = contrastRatio(text, background);
    if (kept) {
        QCOMPARE(shown, greyed);
    } else if (textContrast < readableContrast) {
        QCOMPARE(shown, text);
    } else {
        const double contrast = contrastRatio(shown, background);
        QVERIFY2(contrast >= readableContrast, qPrintable(QString::number(contrast)));
        // One step of 1/64 less would not read, and it differs from the text.
        QVERIFY2(contrast < readableContrast + 0.3, qPrintable(QString::number(contrast)));
        QVERIFY(shown != text);
    }
}

void TestWindowRules::workingPlace_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("scale"); // the main window's layout scale
    QTest::addColumn<QPoint>("ownerAt");
    QTest::addColumn<QString>("where"); // right, left, below, beside, over, corner
    QTest::addColumn<bool>("whole"); // the whole text shows

    const QPoint stored(173, 112);
    QTest::newRow("100 % on 1920 × 1080: right")
        << QRect(0, 0, 1920, 1080) << 1.0 << stored << "right" << true;
    QTest::newRow("100 %, the window at the right edge: left")
        << QRect(0, 0, 1920, 1080) << 1.0 << QPoint(1100, 112) << "left" << true;
    QTest::newRow("100 % on 1280 × 1200: below")
        << QRect(0, 0, 1280, 1200) << 1.0 << QPoint(173, 20) << "below" << true;
    QTest::newRow("100 % on 1366 × 768: beside, narrower")
        << QRect(0, 0, 1366, 768) << 1.0 << stored << "beside" << true;
    QTest::newRow("100 % on 1024 × 768: over the picture")
        << QRect(0, 0, 1024, 768) << 1.0 << stored << "over" << true;
    QTest::newRow("150 % on 1600 × 1200: over the picture, not 290 px below")
        << QRect(0, 0, 1600, 1200) << 1.5 << stored << "over" << true;
    QTest::newRow("200 % on 1920 × 1080: over the picture, the screen's height")
        << QRect(0, 0, 1920, 1080) << 2.0 << QPoint(173, 50) << "over" << false;
    QTest::newRow("200 % on 1920 × 1050 with a panel above: over the picture")
        << QRect(0, 30, 1920, 1050) << 2.0 << QPoint(173, 30) << "over" << false;
    QTest::newRow("150 % on a second screen on the right: beside, narrower")
        << QRect(1920, 0, 1920, 1200) << 1.5 << QPoint(2093, 112) << "beside" << true;
    QTest::newRow("100 % on 800 × 600 filled by the window: a corner")
        << QRect(0, 0, 800, 600) << 1.0 << QPoint(0, 0) << "corner" << true;
}

// The Rechenweg's first place, for the main window at its layout scale with a frame of 4 × 23 and
// a text of 560 × 500 designed pixels (higher as it wraps narrower): beside the main window, below
// it, beside it narrower, over its picture, in a corner; within the screen, showing the whole text
// where the screen's height allows; the entries and the results covered only in a corner.
void TestWindowRules::workingPlace()
{
    QFETCH(QRect, available);
    QFETCH(double, scale);
    QFETCH(QPoint, ownerAt);
    QFETCH(QString, where);
    QFETCH(bool, whole);
    const auto scaled = [scale](int pixels) { return qRound(pixels * scale); };
    const QSize frame(4, 23);
    // The client area starts 2 pixels right of and 21 below the frame's corner.
    const QPoint client = ownerAt + QPoint(2, 21);
    const auto onScreen = [&](int left, int top, int width, int height) {
        return QRect(
            client + QPoint(scaled(left), scaled(top)), QSize(scaled(width), scaled(height)));
    };
    WorkingPlacement placement;
    placement.owner = QRect(ownerAt, QSize(scaled(778), scaled(492)) + frame);
    placement.available = available;
    placement.frame = frame;
    placement.wanted = QSize(scaled(560), scaled(500));
    placement.narrowest = QSize(scaled(360), scaled(120));
    const QSize wanted = placement.wanted;
    placement.heightFor = [wanted](int width) {
        return width >= wanted.width() ? wanted.height()
                                       : (wanted.height() * wanted.width() + width - 1) / width;
    };
    // The entries with their captions, and the results with theirs and the lights.
    placement.keep = { onScreen(16, 120, 386, 70), onScreen(48, 216, 362, 186) };
    placement.coverFirst = onScreen(440, 72, 297, 289);

    const QRect place = ::workingPlace(placement);
    const QRect &owner = placement.owner;
    QVERIFY(available.contains(place));
    const int wholeText = placement.heightFor(place.width() - frame.width()) + frame.height();
    QCOMPARE(place.height() == wholeText, whole);
    if (!whole)
        QCOMPARE(place.height(), std::min(wholeText, available.height()));
    const bool coversKept
        = place.intersects(placement.keep[0]) || place.intersects(placement.keep[1]);
    QCOMPARE(coversKept, where == "corner");
    QCOMPARE(place.intersects(owner), where == "over" || where == "corner");
    QCOMPARE(place.intersects(placement.coverFirst), where == "over" || where == "corner");
    if (where == "right" || where == "beside")
        QCOMPARE(place.left(), owner.right() + 1);
    if (where == "right" || where == "left" || where == "below")
        QCOMPARE(place.width(), wanted.width() + frame.width());
    if (where == "beside")
        QCOMPARE(place.right(), available.right());
    if (where == "left")
        QCOMPARE(place.right(), owner.left() - 1);
    if (where == "below")
        QCOMPARE(place.top(), owner.bottom() + 1);
    // Beside it: level with it, or as far up as the screen needs.
    if (where == "right" || where == "left" || where == "beside")
        QCOMPARE(place.top(), std::min(owner.top(), available.bottom() + 1 - place.height()));
}

QTEST_GUILESS_MAIN(TestWindowRules)
#include "tst_window_rules.moc"
