// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a screen of 1920 × 1000 pixels, wider than the window needs and lower than its
// width would allow it to grow: the Rechenweg opens on the main window's right, beside it, and
// the zoom stops where the window's height, not its width, reaches the screen's edge.

#include <QScreen>
#include <QTest>
#include <memory>

#include "platform/tapplication.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"
#include "ui/working_window.h"

class TestWideScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void workingWindowBesideOnTheRight();
    void zoomLimitedByTheHeight();

private:
    std::unique_ptr<TForm1> form;
};

void TestWideScreen::init()
{
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestWideScreen::cleanup()
{
    form.reset();
}

// The room right of the window (173 + 778 of 1920) takes the whole Rechenweg: its frame begins at
// the first pixel after the main window's frame, at the same height.
void TestWideScreen::workingWindowBesideOnTheRight()
{
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->openWorkingWindow();
    WorkingWindow *window = form->workingWindow();
    QTRY_VERIFY(window->isVisible());
    const QRect owner = form->frameGeometry();
    const QRect place = window->frameGeometry();
    QCOMPARE(place.left(), owner.right() + 1);
    QCOMPARE(place.top(), owner.top());
    QVERIFY(form->screen()->availableGeometry().contains(place));
}

// 778 × 492 at 100 %: 225 % would still fit the width (1750 of 1920) but not the height (1107 of
// 1000), so Ctrl+Plus stops at 200 % (984 high), and the window lies on the screen.
void TestWideScreen::zoomLimitedByTheHeight()
{
    form->Editb->setFocus(Qt::TabFocusReason);
    const int expected[] = { 125, 150, 175, 200, 200, 200 };
    for (const int zoom : expected) {
        QTest::keyClick(form->Editb, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->Zoom(), zoom);
    }
    QTRY_COMPARE(form->frameGeometry().height(), 984);
    QTRY_VERIFY(form->screen()->availableGeometry().contains(form->frameGeometry()));
}

DETERMINANTEN_WINDOW_TEST_MAIN_ON_SCREEN(TestWideScreen, 1920, 1000)
#include "tst_wide_screen.moc"
