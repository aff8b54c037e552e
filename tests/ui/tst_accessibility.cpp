// SPDX-License-Identifier: GPL-3.0-or-later

// The window as assistive technology sees it: what a screen reader says for each field, label and
// picture, which label names which field, that labels without text are not there, that the
// coordinate system tells how many lines it shows, that only the traffic light shown counts as
// visible, that a shortened result is read whole, that a stale verdict is described as such, and
// that an overflowing field gets the focus with its text selected.

#include <QAccessible>
#include <QTest>
#include <memory>

#include "tests/support/message_box_watcher.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

namespace {
// Returns the accessibility interface Qt provides for the widget. When there is none, it stops the
// whole run with qFatal and names the widget's objectName, so callers use the result without a
// null check.
QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return interface;
}
}

// Qt Test runs init before and cleanup after each test function and each data row, so every row
// works on a freshly built window.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fieldNames_data();
    void fieldNames();
    void pictures_data();
    void pictures();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void shownTrafficLightIsVisible_data();
    void shownTrafficLightIsVisible();
    void labelsInTheTree();
    void coordinateSystemCountsLines_data();
    void coordinateSystemCountsLines();
    void shortenedResultIsReadWhole();
    void staleVerdictIsDescribed();
    void overflowFocusesTheField();

private:
    void solve(const QStringList &entries);
    // Owned by the test and replaced for each row, so a solve, typed text or focus from one row
    // never carries into the next.
    std::unique_ptr<TForm1> form;
};

void TestAccessibility::init()
{
    // The form is built without a parent, so it becomes its own top-level window.
    form = std::make_unique<TForm1>(nullptr);
}

void TestAccessibility::cleanup()
{
    // Destroying the form here closes its window before the next row builds a new one.
    form.reset();
}

// Each row pairs an edit's object name with the name a screen reader should say for it. For the
// six entry fields, that name gives the equation and the coefficient or side.
void TestAccessibility::fieldNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("Edita") << "Edita"
                           << "Gleichung 1, Koeffizient von x1";
    QTest::newRow("Editb") << "Editb"
                           << "Gleichung 1, Koeffizient von x2";
    QTest::newRow("Editu") << "Editu"
                           << "Gleichung 1, rechte Seite";
    QTest::newRow("Editc") << "Editc"
                           << "Gleichung 2, Koeffizient von x1";
    QTest::newRow("Editd") << "Editd"
                           << "Gleichung 2, Koeffizient von x2";
    QTest::newRow("Editv") << "Editv"
                           << "Gleichung 2, rechte Seite";
    QTest::newRow("Editx1") << "Editx1" << QStringLiteral("Lösung für x1");
    QTest::newRow("Editx2") << "Editx2" << QStringLiteral("Lösung für x2");
    QTest::newRow("Edit") << "Edit"
                          << "Fehlerursache";
    QTest::newRow("Edit1") << "Edit1" << QStringLiteral("Anzahl der Lösungen");
}

void TestAccessibility::fieldNames()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    // The field is looked up by the object name from the row; qPrintable turns the QString into
    // the char pointer the lookup takes.
    TEdit *edit = form->control<TEdit>(qPrintable(field));
    QAccessibleInterface *interface = accessible(edit);
    QCOMPARE(interface->role(), QAccessible::EditableText);
    // The spoken name is fixed by the field's role in the system, not by its caption or content.
    QCOMPARE(interface->text(QAccessible::Name), name);
    // The name is what is heard, the field's text what is in it.
    edit->setText(QStringLiteral("2.5"));
    // Set after construction, the new text must show up as the Value while the Name above stays
    // the same.
    QCOMPARE(interface->text(QAccessible::Value), QStringLiteral("2.5"));
}

