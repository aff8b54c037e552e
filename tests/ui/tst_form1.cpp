// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the user meets it: its description, its place and size, the focus and tab
// order, a solve, the fault display and scrolling.

#include <QFontInfo>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <memory>

#include "form/form1_description.h"
#include "numbers/input_error.h"
#include "platform/tapplication.h"
#include "tests/support/form1_golden.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

namespace {
// Maps a control to the class name used by the golden table, trying each control class in turn
// with qobject_cast. Any other widget gives "?", so a control of the wrong class fails the
// comparison with a readable value instead of a crash.
QString typeName(const QWidget *widget)
{
    if (qobject_cast<const TEdit *>(widget))
        return QStringLiteral("TEdit");
    if (qobject_cast<const TLabel *>(widget))
        return QStringLiteral("TLabel");
    if (qobject_cast<const TButton *>(widget))
        return QStringLiteral("TButton");
    if (qobject_cast<const TImage *>(widget))
        return QStringLiteral("TImage");
    return QStringLiteral("?");
}

// Looks up a description row by control name with a linear search of form1Controls. It returns the
// address of the row inside that table, or nullptr when no row has the name; controlTable verifies
// the pointer before it reads through it.
const TControlDescription *descriptionRow(const QString &name)
{
    for (const TControlDescription &row : form1Controls) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// An empty click handler. It is bound under each handler name, so a plain TForm can be loaded from
// Form1's description without TForm1's own handlers. unknownHandlerStopsStartUp shows that
// loadDescription refuses a description when one of its names is left unbound.
void noHandler(QObject *) { }
}

// Each private slot is a Qt Test case, and each slot ending in _data supplies the rows for the
// case of the same name. init and cleanup run around every case, including once per data row, so
// no window state carries over from one case to the next.
class TestForm1 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlTable_data();
    void controlTable();
    void windowProperties();
    void emptyLabelsShowOnlyTheBackground();
    void tabOrder_data();
    void tabOrder();
    void autoSelectAtStart();
    void typingReplacesTheSelectedFive();
    void autoSelectOnTab();
    void mouseClickPlacesTheCursor();
    void solveInitialSystem();
    void solveAtTheEdges_data();
    void solveAtTheEdges();
    void plotAtTheEdges_data();
    void plotAtTheEdges();
    void resultFieldsShowTheirStart();
    void enterKeys_data();
    void enterKeys();
    void errorShowsOneMessageBox_data();
    void errorShowsOneMessageBox();
    void tooSmallInEveryClick_data();
    void tooSmallInEveryClick();
    void handlerCalledDirectlyLetsErrorsEscape();
    void plotButtonDrawsOnImage3();
    void scrollBarsWhenSmall();
    void scaledDisplayScalesEverything();
    void messageBoxScalesWithTheWindow();
    void unknownHandlerStopsStartUp();

private:
    void showForm();
    QStringList tabWalk(int steps);
    void setEntries(const QStringList &texts);

    // A fresh window for each case. It is created in init and destroyed in cleanup before the
    // message-box count is read.
    std::unique_ptr<TForm1> form;
    // Records every message box that opens while the case runs; cleanup compares their number with
    // expectedBoxes.
    std::unique_ptr<MessageBoxWatcher> watcher;
    // Cases that make a handler fail set this to 1 before the click. Every other case keeps 0, so
    // any unexpected box fails in cleanup.
    int expectedBoxes = 0;
};

// The count is reset first, and the watcher is created before the window, so it already exists
// whenever the window could open a box.
void TestForm1::init()
{
    expectedBoxes = 0;
    watcher = std::make_unique<MessageBoxWatcher>();
    form = std::make_unique<TForm1>(nullptr);
}

// The window is destroyed first, so any box it opens while closing is still counted. The count is
// then read while the watcher is alive. The comparison comes last, so even when it fails and
// returns early, both objects have already been released.
void TestForm1::cleanup()
{
    form.reset();
    const qsizetype boxes = watcher->seen().size();
    watcher.reset();
    QCOMPARE(boxes, expectedBoxes);
}

// Key clicks and focus checks need the window to be active, because only the active window's
// widgets receive keyboard focus. Waiting for activation, and not only for exposure, makes the
// focus-dependent cases deterministic.
void TestForm1::showForm()
{
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// Presses Tab on whichever widget has the focus and records the name of the widget that has it
// afterwards. The starting widget is not recorded, so after n steps the list holds n names.
// "(none)" marks a step after which no widget in the application has the focus.
QStringList TestForm1::tabWalk(int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("(none)"));
    }
    return names;
}

// Fills the six entry fields in the order a, b, u (first equation), then c, d, v (second), which
// is the column order of every "entries" row. The list must hold at least six texts, because at()
// does not check the index in release builds.
void TestForm1::setEntries(const QStringList &texts)
{
    TEdit *const edits[]
        = { form->Edita, form->Editb, form->Editu, form->Editc, form->Editd, form->Editv };
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(texts.at(i));
}

// One row per golden control, tagged with the control's name. controlTable uses the tag to find
// both the widget and its description row.
void TestForm1::controlTable_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fontName"); // empty: the window font
    QTest::addColumn<int>("fontPixelSize");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("tabOrder");
    QTest::addColumn<QString>("onClick");
    for (const GoldenControl &c : form1Golden) {
        QTest::newRow(c.name) << QString::fromLatin1(c.type)
                              << QRect(c.left, c.top, c.width, c.height)
                              << QString::fromUtf8(c.text) << QString::fromLatin1(c.fontName)
                              << c.fontPixelSize << c.visible << c.tabOrder
                              << QString::fromLatin1(c.onClick);
    }
}

