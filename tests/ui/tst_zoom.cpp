// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom for a projector: Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl with the wheel step it from
// 100 % to 300 % by 25 %; it enlarges the whole window by the layout scale (controls, fonts,
// pictures, message boxes), keeps the lines drawn exact and crisp, and keeps the window on the
// screen. On an offscreen screen of 2400 × 1600 pixels, which the window at 300 % just misses.

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "platform/tapplication.h"
#include "platform/tmessagebox.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

class TestZoom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysAndWheelStepTheZoom();
    void wholeWindowZoomed_data();
    void wholeWindowZoomed();
    void lineDrawnBeforeStaysExact_data();
    void lineDrawnBeforeStaysExact();
    void messageBoxZoomedAndOnScreen();

private:
    void showForm();
    void wheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<MessageBoxWatcher> watcher;
};

void TestZoom::init()
{
    watcher = std::make_unique<MessageBoxWatcher>();
    form = std::make_unique<TForm1>(nullptr);
}

void TestZoom::cleanup()
{
    form.reset();
    watcher.reset();
}

void TestZoom::showForm()
{
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestZoom::wheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Each key or notch one step, never beyond 100 % and 300 %; the focus and the texts stay.
void TestZoom::keysAndWheelStepTheZoom()
{
    showForm();
    QCOMPARE(form->Zoom(), 100);
    form->Editb->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Editb, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 100);
    const int expected[] = { 125, 150, 175, 200, 225, 250, 275, 300, 300 };
    for (const int zoom : expected) {
        QTest::keyClick(form->Editb, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->Zoom(), zoom);
    }
    QCOMPARE(QApplication::focusWidget(), form->Editb);
    QCOMPARE(form->Editb->text(), QStringLiteral("1"));
    QTest::keyClick(form->Editb, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 275);
    QTest::keyClick(form->Editb, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(form->Zoom(), 250);
    QTest::keyClick(form->Editb, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 100);
    QTest::keyClick(form->Editb, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(form->Zoom(), 125);
    // A US keyboard's Ctrl with the key of "=" and "+".
    QTest::keyClick(form->Editb, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 150);
    // Without Ctrl the keys type, as ever.
    QTest::keyClick(form->Editb, Qt::Key_0);
    QCOMPARE(form->Zoom(), 150);
    QCOMPARE(form->Editb->text(), QStringLiteral("0"));

    // The wheel with Ctrl over any control: a notch a step, smaller turns added up; without Ctrl
    // it zooms nothing.
    wheel(form->Image3, 120, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 175);
    wheel(form->Button1, -240, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 125);
    wheel(form->Edita, -60, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 125);
    wheel(form->Edita, -60, Qt::ControlModifier);
    QCOMPARE(form->Zoom(), 100);
    wheel(form->Edita, 120, Qt::NoModifier);
    QCOMPARE(form->Zoom(), 100);
}

void TestZoom::wholeWindowZoomed_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("edita");
    QTest::addColumn<QRect>("image3");
    QTest::addColumn<int>("windowFont");
    QTest::addColumn<int>("headingFont");

    // Edges times the zoom, halves away from zero; fonts alike.
    QTest::newRow("100 %") << 100 << QRect(173, 112, 778, 492) << QRect(160, 120, 49, 21)
                           << QRect(440, 72, 297, 289) << 11 << 21;
    QTest::newRow("150 %") << 150 << QRect(173, 112, 1167, 738) << QRect(240, 180, 74, 32)
                           << QRect(660, 108, 446, 434) << 17 << 32;
    // 173 + 2334 would pass the screen's right edge at 2400: moved left just enough.
    QTest::newRow("300 %") << 300 << QRect(66, 112, 2334, 1476) << QRect(480, 360, 147, 63)
                           << QRect(1320, 216, 891, 867) << 33 << 63;
}

// Controls, fonts, pictures and the outer size grow by the zoom, on the display's scale; zooming
// back gives the window at 100 % as it was, pixel for pixel.
void TestZoom::wholeWindowZoomed()
{
    QFETCH(int, zoom);
    QFETCH(QRect, frame);
    showForm();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QImage before = form->grab().toImage();
    form->SetZoom(zoom);
    QCOMPARE(form->Zoom(), zoom);
    QCOMPARE(form->LayoutScale(), zoom / 100.0);
    QCOMPARE(layoutScale(form->Image3), zoom / 100.0);
    QCOMPARE(QSize(form->Width(), form->Height()), frame.size());
    QTRY_COMPARE(form->frameGeometry(), frame);
    QTEST(form->Edita->geometry(), "edita");
    QTEST(form->Image3->geometry(), "image3");
    QCOMPARE(form->Image3->pictureScale(), zoom / 100.0);
    QTEST(form->font().pixelSize(), "windowFont");
    QTEST(form->Label1->font().pixelSize(), "headingFont");
    QCOMPARE(
        form->Label1->size(), TLabel::captionSize(form->Label1->Caption(), form->Label1->font()));
    QCOMPARE(form->Image1->geometry().size(), QSize(81, 121) * (zoom / 100.0));
    QVERIFY(form->Image1->isVisible());
    // The scroll area shows or hides its bars once the event loop runs.
    QTRY_VERIFY(!form->scrollArea()->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!form->scrollArea()->verticalScrollBar()->isVisible());
    QCOMPARE(form->Editx1->text(), QStringLiteral("1"));

    form->SetZoom(100);
    QTRY_COMPARE(form->frameGeometry().size(), QSize(778, 492));
    QTRY_VERIFY(!form->scrollArea()->horizontalScrollBar()->isVisible());
    QCOMPARE(form->grab().toImage(), before);
}

void TestZoom::lineDrawnBeforeStaysExact_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("150 %") << 150;
    QTest::newRow("300 %") << 300;
}

