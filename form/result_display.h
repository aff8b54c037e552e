// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the result fields show beside the verdict's texts, the same for every window shell: the
// start and the end of a text too long for its field, and whether the verdict still belongs to the
// fields' texts. Qt-free; texts are UTF-8.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "solver/solver.h"

// The end of a result text that must stay in sight when the text is shortened: the "x1" of an
// expression of x2 through x1, with the exponent of its factor ("E+20x1"), or the exponent of a
// number ("E+19", "E-05"); empty for a text without either.
std::string endThatMatters(const std::string &text);

// The end of an expression of x2 through x1 that holds its coefficient: the term with its sign
// ("- 0.33x1"), after the exponent of the constant before it ("E+19- 0.33x1"); empty for a text
// that is no such expression.
std::string termThatMatters(const std::string &text);

// The text as a field too narrow for it shows it: its start, "…" where characters are left out,
// and the end that must stay: termThatMatters(text) where at least one character of the start fits
// beside it, else endThatMatters(text), with as much of the start as fits (fits tells whether a
// shortened text fits the field). A text that fits comes back unchanged. When not even one
// character of the start fits beside the end, the start alone is kept, as much of it as fits,
// before the "…".
std::string elidedResult(
    const std::string &text, const std::function<bool(const std::string &)> &fits);

// The texts of the four result fields, by ResultField (UTF-8).
using ResultTexts = std::array<std::string, 4>;

// The texts the verdict on screen belongs to: the entry fields' texts it was computed from and
// the result fields' texts it wrote. A verdict is stale as soon as a field's text differs from
// them, and current again when every field holds its text again.
class VerdictSource
{
public:
    // A click computed a verdict from these entry texts and wrote these results.
    void verdictFrom(const EntryTexts &entries, const ResultTexts &results)
    {
        entries_ = entries;
        results_ = results;
    }
    // No verdict is on screen (a click failed, or nothing was solved yet).
    void noVerdict() { entries_.reset(); }
    bool hasVerdict() const { return entries_.has_value(); }
    // True when a verdict is on screen and the fields now hold other texts: the entries, the
    // results, either.
    bool entriesDiffer(const EntryTexts &entries) const;
    bool resultsDiffer(const ResultTexts &results) const;
    bool isStale(const EntryTexts &entries, const ResultTexts &results) const
    {
        return entriesDiffer(entries) || resultsDiffer(results);
    }

private:
    std::optional<EntryTexts> entries_;
    ResultTexts results_;
};

// A result as a screen reader is told it: the field's caption and the text it shows.
struct AnnouncedResult
{
    std::string caption;
    std::string text;
};

// What a screen reader is told after a solve: each result that shows a text as "caption: text",
// then the description of the light that shows (empty for none), joined by ". ":
// "Lösung für x1: 0,333. … Anzahl der Lösungen: eine. Ampel grün: das Gleichungssystem ist
// lösbar". Results with an empty text are left out.
std::string verdictAnnouncement(
    const std::vector<AnnouncedResult> &results, const std::string &light);
