#include "solver.h"

#include "formatting.h"
#include "rounding.h"

namespace {

const std::string none = "---";
const std::string one = "eine";
const std::string noSolution = "keine";
const std::string infinitely = "unendlich";
const std::string free_ = "beliebig";
const std::string contradiction = "Widerspruch";

// The text of p ÷ q to two decimals; the quotient stays extended until it is rounded.
std::string quotientText(double p, double q, char separator)
{
    return formatRounded(Extended(p) / Extended(q), 100, separator);
}

// True when a determinant kept its value when stored as a double: a normal double, or zero where
// the extended value is zero (not a value that vanished, became subnormal or overflowed).
bool keptWhenStored(Extended determinant, double stored)
{
    return isNormalDouble(stored) || determinant == 0;
}

// The text of a stored solution to three decimals; one too large for three decimals is shown
// itself.
std::string solutionText(double x, char separator)
{
    return formatRounded(x, 1000, separator);
}

// x2 through x1 as "<constant>- <factor>x1", each piece the text of its quotient.
std::string x2ThroughX1(const std::string &constant, const std::string &factor)
{
    return constant + "- " + factor + "x1";
}

// A verdict, written in the order Editx1, Editx2, Edit1, Edit, then the picture.
void writeVerdict(SolveView &view, const std::string &x1, const std::string &x2,
    const std::string &count, const std::string &cause, Picture picture)
{
    view.setResultText(ResultField::Editx1, x1);
    view.setResultText(ResultField::Editx2, x2);
    view.setResultText(ResultField::Edit1, count);
    view.setResultText(ResultField::Edit, cause);
    view.setPictureVisible(picture, true);
}

} // namespace

void Solver::Button1Click(const EntryTexts &texts, char decimalSeparator, SolveView &view)
{
    for (const auto field :
        { ResultField::Editx1, ResultField::Editx2, ResultField::Edit, ResultField::Edit1 })
        view.showResultField(field);
    view.setPictureVisible(Picture::Image1, false);
    view.setPictureVisible(Picture::Image2, false);

    try {
        solve(texts, decimalSeparator, view);
    } catch (...) {
        // No verdict of an earlier click, and no half of this one, may stay on screen.
        for (const auto field :
            { ResultField::Editx1, ResultField::Editx2, ResultField::Edit, ResultField::Edit1 })
            view.setResultText(field, std::string());
        throw;
    }
}

void Solver::solve(const EntryTexts &texts, char separator, SolveView &view)
{
    // The six numbers, each stored before the next is read.
    a = readField(Field::a, texts.a, errorPosition);
    b = readField(Field::b, texts.b, errorPosition);
    c = readField(Field::c, texts.c, errorPosition);
    d = readField(Field::d, texts.d, errorPosition);
    u = readField(Field::u, texts.u, errorPosition);
    v = readField(Field::v, texts.v, errorPosition);
    const Extended A = a, B = b, C = c, Dd = d, U = u, V = v;

    // The determinants, decided in extended precision, where they never overflow nor vanish.
    // Stored as doubles they may round to zero, to a subnormal or to an infinity.
    const Extended D1x = U * Dd - V * B;
    const Extended Dx = A * Dd - C * B;
    const Extended D2x = A * V - C * U;
    D1 = roundToDouble(D1x);
    D = roundToDouble(Dx);
    D2 = roundToDouble(D2x);

    // The unique solution. From stored determinants that kept their values, as ever; when one of
    // them lost its value in the store, from the extended determinants.
    if (Dx != 0) {
        const bool kept
            = keptWhenStored(D1x, D1) && keptWhenStored(Dx, D) && keptWhenStored(D2x, D2);
        x1 = storeDouble(kept ? Extended(D1) / Extended(D) : D1x / Dx);
        x2 = storeDouble(kept ? Extended(D2) / Extended(D) : D2x / Dx);
        view.setResultText(ResultField::Editx1, solutionText(x1, separator));
        view.setResultText(ResultField::Editx2, solutionText(x2, separator));
        view.setResultText(ResultField::Edit, none);
        view.setResultText(ResultField::Edit1, one);
        view.setPictureVisible(Picture::Image1, true);
        return;
    }

    // D = 0: every rule is tested on its own condition; a later match overwrites an earlier one.
    // A determinant is zero when its extended value is, so D2 = 0 means a·v = u·c, and no system
    // is left that has no solution only because a determinant vanished when stored.
    bool matched = false;
    auto rule = [&](bool condition) {
        matched = matched || condition;
        return condition;
    };

    if (rule(b == 0 && d == 0 && D2x == 0 && a != 0)) {
        const std::string x1Text = quotientText(u, a, separator);
        writeVerdict(view, x1Text, free_, infinitely, none, Picture::Image1);
    }
    if (rule(a == 0 && b == 0 && c == 0 && d == 0 && (u != 0 || v != 0)))
        writeVerdict(view, none, none, noSolution, contradiction, Picture::Image2);
    if (rule((a != 0 || c != 0) && b == 0 && d == 0 && u == 0 && v == 0))
        writeVerdict(view, "0", free_, infinitely, none, Picture::Image1);
    if (rule((b != 0 || d != 0) && a == 0 && c == 0 && u == 0 && v == 0))
        writeVerdict(view, free_, "0", infinitely, none, Picture::Image1);
    if (rule(a == 0 && b == 0 && c == 0 && d == 0 && u == 0 && v == 0))
        writeVerdict(view, free_, free_, infinitely, none, Picture::Image1);
    if (rule(D1x == 0 && D2x == 0 && b != 0)) {
        Constx2 = quotientText(u, b, separator);
        Factorx1 = quotientText(a, b, separator);
        view.setResultText(ResultField::Editx1, free_);
        view.setResultText(ResultField::Editx2, x2ThroughX1(Constx2, Factorx1));
        view.setResultText(ResultField::Edit, none);
        view.setResultText(ResultField::Edit1, infinitely);
        view.setPictureVisible(Picture::Image1, true);
    }
    if (rule(D1x != 0 || D2x != 0))
        writeVerdict(view, none, none, noSolution, contradiction, Picture::Image2);
    if (matched)
        return;

    // No rule matched: then b = 0 and all three determinants are zero, which leaves a·d = 0 and
    // u·d = 0 with a·v = u·c; every such system that the rules miss has equation 1 reading 0 = 0,
    // and equation 2 alone decides.
    if (d != 0) {
        const std::string x2Text
            = x2ThroughX1(quotientText(v, d, separator), quotientText(c, d, separator));
        writeVerdict(view, free_, x2Text, infinitely, none, Picture::Image1);
    } else {
        const std::string x1Text = quotientText(v, c, separator);
        writeVerdict(view, x1Text, free_, infinitely, none, Picture::Image1);
    }
}