// The window built from the description shows each control as the golden table says: its class,
// place, size, text, font and visibility. The font asked for and the handler, which no widget
// shows, are compared with the description row.
void TestForm1::controlTable()
{
    QFETCH(QString, type);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, fontName);
    QFETCH(int, fontPixelSize);
    QFETCH(bool, visible);
    QFETCH(int, tabOrder);
    QFETCH(QString, onClick);
    // The data tag is the control's name, set by newRow in controlTable_data.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    const TControlDescription *row = descriptionRow(name);
    QVERIFY(row);
    // A description row without a font stands for the window font, which the golden table writes
    // as an empty name.
    QCOMPARE(row->font ? QString::fromLatin1(row->font->name) : QString(), fontName);
    // Every control that asks for a font of its own asks for a bold one, so boldness on the
    // widget, checked below, tells the two kinds apart.
    if (row->font)
        QVERIFY(row->font->bold);
    QCOMPARE(row->tabOrder, tabOrder);
    QCOMPARE(row->onClick ? QString::fromLatin1(row->onClick) : QString(), onClick);

    // Controls are direct children of the client area. A nested widget with the same name
    // therefore cannot be matched by mistake.
    auto *widget = form->clientArea()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(widget);
    QCOMPARE(typeName(widget), type);
    // The window has not been shown in this case, so isVisibleTo reports whether the control will
    // be visible once the window is.
    QCOMPARE(widget->isVisibleTo(form.get()), visible);
    QCOMPARE(widget->font().pixelSize(), fontPixelSize);
    QCOMPARE(widget->font().bold(), !fontName.isEmpty());
    // A negative tab order in the golden table means the control takes no focus at all. Any other
    // value must give it some focus policy.
    QCOMPARE(widget->focusPolicy() == Qt::NoFocus, tabOrder < 0);
    // Labels size themselves to their caption, so only their position is compared with the golden
    // rectangle. Their size must equal captionSize for the same text and font.
    if (auto *label = qobject_cast<TLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->size(), TLabel::captionSize(text, label->font()));
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    if (auto *edit = qobject_cast<TEdit *>(widget))
        QCOMPARE(edit->text(), text);
    if (auto *button = qobject_cast<TButton *>(widget)) {
        QCOMPARE(button->text(), text);
        // Neither flag may be set on any button. Otherwise Return pressed in an entry field could
        // click a default button, which enterKeys requires not to happen.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    // For an image, the golden text column names the picture file. The bitmap must exist, and the
    // shown picture must have that file's size.
    if (auto *image = qobject_cast<TImage *>(widget)) {
        QVERIFY(image->Bitmap());
        QCOMPARE(image->shownImage().size(), QImage(text).size());
    }
}

// The caption is set while the window is still hidden. The window title, frame rectangle and font
// are checked only after showing, because the platform applies them at that point.
void TestForm1::windowProperties()
{
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->Caption(), QStringLiteral("Berechnung eines allgemeinen 2,2 Systems v1.1"));
    QVERIFY(!form->isVisible());
    showForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Berechnung eines allgemeinen 2,2 Systems v1.1"));
    QCOMPARE(form->frameGeometry(), QRect(173, 112, 778, 492));
    QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("DejaVu Sans Condensed"));
    QCOMPARE(form->font().pixelSize(), 11);
    // TextHeight is 13 here. scaledDisplayScalesEverything divides its font height by this value
    // to get its layout scale.
    QCOMPARE(form->TextHeight(), 13);
    QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    // At its natural size the client area fits, so neither scroll bar shows.
    QVERIFY(!form->scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(!form->scrollArea()->verticalScrollBar()->isVisible());
    // Before any solve, both verdict pictures and all four result fields are hidden. Only the
    // coordinate system in Image3 shows from the start.
    QVERIFY(!form->Image1->isVisible());
    QVERIFY(!form->Image2->isVisible());
    QVERIFY(form->Image3->isVisible());
    for (TEdit *result : { form->Editx1, form->Editx2, form->Edit, form->Edit1 })
        QVERIFY(!result->isVisible());
}

// Label8 and Label9 have empty captions. Every pixel of their rendering must equal the window
// colour, so they draw no frame, text or other background.
void TestForm1::emptyLabelsShowOnlyTheBackground()
{
    showForm();
    const QColor background = form->palette().color(QPalette::Window);
    for (TLabel *label : { form->Label8, form->Label9 }) {
        const QImage shot = label->grab().toImage();
        QVERIFY(!shot.isNull());
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                QCOMPARE(shot.pixelColor(x, y), background);
        }
    }
}

// Each walk starts at Edita and comes back to it, so each list ends with Edita. Hidden result
// fields are skipped. Once shown, they take their places in the tab order: Editx2 before Button1,
// and Editx1, Edit and Edit1 after it.
void TestForm1::tabOrder_data()
{
    QTest::addColumn<bool>("resultsShown");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("result fields hidden")
        << false
        << QStringList { "Editb", "Editu", "Editc", "Editd", "Editv", "Button1", "Button2",
               "Button3", "Edita" };
    QTest::newRow("result fields shown")
        << true
        << QStringList { "Editb", "Editu", "Editc", "Editd", "Editv", "Editx2", "Button1", "Editx1",
               "Edit", "Edit1", "Button2", "Button3", "Edita" };
}

void TestForm1::tabOrder()
{
    QFETCH(bool, resultsShown);
    QFETCH(QStringList, order);
    showForm();
    if (resultsShown) {
        // Calls the handler directly with the initial entries, which solve without error, to show
        // the result fields. The focus is then put back on Edita, so both rows start their walk
        // from the same field.
        form->Button1Click(form->Button1);
        form->Edita->setFocus(Qt::OtherFocusReason);
    }
    QCOMPARE(QApplication::focusWidget(), form->Edita);
    QCOMPARE(tabWalk(static_cast<int>(order.size())), order);
}