// A line drawn at 100 % is on the zoomed picture exactly: at 300 % each of its pixels a 3 × 3
// block of its colour, at 150 % the area-weighted enlargement of the picture, pixel for pixel.
void TestZoom::lineDrawnBeforeStaysExact()
{
    QFETCH(int, zoom);
    showForm();
    const QImage empty = form->Image3->shownImage().copy();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const QImage drawn = form->Image3->shownImage().copy();
    QList<QPoint> linePixels;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != empty.pixel(x, y))
                linePixels.append(QPoint(x, y));
        }
    }
    QVERIFY(linePixels.size() > 200);

    form->SetZoom(zoom);
    QCOMPARE(form->Image3->shownImage(), drawn);
    const QImage shot = form->Image3->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double scale = zoom / 100.0;
    // The picture reaches below the control, which clips it.
    const QImage enlarged = scaledPicture(drawn, scale);
    const QRect seen = shot.rect() & enlarged.rect();
    QVERIFY(seen.width() >= drawn.width() * scale - 1 && seen.height() == shot.height());
    if (zoom % 100 == 0) {
        const int factor = zoom / 100;
        for (const QPoint &pixel : linePixels) {
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx)
                    if (seen.contains(factor * pixel + QPoint(dx, dy)))
                        QCOMPARE(shot.pixel(factor * pixel + QPoint(dx, dy)), drawn.pixel(pixel));
            }
        }
    }
    QCOMPARE(shot.copy(seen), enlarged.copy(seen));
}

// A message box grows with the zoom, and lies on the screen even where the window does not.
void TestZoom::messageBoxZoomedAndOnScreen()
{
    showForm();
    form->SetZoom(200);
    form->Editb->setText(QStringLiteral("1234567890").repeated(15) + QStringLiteral("x"));
    form->move(2000, 1300);
    QTRY_COMPARE(form->pos(), QPoint(2000, 1300));
    QRect box;
    double fontPoints = 0;
    QTimer::singleShot(0, this, [&] {
        auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(shown);
        box = shown->frameGeometry();
        fontPoints = shown->font().pointSizeF();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(watcher->seen().size(), 1);
    QVERIFY2(watcher->seen().front().width > maxMessageBoxWidth,
        qPrintable(QString::number(watcher->seen().front().width)));
    QVERIFY(watcher->seen().front().width <= 2 * maxMessageBoxWidth);
    QCOMPARE(fontPoints, 2 * QApplication::font("QMessageBox").pointSizeF());
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY2(screen.contains(box),
        qPrintable(QStringLiteral("%1,%2 %3×%4")
                       .arg(box.x())
                       .arg(box.y())
                       .arg(box.width())
                       .arg(box.height())));
}

DETERMINANTEN_WINDOW_TEST_MAIN_ON_SCREEN(TestZoom, 2400, 1600)

#include "tst_zoom.moc"