void TestAccessibility::pictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    // The hint is added only to the two traffic lights' descriptions. So for Image1 and Image2 the
    // description is the name plus the hint, and for Image3 it equals the name.
    const QString hint = QStringLiteral(". Rechenweg anzeigen: F1 oder ein Klick auf die Ampel.");
    const QString green = QStringLiteral("Ampel grün: das Gleichungssystem ist lösbar");
    const QString red = QStringLiteral("Ampel rot: das Gleichungssystem hat keine Lösung");
    const QString coordinates = QStringLiteral("Koordinatensystem, keine Gerade gezeichnet");
    QTest::newRow("Image1") << "Image1" << green << green + hint;
    QTest::newRow("Image2") << "Image2" << red << red + hint;
    QTest::newRow("Image3") << "Image3" << coordinates << coordinates;
}

void TestAccessibility::pictures()
{
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QAccessibleInterface *interface = accessible(form->control<TImage>(qPrintable(picture)));
    QCOMPARE(interface->role(), QAccessible::Graphic);
    QCOMPARE(interface->text(QAccessible::Name), text);
    // QTEST compares with the "description" column directly, so that column needs no QFETCH.
    QTEST(interface->text(QAccessible::Description), "description");
    // A picture is read as one graphic; it exposes no children to walk into.
    QCOMPARE(interface->childCount(), 0);
}

void TestAccessibility::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    // Each row names the field the label must be the buddy of. For an equation label that is the
    // equation's first field (Edita, Editc).
    QTest::newRow("Label2") << "Label2"
                            << "Gleichung 1:"
                            << "Edita";
    QTest::newRow("Label3") << "Label3"
                            << "Gleichung 2:"
                            << "Editc";
    QTest::newRow("Label10") << "Label10" << QStringLiteral("Lösung für x1:") << "Editx1";
    QTest::newRow("Label11") << "Label11" << QStringLiteral("Lösung für x2:") << "Editx2";
    QTest::newRow("Label16") << "Label16"
                             << "Fehlerursache:"
                             << "Edit";
    QTest::newRow("Label12") << "Label12" << QStringLiteral("Anzahl der Lösungen:") << "Edit1";
}

void TestAccessibility::labelsNameTheirFields()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, field);
    TLabel *labelControl = form->control<TLabel>(qPrintable(label));
    TEdit *edit = form->control<TEdit>(qPrintable(field));
    // The buddy link is what the relations below are expected to come from; both directions are
    // checked.
    QCOMPARE(labelControl->buddy(), edit);
    // The caption the user sees is unchanged.
    QCOMPARE(labelControl->text(), caption);
    // Caption() must return the same text as QLabel::text().
    QCOMPARE(labelControl->Caption(), caption);

    // The field is labelled by the label, and the label labels the field.
    QAccessibleInterface *labelInterface = accessible(labelControl);
    QAccessibleInterface *fieldInterface = accessible(edit);
    // Exactly one labelling relation each way. A duplicate or missing link would make a screen
    // reader say the label twice or not at all.
    const auto labelledBy = fieldInterface->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.front().first, labelInterface);
    const auto labels = labelInterface->relations(QAccessible::Labelled);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first, fieldInterface);
}

void TestAccessibility::shownTrafficLightIsVisible_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("green");
    QTest::addColumn<bool>("red");
    // Before a solve neither light shows. For 5,1,7/2,1,4 the determinant is 5·1−1·2 = 3, so there
    // is one solution and the light is green. For 1,1,1/2,2,3 it is 1·2−1·2 = 0 and 3 ≠ 2·1, so
    // there is no solution and the light is red. For 2,1,3/4,2,6 it is 4−4 = 0 and the second
    // equation is twice the first, so the system is solvable and the light is green.
    QTest::newRow("before a solve") << QStringList() << false << false;
    QTest::newRow("5,1,7/2,1,4 unique")
        << QStringList { "5", "1", "7", "2", "1", "4" } << true << false;
    QTest::newRow("1,1,1/2,2,3 contradictory")
        << QStringList { "1", "1", "1", "2", "2", "3" } << false << true;
    QTest::newRow("2,1,3/4,2,6 infinite")
        << QStringList { "2", "1", "3", "4", "2", "6" } << true << false;
}

