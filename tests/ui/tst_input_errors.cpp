// SPDX-License-Identifier: GPL-3.0-or-later

// A text that is not a number, typed into the window: the message box quotes it as the user typed
// it, counts the characters the user sees, shortens a long text around the position, says what is
// wrong, and stays narrow; the focus goes to the field with its text selected.

#include <QTest>
#include <memory>

#include "platform/tmessagebox.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/window_test_main.h"
#include "ui/form1.h"

// Each data row gets a fresh window and a fresh watcher from init and loses both in cleanup, so no
// box or field text from one row carries over into the next.
class TestInputErrors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // The window goes first, in the reverse of the order init creates them in.
    void cleanup();

    void messageQuotesTheTextAsTyped_data();
    void messageQuotesTheTextAsTyped();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<MessageBoxWatcher> watcher;
};

void TestInputErrors::init()
{
    // The watcher exists before the window, so it is already in place for any box the window
    // opens.
    watcher = std::make_unique<MessageBoxWatcher>();
    form = std::make_unique<TForm1>(nullptr);
}

void TestInputErrors::cleanup()
{
    form.reset();
    watcher.reset();
}

// Columns: the object name of the field typed into, its text, the button clicked, and the whole
// message expected. Every quoted text sits in German quotes around U+2068 and U+2069, the Unicode
// first-strong-isolate and pop-directional-isolate marks. Positions count from 1 in characters as
// seen.
void TestInputErrors::messageQuotesTheTextAsTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    // The closing sentence most rows share; some rows add a hint after it.
    const QString notUnderstood = QStringLiteral(" wird nicht verstanden.");
    QTest::newRow("euro sign") << "Editb" << QStringLiteral("5€") << "Button1"
                               << QStringLiteral(
                                      "Gleichung 1, Koeffizient von x2: „\u20685€\u2069“ ist keine "
                                      "gültige Zahl: das Zeichen „\u2068€\u2069“ an Stelle 2")
            + notUnderstood;
    // A look-alike character is also given by its code point and followed by a hint naming the
    // character to type instead.
    QTest::newRow("typographic minus")
        << "Edita" << QStringLiteral("−3") << "Button1"
        << QStringLiteral(
               "Gleichung 1, Koeffizient von x1: „\u2068−3\u2069“ ist keine gültige Zahl: das "
               "Zeichen „\u2068−\u2069“ (U+2212) an Stelle 1")
            + notUnderstood + QStringLiteral(" Bitte stattdessen das Minuszeichen „-“ eingeben.");
    QTest::newRow("full-width digits")
        << "Editv" << QStringLiteral("４２") << "Button1"
        << QStringLiteral(
               "Gleichung 2, rechte Seite: „\u2068４２\u2069“ ist keine gültige Zahl: das Zeichen "
               "„\u2068４\u2069“ (U+FF14) an Stelle 1")
            + notUnderstood + QStringLiteral(" Bitte stattdessen die Ziffer „4“ eingeben.");
    // "5" with a combining acute accent is one character on the screen.
    QTest::newRow("combining accent")
        << "Editu" << QStringLiteral("15\u0301") << "Button2"
        << QStringLiteral(
               "Gleichung 1, rechte Seite: „\u206815\u0301\u2069“ ist keine gültige Zahl: das "
               "Zeichen „\u20685\u0301\u2069“ an Stelle 2")
            + notUnderstood;
    // Digits outside the basic plane are two UTF-16 code units each, and one character.
    const QString boldTwo = QStringLiteral("\U0001D7D0");
    // The text is 1 + 50 × 2 = 101 UTF-16 code units but 51 characters. With the fault at the
    // start, the quote keeps the first 40 characters, "x" and 39 digits, then "…". No surrogate
    // pair is split.
    QTest::newRow("letter before 50 characters outside the basic plane")
        << "Editc" << QStringLiteral("x") + boldTwo.repeated(50) << "Button3"
        << QStringLiteral("Gleichung 2, Koeffizient von x1: „\u2068x") + boldTwo.repeated(39)
            + QStringLiteral(
                "…\u2069“ ist keine gültige Zahl: das Zeichen „\u2068x\u2069“ an Stelle 1")
            + notUnderstood;
    // The comma gets a hint about the decimal point in place of the usual closing sentence.
    QTest::newRow("comma") << "Editd"
                           << "2,5"
                           << "Button1"
                           << QStringLiteral(
                                  "Gleichung 2, Koeffizient von x2: „\u20682,5\u2069“ ist keine "
                                  "gültige Zahl: das Zeichen „\u2068,\u2069“ an Stelle 2 wird "
                                  "nicht verstanden. Dezimalzahlen werden mit einem "
                                  "Punkt geschrieben, wie in 2.5.");
    // A blank is named in words rather than quoted.
    QTest::newRow("blank") << "Editd"
                           << "1 2"
                           << "Button3"
                           << QStringLiteral(
                                  "Gleichung 2, Koeffizient von x2: „\u20681 2\u2069“ ist keine "
                                  "gültige Zahl: das Leerzeichen an Stelle 2")
            + notUnderstood;
    // Characters that show nothing are named by their codes; none of them hides, reorders, cuts
    // or splits the message.
    const auto q = [](const QString &text) {
        // Wraps a text the way every quote in these messages is wrapped.
        return QStringLiteral("„\u2068") + text + QStringLiteral("\u2069“");
    };
    const QString no = QStringLiteral(" ist keine gültige Zahl: ");
    const QString a = QStringLiteral("Gleichung 1, Koeffizient von x1: ");
    // The override is written as <U+202E> inside the quote, so it cannot reverse the rest of the
    // message.
    QTest::newRow("right-to-left override") << "Edita" << QStringLiteral("\u202E12") << "Button1"
                                            << a + q("<U+202E>12") + no
            + QStringLiteral(
                "das unsichtbare Zeichen „Rechts-nach-links-Überschreibung“ (U+202E) an Stelle 1")
            + notUnderstood;
    QTest::newRow("zero-width space") << "Edita" << QStringLiteral("\u200B") << "Button2"
                                      << a + q("<U+200B>") + no
            + QStringLiteral(
                "das unsichtbare Zeichen „breitenloses Leerzeichen“ (U+200B) an Stelle 1")
            + notUnderstood;
    // The NUL is added as QChar(0) between literals so that it lands inside the text. It is
    // character 3 of "4.", NUL, "5".
    QTest::newRow("NUL") << "Edita" << QStringLiteral("4.") + QChar(0) + QStringLiteral("5")
                         << "Button1"
                         << a + q("4.<U+0000>5") + no
            + QStringLiteral("das unsichtbare Zeichen „Nullzeichen“ (U+0000) an Stelle 3")
            + notUnderstood;
    QTest::newRow("line break") << "Edita" << QStringLiteral("1\n2") << "Button1"
                                << a + q("1<U+000A>2") + no
            + QStringLiteral("das unsichtbare Zeichen „Zeilenumbruch“ (U+000A) an Stelle 2")
            + notUnderstood;
    // A text of blanks only gets the same message as the empty row below, with no quote and no
    // position.
    QTest::newRow("blanks only") << "Edita" << QStringLiteral("   ") << "Button1"
                                 << a
            + QStringLiteral("Das Feld ist leer. Bitte eine Zahl eingeben.");
    QTest::newRow("en dash") << "Edita" << QStringLiteral("\u20135") << "Button2"
                             << a + q("\u20135") + no + QStringLiteral("das Zeichen ") + q("\u2013")
            + QStringLiteral(" (U+2013) an Stelle 1") + notUnderstood
            + QStringLiteral(" Bitte stattdessen das Minuszeichen „-“ eingeben.");
    QTest::newRow("empty") << "Edita"
                           << ""
                           << "Button1"
                           << "Gleichung 1, Koeffizient von x1: Das Feld ist leer. Bitte eine Zahl "
                              "eingeben.";
    // The text has 151 characters and the fault is at the end. The quote is "…" and the last 40
    // characters: 39 digits ending at position 150, then the "x" at 151.
    QTest::newRow("150 digits and a letter")
        << "Editb" << QStringLiteral("1234567890").repeated(15) + QStringLiteral("x") << "Button2"
        << QStringLiteral(
               "Gleichung 1, Koeffizient von x2: „\u2068…2345678901234567890123456789012345678"
               "90x\u2069“ ist keine gültige Zahl: das Zeichen „\u2068x\u2069“ an Stelle 151")
            + notUnderstood;
    // With the fault at position 1, the quote keeps the first 40 letters. The field may cap its
    // length, which the last check of the test allows for.
    QTest::newRow("100000 letters")
        << "Editv" << QString(100000, QLatin1Char('a')) << "Button1"
        << QStringLiteral("Gleichung 2, rechte Seite: „\u2068") + QString(40, QLatin1Char('a'))
            + QStringLiteral(
                "…\u2069“ ist keine gültige Zahl: das Zeichen „\u2068a\u2069“ an Stelle 1")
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
    // The window must be active before typing, or the focus checks below would not mean anything.
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    TEdit *edit = form->control<TEdit>(qPrintable(field));
    edit->setText(text);
    // The focus starts on Edita, away from most of the fields being checked. Ending on the faulty
    // field then shows that the error handling moved the focus there.
    form->Edita->setFocus(Qt::OtherFocusReason);

    QTest::mouseClick(form->control<TButton>(qPrintable(button)), Qt::LeftButton);
    // The box must already be recorded when the click returns, and only once.
    QCOMPARE(watcher->seen().size(), 1);
    const SeenMessageBox &box = watcher->seen().front();
    // The caption is the application name, which here is the name of the test executable.
    QCOMPARE(box.caption, QStringLiteral("tst_input_errors"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.width <= maxMessageBoxWidth, qPrintable(QString::number(box.width)));

    // QTRY_COMPARE waits, since the window may become active again only after further events once
    // the box has gone.
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    // The comparison uses the text cut to maxLength, because the field may cap what setText gave
    // it.
    QCOMPARE(edit->text(), text.left(edit->maxLength()));
}

DETERMINANTEN_WINDOW_TEST_MAIN(TestInputErrors)

#include "tst_input_errors.moc"