// At start the first entry field has the focus, and its whole initial text, "5", is selected.
void TestForm1::autoSelectAtStart()
{
    showForm();
    QCOMPARE(QApplication::focusWidget(), form->Edita);
    QCOMPARE(form->Edita->selectedText(), QStringLiteral("5"));
}

// Because the 5 is selected, typing a single digit replaces it instead of giving "53" or "35".
void TestForm1::typingReplacesTheSelectedFive()
{
    showForm();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QCOMPARE(form->Edita->text(), QStringLiteral("3"));
}

// Entering a field with the keyboard selects its whole text in both directions: Tab selects
// Editb's "1", and Backtab selects Edita's "5" again.
void TestForm1::autoSelectOnTab()
{
    showForm();
    QTest::keyClick(form->Edita, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Editb);
    QCOMPARE(form->Editb->selectedText(), QStringLiteral("1"));
    QTest::keyClick(form->Editb, Qt::Key_Backtab);
    QCOMPARE(form->Edita->selectedText(), QStringLiteral("5"));
}

// A mouse click does not select the text. A click 3 px from the right edge puts the cursor after
// the fifth and last character of "12345", so cursorPosition is 5.
void TestForm1::mouseClickPlacesTheCursor()
{
    showForm();
    form->Editu->setText(QStringLiteral("12345"));
    QTest::mouseClick(form->Editu, Qt::LeftButton, {}, QPoint(form->Editu->width() - 3, 10));
    QCOMPARE(QApplication::focusWidget(), form->Editu);
    QVERIFY(!form->Editu->hasSelectedText());
    QCOMPARE(form->Editu->cursorPosition(), 5);
}

// The initial system is 5x1 + x2 = 7 and 2x1 + x2 = 4. Its determinant is 5·1 − 1·2 = 3, so it has
// exactly one solution, x1 = 1 and x2 = 2 (5 + 2 = 7, 2 + 2 = 4). All four result fields appear,
// and Image1, the light the later rows call green, shows in place of Image2.
void TestForm1::solveInitialSystem()
{
    showForm();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->Editx1->text(), QStringLiteral("1"));
    QCOMPARE(form->Editx2->text(), QStringLiteral("2"));
    QCOMPARE(form->Edit->text(), QStringLiteral("---"));
    QCOMPARE(form->Edit1->text(), QStringLiteral("eine"));
    for (TEdit *result : { form->Editx1, form->Editx2, form->Edit, form->Edit1 })
        QVERIFY(result->isVisible());
    QVERIFY(form->Image1->isVisible());
    QVERIFY(!form->Image2->isVisible());
}

