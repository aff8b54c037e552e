// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of the platform layer on their own: when an edit selects its text and which part
// of a long text it shows, which keys click a button, how a label sizes itself and what assistive
// technology hears of labels, how a picture control shows its bitmap and follows changes to it,
// and how wide a message box grows.

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <algorithm>

#include "canvas/bitmap.h"
#include "platform/tcontrols.h"
#include "platform/timage.h"
#include "platform/tmessagebox.h"
#include "tests/support/window_test_main.h"

namespace {
// One key event as the window system sends it.
struct Key
{
    // Whether the event is a press or a release.
    QEvent::Type type;
    // A Qt::Key value.
    int key;
    Qt::KeyboardModifiers modifiers;
    // True for the extra presses sent while a key is held down.
    bool autoRepeat;
};
}
// Registers QList<Key> with the meta-type system, which QTest needs to use it as a data column.
Q_DECLARE_METATYPE(QList<Key>)

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void editAutoSelect_data();
    void editAutoSelect();
    void editShowsTheStartOfALongText_data();
    void editShowsTheStartOfALongText();
    void buttonKeys_data();
    void buttonKeys();
    void labelNameWithoutTrailingBlanks_data();
    void labelNameWithoutTrailingBlanks();
    void labelsWithoutCaptionAreNotReported();
    void labelSizesToCaption_data();
    void labelSizesToCaption();
    void labelFollowsFontAndCaption();
    void imageShowsBitmapUnscaled();
    void imageFollowsBitmapChanges();
    void bitmapFromIndexedImageIsExact();
    void messageBoxWidth_data();
    void messageBoxWidth();
    void messageBoxTextIsPlain();
};

// Keyboard reasons, the window being activated and a program call all select the whole text; a
// mouse click or a closed context menu leaves the cursor where it was.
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
    // The cursor starts at 1 with nothing selected, so selecting and not selecting give different
    // results.
    edit.setCursorPosition(1);
    QVERIFY(!edit.hasSelectedText());
    QFocusEvent focusIn(QEvent::FocusIn, reason);
    // sendEvent delivers the focus event at once, without showing a window or moving the real
    // focus.
    QApplication::sendEvent(&edit, &focusIn);
    QCOMPARE(edit.selectedText(), selected ? QStringLiteral("2.75") : QString());
    // Selected all, the cursor stands at the start; otherwise where it was.
    QCOMPARE(edit.cursorPosition(), selected ? 0 : 1);
}

void TestControls::editShowsTheStartOfALongText_data()
{
    QTest::addColumn<QString>("text");
    // The first text is wider than the 60-pixel field; the short and empty texts check the same
    // behaviour where nothing overflows.
    QTest::newRow("x2 through x1") << "12345678.91- -12345678.91x1";
    QTest::newRow("short") << "2";
    QTest::newRow("empty") << "";
}

// A text set by the program, and a text reached with Tab, show their beginning: the cursor at the
// start, the first characters at the left edge, as after Home.
void TestControls::editShowsTheStartOfALongText()
{
    QFETCH(QString, text);
    QWidget window;
    auto *edit = new TEdit(&window);
    auto *other = new TEdit(&window);
    // Both fields are 60 × 21 pixels, narrow enough that the long text must scroll.
    edit->setGeometry(0, 0, 60, 21);
    other->setGeometry(0, 30, 60, 21);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The other field takes the focus first, so edit later gets it only through Backtab.
    other->setFocus(Qt::OtherFocusReason);

    // QLineEdit::setText leaves the cursor at the end, so this long text leaves the view scrolled
    // to its end. SetText must bring it back to the start.
    edit->setText(QStringLiteral("an earlier text, long enough to be scrolled to its end"));
    edit->SetText(text);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->cursorPosition(), 0);
    QVERIFY(!edit->hasSelectedText());
    // The picture of the field serves as the reference for the two comparisons below.
    const QImage shown = edit->grab().toImage();

    // The same text as Home shows it.
    TEdit reference(&window);
    reference.setGeometry(edit->geometry());
    reference.setText(text);
    // home(false) moves the cursor to the start without selecting, which gives the view expected
    // of SetText.
    reference.home(false);
    QCOMPARE(reference.grab().toImage(), shown);

    // Reached with Tab: all selected from the end back to the start; leaving it, the start stays.
    QTest::keyClick(other, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), text);
    // The whole text is selected with the cursor at 0, so the selection runs from the end back to
    // the start and the beginning stays in view.
    QCOMPARE(edit->cursorPosition(), 0);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other);
    // After Tab leaves the field, it must look exactly as it did after SetText.
    QCOMPARE(edit->grab().toImage(), shown);
}

