// The controls of the platform layer on their own: when an edit selects its text, how a label
// sizes itself, how a picture control shows its bitmap and follows changes to it.

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "platform/bitmap.h"
#include "platform/tcontrols.h"
#include "platform/timage.h"

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void editAutoSelect_data();
    void editAutoSelect();
    void labelSizesToCaption_data();
    void labelSizesToCaption();
    void labelFollowsFontAndCaption();
    void imageShowsBitmapUnscaled();
    void imageFollowsBitmapChanges();
    void bitmapFromIndexedImageIsExact();
};

void TestControls::editAutoSelect_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<bool>("selected");
    QTest::newRow("Tab") << Qt::TabFocusReason << true;
    QTest::newRow("Backtab") << Qt::BacktabFocusReason << true;
    QTest::newRow("window activated (start)") << Qt::ActiveWindowFocusReason << true;
    QTest::newRow("program call") << Qt::OtherFocusReason << true;
    QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
    QTest::newRow("mouse click") << Qt::MouseFocusReason << false;
    QTest::newRow("context menu closed") << Qt::PopupFocusReason << false;
}

void TestControls::editAutoSelect()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(bool, selected);
    TEdit edit;
    edit.setText(QStringLiteral("2.75"));
    edit.setCursorPosition(1);
    QVERIFY(!edit.hasSelectedText());
    QFocusEvent focusIn(QEvent::FocusIn, reason);
    QApplication::sendEvent(&edit, &focusIn);
    QCOMPARE(edit.selectedText(), selected ? QStringLiteral("2.75") : QString());
}

void TestControls::labelSizesToCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("x2 =") << "x2 =";
    QTest::newRow("empty") << "";
    QTest::newRow("Lösung für x1:") << QStringLiteral("Lösung für x1:");
}

void TestControls::labelSizesToCaption()
{
    QFETCH(QString, caption);
    TLabel label;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    label.setFont(font);
    label.SetCaption(caption);
    const QFontMetrics metrics(font);
    const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
    QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(measured), metrics.height()));
    QVERIFY(label.autoFillBackground());
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
}

void TestControls::labelFollowsFontAndCaption()
{
    TLabel label;
    label.SetCaption(QStringLiteral("Gleichung 1:"));
    const QSize small = label.size();
    QFont large = label.font();
    large.setPixelSize(30);
    label.setFont(large);
    QVERIFY(label.width() > small.width());
    QVERIFY(label.height() > small.height());
    const QSize before = label.size();
    label.SetCaption(QStringLiteral("G"));
    QVERIFY(label.width() < before.width());
    QCOMPARE(label.height(), before.height());
}

// A 4 × 3 picture in a 10 × 8 control: shown at the top-left corner at its own size, the window
// colour elsewhere.
void TestControls::imageShowsBitmapUnscaled()
{
    QWidget window;
    QPalette colors = window.palette();
    colors.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    window.setPalette(colors);
    auto *image = new TImage(&window);
    image->setGeometry(5, 5, 10, 8);
    auto bitmap
        = std::make_unique<TBitmap>(4, 3, std::vector<std::uint32_t> { 0xff0000, 0x00ff00 });
    bitmap->setPixel(3, 2, 1);
    image->setBitmap(std::move(bitmap));
    window.resize(30, 30);

    const QImage shot = image->grab().toImage();
    QCOMPARE(shot.size(), QSize(10, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            QColor expected(0x12, 0x34, 0x56);
            if (x < 4 && y < 3)
                expected = (x == 3 && y == 2) ? QColor(0, 255, 0) : QColor(255, 0, 0);
            QCOMPARE(shot.pixelColor(x, y), expected);
        }
    }
}

void TestControls::imageFollowsBitmapChanges()
{
    TImage image;
    image.resize(6, 6);
    image.setBitmap(
        std::make_unique<TBitmap>(6, 6, std::vector<std::uint32_t> { 0xffffff, 0x000000 }));
    TBitmap *bitmap = image.Bitmap();
    bitmap->setPixel(2, 3, 1);
    QCOMPARE(image.shownImage().pixel(2, 3), 0xffffffffu); // not told yet
    bitmap->changed(TRect { 2, 3, 3, 4 });
    QCOMPARE(image.shownImage().pixel(2, 3), 0xff000000u);
    QCOMPARE(image.grab().toImage().pixelColor(2, 3), QColor(Qt::black));
}

void TestControls::bitmapFromIndexedImageIsExact()
{
    QImage source(5, 2, QImage::Format_Indexed8);
    // Two entries with the same colour: the indices must survive, not just the colours.
    source.setColorTable({ qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(1, 2, 3) });
    const uchar indices[2][5] = { { 0, 1, 2, 2, 1 }, { 2, 2, 0, 1, 0 } };
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, indices[y][x]);
    }
    const std::unique_ptr<TBitmap> bitmap = bitmapFromImage(source);
    QVERIFY(bitmap);
    QCOMPARE(bitmap->Width(), 5);
    QCOMPARE(bitmap->Height(), 2);
    QCOMPARE(bitmap->colorTable(), (std::vector<std::uint32_t> { 0x010203, 0xc86432, 0x010203 }));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x)
            QCOMPARE(bitmap->pixel(x, y), indices[y][x]);
    }
    QVERIFY(!bitmapFromImage(QImage()));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TestControls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls.moc"