// Systems at the edges of the number ranges get their verdict, with no message box.
void TestForm1::solveAtTheEdges_data()
{
    QTest::addColumn<QStringList>("entries"); // a, b, u, c, d, v
    QTest::addColumn<QStringList>("results"); // Editx1, Editx2, Edit, Edit1
    QTest::addColumn<bool>("green");

    const QString eine = "eine", none = "---";
    // D = a·d − b·c = 10⁻⁴⁰⁰·(5 − 8) = −3·10⁻⁴⁰⁰, which underflows to 0 as a double. The exact
    // values still give x1 = (u·d − b·v)/D = 3·10⁻⁴⁰⁰ / −3·10⁻⁴⁰⁰ = −1 and x2 = (a·v − u·c)/D =
    // −6·10⁻⁴⁰⁰ / −3·10⁻⁴⁰⁰ = 2.
    QTest::newRow("determinants vanish when stored")
        << QStringList { "1e-200", "2e-200", "3e-200", "4e-200", "5e-200", "6e-200" }
        << QStringList { "-1", "2", none, eine } << true;
    // D = 10⁻³⁰⁰ · 10⁻³⁰⁰ = 10⁻⁶⁰⁰, far below the doubles. Yet x1 = x2 = 1 solves both equations:
    // 10⁻³⁰⁰·1 = 10⁻³⁰⁰ in each.
    QTest::newRow("D = 1e-600") << QStringList { "1e-300", "0", "1e-300", "0", "1e-300", "1e-300" }
                                << QStringList { "1", "1", none, eine } << true;
    QTest::newRow("parallel, scaled down")
        << QStringList { "1e-200", "2e-200", "3e-200", "2e-200", "4e-200", "7e-200" }
        << QStringList { none, none, "Widerspruch", "keine" } << false;
    // D = 10⁴⁰⁰·(−1 − 1) = −2·10⁴⁰⁰ overflows as a double. x1 = (2·(−1) − 0)·10⁴⁰⁰ / D = 1, and x2
    // = (0 − 2)·10⁴⁰⁰ / D = 1.
    QTest::newRow("determinants overflow when stored")
        << QStringList { "1e200", "1e200", "2e200", "1e200", "-1e200", "0" }
        << QStringList { "1", "1", none, eine } << true;
    QTest::newRow("x1 = 1E+16") << QStringList { "1", "0", "1e16", "0", "1", "0" }
                                << QStringList { "1E+16", "0", none, eine } << true;
    // The first equation reads 0 = 0, and the second gives x1 = 1/10⁻³⁰⁰ = 10³⁰⁰. x2 is free, so
    // there are infinitely many solutions.
    QTest::newRow("0 = 0, x1 = 1E+300")
        << QStringList { "0", "0", "0", "1e-300", "0", "1" }
        << QStringList { "1E+300", "beliebig", none, "unendlich" } << true;
    // A trailing blank after a number is accepted as part of the entry.
    QTest::newRow("a blank after a number") << QStringList { "5", "1", "7 ", "2", "1", "4" }
                                            << QStringList { "1", "2", none, eine } << true;

    // The verdict of the numbers as typed, not of their doubles.
    const QString frei = "beliebig", unendlich = "unendlich", keine = "keine",
                  wider = "Widerspruch";
    // As typed, the second equation is exactly three times the first. In doubles, 3 × 0.1 is not
    // 0.3, so only the exact values show the dependence. From 0.1x1 + 0.2x2 = 0.3, x2 = 1.5 −
    // 0.5x1, shown as "1,5- 0,5x1".
    QTest::newRow("3 × decimals") << QStringList { "0.1", "0.2", "0.3", "0.3", "0.6", "0.9" }
                                  << QStringList { frei, "1,5- 0,5x1", none, unendlich } << true;
    QTest::newRow("3 × decimals, extended D nonzero")
        << QStringList { "1.1", "1.3", "1", "3.3", "3.9", "3" }
        << QStringList { frei, "0,77- 0,85x1", none, unendlich } << true;
    QTest::newRow("10 × decimals, negative")
        << QStringList { "-2.2", "0.6", "2.4", "-22", "6", "24" }
        << QStringList { frei, "4- -3,67x1", none, unendlich } << true;
    QTest::newRow("10 × decimals, D1 nonzero when stored")
        << QStringList { "2.9", "-2.9", "-0.4", "29", "-29", "-4" }
        << QStringList { frei, "0,14- -1x1", none, unendlich } << true;
    QTest::newRow("3 × decimals, x2 in neither")
        << QStringList { "0.1", "0", "0.3", "0.3", "0", "0.9" }
        << QStringList { "3", frei, none, unendlich } << true;
    QTest::newRow("3 × decimals, x1 in neither")
        << QStringList { "0", "0.1", "0.3", "0", "0.3", "0.9" }
        << QStringList { frei, "3- 0x1", none, unendlich } << true;
    // 1.0000000000000001 becomes the double 1, which would make the equations parallel. Exactly, D
    // = 10⁻¹⁶, x1 = (1.0000000000000001 − 2)/10⁻¹⁶ ≈ −10¹⁶ and x2 = (2 − 1)/10⁻¹⁶ = 10¹⁶.
    QTest::newRow("the two d are one double")
        << QStringList { "1", "1", "1", "1", "1.0000000000000001", "2" }
        << QStringList { "-1E+16", "1E+16", none, eine } << true;
    QTest::newRow("a stored as 0, rule 2") << QStringList { "1e-400", "0", "1e-400", "0", "0", "0" }
                                           << QStringList { "1", frei, none, unendlich } << true;
    // u = 10⁻⁴⁰⁰ is stored as 0, which would make the first equation read 0 = 0. As typed it reads
    // 0 = 10⁻⁴⁰⁰, a contradiction.
    QTest::newRow("u stored as 0, rule 8") << QStringList { "0", "0", "1e-400", "1", "1", "1" }
                                           << QStringList { none, none, wider, keine } << false;
    // Unchanged: parallel decimals, the initial system, two roundings at their ties.
    QTest::newRow("parallel decimals") << QStringList { "0.1", "0.2", "0.3", "0.3", "0.6", "0.8" }
                                       << QStringList { none, none, wider, keine } << false;
    QTest::newRow("initial system") << QStringList { "5", "1", "7", "2", "1", "4" }
                                    << QStringList { "1", "2", none, eine } << true;
    // x1 = 1/400 = 0.0025 is rounded to three decimals. Its double lies above the tie, so it
    // rounds up to 0,003.
    QTest::newRow("0.0025 above the tie") << QStringList { "400", "0", "1", "0", "1", "0" }
                                          << QStringList { "0,003", "0", none, eine } << true;
    QTest::newRow("rule 2 tie 12.5") << QStringList { "8", "0", "1", "0", "0", "0" }
                                     << QStringList { "0,12", frei, none, unendlich } << true;
    QTest::newRow("-1.1875 below the tie") << QStringList { "0", "3.2", "7", "1", "1", "1" }
                                           << QStringList { "-1,187", "2,188", none, eine } << true;
    QTest::newRow("0.5075 below the tie")
        << QStringList { "12.5", "1.25", "5.25", "0", "-4", "3.5" }
        << QStringList { "0,507", "-0,875", none, eine } << true;
    QTest::newRow("-0.0005 below the tie") << QStringList { "1", "0", "-0.0005", "0", "1", "0" }
                                           << QStringList { "-0,001", "0", none, eine } << true;
    QTest::newRow("exact D, 1e-400") << QStringList { "1e-400", "0", "1e-400", "0", "1", "1" }
                                     << QStringList { "1", "1", none, eine } << true;
    // Where the doubles of the texts move a value by more than one unit, the exact value.
    QTest::newRow("nearly singular")
        << QStringList { "1", "1", "2", "1", "1.0000000000000002", "2.0000000000000003" }
        << QStringList { "0,5", "1,5", none, eine } << true;
    QTest::newRow("nearly singular decimals")
        << QStringList { "0.1", "0.2", "0.3", "0.3", "0.6000000000000001", "0.9" }
        << QStringList { "3", "0", none, eine } << true;
    QTest::newRow("nearly singular, negative")
        << QStringList { "-4.1", "0.2", "-4.2", "-41", "2.0000000000000001", "-42.000000000000001" }
        << QStringList { "0,537", "-10", none, eine } << true;
    // Subnormal entries still divide exactly: x1 = 10⁻³²⁰ / 4·10⁻³²⁴ = 2500, and the second
    // equation gives x2 = 1.
    QTest::newRow("subnormal inputs") << QStringList { "4e-324", "0", "1e-320", "0", "1", "1" }
                                      << QStringList { "2500", "1", none, eine } << true;
    QTest::newRow("subnormal inputs, rule 2")
        << QStringList { "4e-324", "0", "1e-320", "0", "0", "0" }
        << QStringList { "2500", frei, none, unendlich } << true;
    QTest::newRow("subnormal b") << QStringList { "0", "2.5e-320", "2e-308", "-7.1", "-0.2",
        "-5.5" } << QStringList { "-22535211266,831", "800000000000", none, eine }
                                 << true;
}

