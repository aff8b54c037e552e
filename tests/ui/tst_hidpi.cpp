// SPDX-License-Identifier: GPL-3.0-or-later

// The window at a display scale f that Qt turns into the device pixel ratio: QT_SCALE_FACTOR or
// the logical DPI (QT_FONT_DPI ÷ 96), as CTest sets them for each run of this test, on an
// offscreen screen large enough for the window at 300 %. The layout is the one made for the window
// font, f times as large in device pixels; every pixel of a picture, drawn lines included, is an
// exact f × f block at whole factors, and at fractional factors the area-weighted enlargement.

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "ui/form1.h"

namespace {
// The display scale the environment asks for.
double requestedScale()
{
    double scale = 1.0;
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        scale *= qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (!qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        scale *= qEnvironmentVariable("QT_FONT_DPI").toDouble() / 96.0;
    return scale;
}
}

class TestHiDpi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowScaledAsAWhole();
    void picturesAsEnlarged_data();
    void picturesAsEnlarged();
    void picturesScaleByWholePixels_data();
    void picturesScaleByWholePixels();

private:
    QImage grabbed() const;
    std::unique_ptr<TForm1> form;
    double scale = 1.0;
};

void TestHiDpi::initTestCase()
{
    scale = requestedScale();
    QCOMPARE(qApp->devicePixelRatio(), scale);
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The initial system solved (green light) and both lines drawn after the window showed.
    form->Button1->click();
    form->Button2->click();
    form->Button3->click();
    QCoreApplication::processEvents();
}

QImage TestHiDpi::grabbed() const
{
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestHiDpi::windowScaledAsAWhole()
{
    // Qt's device pixel ratio carries the scale: the layout needs no adaptation of its own.
    QCOMPARE(form->TextHeight(), form->DesignedTextHeight());
    QCOMPARE(form->LayoutScale(), 1.0);
    QCOMPARE(displayScale(form->Image3), scale);
    QCOMPARE(form->frameGeometry(), QRect(173, 112, 778, 492));
    QCOMPARE(form->Image3->geometry(), QRect(440, 72, 297, 289));
    QVERIFY(!form->scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(!form->scrollArea()->verticalScrollBar()->isVisible());
    const QPixmap shot = form->grab();
    QCOMPARE(shot.devicePixelRatio(), scale);
    QCOMPARE(shot.size(), QSize(qRound(form->width() * scale), qRound(form->height() * scale)));
}

void TestHiDpi::picturesAsEnlarged_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("Image1 (green light)") << "Image1";
    QTest::newRow("Image3 (both lines)") << "Image3";
}

// What the screen shows of a picture is the picture enlarged by f, clipped to the control.
void TestHiDpi::picturesAsEnlarged()
{
    QFETCH(QString, picture);
    const TImage *image = form->control<TImage>(qPrintable(picture));
    QVERIFY(image->isVisible());
    const QImage expected = image->deviceImage(scale);
    const QImage shot = grabbed();
    const QPoint origin(qRound(image->mapTo(form.get(), QPoint(0, 0)).x() * scale),
        qRound(image->mapTo(form.get(), QPoint(0, 0)).y() * scale));
    const int width = std::min(expected.width(), int(image->width() * scale));
    const int height = std::min(expected.height(), int(image->height() * scale));
    QVERIFY(shot.rect().contains(QRect(origin, QSize(width, height))));
    int wrong = 0;
    QString first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb actual = shot.pixel(origin + QPoint(x, y)) & RGB_MASK;
            const QRgb wanted = expected.pixel(x, y) & RGB_MASK;
            if (actual != wanted && wrong++ == 0)
                first = QStringLiteral("device pixel (%1, %2): %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(actual, 6, 16)
                            .arg(wanted, 6, 16);
        }
    }
    if (wrong > 0) {
        const QString file = QDir::current().absoluteFilePath(
            QStringLiteral("tst_hidpi-%1-%2-actual.png").arg(picture).arg(scale));
        shot.save(file);
        qWarning("the window as grabbed: %s", qPrintable(file));
    }
    QVERIFY2(wrong == 0,
        qPrintable(QStringLiteral("%1 device pixels wrong, first at %2").arg(wrong).arg(first)));
}

void TestHiDpi::picturesScaleByWholePixels_data()
{
    picturesAsEnlarged_data();
}

// At a whole factor k each picture pixel is a k × k block of exactly its colour.
void TestHiDpi::picturesScaleByWholePixels()
{
    if (std::abs(scale - std::round(scale)) > 1e-9)
        QSKIP("a fractional display scale: no whole blocks");
    const int factor = int(std::lround(scale));
    QFETCH(QString, picture);
    const TImage *image = form->control<TImage>(qPrintable(picture));
    QVERIFY(image->isVisible());
    const TBitmap &bitmap = *image->Bitmap();
    const QImage shot = grabbed();
    const QPoint origin = factor * image->mapTo(form.get(), QPoint(0, 0));
    const int width = std::min(bitmap.Width(), image->width());
    const int height = std::min(bitmap.Height(), image->height());
    QVERIFY(shot.rect().contains(QRect(origin, QSize(factor * width, factor * height))));

    int wrong = 0;
    QString first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb expected = 0xff000000u | bitmap.colorTable().at(bitmap.pixel(x, y));
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb actual = shot.pixel(origin + factor * QPoint(x, y) + QPoint(dx, dy));
                    if (actual != expected && wrong++ == 0)
                        first = QStringLiteral("bitmap pixel (%1, %2): %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(actual, 8, 16)
                                    .arg(expected, 8, 16);
                }
            }
        }
    }
    QVERIFY2(wrong == 0,
        qPrintable(QStringLiteral("%1 device pixels wrong, first at %2").arg(wrong).arg(first)));
}

int main(int argc, char *argv[])
{
    // The offscreen platform with one screen of 3200 × 2000 device pixels, room for the window
    // at 300 %.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({ "screens": [ { "name": "large", "x": 0, "y": 0, "width": 3200,
            "height": 2000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })")
            < 0)
        return 2;
    file.close();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
