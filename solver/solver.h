// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Solving a·x1 + b·x2 = u, c·x1 + d·x2 = v by determinants, and classifying the singular cases.
// Every zero test is made on the numbers exactly as typed (numbers/exact.h). A value shown is
// computed from the stored doubles in extended precision where that lies within one unit of its
// last shown place of the exact value, and is the exact value rounded otherwise. Each click leaves
// its record (solve_record.h), from which the verdict is written and the Rechenweg made. Qt-free:
// the window implements SolveView, the tests implement it with a recorder.

#include <cstdint>
#include <string>

#include "numbers/input_error.h"
#include "solver/solve_record.h"

// The four results of a solve and the two traffic lights, by what they show; the window maps them
// to its controls.
enum class ResultField { x1, x2, cause, count };
enum class Light { green, red };

// What a solve writes to. Texts are UTF-8.
class SolveView
{
public:
    virtual ~SolveView() = default;
    virtual void showResultField(ResultField field) = 0;
    virtual void setResultText(ResultField field, const std::string &text) = 0;
    virtual void setLightVisible(Light light, bool visible) = 0;
};

// The six texts of the entry fields: Latin-1 as the reader takes them when handed to solve();
// the form also keeps the texts as the user typed them (UTF-8) in this shape, to tell a changed
// entry and to quote it.
struct EntryTexts
{
    std::string a, b, u, c, d, v;
};

// The solver variables: they live as long as the window and keep what the last click wrote.
class Solver
{
public:
    // One click on "Lösung anzeigen". Shows the four result fields, hides both lights, reads
    // and stores the six numbers (order a, b, c, d, u, v), and writes the verdict with the
    // decimal separator given. Throws EInputError for the first malformed field, EFieldTooSmall
    // for the first number too small for the arithmetic, EOverflow when an input, a solution or a
    // quotient text lies beyond the double range; in each case all four result fields are emptied
    // first and both lights stay hidden.
    void solve(const EntryTexts &texts, char decimalSeparator, SolveView &view);

    // The solver variables by their names, each as the last click that wrote it left it. A click
    // writes those its path reaches: a failed reading leaves the numbers after it as they were, a
    // singular system x1 and x2, every rule but 7 Constx2 and Factorx1. Zero or empty at first.
    struct Values
    {
        double a = 0, b = 0, u = 0, c = 0, d = 0, v = 0;
        // The determinants as stored: zero, subnormal or infinite where they lost value.
        double D1 = 0, D = 0, D2 = 0;
        double x1 = 0, x2 = 0;
        std::string Constx2, Factorx1;
        std::int32_t errorPosition = 0;
    };
    // The variables as the last click left them, for tests, tools and benchmarks; only a click
    // writes them.
    const Values &last() const { return last_; }

    // The record of the last click (what it read, decided and showed), for the Rechenweg
    // (workingLines) and the form; Outcome::none before the first.
    const SolveRecord &record() const { return record_; }

private:
    // The solve in three parts (solver.cpp): readSystem reads and stores the numbers and the
    // determinants; then the unique solution when D is not zero as typed, the rules when it is.
    void decide(const EntryTexts &texts, SolveView &view);
    // The record of the error being handled (called from a catch block).
    void noteError();

    Values last_;
    SolveRecord record_;
};
