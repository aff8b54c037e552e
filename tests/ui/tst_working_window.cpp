// SPDX-License-Identifier: GPL-3.0-or-later

// The Rechenweg window: opened by F1, by a click on a traffic light and from the result fields'
// context menu; showing the working of every solve while open, an input error as the message box
// quotes it; closed by Escape; plain text that can be selected, copied and read by assistive
// technology; its text and size grown with the main window's layout scale.

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <memory>

#include "form/form1_description.h"
#include "platform/tapplication.h"
#include "solver/working.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"
#include "ui/working_window.h"

namespace {

QString joined(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list.append(QString::fromStdString(line));
    return list.join('\n');
}

// The context menu of a result field as a right click opens it.
QMenu *openContextMenu(QLineEdit *field)
{
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void setEntries(TForm1 &form, const QStringList &six)
{
    TEdit *const edits[]
        = { form.Edita, form.Editb, form.Editu, form.Editc, form.Editd, form.Editv };
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(six.at(i));
}

} // namespace

class TestWorkingWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensBy_data();
    void opensBy();
    void contextMenuKeepsTheStandardActions();
    void updatedByEverySolve();
    void staleWithTheVerdict_data();
    void staleWithTheVerdict();
    void inputErrorAsTheMessageBoxSaysIt();
    void closedByEscape();
    void keepsItsPlaceAndSize();
    void plainTextToSelectCopyAndRead();
    void lightsShowTheyCanBeClicked();
    void followsTheLayoutScale();
    void builtWhenFirstOpened();
    void iconSetAfterTheFirstPaint();
    void hidesNeitherTheEntriesNorTheResults();
    void marginAndSizeFollowTheText();

private:
    std::unique_ptr<TForm1> form;
};

void TestWorkingWindow::init()
{
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestWorkingWindow::cleanup()
{
    form.reset();
}

void TestWorkingWindow::opensBy_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("red"); // solve a system without solution first
    QTest::newRow("F1 in an entry field") << "F1 Edita" << false;
    QTest::newRow("F1 on a button") << "F1 Button2" << false;
    QTest::newRow("F1 before the first solve") << "F1 unsolved" << false;
    QTest::newRow("click on the green light") << "click Image1" << false;
    QTest::newRow("click on the red light") << "click Image2" << true;
    QTest::newRow("menu of Editx1") << "menu Editx1" << false;
    QTest::newRow("menu of Editx2") << "menu Editx2" << false;
    QTest::newRow("menu of Edit") << "menu Edit" << false;
    QTest::newRow("menu of Edit1") << "menu Edit1" << true;
}

void TestWorkingWindow::opensBy()
{
    QFETCH(QString, way);
    QFETCH(bool, red);
    const QString how = way.section(' ', 0, 0);
    const QString control = way.section(' ', 1, 1);
    if (control != "unsolved") {
        if (red)
            setEntries(*form, { "1", "1", "1", "2", "2", "3" });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    QVERIFY(!form->workingWindow());

    if (how == "F1") {
        QWidget *target = control == "unsolved" ? form->Edita : form->findChild<QWidget *>(control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F1);
    } else if (how == "click") {
        auto *light = form->control<TImage>(qPrintable(control));
        QVERIFY(light->isVisible());
        QTest::mouseClick(light, Qt::LeftButton, {}, QPoint(40, 60));
    } else {
        QMenu *menu = openContextMenu(form->control<TEdit>(qPrintable(control)));
        QVERIFY(menu);
        QAction *action = menu->findChild<QAction *>("showWorking");
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Rechenweg anzeigen"));
        action->trigger();
        menu->close();
    }

    QTRY_VERIFY(form->workingWindow() && form->workingWindow()->isVisible());
    WorkingWindow *window = form->workingWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Rechenweg"));
    QVERIFY(!window->isModal());
    QCOMPARE(window->text(), joined(workingLines(form->solver().record())));
    if (control == "unsolved")
        QCOMPARE(window->text(),
            QStringLiteral("Noch nichts berechnet: „Lösung anzeigen“ rechnet das System aus."));
    else
        QVERIFY(window->text().contains(red ? "Ampel: rot" : "Ampel: grün"));
}

// The menu holds the field's own actions (copy, select all) and then the working.
void TestWorkingWindow::contextMenuKeepsTheStandardActions()
{
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QMenu *menu = openContextMenu(form->Editx1);
    QVERIFY(menu);
    std::unique_ptr<QMenu> standard(form->Editx1->createStandardContextMenu());
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), standard->actions().size() + 2);
    for (int i = 0; i < standard->actions().size(); ++i)
        QCOMPARE(actions.at(i)->text(), standard->actions().at(i)->text());
    QVERIFY(actions.at(actions.size() - 2)->isSeparator());
    QCOMPARE(actions.last()->text(), QStringLiteral("Rechenweg anzeigen"));
    menu->close();
}

