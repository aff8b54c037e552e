// SPDX-License-Identifier: GPL-3.0-or-later

// What the result fields show: a result too long for its field shortened to its start and the end
// that matters, the whole text kept; a verdict greyed out and its light hidden once the entry
// fields no longer hold the texts it was computed from.

#include <QAccessible>
#include <QTest>
#include <memory>

#include "tests/support/message_box_watcher.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

class TestResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void longResultShowsItsEnds_data();
    void longResultShowsItsEnds();
    void fittingResultLooksAsBefore();
    void focusedResultShowsItsStart_data();
    void focusedResultShowsItsStart();
    void verdictGreysOutWhenEntriesChange_data();
    void verdictGreysOutWhenEntriesChange();

private:
    void showForm();
    void setEntries(const QStringList &texts);
    // Whether the four result fields and the lights show the verdict as current.
    void checkLook(bool stale, TImage *light);

    std::unique_ptr<TForm1> form;
    std::unique_ptr<MessageBoxWatcher> watcher;
};

void TestResults::init()
{
    watcher = std::make_unique<MessageBoxWatcher>();
    form = std::make_unique<TForm1>(nullptr);
}

void TestResults::cleanup()
{
    form.reset();
    watcher.reset();
}

void TestResults::showForm()
{
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestResults::setEntries(const QStringList &texts)
{
    TEdit *const edits[]
        = { form->Edita, form->Editb, form->Editu, form->Editc, form->Editd, form->Editv };
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(texts.at(i));
}

void TestResults::longResultShowsItsEnds_data()
{
    QTest::addColumn<QStringList>("entries"); // a, b, u, c, d, v
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text"); // with "," for the decimal separator
    QTest::addColumn<QString>("end"); // with "," for the decimal separator too

    QTest::newRow("x1 with its exponent")
        << QStringList { "1", "0", "-12345678901234567890", "0", "1", "0.00012345" } << "Editx1"
        << "-1,23456789012346E+19"
        << "E+19";
    QTest::newRow("x2 through x1")
        << QStringList { "-123456.789", "1", "-987654.321", "-246913.578", "2", "-1975308.642" }
        << "Editx2"
        << "-987654,32- -123456,79x1"
        << "- -123456,79x1";
}

// The field shows its start, "…" and the end, fitting the field; its text, its tooltip and what
// assistive technology reads stay whole; with the focus it shows the text as any edit does.
void TestResults::longResultShowsItsEnds()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, end);
    text.replace(QLatin1Char(','), QLatin1Char(systemDecimalSeparator()));
    end.replace(QLatin1Char(','), QLatin1Char(systemDecimalSeparator()));
    showForm();
    setEntries(entries);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    auto *edit = form->clientArea()->findChild<TEdit *>(field);
    QCOMPARE(edit->text(), text);

    const QString shown = edit->shownText();
    QVERIFY2(shown != text, qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("…") + end), qPrintable(shown));
    const QString start = shown.left(shown.size() - end.size() - 1);
    QVERIFY2(start.size() >= 5 && text.startsWith(start), qPrintable(shown));
    QVERIFY(edit->fontMetrics().horizontalAdvance(shown) < edit->width());
    QCOMPARE(edit->toolTip(), text);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Value), text);

    // The shortened text is drawn: the field differs from the one showing the text's start.
    const QImage elided = edit->grab().toImage();
    edit->setElision(nullptr);
    QVERIFY(edit->grab().toImage() != elided);
    QCOMPARE(edit->shownText(), text);

    edit->setElision([](const QString &, const auto &) { return QStringLiteral("…"); });
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->shownText(), text);
    QCOMPARE(edit->selectedText(), text);
    form->Edita->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->shownText(), QStringLiteral("…"));
}

void TestResults::focusedResultShowsItsStart_data()
{
    QTest::addColumn<QStringList>("entries"); // a, b, u, c, d, v
    QTest::addColumn<bool>("click"); // a click at the field's right end, else Tab
    QTest::addColumn<bool>("fits");
    const QStringList longX1 { "1", "0", "-123456789012345678", "0", "1", "0" };
    QTest::newRow("long, Tab") << longX1 << false << false;
    QTest::newRow("long, a click on its shortened end") << longX1 << true << false;
    QTest::newRow("fitting, a click at its end")
        << QStringList { "1", "0", "-1234", "0", "1", "0" } << true << true;
}

// A long result that gets the focus shows its start, as it showed it before: a click on its
// shortened text, whose places are not the text's, puts the cursor at the start. A result that
// fits takes the cursor where it is clicked.
void TestResults::focusedResultShowsItsStart()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, click);
    QFETCH(bool, fits);
    showForm();
    setEntries(entries);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    TEdit *edit = form->Editx1;
    QCOMPARE(edit->shownText() == edit->text(), fits);
    if (click) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    } else {
        form->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Button1, Qt::Key_Tab);
    }
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->shownText(), edit->text());
    edit->repaint();
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (fits) {
        QCOMPARE(edit->cursorPosition(), edit->text().size());
    } else {
        QCOMPARE(edit->cursorPosition(), 0);
        // The cursor at the field's left edge: nothing of the start is scrolled out.
        QVERIFY2(cursor.center().x() <= 4, qPrintable(QString::number(cursor.center().x())));
    }
}