void TestForm1::solveAtTheEdges()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, results);
    QFETCH(bool, green);
    showForm();
    // A verdict of the other colour first: none of it may stay.
    setEntries(green ? QStringList { "1", "1", "1", "2", "2", "3" }
                     : QStringList { "5", "1", "7", "2", "1", "4" });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    setEntries(entries);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QStringList shown { form->Editx1->text(), form->Editx2->text(), form->Edit->text(),
        form->Edit1->text() };
    // The rows write decimals with the German comma; the window writes the system's separator.
    for (QString &result : results)
        result.replace(QLatin1Char(','), QLocale::system().decimalPoint());
    QCOMPARE(shown, results);
    QCOMPARE(form->Image1->isVisible(), green);
    QCOMPARE(form->Image2->isVisible(), !green);
}

// Plot clicks at the edges of the number ranges: the line where it crosses the picture, or
// nothing, and no message box.
void TestForm1::plotAtTheEdges_data()
{
    QTest::addColumn<QStringList>("equation"); // a, b, u
    QTest::addColumn<QRect>("area"); // where the changed pixels lie; empty: nothing changes
    QTest::addColumn<int>("rows"); // how many rows of the picture are black in the area

    // x1 + 10⁻⁸·x2 = 1 is nearly vertical. Inside the picture it stays in a two-pixel-wide strip
    // and reaches every one of its 292 rows.
    QTest::newRow("x1 = 1 with b = 1e-8")
        << QStringList { "1", "1e-8", "1" } << QRect(164, 0, 2, 292) << 292;
    QTest::newRow("x1 = 1 with b = 1e-300")
        << QStringList { "1", "1e-300", "1" } << QRect(164, 0, 2, 292) << 292;
    // With b = 0 the line x1 = 2 is exactly vertical, so it fills a single column.
    QTest::newRow("b = 0: x1 = 2") << QStringList { "1", "0", "2" } << QRect(179, 0, 1, 292) << 292;
    // With a = 0 the line is horizontal at x2 = u. Both of these values of u lie outside the
    // picture, so the click must change no pixel at all.
    QTest::newRow("far below") << QStringList { "0", "1", "-296204632" } << QRect() << 0;
    QTest::newRow("far above") << QStringList { "0", "1", "1e18" } << QRect() << 0;
}

void TestForm1::plotAtTheEdges()
{
    QFETCH(QStringList, equation);
    QFETCH(QRect, area);
    QFETCH(int, rows);
    showForm();
    form->Edita->setText(equation.at(0));
    form->Editb->setText(equation.at(1));
    form->Editu->setText(equation.at(2));
    // The bitmap stores palette indices. This snapshot keeps the index of every pixel before the
    // click, in row-major order, which the loop below indexes as y·width + x.
    const TBitmap &bitmap = *form->Image3->Bitmap();
    std::vector<std::uint8_t> before;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            before.push_back(bitmap.pixel(x, y));

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    int blackRows = 0; // rows with a black pixel in the area (the axes were black already)
    for (int y = 0; y < bitmap.Height(); ++y) {
        bool black = false;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint8_t pixel = bitmap.pixel(x, y);
            // Any change outside the allowed area fails the row at once and names the first
            // changed pixel.
            if (pixel != before[std::size_t(y * bitmap.Width() + x)] && !area.contains(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) changed").arg(x).arg(y)));
            // A pixel is black when its palette colour is 0 once the alpha byte is masked off. The
            // test only counts rows, so a gap anywhere along the line lowers the count below the
            // expected one.
            black
                = black || (area.contains(x, y) && (bitmap.colorTable().at(pixel) & 0xFFFFFF) == 0);
        }
        blackRows += black;
    }
    QCOMPARE(blackRows, rows);
}

// A result longer than its field is shown from its start, the cursor there and nothing selected,
// in each of the four fields.
void TestForm1::resultFieldsShowTheirStart()
{
    showForm();
    // The second equation is exactly twice the first, so x1 is free and x2 is given as a long
    // expression in x1.
    setEntries({ "-1234567.891", "0.1", "1234567.891", "-2469135.782", "0.2", "2469135.782" });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->Editx1->text(), QStringLiteral("beliebig"));
    // The expression must be wider than its field. Otherwise a field showing its start would be
    // indistinguishable from one showing its end, and the check would prove nothing.
    QVERIFY2(
        form->Editx2->fontMetrics().horizontalAdvance(form->Editx2->text()) > form->Editx2->width(),
        qPrintable(form->Editx2->text()));
    for (TEdit *result : { form->Editx1, form->Editx2, form->Edit, form->Edit1 }) {
        QCOMPARE(result->cursorPosition(), 0);
        QVERIFY(!result->hasSelectedText());
    }
}

// Button1 solves; Button2 and Button3 each draw one line. Keypad Enter is sent with
// KeypadModifier, as a real keypad sends it.
void TestForm1::enterKeys_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<int>("linesDrawn");
    QTest::newRow("Return on Button1")
        << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 0;
    QTest::newRow("keypad Enter on Button1")
        << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true
        << 0;
    QTest::newRow("Return on Button2")
        << "Button2" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << 1;
    QTest::newRow("keypad Enter on Button3")
        << "Button3" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false
        << 1;
    QTest::newRow("Return in Edita")
        << "Edita" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << 0;
    QTest::newRow("keypad Enter in Editv")
        << "Editv" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << false << 0;
}