void TestControls::buttonKeys_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<int>("clicks");
    // press may be marked as a repeat; release never is, as in key events from a held key.
    const auto press
        = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
              return Key { QEvent::KeyPress, key, modifiers, autoRepeat };
          };
    const auto release = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return Key { QEvent::KeyRelease, key, modifiers, false };
    };
    QTest::newRow("Return") << QList<Key> { press(Qt::Key_Return), release(Qt::Key_Return) } << 1;
    QTest::newRow("keypad Enter") << QList<Key> { press(Qt::Key_Enter, Qt::KeypadModifier),
        release(Qt::Key_Enter, Qt::KeypadModifier) }
                                  << 1;
    QTest::newRow("Return twice") << QList<Key> { press(Qt::Key_Return), release(Qt::Key_Return),
        press(Qt::Key_Return), release(Qt::Key_Return) }
                                  << 2;
    // Only the first press of a held key may click. The repeated presses must not add clicks.
    QTest::newRow("Return held: the repeats click no more") << QList<Key> { press(Qt::Key_Return),
        press(Qt::Key_Return, Qt::NoModifier, true), press(Qt::Key_Return, Qt::NoModifier, true),
        release(Qt::Key_Return) } << 1;
    QTest::newRow("Space") << QList<Key> { press(Qt::Key_Space), release(Qt::Key_Space) } << 1;
    // Return or Enter with Shift or Ctrl must not click the button.
    QTest::newRow("Shift+Return") << QList<Key> { press(Qt::Key_Return, Qt::ShiftModifier),
        release(Qt::Key_Return, Qt::ShiftModifier) }
                                  << 0;
    QTest::newRow("Ctrl+Enter") << QList<Key> { press(Qt::Key_Enter, Qt::ControlModifier),
        release(Qt::Key_Enter, Qt::ControlModifier) }
                                << 0;
    QTest::newRow("Escape") << QList<Key> { press(Qt::Key_Escape), release(Qt::Key_Escape) } << 0;
}

void TestControls::buttonKeys()
{
    QFETCH(QList<Key>, keys);
    QFETCH(int, clicks);
    QWidget window;
    auto *button = new TButton(&window);
    button->setText(QStringLiteral("Lösung anzeigen"));
    window.show();
    // The button can only take the focus in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    for (const Key &key : keys) {
        // The events carry no text; the button must act on the key code and modifiers alone.
        QKeyEvent event(key.type, key.key, key.modifiers, QString(), key.autoRepeat);
        QApplication::sendEvent(button, &event);
    }
    QCOMPARE(clicked.size(), clicks);
    // Whatever the sequence, the button must not be left drawn as pressed.
    QVERIFY(!button->isDown());
}

void TestControls::labelNameWithoutTrailingBlanks_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    // Only blanks at the end are dropped from the name: one after the heading, three after "x2 =".
    // Inner blanks such as the two in "x1  +" stay.
    QTest::newRow("heading") << QStringLiteral(
        "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems ")
                             << QStringLiteral(
                                    "Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 "
                                    "Systems");
    QTest::newRow("blanks inside stay") << "x1  +"
                                        << "x1  +";
    QTest::newRow("three at the end") << "x2 =   "
                                      << "x2 =";
    QTest::newRow("none") << "Gleichung 1:"
                          << "Gleichung 1:";
}