// Results that fit are drawn exactly as an edit without shortening draws them, with no tooltip.
void TestResults::fittingResultLooksAsBefore()
{
    showForm();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    for (TEdit *edit : { form->Editx1, form->Editx2, form->Edit, form->Edit1 }) {
        QVERIFY(!edit->text().isEmpty());
        QCOMPARE(edit->shownText(), edit->text());
        QCOMPARE(edit->toolTip(), QString());
        const QImage shown = edit->grab().toImage();
        edit->setElision(nullptr);
        QCOMPARE(edit->grab().toImage(), shown);
    }
}

void TestResults::checkLook(bool stale, TImage *light)
{
    // Greyed, it still reads against the field's background.
    const QPalette colours = form->palette();
    const auto expected = [&](QPalette::ColorGroup group) {
        const QColor text = colours.color(group, QPalette::Text);
        return stale ? readableGreyed(colours.color(QPalette::Disabled, QPalette::Text), text,
                   colours.color(group, QPalette::Base))
                     : text;
    };
    for (TEdit *edit : { form->Editx1, form->Editx2, form->Edit, form->Edit1 }) {
        QVERIFY2(edit->isVisible(), qPrintable(edit->objectName()));
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            QCOMPARE(edit->palette().color(group, QPalette::Text), expected(group));
            QVERIFY(contrastRatio(edit->palette().color(group, QPalette::Text),
                        edit->palette().color(group, QPalette::Base))
                >= 4.5);
        }
        QCOMPARE(edit->accessibleDescription(), stale ? QStringLiteral("veraltet") : QString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(accessible->text(QAccessible::Description),
            stale ? QStringLiteral("veraltet") : QString());
    }
    QCOMPARE(light->isVisible(), !stale);
    QVERIFY(!(light == form->Image1 ? form->Image2 : form->Image1)->isVisible());
}

void TestResults::verdictGreysOutWhenEntriesChange_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("field"); // the field typed into after the solve
    QTest::addColumn<QString>("changedText");
    QTest::addColumn<QString>("button"); // clicked after the change, empty for none
    QTest::addColumn<bool>("red");

    const QStringList initial { "5", "1", "7", "2", "1", "4" };
    QTest::newRow("a changed after the solve") << initial << "Edita"
                                               << "6" << QString() << false;
    QTest::newRow("a blank added") << initial << "Edita"
                                   << "5 " << QString() << false;
    QTest::newRow("plot click failing on a") << initial << "Edita"
                                             << "x"
                                             << "Button2" << false;
    QTest::newRow("plot click drawing the changed line") << initial << "Edita"
                                                         << "6"
                                                         << "Button2" << false;
    QTest::newRow("red light") << QStringList { "0", "0", "1", "0", "0", "1" } << "Edita"
                               << "7" << QString() << true;
    // The result fields are editable; one that no longer holds what the solve wrote makes the
    // verdict stale as an entry does.
    QTest::newRow("x1 typed over") << initial << "Editx1"
                                   << "99" << QString() << false;
    QTest::newRow("the count typed over, then a plot") << initial << "Edit1"
                                                       << "keine"
                                                       << "Button3" << false;
    QTest::newRow("the empty cause typed into, red light")
        << QStringList { "1", "2", "3", "2", "4", "7" } << "Edit"
        << "x" << QString() << true;
}

// Greyed out, described as "veraltet", the light hidden, the texts kept; typing the old text back
// restores the verdict's look; the next solve shows the new verdict as current.
void TestResults::verdictGreysOutWhenEntriesChange()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, field);
    QFETCH(QString, changedText);
    QFETCH(QString, button);
    QFETCH(bool, red);
    showForm();
    setEntries(entries);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    TImage *light = red ? form->Image2 : form->Image1;
    checkLook(false, light);
    const QImage current = form->Editx2->grab().toImage();
    TEdit *const results[] = { form->Editx1, form->Editx2, form->Edit, form->Edit1 };
    const auto shownTexts = [&results] {
        QStringList texts;
        for (const TEdit *edit : results)
            texts.append(edit->text());
        return texts;
    };
    QStringList verdict = shownTexts();

    TEdit *edit = form->control<TEdit>(qPrintable(field));
    const QString original = edit->text();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, changedText);
    QCOMPARE(edit->text(), changedText);
    if (!button.isEmpty())
        QTest::mouseClick(form->control<TButton>(qPrintable(button)), Qt::LeftButton);
    const bool inputError = changedText == QStringLiteral("x") && field == QStringLiteral("Edita");
    QCOMPARE(watcher->seen().size(), inputError ? 1 : 0);
    checkLook(true, light);
    if (edit != form->Editx2)
        QVERIFY(form->Editx2->grab().toImage() != current);
    for (std::size_t i = 0; i < std::size(results); ++i)
        if (results[i] == edit)
            verdict[static_cast<qsizetype>(i)] = changedText;
    QCOMPARE(shownTexts(), verdict);

    edit->setText(original);
    checkLook(false, light);
    QCOMPARE(form->Editx2->grab().toImage(), current);

    edit->setText(inputError ? QStringLiteral("6") : changedText);
    checkLook(true, light);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    checkLook(false, form->Image1->isVisible() ? form->Image1 : form->Image2);
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestResults)

#include "tst_results.moc"
