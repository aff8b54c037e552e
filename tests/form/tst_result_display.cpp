// SPDX-License-Identifier: GPL-3.0-or-later

// What the result fields show beside the texts: where a long result is shortened, and when a
// verdict no longer belongs to the entry fields.

#include <QTest>

#include "form/result_display.h"

class TestResultDisplay : public QObject
{
    Q_OBJECT
private slots:
    void elidedResult_data();
    void elidedResult();
    void staleVerdict();
};

void TestResultDisplay::elidedResult_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fitting"); // how many characters the field takes
    QTest::addColumn<QString>("shown");

    QTest::newRow("fits") << "-1,5E+19" << 8 << "-1,5E+19";
    QTest::newRow("number with exponent") << "-1,23456789012346E+19" << 12 << "-1,2345…E+19";
    QTest::newRow("negative exponent") << "1,23456789012346E-305" << 10 << "1,23…E-305";
    // An expression keeps its coefficient where it fits, and the constant's exponent before it.
    QTest::newRow("expression") << "-987654,32- -123456,79x1" << 18 << "-98…- -123456,79x1";
    QTest::newRow("expression with exponent in its constant")
        << "3,33333333333333E+19- 0,33x1" << 18 << "3,333…E+19- 0,33x1";
    QTest::newRow("expression, its coefficient too long")
        << "1,42857142857143- 0,142857142857143x1" << 20 << "1,42857142857143-…x1";
    QTest::newRow("expression with exponent in its factor")
        << "5- 1,23456789012346E+20x1" << 14 << "5- 1,23…E+20x1";
    QTest::newRow("plain number keeps its start") << "123456789012345,679" << 10 << "123456789…";
    QTest::newRow("five characters: too narrow for the end")
        << "-1,23456789012346E+19" << 5 << "-1,2…";
    QTest::newRow("too narrow for the end") << "-1,23456789012346E+19" << 4 << "-1,…";
    QTest::newRow("one character") << "123456" << 1 << "…";
    QTest::newRow("non-ASCII start") << "äöü1234567E+19" << 9 << "äöü1…E+19";
}

// The shortened text fits, starts as the text does, and ends with the end that matters.
void TestResultDisplay::elidedResult()
{
    QFETCH(QString, text);
    QFETCH(int, fitting);
    const auto fits = [fitting](const std::string &shortened) {
        return QString::fromStdString(shortened).size() <= fitting;
    };
    QTEST(QString::fromStdString(::elidedResult(text.toStdString(), fits)), "shown");
}

// Stale from the first changed text on (an entry field's or a result field's), current again when
// the texts are back, never without a verdict.
void TestResultDisplay::staleVerdict()
{
    const EntryTexts solved { "5", "1", "7", "2", "1", "4" };
    const ResultTexts written { "1", "2", "", "eine" };
    VerdictSource source;
    QVERIFY(!source.hasVerdict());
    QVERIFY(!source.isStale(solved, written));
    source.verdictFrom(solved, written);
    QVERIFY(!source.isStale(solved, written));
    for (std::string EntryTexts::*field : { &EntryTexts::a, &EntryTexts::b, &EntryTexts::u,
             &EntryTexts::c, &EntryTexts::d, &EntryTexts::v }) {
        EntryTexts changed = solved;
        changed.*field += "0";
        QVERIFY(source.isStale(changed, written));
    }
    EntryTexts blankAdded = solved;
    blankAdded.a = "5 ";
    QVERIFY(source.isStale(blankAdded, written));
    for (std::size_t field = 0; field < written.size(); ++field) {
        ResultTexts typed = written;
        typed[field] = "99";
        QVERIFY(source.isStale(solved, typed));
    }
    source.noVerdict();
    QVERIFY(!source.isStale(blankAdded, written));
    QVERIFY(!source.isStale(solved, ResultTexts { "99", "", "", "" }));
}

QTEST_GUILESS_MAIN(TestResultDisplay)

#include "tst_result_display.moc"