void TestAccessibility::shownTrafficLightIsVisible()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, green);
    QFETCH(bool, red);
    // The window must be shown and exposed first: while it is hidden every child counts as
    // invisible, and the rows could not be told apart.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    if (!entries.isEmpty()) {
        // The order a, b, u, c, d, v matches the order of the entries in each row: coefficient of
        // x1, coefficient of x2 and right side, for equation 1 and then equation 2.
        TEdit *const edits[]
            = { form->Edita, form->Editb, form->Editu, form->Editc, form->Editd, form->Editv };
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(entries.at(i));
        // click() emits clicked at once, so the solve has finished before the states are read.
        form->Button1->click();
    }
    QCOMPARE(!accessible(form->Image1)->state().invisible, green);
    QCOMPARE(!accessible(form->Image2)->state().invisible, red);
    // The coordinate system is visible in every row, whether or not a solve happened.
    QVERIFY(!accessible(form->Image3)->state().invisible);
    // Once solved, the four result fields are visible too.
    QCOMPARE(!accessible(form->Edit1)->state().invisible, !entries.isEmpty());
}

// Every label reachable from the window has a name, the heading's without its trailing blank; the
// two labels without text are not reached.
void TestAccessibility::labelsInTheTree()
{
    // The loop walks the accessibility tree depth first from the window. names collects the name
    // of every StaticText child, and reached collects every object met.
    QStringList names;
    QList<QObject *> reached;
    QList<QAccessibleInterface *> pending { accessible(form.get()) };
    while (!pending.isEmpty()) {
        // takeLast makes the walk depth first. The order does not matter, since names is sorted
        // before the comparison.
        QAccessibleInterface *interface = pending.takeLast();
        for (int i = 0; i < interface->childCount(); ++i) {
            QAccessibleInterface *child = interface->child(i);
            QVERIFY(child);
            // child(i) and indexOfChild must agree; otherwise navigating by index would land on
            // the wrong element.
            QCOMPARE(interface->indexOfChild(child), i);
            reached << child->object();
            if (child->role() == QAccessible::StaticText)
                names << child->text(QAccessible::Name);
            pending << child;
        }
    }
    // Both lists are sorted because the walk's order is not fixed. Each of "x1  +" and "x2 ="
    // occurs twice, once per equation, and the heading is expected without its trailing blank.
    names.sort();
    QStringList expected {
        QStringLiteral("Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems"),
        "Gleichung 1:", "Gleichung 2:", "x1  +", "x1  +",
        "x2 =", "x2 =", QStringLiteral("Lösung für x1:"), QStringLiteral("Lösung für x2:"),
        "by Quorvendt", "Fehlerursache:", QStringLiteral("Anzahl der Lösungen:")
    };
    expected.sort();
    QCOMPARE(names, expected);
    // Label8 and Label9 are the labels expected to be left out of the tree.
    QVERIFY(!reached.contains(form->Label8));
    QVERIFY(!reached.contains(form->Label9));
    // Checking that Label1 and Edit1 were reached shows the walk got into the window, so the
    // absence of Label8 and Label9 means something.
    QVERIFY(reached.contains(form->Label1));
    QVERIFY(reached.contains(form->Edit1));
    // What the window shows is unchanged.
    QCOMPARE(form->Label1->text(),
        QStringLiteral("Das Determinantenverfahren zur allgemeinen Lösung eines 2,2 Systems "));
}