// Return and the keypad's Enter click the focused button; in an entry field they do nothing.
void TestForm1::enterKeys()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, solved);
    QFETCH(int, linesDrawn);
    showForm();
    auto *widget = form->clientArea()->findChild<QWidget *>(focused);
    QVERIFY(widget);
    // TabFocusReason makes the focus arrive as it would from the keyboard.
    widget->setFocus(Qt::TabFocusReason);
    // copy() takes a separate image, so the comparison after the key is made against the picture
    // as it was before.
    const QImage before = form->Image3->shownImage().copy();
    QTest::keyClick(widget, Qt::Key(key), modifiers);
    // The focus must stay on the widget, whichever key was pressed.
    QCOMPARE(QApplication::focusWidget(), widget);
    QCOMPARE(form->Edit1->isVisible(), solved);
    QCOMPARE(form->Edit1->text(), solved ? QStringLiteral("eine") : QString());
    QCOMPARE(form->Image3->shownImage() != before, linesDrawn > 0);
    // The coordinate system's accessible name reports whether a line has been drawn, so this check
    // also confirms that exactly one line was drawn.
    QCOMPARE(form->Image3->accessibleName(),
        linesDrawn > 0 ? QStringLiteral("Koordinatensystem, 1 Gerade gezeichnet")
                       : QStringLiteral("Koordinatensystem, keine Gerade gezeichnet"));
}

void TestForm1::errorShowsOneMessageBox_data()
{
    QTest::addColumn<QStringList>("entries"); // a, b, u, c, d, v
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focusedField"); // empty: the focus stays where it was
    // x1 = 10³⁰⁰ / 10⁻³⁰⁰ = 10⁶⁰⁰ overflows during the calculation. That error belongs to no
    // field, so the focus stays where it was.
    QTest::newRow("x1 = 1e600 overflows") << QStringList { "1e-300", "0", "1e300", "0", "1", "0" }
                                          << QStringLiteral("Gleitkommaüberlauf.") << QString();
    // The expected message is built by EInputError itself, so the row follows its wording.
    QTest::newRow("e5 in Editb") << QStringList { "5", "e5", "7", "2", "1", "4" }
                                 << QString::fromUtf8(EInputError(Field::b, "e5", 1, true).what())
                                 << QStringLiteral("Editb");
    QTest::newRow("2,5 in Editb") << QStringList { "5", "2,5", "7", "2", "1", "4" }
                                  << QString::fromUtf8(EInputError(Field::b, "2,5", 2).what())
                                  << QStringLiteral("Editb");
    // An overflow while a field is read or stored names the field, which gets the focus.
    QTest::newRow("1e400 in Editv")
        << QStringList { "5", "1", "7", "2", "1", "1e400" }
        << QStringLiteral("Gleichung 2, rechte Seite: „\u20681e400\u2069“ ist zu groß: ein "
                          "Feld nimmt höchstens etwa 1,797·10³⁰⁸ auf.")
        << QStringLiteral("Editv");
    QTest::newRow("1e309 in Edita")
        << QStringList { "1e309", "1", "7", "2", "1", "4" }
        << QStringLiteral("Gleichung 1, Koeffizient von x1: „\u20681e309\u2069“ ist zu groß: "
                          "ein Feld nimmt höchstens etwa 1,797·10³⁰⁸ auf.")
        << QStringLiteral("Edita");
    QTest::newRow("1e99999 in Editd")
        << QStringList { "5", "1", "7", "2", "1e99999", "4" }
        << QStringLiteral("Gleichung 2, Koeffizient von x2: „\u20681e99999\u2069“ ist zu groß: "
                          "ein Feld nimmt höchstens etwa 1,797·10³⁰⁸ auf.")
        << QStringLiteral("Editd");
    // The exact D = 10^−400 is not zero though a is stored as zero: x1 = 10^400.
    QTest::newRow("exact x1 = 1e400 overflows")
        << QStringList { "1e-400", "0", "1", "0", "1", "1" }
        << QStringLiteral("Gleitkommaüberlauf.") << QString();
    // x2 is about 4·10^316 exactly, 0 from the doubles.
    QTest::newRow("exact x2 overflows")
        << QStringList { "4.9e-324", "0", "1e-330", "1", "-4.9e-324", "2.47e-324" }
        << QStringLiteral("Gleitkommaüberlauf.") << QString();
    // A number too small for the arithmetic is an error of its field, which gets the focus.
    const QString tooSmall
        = QStringLiteral(": „⁨1e-5000⁩“ ist zu klein für die Rechnung.");
    QTest::newRow("1e-5000 in Edita, one solution")
        << QStringList { "1e-5000", "0", "1", "0", "1", "1" }
        << "Gleichung 1, Koeffizient von x1" + tooSmall << QStringLiteral("Edita");
    QTest::newRow("1e-5000 in Edita, infinitely many")
        << QStringList { "1e-5000", "0", "0", "0", "1", "1" }
        << "Gleichung 1, Koeffizient von x1" + tooSmall << QStringLiteral("Edita");
}

