// The window at a device pixel ratio of 2 (QT_SCALE_FACTOR=2, as a user sets it for a high-DPI
// screen, with the program's own setting that leaves the display's DPI to the form): the layout
// is the one made for the window font, twice as large in device pixels, and every pixel of a
// picture, drawn lines included, is an exact 2 x 2 block of its colour.

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <memory>

#include "ui/form1.h"

class TestHiDpi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void windowTwiceAsLarge();
    void picturesScaleByWholePixels_data();
    void picturesScaleByWholePixels();

private:
    std::unique_ptr<TForm1> form;
};

void TestHiDpi::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The initial system solved (green light) and both lines drawn.
    form->Button1->click();
    form->Button2->click();
    form->Button3->click();
}

void TestHiDpi::windowTwiceAsLarge()
{
    // The font's height is measured in device-independent pixels: no second adaptation.
    QCOMPARE(form->TextHeight(), form->DesignedTextHeight());
    QCOMPARE(form->Image3->geometry(), QRect(440, 72, 297, 289));
    const QPixmap shot = form->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), 2 * form->size());
}

void TestHiDpi::picturesScaleByWholePixels_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("Image1 (green light)") << "Image1";
    QTest::newRow("Image3 (both lines)") << "Image3";
}

void TestHiDpi::picturesScaleByWholePixels()
{
    QFETCH(QString, picture);
    const TImage *image = form->control<TImage>(qPrintable(picture));
    QVERIFY(image->isVisible());
    const TBitmap &bitmap = *image->Bitmap();
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = 2 * image->mapTo(form.get(), QPoint(0, 0));
    const int width = std::min(bitmap.Width(), image->width());
    const int height = std::min(bitmap.Height(), image->height());
    QVERIFY(shot.rect().contains(QRect(origin, QSize(2 * width, 2 * height))));

    int wrong = 0;
    QString first;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb expected = 0xff000000u | bitmap.colorTable().at(bitmap.pixel(x, y));
            for (const QPoint corner : { QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1) }) {
                const QRgb actual = shot.pixel(origin + 2 * QPoint(x, y) + corner);
                if (actual != expected && wrong++ == 0)
                    first = QStringLiteral("bitmap pixel (%1, %2): %3 instead of %4")
                                .arg(x)
                                .arg(y)
                                .arg(actual, 8, 16)
                                .arg(expected, 8, 16);
            }
        }
    }
    if (wrong > 0) {
        const QString file = QDir::current().absoluteFilePath(
            QStringLiteral("tst_hidpi-%1-actual.png").arg(picture));
        shot.save(file);
        qWarning("the window as grabbed: %s", qPrintable(file));
    }
    QVERIFY2(wrong == 0,
        qPrintable(QStringLiteral("%1 device pixels wrong, first at %2").arg(wrong).arg(first)));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the user sets for a screen of twice the pixel density, with what the program sets.
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
