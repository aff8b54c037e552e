// SPDX-License-Identifier: GPL-3.0-or-later

// The form behind both windows, through a view that records what it is told: the typed-text rules
// (the reader's Latin-1, the position of an input error in the characters the user sees, the
// decimal separator), which message the Rechenweg quotes after a solve and a plot fail in
// different fields, when a verdict is stale (an entry or a result typed over) and what the view
// then shows, and a click on a handler the form lacks.

#include <QTest>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "canvas/bitmap.h"
#include "form/form1_controller.h"
#include "form/typed_text.h"
#include "numbers/characters.h"
#include "plot/geometry.h"

namespace {
// The platform's part as the simplest platform would do it: one character per code point.
class RecordingView : public Form1View
{
public:
    void showResultField(ResultField) override { }
    void setResultText(ResultField field, const std::string &text) override
    {
        results[static_cast<std::size_t>(field)] = text;
    }
    void setLightVisible(Light light, bool visible) override
    {
        (light == Light::green ? green : red) = visible;
        writes.push_back(std::string(light == Light::green ? "green " : "red ")
            + (visible ? "shown" : "hidden"));
    }
    void showResultsStale(bool value) override
    {
        stale = value;
        writes.push_back(value ? "results stale" : "results current");
    }
    void setAccessibleName(std::string_view control, const std::string &name) override
    {
        names[std::string(control)] = name;
    }
    void setAccessibleDescription(std::string_view control, const std::string &text) override
    {
        descriptions[std::string(control)] = text;
    }
    void announceVerdict(const std::string &text) override { announced = text; }
    void workingChanged() override { ++workingChanges; }
    void showFault(const std::string &message, std::optional<Field> field) override
    {
        faults.push_back(message);
        faultField = field;
    }
    TBitmap &image3() override { return picture; }
    void image3Changed() override { ++pictureChanges; }
    std::vector<std::string> characters(const std::string &text) const override
    {
        std::vector<std::string> split;
        for (const char32_t code : codePoints(text))
            split.push_back(QString::fromUcs4(&code, 1).toStdString());
        return split;
    }
    std::string localeDecimalPoint() const override { return decimalPoint; }

    ResultTexts results;
    bool green = false, red = false, stale = false;
    std::map<std::string, std::string> names, descriptions;
    std::string announced;
    int workingChanges = 0, pictureChanges = 0;
    std::vector<std::string> faults;
    std::optional<Field> faultField;
    std::vector<std::string> writes; // the lights and the results' staleness, in order
    std::string decimalPoint = ",";
    TBitmap picture { geometry::pictureWidth, geometry::pictureHeight,
        std::vector<std::uint32_t>(256, 0xffffff) };
};
} // namespace

class TestForm1Controller : public QObject
{
    Q_OBJECT
private slots:
    void latin1Units_data();
    void latin1Units();
    void typedPosition_data();
    void typedPosition();
    void decimalSeparator_data();
    void decimalSeparator();
    void workingQuotesTheSolvesMessage();
    void staleVerdict_data();
    void staleVerdict();
    void solveAfterStaleVerdict();
    void staleNoticeNamesWhatChanged_data();
    void staleNoticeNamesWhatChanged();
    void plotSaysWhatItDrew_data();
    void plotSaysWhatItDrew();
    void unknownHandler();
};

void TestForm1Controller::latin1Units_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << "1.5e3" << QByteArray("1.5e3");
    QTest::newRow("Latin-1") << QStringLiteral("ä1")
                             << QByteArray("\xe4"
                                           "1");
    QTest::newRow("beyond Latin-1") << QStringLiteral("2€") << QByteArray("2?");
    QTest::newRow("beyond the BMP, two units")
        << QStringLiteral("1\U0001F600") << QByteArray("1??");
    QTest::newRow("empty") << QString() << QByteArray();
}

// One byte per UTF-16 unit, as Qt's toLatin1 and the browser's charCodeAt count them.
void TestForm1Controller::latin1Units()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(::latin1Units(text.toStdString())), bytes);
    QCOMPARE(text.toLatin1(), bytes);
}

void TestForm1Controller::typedPosition_data()
{
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<int>("unitPosition");
    QTest::addColumn<int>("position");
    QTest::newRow("first") << QStringList { "x", "1" } << 1 << 1;
    QTest::newRow("end") << QStringList { "1", "e" } << 3 << 3;
    // "e" with a combining acute accent is one character of two units.
    QTest::newRow("after a combining mark")
        << QStringList { QStringLiteral("e\u0301"), "x" } << 3 << 2;
    QTest::newRow("inside a combined character")
        << QStringList { QStringLiteral("e\u0301"), "x" } << 2 << 1;
    QTest::newRow("after a character of two units")
        << QStringList { QStringLiteral("\U0001F600"), "x" } << 3 << 2;
    QTest::newRow("nothing typed") << QStringList {} << 1 << 1;
}