// A click whose handler fails shows the error in exactly one box, captioned with the program's
// title; afterwards the window is active again, an input error's field has the focus with its text
// selected, and the next click works.
void TestForm1::errorShowsOneMessageBox()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, focusedField);
    showForm();
    setEntries(entries);

    // The count is set before the click, so cleanup accepts exactly this one box.
    expectedBoxes = 1;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(watcher->seen().size(), 1);
    const SeenMessageBox &box = watcher->seen().front();
    QCOMPARE(box.caption, QStringLiteral("tst_form1"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton> { QMessageBox::Ok });
    QVERIFY(box.applicationModal);

    // Activation returns asynchronously once the box closes, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    // The failed solve shows no green light.
    QVERIFY(!form->Image1->isVisible());
    if (!focusedField.isEmpty()) {
        auto *field = form->clientArea()->findChild<TEdit *>(focusedField);
        QCOMPARE(QApplication::focusWidget(), field);
        // A non-empty text makes the selection check meaningful, since an empty selection also
        // equals an empty text.
        QVERIFY(!field->text().isEmpty());
        QCOMPARE(field->selectedText(), field->text());
    }

    // The next click with the initial system must solve normally, so nothing from the error may
    // remain in the window.
    setEntries({ "5", "1", "7", "2", "1", "4" });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(form->Editx1->text(), QStringLiteral("1"));
    QCOMPARE(form->Editx2->text(), QStringLiteral("2"));
    QVERIFY(form->Image1->isVisible());
}

void TestForm1::tooSmallInEveryClick_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entries"); // a, b, u, c, d, v
    QTest::addColumn<QString>("focusedField");
    QTest::addColumn<QString>("message");

    const QString small = "1e-5000";
    const QString said = QStringLiteral(": „⁨1e-5000⁩“ ist zu klein für die Rechnung.");
    // The fields are read in the order a, b, c, d, u, v by the solve, in the order of their
    // equation by a plot: the first of them is named.
    QTest::newRow("solve, c before u")
        << "Button1" << QStringList { "5", "1", "1e-6000", small, "1", "4" } << "Editc"
        << "Gleichung 2, Koeffizient von x1" + said;
    QTest::newRow("plot 1, b before u")
        << "Button2" << QStringList { "5", small, "1e-9999", "2", "1", "4" } << "Editb"
        << "Gleichung 1, Koeffizient von x2" + said;
    QTest::newRow("plot 2, v") << "Button3" << QStringList { "5", "1", "7", "2", "1", small }
                               << "Editv"
                               << "Gleichung 2, rechte Seite" + said;
}

// A number too small for the arithmetic stops the solve and both plots alike: one message box, the
// focus in its field with the text selected, no light and nothing drawn.
void TestForm1::tooSmallInEveryClick()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entries);
    QFETCH(QString, focusedField);
    QFETCH(QString, message);
    showForm();
    setEntries(entries);
    const QImage before = form->Image3->shownImage().copy();
    expectedBoxes = 1;
    // The button is found by its object name from the row.
    QTest::mouseClick(form->clientArea()->findChild<TButton *>(button), Qt::LeftButton);
    QCOMPARE(watcher->seen().size(), 1);
    QCOMPARE(watcher->seen().front().text, message);
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    auto *field = form->clientArea()->findChild<TEdit *>(focusedField);
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), field->text());
    QVERIFY(!form->Image1->isVisible());
    QVERIFY(!form->Image2->isVisible());
    // Nothing may be drawn: the shown picture must still equal the copy taken before the click.
    QCOMPARE(form->Image3->shownImage(), before);
}

// Only the dispatch of a click catches; called as a method, the handler throws and no box opens.
void TestForm1::handlerCalledDirectlyLetsErrorsEscape()
{
    // The window is never shown here. Calling the handlers as methods bypasses the click dispatch,
    // so their exceptions reach the test.
    form->Editb->setText(QStringLiteral("2,5"));
    QVERIFY_THROWS_EXCEPTION(EInputError, form->Button1Click(form->Button1));
    form->Editb->setText(QStringLiteral("1"));
    form->Editu->setText(QStringLiteral("1e400"));
    QVERIFY_THROWS_EXCEPTION(EOverflow, form->Button2Click(form->Button2));
    // Processing pending events gives any queued box the chance to open before the check.
    // expectedBoxes stays 0, so cleanup checks the same thing again.
    QCoreApplication::processEvents();
    QVERIFY(watcher->seen().isEmpty());
}