void TestWorkingWindow::updatedByEverySolve()
{
    QTest::keyClick(form->Edita, Qt::Key_F1);
    QTRY_VERIFY(form->workingWindow() && form->workingWindow()->isVisible());
    WorkingWindow *window = form->workingWindow();

    setEntries(*form, { "0.1", "0.2", "0.3", "0.3", "0.6", "0.9" });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const QChar separator = QLatin1Char(systemDecimalSeparator());
    QString determinant = QStringLiteral("D = a·d − c·b = 0,1·0,6 − 0,3·0,2 = 0");
    QVERIFY2(window->text().split('\n').contains(determinant.replace(QLatin1Char(','), separator)),
        qPrintable(window->text()));
    QVERIFY(window->text().contains("Anzahl der Lösungen: unendlich"));

    setEntries(*form, { "1", "1", "1", "2", "2", "3" });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(window->text(), joined(workingLines(form->solver().record())));
    QVERIFY(window->text().contains("Ampel: rot"));
    QVERIFY(window->isVisible());
}

void TestWorkingWindow::staleWithTheVerdict_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("changedText");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a changed")
        << "Edita"
        << "6"
        << "Veraltet: die Eingaben haben sich seit dieser Rechnung geändert.";
    QTest::newRow("x1 typed over") << "Editx1"
                                   << "99"
                                   << "Veraltet: ein Ergebnisfeld wurde seit dieser Rechnung "
                                      "geändert.";
}

// While the verdict is stale the open working says so at its top, naming what was changed, and
// it and the results are greyed out, still readable (4.5:1 against their background); the window
// grows for the notice and shows it all. Typed back, it is the solve's working again in the text
// colour.
void TestWorkingWindow::staleWithTheVerdict()
{
    QFETCH(QString, field);
    QFETCH(QString, changedText);
    QFETCH(QString, notice);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->openWorkingWindow();
    WorkingWindow *window = form->workingWindow();
    QTRY_VERIFY(window->isVisible());
    const QString current = joined(workingLines(form->solver().record()));
    QCOMPARE(window->text(), current);
    const QPalette::ColorRole text = QPalette::Text;
    const QColor normal = window->palette().color(QPalette::Active, text);
    QCOMPARE(window->textView()->palette().color(QPalette::Active, text), normal);
    const int room = form->screen()->availableGeometry().height();
    const auto wholeText = [&] {
        return window->textView()->verticalScrollBar()->maximum() == 0
            || window->frameGeometry().height() >= room;
    };
    QVERIFY(wholeText());

    TEdit *edit = form->control<TEdit>(qPrintable(field));
    const QString original = edit->text();
    edit->setText(changedText);
    QCOMPARE(window->text(), notice + QStringLiteral("\n\n") + current);
    QVERIFY(window->text().contains(QStringLiteral("Ampel: grün")));
    const QColor greyed = window->textView()->palette().color(QPalette::Active, text);
    QVERIFY(greyed != normal);
    QCOMPARE(window->textView()->palette().color(QPalette::Inactive, text), greyed);
    for (QWidget *shown : std::initializer_list<QWidget *> { window->textView(), form->Editx1 }) {
        const QPalette colours = shown->palette();
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            const double contrast
                = contrastRatio(colours.color(group, text), colours.color(group, QPalette::Base));
            QVERIFY2(contrast >= 4.5,
                qPrintable(shown->objectName() + QStringLiteral(": ") + QString::number(contrast)));
        }
    }
    QCOMPARE(form->Editx1->palette().color(QPalette::Active, text), greyed);
    // It grew for the notice.
    QTRY_VERIFY(wholeText());

    edit->setText(original);
    QCOMPARE(window->text(), current);
    QCOMPARE(window->textView()->palette().color(QPalette::Active, text), normal);

    // Opened while stale, it is stale at once.
    edit->setText(changedText);
    window->close();
    window->open();
    QVERIFY(window->text().startsWith(QStringLiteral("Veraltet: ")));
}