void TestForm1Controller::typedPosition()
{
    QFETCH(QStringList, characters);
    QFETCH(int, unitPosition);
    std::vector<std::string> split;
    for (const QString &character : characters)
        split.push_back(character.toStdString());
    QTEST(static_cast<int>(::typedPosition(split, unitPosition)), "position");
}

void TestForm1Controller::decimalSeparator_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("separator");
    QTest::newRow("comma") << ","
                           << ",";
    QTest::newRow("point") << "."
                           << ".";
    QTest::newRow("Latin-1 middle dot") << QStringLiteral("·") << QStringLiteral("·");
    QTest::newRow("Arabic decimal separator") << QStringLiteral("\u066B") << ".";
    QTest::newRow("two characters") << ",,"
                                    << ".";
    QTest::newRow("none") << QString() << ".";
}

void TestForm1Controller::decimalSeparator()
{
    QFETCH(QString, point);
    QFETCH(QString, separator);
    QCOMPARE(QString(QChar(static_cast<unsigned char>(::decimalSeparator(point.toStdString())))),
        separator);
}

// A solve failing in a, then a plot failing in c: the Rechenweg quotes the solve's message, the
// one about a, as the last solve left it; each click shows its own message.
void TestForm1Controller::workingQuotesTheSolvesMessage()
{
    RecordingView view;
    Form1Controller form(view);
    form.entryTyped(Field::a, "x");
    form.entryTyped(Field::c, "y");
    form.click("Button1Click");
    form.click("Button3Click");
    QCOMPARE(view.faults.size(), std::size_t(2));
    QVERIFY(view.faults[0].starts_with("Gleichung 1, Koeffizient von x1"));
    QVERIFY(view.faults[1].starts_with("Gleichung 2, Koeffizient von x1"));
    QCOMPARE(view.faultField, std::optional<Field>(Field::c));
    const std::vector<std::string> lines = form.working().lines;
    QCOMPARE(lines.back(), "Meldung: " + view.faults[0]);
}

void TestForm1Controller::staleVerdict_data()
{
    QTest::addColumn<bool>("result"); // a result field typed over, else an entry
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("entry a") << false << int(Field::a) << "6";
    QTest::newRow("entry v, a blank added") << false << int(Field::v) << "4 ";
    QTest::newRow("result x1") << true << int(ResultField::x1) << "99";
    QTest::newRow("the empty cause") << true << int(ResultField::cause) << "x";
}

// Stale: greyed, described "veraltet", no light, the Rechenweg marked at its top, nothing
// announced; typed back: as the solve left it.
void TestForm1Controller::staleVerdict()
{
    QFETCH(bool, result);
    QFETCH(int, field);
    QFETCH(QString, text);
    RecordingView view;
    Form1Controller form(view);
    form.click("Button1Click");
    QVERIFY(view.green);
    QVERIFY(!view.announced.empty());
    const FormWorking current = form.working();
    QVERIFY(!current.stale);
    const char *const initialEntries[] = { "5", "1", "7", "2", "1", "4" };
    const std::string original
        = result ? view.results[static_cast<std::size_t>(field)] : initialEntries[field];
    const auto type = [&](const std::string &typed) {
        if (result)
            form.resultTyped(static_cast<ResultField>(field), typed);
        else
            form.entryTyped(static_cast<Field>(field), typed);
    };
    type(text.toStdString());
    QVERIFY(view.stale);
    QVERIFY(!view.green && !view.red);
    QCOMPARE(view.descriptions["Editx1"], std::string("veraltet"));
    QCOMPARE(view.announced, std::string());
    const FormWorking stale = form.working();
    QVERIFY(stale.stale);
    QVERIFY(stale.lines.front().starts_with("Veraltet: "));
    QCOMPARE(std::vector<std::string>(stale.lines.begin() + 2, stale.lines.end()), current.lines);

    type(original);
    QVERIFY(!view.stale);
    QVERIFY(view.green);
    QCOMPARE(view.descriptions["Editx1"], std::string());
    QCOMPARE(form.working().lines, current.lines);
}

// A solve clicked while the verdict is stale: the old light is never written as shown, not even
// for the moment before the new verdict hides it.
void TestForm1Controller::solveAfterStaleVerdict()
{
    RecordingView view;
    Form1Controller form(view);
    form.click("Button1Click");
    QVERIFY(view.green);
    // 2x1 + x2 = 7 beside 2x1 + x2 = 4: parallel.
    form.entryTyped(Field::a, "2");
    QVERIFY(view.stale);
    view.writes.clear();
    form.click("Button1Click");
    // Current again (the verdict of this click) with both lights hidden, then the solve's own
    // writes: both hidden, the red one shown.
    QCOMPARE(view.writes,
        (std::vector<std::string> { "results current", "green hidden", "red hidden", "green hidden",
            "red hidden", "red shown" }));
}