// Each row fills the six entries and then clicks plot buttons by object name. text is the name
// Image3 must have afterwards.
void TestAccessibility::coordinateSystemCountsLines_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("told"); // the last plot's announcement, empty: none
    const QStringList initial { "5", "1", "7", "2", "1", "4" };
    const QString first = "Gerade von Gleichung 1 gezeichnet";
    const QString second = "Gerade von Gleichung 2 gezeichnet";
    // With no clicks, clicked stays null and the focus check is skipped; the description falls
    // back to the name.
    QTest::newRow("none") << initial << QStringList()
                          << "Koordinatensystem, keine Gerade gezeichnet" << QString();
    QTest::newRow("equation 1") << initial << QStringList { "Button2" }
                                << "Koordinatensystem, 1 Gerade gezeichnet" << first;
    // Plotting the same equation again adds no second line, so the count stays at 1.
    QTest::newRow("equation 1 twice: the same line")
        << initial << QStringList { "Button2", "Button2" }
        << "Koordinatensystem, 1 Gerade gezeichnet" << first;
    // Button2 plots equation 1 and Button3 equation 2, as the rows with one click show. Clicking
    // Button3 twice still counts two lines, and the last click announces equation 2.
    QTest::newRow("both equations") << initial << QStringList { "Button3", "Button2", "Button3" }
                                    << "Koordinatensystem, 2 Geraden gezeichnet" << second;
    // Here the second equation is twice the first (4 = 2·2, 2 = 2·1, 6 = 2·3), so both draw the
    // same line and it is counted once.
    QTest::newRow("2,1,3/4,2,6: both equations one line")
        << QStringList { "2", "1", "3", "4", "2", "6" } << QStringList { "Button2", "Button3" }
        << "Koordinatensystem, 1 Gerade gezeichnet" << second;
    // 0·x1 + 1·x2 = 1000 gives the horizontal line x2 = 1000. It lies above the picture, so
    // nothing counts as drawn and the announcement gives the reason.
    QTest::newRow("x2 = 1000: above the picture")
        << QStringList { "0", "1", "1000", "2", "1", "4" } << QStringList { "Button2" }
        << "Koordinatensystem, keine Gerade gezeichnet"
        << "Gleichung 1: die Gerade liegt außerhalb des Bildes";
    // A line outside the picture is not counted, so only equation 2's line makes the count 1.
    QTest::newRow("above the picture, then equation 2")
        << QStringList { "0", "1", "1000", "2", "1", "4" } << QStringList { "Button2", "Button3" }
        << "Koordinatensystem, 1 Gerade gezeichnet" << second;
    // 0·x1 + 0·x2 = 5 has no line. The count keeps equation 1's line, and the announcement says
    // why equation 2 drew nothing.
    QTest::newRow("0 = 5 after a line")
        << QStringList { "5", "1", "7", "0", "0", "5" } << QStringList { "Button2", "Button3" }
        << "Koordinatensystem, 1 Gerade gezeichnet"
        << "Gleichung 2 lautet 0 = 5: keine Gerade";
}

// The coordinate system's name counts the different lines visible on it; after a plot, the
// focused button's description (what a screen reader announces) and the picture's say what the
// plot drew, or why it drew nothing.
void TestAccessibility::coordinateSystemCountsLines()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, clicks);
    QFETCH(QString, text);
    QFETCH(QString, told);
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    TEdit *const edits[]
        = { form->Edita, form->Editb, form->Editu, form->Editc, form->Editd, form->Editv };
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(entries.at(i));
    QWidget *clicked = nullptr;
    for (const QString &button : clicks) {
        clicked = form->control<TButton>(qPrintable(button));
        // After each click the test expects the clicked button to hold the focus; only the last
        // one is checked.
        QTest::mouseClick(clicked, Qt::LeftButton);
    }
    QAccessibleInterface *interface = accessible(form->Image3);
    QCOMPARE(interface->text(QAccessible::Name), text);
    // Without an announcement the picture's description equals its name. Otherwise it carries the
    // same words as the button.
    QCOMPARE(interface->text(QAccessible::Description), told.isEmpty() ? text : told);
    QCOMPARE(interface->role(), QAccessible::Graphic);
    if (clicked) {
        QCOMPARE(QApplication::focusWidget(), clicked);
        // The focused button's description is what a screen reader announces after the click, so
        // it must carry the plot's message.
        QCOMPARE(accessible(clicked)->text(QAccessible::Description), told);
    }
}