// A character outside Latin-1 is quoted as typed, as in the message box, not as the "?" the
// reader takes; the window shows it while the box is open.
void TestWorkingWindow::inputErrorAsTheMessageBoxSaysIt()
{
    QTest::keyClick(form->Edita, Qt::Key_F1);
    QTRY_VERIFY(form->workingWindow() && form->workingWindow()->isVisible());
    WorkingWindow *window = form->workingWindow();
    setEntries(*form, { "5", QStringLiteral("\u22121"), "7", "2", "1", "4" });
    MessageBoxWatcher watcher;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_COMPARE(watcher.count(), 1);
    const QStringList lines = window->text().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(
        lines.at(0), QStringLiteral("Nicht berechnet: der Text in einem Feld ist keine Zahl."));
    QCOMPARE(lines.at(1), QStringLiteral("Feld: Gleichung 1, Koeffizient von x2"));
    QCOMPARE(lines.at(2), "Meldung: " + watcher.seen().first().text);
    QVERIFY(lines.at(2).contains(QStringLiteral("„\u2068\u22121\u2069“")));
}

void TestWorkingWindow::closedByEscape()
{
    QTest::keyClick(form->Edita, Qt::Key_F1);
    QTRY_VERIFY(form->workingWindow() && form->workingWindow()->isVisible());
    WorkingWindow *window = form->workingWindow();
    // It takes the focus, on its text.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    QCOMPARE(QApplication::focusWidget(), window->textView());
    QTest::keyClick(window->textView(), Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(form->isVisible());

    // The main window is active again; opened again, the window is up to date.
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::keyClick(form->Edita, Qt::Key_F1);
    QTRY_VERIFY(window->isVisible());
    QVERIFY(window->text().startsWith("Gleichung 1: 5·x1 + x2 = 7"));
}

// Placed beside the main window once; moved and made lower by the user, closed and opened again,
// it is where and as large as the user left it.
void TestWorkingWindow::keepsItsPlaceAndSize()
{
    QTest::keyClick(form->Edita, Qt::Key_F1);
    WorkingWindow *window = form->workingWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    const QRect placed = window->geometry();
    const QRect moved(
        placed.topLeft() + QPoint(-40, 30), placed.size() - QSize(0, placed.height() / 4));
    window->setGeometry(moved);
    QTRY_COMPARE(window->geometry(), moved);

    QTRY_COMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(window->textView(), Qt::Key_Escape);
    QTRY_VERIFY(!window->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QTest::keyClick(form->Edita, Qt::Key_F1);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->geometry(), moved);
}

void TestWorkingWindow::plainTextToSelectCopyAndRead()
{
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->openWorkingWindow();
    WorkingWindow *window = form->workingWindow();
    QPlainTextEdit *text = window->textView();
    QVERIFY(text->isReadOnly());
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);

    text->selectAll();
    text->copy();
    QCOMPARE(QApplication::clipboard()->text(), window->text());

    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(text);
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Rechenweg"));
    QVERIFY(interface->state().readOnly);
    QAccessibleTextInterface *reader = interface->textInterface();
    QVERIFY(reader);
    QCOMPARE(reader->text(0, reader->characterCount()), window->text());
}

void TestWorkingWindow::lightsShowTheyCanBeClicked()
{
    for (TImage *light : { form->Image1, form->Image2 }) {
        QCOMPARE(light->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(light->toolTip(), QStringLiteral("Rechenweg anzeigen (F1)"));
        QVERIFY(light->accessibleDescription().contains("F1"));
    }
    QCOMPARE(form->Image3->cursor().shape(), Qt::ArrowCursor);
}

// Over a window whose window font "0" is 16 px high instead of 13, text and window grow by 16/13.
void TestWorkingWindow::followsTheLayoutScale()
{
    WorkingWindow plain(form.get());
    const THandlerBinding handlers[] = { { "Button1Click", [](QObject *) {} },
        { "Button2Click", [](QObject *) {} }, { "Button3Click", [](QObject *) {} } };
    TForm scaled;
    scaled.loadDescription(form1Description, form1Controls, handlers, 16);
    WorkingWindow enlarged(&scaled);
    const int size = WorkingWindow::designedTextSize;
    QCOMPARE(plain.textView()->font().pixelSize(), qRound(size * form->LayoutScale()));
    QCOMPARE(enlarged.textView()->font().pixelSize(), qRound(size * form->LayoutScale() * 16 / 13));
    QCOMPARE(enlarged.size(), (plain.size() * 16.0 / 13.0));
}

// Nothing of the window exists before it is first opened (a start builds none of it); once built
// it is the one window every later opening shows, and solves while it is closed reach it when it
// opens again.
void TestWorkingWindow::builtWhenFirstOpened()
{
    QVERIFY(!form->workingWindow());
    QVERIFY(!form->findChild<WorkingWindow *>());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QVERIFY(!form->findChild<WorkingWindow *>());
    QTest::keyClick(form->Edita, Qt::Key_F1);
    QTRY_VERIFY(form->workingWindow() && form->workingWindow()->isVisible());
    WorkingWindow *window = form->workingWindow();
    QCOMPARE(form->findChildren<WorkingWindow *>().size(), 1);
    QVERIFY(window->text().contains("Ampel: grün"));
    window->close();
    setEntries(*form, { "1", "1", "1", "2", "2", "3" });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(40, 60));
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(form->workingWindow(), window);
    QCOMPARE(form->findChildren<WorkingWindow *>().size(), 1);
    QVERIFY(window->text().contains("Ampel: rot"));
}