void TestControls::labelNameWithoutTrailingBlanks()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    TLabel label;
    label.SetCaption(caption);
    // The shown text keeps its trailing blanks; only the accessible name drops them.
    QCOMPARE(label.text(), caption);
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QCOMPARE(interface->role(), QAccessible::StaticText);
}

// The widget holding the controls reports its children as Qt does, without the labels that have
// no caption; a label that gets a caption is reported from then on.
void TestControls::labelsWithoutCaptionAreNotReported()
{
    QWidget window;
    auto *holder = new QWidget(&window);
    auto *named = new TLabel(holder);
    named->SetCaption(QStringLiteral("Gleichung 1:"));
    auto *empty = new TLabel(holder);
    auto *edit = new TEdit(holder);
    QAccessibleInterface *container = QAccessible::queryAccessibleInterface(holder);
    QVERIFY(container);
    // Collects the container's children in index order as QObjects, so the same check can be
    // repeated after the caption changes.
    const auto children = [&] {
        QList<QObject *> objects;
        for (int i = 0; i < container->childCount(); ++i)
            objects << container->child(i)->object();
        return objects;
    };
    // The label without a caption is left out, so the edit moves up to index 1.
    QCOMPARE(children(), (QList<QObject *> { named, edit }));
    QAccessibleInterface *editInterface = QAccessible::queryAccessibleInterface(edit);
    QCOMPARE(container->indexOfChild(editInterface), 1);
    // The left-out label has no index in its parent.
    QCOMPARE(container->indexOfChild(QAccessible::queryAccessibleInterface(empty)), -1);
    QCOMPARE(editInterface->parent(), container);
    // With two children reported, index 2 yields no child.
    QVERIFY(!container->child(2));

    // Once it has a caption, the label appears between the other two in widget order.
    empty->SetCaption(QStringLiteral("x1  +"));
    QCOMPARE(children(), (QList<QObject *> { named, empty, edit }));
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
    // A fixed font and pixel size make the expected size computable from QFontMetrics.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    label.setFont(font);
    label.SetCaption(caption);
    const QFontMetrics metrics(font);
    // An empty caption is measured as one blank, so the label keeps a height and some width
    // instead of collapsing to zero.
    const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
    QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(measured), metrics.height()));
    // The label paints its own background and never takes keyboard focus.
    QVERIFY(label.autoFillBackground());
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
}

void TestControls::labelFollowsFontAndCaption()
{
    TLabel label;
    label.SetCaption(QStringLiteral("Gleichung 1:"));
    // The size follows a font change without a new caption, and then a shorter caption. With the
    // font unchanged, the height stays the same.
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
    // The colour table holds red at index 0 and green at index 1. The test expects every pixel not
    // set to be red, so pixels start at index 0.
    auto bitmap
        = std::make_unique<TBitmap>(4, 3, std::vector<std::uint32_t> { 0xff0000, 0x00ff00 });
    // Only (3,2), the bottom-right pixel of the 4 × 3 picture, is set to green.
    bitmap->setPixel(3, 2, 1);
    image->setBitmap(std::move(bitmap));
    window.resize(30, 30);

    // The control is grabbed on its own, so the shot is its 10 × 8 size.
    const QImage shot = image->grab().toImage();
    QCOMPARE(shot.size(), QSize(10, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            QColor expected(0x12, 0x34, 0x56);
            // Inside the 4 × 3 area the bitmap is drawn pixel for pixel, not stretched; outside it
            // the window's palette colour shows.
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
    // Writing to the bitmap alone does not change what is shown; the pixel still has its old
    // opaque white.
    QCOMPARE(image.shownImage().pixel(2, 3), 0xffffffffu); // not told yet
    // Only after changed() is called with a TRect the test expects to cover (2,3) does the shown
    // image take the new pixel.
    bitmap->changed(TRect { 2, 3, 3, 4 });
    QCOMPARE(image.shownImage().pixel(2, 3), 0xff000000u);
    // The repaint of the control shows the change as well, not only the stored image.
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
    // The table keeps both equal entries and its order. Colours are 0xRRGGBB without alpha:
    // (1,2,3) is 0x010203 and (200,100,50) is 0xc86432.
    QCOMPARE(bitmap->colorTable(), (std::vector<std::uint32_t> { 0x010203, 0xc86432, 0x010203 }));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x)
            QCOMPARE(bitmap->pixel(x, y), indices[y][x]);
    }
    // A null image gives no bitmap.
    QVERIFY(!bitmapFromImage(QImage()));
}