void TestForm1::plotButtonDrawsOnImage3()
{
    showForm();
    const QImage before = form->Image3->shownImage().copy();
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    const QImage after = form->Image3->shownImage();
    QVERIFY(after != before);
    const TBitmap &bitmap = *form->Image3->Bitmap();
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The shown picture must be the bitmap itself at the unscaled layout. Each pixel
            // equals its palette colour made opaque, with no smoothing or offset.
            const QRgb expected = 0xff000000u | bitmap.colorTable().at(bitmap.pixel(x, y));
            if (after.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("shown pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }
}

void TestForm1::scrollBarsWhenSmall()
{
    showForm();
    const QRect edita = form->Edita->geometry();
    // Shrinking the window below its content shows both scroll bars. The controls keep their
    // geometry inside the scrolled area instead of being squeezed.
    form->resize(400, 300);
    // The window system applies the resize asynchronously, hence the retry.
    QTRY_COMPARE(form->size(), QSize(400, 300));
    QTRY_VERIFY(form->scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(form->scrollArea()->verticalScrollBar()->isVisible());
    QCOMPARE(form->Edita->geometry(), edita);
    // The scroll area itself takes no focus, so the tab walk never stops on it.
    QCOMPARE(form->scrollArea()->focusPolicy(), Qt::NoFocus);
}

// The same description on a display whose window font "0" is 16 px high: the whole window grows
// by 16/13, its outer size (958 × 606) as well as its controls, fonts and pictures. Where the
// screen is smaller than that, the window takes the screen's size and the scroll bars show the
// rest; on the window tests' 1024 × 768 screen it is moved left just enough to fit.
void TestForm1::scaledDisplayScalesEverything()
{
    const THandlerBinding handlers[] = { { "Button1Click", noHandler },
        { "Button2Click", noHandler }, { "Button3Click", noHandler } };
    TForm scaled;
    // The font height passed in is 16, against the TextHeight of 13 in the unscaled window, so the
    // scale is 16/13.
    scaled.loadDescription(form1Description, form1Controls, handlers, 16);
    QCOMPARE(scaled.LayoutScale(), 16.0 / 13.0);
    // The outer size is scaled and rounded: 778·16/13 = 957.5 gives 958, and 492·16/13 = 605.5
    // gives 606.
    QCOMPARE(QSize(scaled.Width(), scaled.Height()), QSize(958, 606));
    scaled.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&scaled));
    const QSize screen = scaled.screen()->availableGeometry().size();
    // On a 1024 px wide screen the left edge moves to 1024 − 958 = 66, so the right edge just
    // touches the screen. The top keeps the unscaled 112.
    QCOMPARE(scaled.frameGeometry(), QRect(QPoint(1024 - 958, 112), QSize(958, 606)));
    QCOMPARE(scaled.control<TEdit>("Edita")->geometry(), QRect(197, 148, 60, 26));
    QCOMPARE(scaled.control<TButton>("Button3")->geometry(), QRect(748, 463, 159, 31));
    QCOMPARE(scaled.control<TLabel>("Label1")->font().pixelSize(), 26);
    QCOMPARE(scaled.control<TLabel>("Label1")->pos(), QPoint(20, 39));
    // Scroll bars appear only in a dimension where the available screen area is smaller than the
    // window.
    QTRY_COMPARE(scaled.scrollArea()->horizontalScrollBar()->isVisible(), screen.width() < 958);
    QTRY_COMPARE(scaled.scrollArea()->verticalScrollBar()->isVisible(), screen.height() < 606);

    // The coordinate system, 296 × 292 pixels, shows as 364 × 359, each screen pixel the
    // area-weighted mean of the picture pixels it covers.
    TImage *image = scaled.control<TImage>("Image3");
    QCOMPARE(image->geometry(), QRect(542, 89, 365, 355));
    // The picture is scaled and rounded: 296·16/13 ≈ 364.3 gives 364, and 292·16/13 ≈ 359.4 gives
    // 359. The widget is 365 wide, so its last column, beyond the picture, must show the window
    // colour.
    const QImage expected = scaledPicture(image->shownImage(), 16.0 / 13.0);
    QCOMPARE(expected.size(), QSize(364, 359));
    // The grab is converted to RGB32, so pixel() returns values comparable with the expected
    // picture. RGB_MASK then ignores the alpha byte.
    const QImage shot = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QRgb wanted = x < expected.width() && y < expected.height()
                ? expected.pixel(x, y)
                : scaled.palette().color(QPalette::Window).rgb();
            if ((shot.pixel(x, y) & RGB_MASK) != (wanted & RGB_MASK))
                QFAIL(qPrintable(QStringLiteral("picture pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }
}

// A message box over a window whose layout is twice as large: its text and button font and its
// icon are twice the size of a box over an unscaled window; the icon is still the error icon.
void TestForm1::messageBoxScalesWithTheWindow()
{
    const THandlerBinding handlers[] = { { "Button1Click", noHandler },
        { "Button2Click", noHandler }, { "Button3Click", noHandler } };
    TForm scaled;
    // A font height of 26 over the base 13 gives a layout scale of exactly 2.
    scaled.loadDescription(form1Description, form1Controls, handlers, 26);
    QCOMPARE(scaled.LayoutScale(), 2.0);
    scaled.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&scaled));
    QTRY_COMPARE(QApplication::activeWindow(), &scaled);

    // A box with no scaled parent serves as the reference for the font and icon size.
    QMessageBox plain(QMessageBox::Critical, QString(), QString(), QMessageBox::Ok);
    const QFont plainFont = plain.font();
    QSize plainIcon;
    // The icon is the one label in the box that shows a pixmap. deviceIndependentSize keeps the
    // display's pixel ratio out of the comparison.
    for (QLabel *label : plain.findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            plainIcon = label->pixmap().deviceIndependentSize().toSize();
    }
    QVERIFY(!plainIcon.isEmpty());
    QSize iconSize;
    QFont font;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer fires inside the modal box's event loop. It records the box's font, icon and icon
    // size, then accepts the box so ShowException returns. If no modal box is active, nothing is
    // recorded, and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        font = box->font();
        icon = box->icon();
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull())
                iconSize = label->pixmap().deviceIndependentSize().toSize();
        }
        box->accept();
    });
    // This test reads and closes the box itself.
    watcher.reset();
    Application->ShowException(std::runtime_error("Ein Fehler"));
    // A new watcher is created so that cleanup still has one to read. It has seen no box, matching
    // expectedBoxes of 0.
    watcher = std::make_unique<MessageBoxWatcher>();
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(iconSize, 2 * plainIcon);
    // The reference font may be sized in pixels or in points, so the doubled size is compared in
    // whichever unit the reference uses.
    if (plainFont.pixelSize() > 0)
        QCOMPARE(font.pixelSize(), 2 * plainFont.pixelSize());
    else
        QCOMPARE(font.pointSizeF(), 2 * plainFont.pointSizeF());
}

void TestForm1::unknownHandlerStopsStartUp()
{
    // Button3Click is deliberately left unbound.
    const THandlerBinding handlers[]
        = { { "Button1Click", noHandler }, { "Button2Click", noHandler } };
    TForm incomplete;
    try {
        // Loading must throw EDescriptionError. The message must begin with the control's name and
        // also name the missing handler.
        incomplete.loadDescription(form1Description, form1Controls, handlers);
        QFAIL("the description was built without Button3Click");
    } catch (const EDescriptionError &error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(QLatin1String("Button3Click")), error.what());
        QVERIFY2(message.startsWith(QLatin1String("Button3")), error.what());
    }
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestForm1)

#include "tst_form1.moc"