// The application icon is not decoded before the window's first paint, and is there after it.
void TestWorkingWindow::iconSetAfterTheFirstPaint()
{
    form.reset();
    QApplication::setWindowIcon(QIcon());
    form = std::make_unique<TForm1>(nullptr);
    QVERIFY(QApplication::windowIcon().isNull());
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().availableSizes(), QList<QSize> { QSize(32, 32) });
    QVERIFY(!form->windowIcon().isNull());
}

// On the 1024 × 768 screen there is no room beside the window at 173, 112 (778 × 492): it opens
// below it (at 150 %, where there is no room below either, in the corner that hides the least),
// and hides neither the results with their captions nor the lights nor the picture.
// Opened after a solve, it shows its whole text where the screen's height has room for it, and
// covers neither the entries nor the results (nor their captions, the button and the lights); it
// covers the coordinate system only where the screen leaves no room beside or below the window.
void TestWorkingWindow::hidesNeitherTheEntriesNorTheResults()
{
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    form->openWorkingWindow();
    WorkingWindow *window = form->workingWindow();
    QTRY_VERIFY(window->isVisible());
    const QRect place = window->frameGeometry();
    const QRect available = form->screen()->availableGeometry();
    QVERIFY(available.contains(place));
    const bool wholeText = window->textView()->verticalScrollBar()->maximum() == 0;
    QVERIFY(wholeText || place.height() == available.height());
    // Room beside the main window, below it, or over its picture to the screen's right edge;
    // without room (a main window filling the screen), the window must cover something.
    const QRect owner = form->frameGeometry();
    const double scale = form->LayoutScale();
    const int picture = form->Image3->mapToGlobal(QPoint(0, 0)).x();
    const bool room = std::max(available.right() - owner.right(), owner.left() - available.left())
            >= 360 * scale
        || available.bottom() - owner.bottom() >= 120 * scale
        || available.right() + 1 - picture >= 360 * scale;
    if (!room)
        QSKIP("The screen leaves no room beside, below or over the picture");
    for (QWidget *kept : std::initializer_list<QWidget *> { form->Label2, form->Edita, form->Editb,
             form->Editu, form->Editc, form->Editd, form->Editv, form->Button1, form->Label10,
             form->Label12, form->Editx1, form->Editx2, form->Edit, form->Edit1, form->Image1 }) {
        const QRect shown(kept->mapToGlobal(QPoint(0, 0)), kept->size());
        QVERIFY2(!place.intersects(shown), qPrintable(kept->objectName()));
    }
    const bool roomBeside = available.right() - owner.right() >= place.width()
        || owner.left() - available.left() >= place.width();
    if (roomBeside)
        QVERIFY(!place.intersects(owner));
    // Where a window system places windows itself (Wayland), it places it as a transient child of
    // the main window.
    QVERIFY(window->windowHandle());
    QCOMPARE(window->windowHandle()->transientParent(), form->windowHandle());
}

// The text keeps a margin of one line from the window's edges, and the window is as large as its
// text: one line before the first solve, whole, without a scroll bar.
void TestWorkingWindow::marginAndSizeFollowTheText()
{
    form->openWorkingWindow();
    WorkingWindow *window = form->workingWindow();
    QTRY_VERIFY(window->isVisible());
    QPlainTextEdit *text = window->textView();
    const QFontMetrics metrics(text->font());
    QCOMPARE(qRound(text->document()->documentMargin()), metrics.lineSpacing());
    QVERIFY(window->height() <= 3 * metrics.lineSpacing() + 2 * text->frameWidth() + 2);
    QCOMPARE(text->verticalScrollBar()->maximum(), 0);
    QVERIFY(
        window->width() > metrics.horizontalAdvance(window->text()) + 2 * metrics.lineSpacing());
    QVERIFY(window->width() < 600);
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestWorkingWindow)
#include "tst_working_window.moc"