void TestForm1Controller::staleNoticeNamesWhatChanged_data()
{
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("notice");
    const QString entries = "Veraltet: die Eingaben haben sich seit dieser Rechnung geändert.";
    const QString results = "Veraltet: ein Ergebnisfeld wurde seit dieser Rechnung geändert.";
    QTest::newRow("an entry") << true << false << QStringList { entries };
    QTest::newRow("a result") << false << true << QStringList { results };
    QTest::newRow("both") << true << true << QStringList { entries, results };
}

// The Rechenweg's first lines say what was typed over since the solve: an entry, a result, both.
void TestForm1Controller::staleNoticeNamesWhatChanged()
{
    QFETCH(bool, entry);
    QFETCH(bool, result);
    QFETCH(QStringList, notice);
    RecordingView view;
    Form1Controller form(view);
    form.click("Button1Click");
    const std::vector<std::string> current = form.working().lines;
    if (result)
        form.resultTyped(ResultField::count, "keine");
    if (entry)
        form.entryTyped(Field::d, "3");
    std::vector<std::string> expected;
    for (const QString &line : notice)
        expected.push_back(line.toStdString());
    expected.push_back(std::string());
    expected.insert(expected.end(), current.begin(), current.end());
    QCOMPARE(form.working().lines, expected);
    // The entry typed back, a changed result still leaves it stale.
    if (entry)
        form.entryTyped(Field::d, "1");
    QCOMPARE(form.working().stale, result);
}

void TestForm1Controller::plotSaysWhatItDrew_data()
{
    QTest::addColumn<QStringList>("equation"); // its coefficients and right-hand side
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("name");
    const QString one = "Koordinatensystem, 1 Gerade gezeichnet";
    const QString none = "Koordinatensystem, keine Gerade gezeichnet";
    QTest::newRow("drawn") << QStringList { "5", "1", "7" } << false << 1
                           << "Gerade von Gleichung 1 gezeichnet" << one;
    QTest::newRow("drawn twice: the same line")
        << QStringList { "2", "1", "4" } << true << 2 << "Gerade von Gleichung 2 gezeichnet" << one;
    QTest::newRow("x1 + x2 = 100: above the picture")
        << QStringList { "1", "1", "100" } << false << 1
        << "Gleichung 1: die Gerade liegt außerhalb des Bildes" << none;
    QTest::newRow("x1 = 100: right of the picture, clipped")
        << QStringList { "1", "0", "100" } << true << 1
        << "Gleichung 2: die Gerade liegt außerhalb des Bildes" << none;
    QTest::newRow("0 = 5") << QStringList { "0", "0", "5" } << true << 1
                           << "Gleichung 2 lautet 0 = 5: keine Gerade" << none;
    QTest::newRow("0 = -2,5") << QStringList { "0", "0", "-2.5" } << false << 1
                              << "Gleichung 1 lautet 0 = -2,5: keine Gerade" << none;
    QTest::newRow("0 = 0")
        << QStringList { "0", "0", "0" } << true << 1
        << "Gleichung 2 lautet 0 = 0: jeder Punkt erfüllt sie, keine einzelne Gerade" << none;
    QTest::newRow("0 = -0") << QStringList { "-0", "0", "-0" } << false << 1
                            << "Gleichung 1 lautet 0 = 0: jeder Punkt erfüllt sie, keine "
                               "einzelne Gerade"
                            << none;
}

// After a plot the announcement and the picture's description say what was drawn, or why
// nothing was; the picture's name counts the lines on it. A plot that fails says nothing.
void TestForm1Controller::plotSaysWhatItDrew()
{
    QFETCH(QStringList, equation);
    QFETCH(bool, second);
    QFETCH(int, clicks);
    QFETCH(QString, said);
    QFETCH(QString, name);
    RecordingView view;
    Form1Controller form(view);
    form.start();
    const Field fields[2][3]
        = { { Field::a, Field::b, Field::u }, { Field::c, Field::d, Field::v } };
    for (int i = 0; i < 3; ++i)
        form.entryTyped(fields[second][i], equation.at(i).toStdString());
    for (int click = 0; click < clicks; ++click) {
        view.announced.clear();
        form.click(second ? "Button3Click" : "Button2Click");
    }
    QCOMPARE(view.faults, std::vector<std::string>());
    QCOMPARE(QString::fromStdString(view.announced), said);
    QCOMPARE(QString::fromStdString(view.descriptions["Image3"]), said);
    QCOMPARE(QString::fromStdString(view.names["Image3"]), name);

    form.entryTyped(fields[second][0], "x");
    form.click(second ? "Button3Click" : "Button2Click");
    QCOMPARE(view.faults.size(), std::size_t(1));
    QCOMPARE(view.announced, std::string());
}

void TestForm1Controller::unknownHandler()
{
    RecordingView view;
    Form1Controller form(view);
    form.click("Button9Click");
    QCOMPARE(
        view.faults, std::vector<std::string> { "Das Fenster hat keine Methode Button9Click" });
    QCOMPARE(view.faultField, std::nullopt);
}

QTEST_GUILESS_MAIN(TestForm1Controller)

#include "tst_form1_controller.moc"