// Fills the six entries in the order a, b, u, c, d, v and clicks Button1. entries needs at least
// six items, since at() is used without a check.
void TestAccessibility::solve(const QStringList &entries)
{
    TEdit *const edits[]
        = { form->Edita, form->Editb, form->Editu, form->Editc, form->Editd, form->Editv };
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(entries.at(i));
    form->Button1->click();
}

// A result too long for its field is shown shortened, but its text as read is the whole text.
void TestAccessibility::shortenedResultIsReadWhole()
{
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // With a = 1, b = 0, c = 0 and d = 1 the determinant is 1, so x1 = u = −12345678901234567890
    // and x2 = v = 0.00012345. x1 becomes the 21-character "-1.23456789012346E+19", which the
    // field shortens when shown.
    solve({ "1", "0", "-12345678901234567890", "0", "1", "0.00012345" });
    QVERIFY(form->Editx1->shownText() != form->Editx1->text());
    QAccessibleInterface *x1 = accessible(form->Editx1);
    // Value gives the whole result, not the shortened form the field displays.
    QCOMPARE(x1->text(QAccessible::Value), QStringLiteral("-1.23456789012346E+19"));
    QVERIFY(x1->textInterface());
    // Reading the text interface from 0 to characterCount must give the same whole text, so either
    // way of reading hears all of it.
    QCOMPARE(x1->textInterface()->text(0, x1->textInterface()->characterCount()),
        QStringLiteral("-1.23456789012346E+19"));
}

// Once an entry changes, the four result fields are described as "veraltet" and the light is not
// visible; typing the old text back takes both back.
void TestAccessibility::staleVerdictIsDescribed()
{
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // For 5,1,7/2,1,4, x1 = (7·1−1·4)/(5·1−1·2) = 3/3 = 1 and x2 = (5·4−2·7)/3 = 2. A fresh result
    // has an empty description.
    solve({ "5", "1", "7", "2", "1", "4" });
    TEdit *const results[] = { form->Editx1, form->Editx2, form->Edit, form->Edit1 };
    for (TEdit *edit : results)
        QCOMPARE(accessible(edit)->text(QAccessible::Description), QString());
    QVERIFY(!accessible(form->Image1)->state().invisible);
    // Changing one entry marks all four result fields as stale and hides the light. The old value
    // "1" stays in Editx1 and is still read.
    form->Edita->setText(QStringLiteral("6"));
    for (TEdit *edit : results)
        QCOMPARE(accessible(edit)->text(QAccessible::Description), QStringLiteral("veraltet"));
    QVERIFY(accessible(form->Image1)->state().invisible);
    QCOMPARE(accessible(form->Editx1)->text(QAccessible::Value), QStringLiteral("1"));
    // Typing the old text back counts as unchanged again, so both the descriptions and the light
    // return.
    form->Edita->setText(QStringLiteral("5"));
    for (TEdit *edit : results)
        QCOMPARE(accessible(edit)->text(QAccessible::Description), QString());
    QVERIFY(!accessible(form->Image1)->state().invisible);
}

// After the message of an overflowing field, that field has the focus with all its text selected.
void TestAccessibility::overflowFocusesTheField()
{
    // The watcher is set up before anything happens, so the message shown by the solve is recorded
    // in seen().
    MessageBoxWatcher watcher;
    form->Show();
    // Key clicks and focus need the active window, not just an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->Button1->setFocus(Qt::TabFocusReason);
    // 1e99999 is beyond the range of a double, so the solve reports an overflow for Editd. The
    // text is 7 characters long.
    form->Editd->setText(QStringLiteral("1e99999"));
    // Space on the focused button clicks it, so this is a solve started from the keyboard.
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QCOMPARE(watcher.seen().size(), 1);
    // QTRY_VERIFY polls because the focus may arrive only after the message box is gone and the
    // event loop has run.
    QTRY_VERIFY(accessible(form->Editd)->state().focused);
    QAccessibleTextInterface *text = accessible(form->Editd)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    // Ending at 7, the length of "1e99999", means the whole text is selected.
    QCOMPARE(end, 7);
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
