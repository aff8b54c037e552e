// SPDX-License-Identifier: GPL-3.0-or-later

// A text that is not a number, typed into the window: the message box quotes it as the user typed
// it, counts the characters the user sees, shortens a long text around the position, says what is
// wrong, and stays narrow; the focus goes to the field with its text selected.

#include <QTest>
#include <memory>

#include "message_box_watcher.h"
#include "platform/tmessagebox.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

class TestInputErrors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void messageQuotesTheTextAsTyped_data();
    void messageQuotesTheTextAsTyped();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<MessageBoxWatcher> watcher;
};

void TestInputErrors::init()
{
    watcher = std::make_unique<MessageBoxWatcher>();
    form = std::make_unique<TForm1>(nullptr);
}

void TestInputErrors::cleanup()
{
    form.reset();
    watcher.reset();
}

void TestInputErrors::messageQuotesTheTextAsTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    const QString notUnderstood = QStringLiteral(" wird nicht verstanden.");
    QTest::newRow("euro sign") << "Editb" << QStringLiteral("5€") << "Button1"
                               << QStringLiteral("Gleichung 1, Koeffizient von x2: „5€“ ist keine "
                                                 "gültige Zahl: das Zeichen „€“ an Stelle 2")
            + notUnderstood;
    QTest::newRow("typographic minus")
        << "Edita" << QStringLiteral("−3") << "Button1"
        << QStringLiteral("Gleichung 1, Koeffizient von x1: „−3“ ist keine gültige Zahl: das "
                          "Zeichen „−“ an Stelle 1")
            + notUnderstood;
    QTest::newRow("full-width digits")
        << "Editv" << QStringLiteral("４２") << "Button1"
        << QStringLiteral("Gleichung 2, rechte Seite: „４２“ ist keine gültige Zahl: das Zeichen "
                          "„４“ an Stelle 1")
            + notUnderstood;
    // "5" with a combining acute accent is one character on the screen.
    QTest::newRow("combining accent")
        << "Editu" << QStringLiteral("15\u0301") << "Button2"
        << QStringLiteral("Gleichung 1, rechte Seite: „15\u0301“ ist keine gültige Zahl: das "
                          "Zeichen „5\u0301“ an Stelle 2")
            + notUnderstood;
    // Digits outside the basic plane are two UTF-16 code units each, and one character.
    const QString boldTwo = QStringLiteral("\U0001D7D0");
    QTest::newRow("letter before 50 characters outside the basic plane")
        << "Editc" << QStringLiteral("x") + boldTwo.repeated(50) << "Button3"
        << QStringLiteral("Gleichung 2, Koeffizient von x1: „x") + boldTwo.repeated(39)
            + QStringLiteral("…“ ist keine gültige Zahl: das Zeichen „x“ an Stelle 1")
            + notUnderstood;
    QTest::newRow("comma") << "Editd"
                           << "2,5"
                           << "Button1"
                           << QStringLiteral("Gleichung 2, Koeffizient von x2: „2,5“ ist keine "
                                             "gültige Zahl: das Zeichen „,“ an Stelle 2 wird "
                                             "nicht verstanden. Dezimalzahlen werden mit einem "
                                             "Punkt geschrieben, wie in 2.5.");
    QTest::newRow("blank") << "Editd"
                           << "1 2"
                           << "Button3"
                           << QStringLiteral("Gleichung 2, Koeffizient von x2: „1 2“ ist keine "
                                             "gültige Zahl: das Leerzeichen an Stelle 2")
            + notUnderstood;
    QTest::newRow("empty") << "Edita"
                           << ""
                           << "Button1"
                           << "Gleichung 1, Koeffizient von x1: Das Feld ist leer. Bitte eine Zahl "
                              "eingeben.";
    QTest::newRow("150 digits and a letter")
        << "Editb" << QStringLiteral("1234567890").repeated(15) + QStringLiteral("x") << "Button2"
        << QStringLiteral("Gleichung 1, Koeffizient von x2: „…2345678901234567890123456789012345678"
                          "90x“ ist keine gültige Zahl: das Zeichen „x“ an Stelle 151")
            + notUnderstood;
    QTest::newRow("100000 letters")
        << "Editv" << QString(100000, QLatin1Char('a')) << "Button1"
        << QStringLiteral("Gleichung 2, rechte Seite: „") + QString(40, QLatin1Char('a'))
            + QStringLiteral("…“ ist keine gültige Zahl: das Zeichen „a“ an Stelle 1")
            + notUnderstood;
}

// One box with the program's title as caption and the message, at most maxMessageBoxWidth wide;
// afterwards the field has the focus with all of its text selected.
void TestInputErrors::messageQuotesTheTextAsTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, message);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TEdit *edit = form->control<TEdit>(qPrintable(field));
    edit->setText(text);
    form->Edita->setFocus(Qt::OtherFocusReason);

    QTest::mouseClick(form->control<TButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(watcher->seen().size(), 1);
    const SeenMessageBox &box = watcher->seen().front();
    QCOMPARE(box.caption, QStringLiteral("tst_input_errors"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.width <= maxMessageBoxWidth, qPrintable(QString::number(box.width)));

    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(edit->text(), text.left(edit->maxLength()));
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestInputErrors)

#include "tst_input_errors.moc"