void TestControls::messageBoxWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels");
    const QString message = QStringLiteral(
        "Gleichung 2, Koeffizient von x2: „…234567890123456789012345678901234567890x“ ist keine "
        "gültige Zahl: das Zeichen „x“ an Stelle 151 wird nicht verstanden.");
    // A fontPixels of 0 leaves the application font as it is.
    QTest::newRow("short") << "Gleichkommaüberlauf." << 0;
    QTest::newRow("input error, wrapped at its blanks") << message << 0;
    QTest::newRow("150 digits") << QString(QStringLiteral("1234567890")).repeated(15) << 0;
    // 100000 letters with no break opportunity must still fit in width.
    QTest::newRow("100000 letters") << QString(100000, QLatin1Char('a')) << 0;
    QTest::newRow("40 digits in a large font") << QString(40, QLatin1Char('8')) << 24;
    QTest::newRow("input error in a large font") << message << 24;
}

// However long the text and its runs without a break opportunity, the box is at most
// maxMessageBoxWidth wide and shows all of its text: only line breaks are added, and every line
// fits the label.
void TestControls::messageBoxWidth()
{
    QFETCH(QString, text);
    QFETCH(int, fontPixels);
    // The application font is saved so it can be restored before any check, since a failing check
    // returns at once.
    const QFont applicationFont = QApplication::font();
    if (fontPixels > 0) {
        QFont large = applicationFont;
        large.setPixelSize(fontPixels);
        QApplication::setFont(large);
    }
    TMessageBox box(QMessageBox::Critical, QStringLiteral("tst_controls"), text, QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int width = box.width();
    // The text label is found by the object name QMessageBox gives it.
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    const QString shown = label->text();
    // The lines as the label lays them out, wrapping at its width where Qt's line breaking allows:
    // none may be wider than the label.
    QString laidOut = shown;
    // QTextLayout breaks lines at QChar::LineSeparator but not at '\n', so the inserted breaks are
    // converted first.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList tooWide;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the label's content width. A natural width above that means a run could
        // not be broken and would be cut off.
        line.setLineWidth(label->contentsRect().width());
        if (line.naturalTextWidth() > label->contentsRect().width())
            tooWide << laidOut.mid(line.textStart(), std::min(line.textLength(), 20));
    }
    layout.endLayout();
    // The box is hidden and the font restored before the checks, so a failing row does not leave a
    // large application font for later rows.
    box.hide();
    QApplication::setFont(applicationFont);

    QVERIFY2(width <= maxMessageBoxWidth, qPrintable(QString::number(width)));
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join(QLatin1Char(' '))));
    // Removing the inserted breaks must give back the exact text, which shows that nothing was
    // dropped or shortened. None of the rows' texts contains '\n'.
    QString unbroken = shown;
    unbroken.remove(QLatin1Char('\n'));
    QCOMPARE(unbroken, text);
    // A text Qt wraps by itself within the width keeps its form.
    if (fontPixels == 0 && text.contains(QLatin1Char(' ')))
        QCOMPARE(shown, text);
}

void TestControls::messageBoxTextIsPlain()
{
    // The markup is part of the number as typed, so it must appear literally and not be rendered
    // as bold.
    const QString text
        = QStringLiteral("Gleichung 1, rechte Seite: „<b>5</b>“ ist keine gültige Zahl");
    TMessageBox box(QMessageBox::Critical, QStringLiteral("tst_controls"), text, QMessageBox::Ok);
    // Plain text format, in the box and in its label, keeps tags from being read as rich text.
    QCOMPARE(box.textFormat(), Qt::PlainText);
    QCOMPARE(box.text(), text);
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestControls)

#include "tst_controls.moc"
