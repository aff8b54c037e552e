// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A SolveView for tests: records every write of a solve in order and keeps the state a window
// would show after it. It starts from a given state (the texts of an earlier click, a light
// left on), so that a solve that forgets to write something shows up. Qt-free.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "solver/solver.h"

inline constexpr std::array<ResultField, 4> resultFields
    = { ResultField::x1, ResultField::x2, ResultField::cause, ResultField::count };

class SolveRecorder : public SolveView
{
public:
    // Every result field starts with startText; the lights start as given.
    explicit SolveRecorder(const std::string &startText = std::string(), bool greenShown = false,
        bool redShown = false)
        : green(greenShown)
        , red(redShown)
    {
        texts.fill(startText);
    }

    static std::size_t index(ResultField field) { return static_cast<std::size_t>(field); }
    static const char *name(ResultField field)
    {
        static constexpr const char *names[] = { "x1", "x2", "cause", "count" };
        return names[index(field)];
    }

    const std::string &text(ResultField field) const { return texts[index(field)]; }
    bool isShown(ResultField field) const { return shown[index(field)]; }
    // "green", "red", "both" or "none".
    std::string lights() const
    {
        return green && red ? "both" : green ? "green" : red ? "red" : "none";
    }

    void showResultField(ResultField field) override
    {
        calls.push_back(std::string("show ") + name(field));
        shown[index(field)] = true;
    }
    void setResultText(ResultField field, const std::string &text) override
    {
        calls.push_back(std::string(name(field)) + "=" + text);
        texts[index(field)] = text;
    }
    void setLightVisible(Light light, bool visible) override
    {
        calls.push_back(
            std::string(light == Light::green ? "green" : "red") + (visible ? " on" : " off"));
        (light == Light::green ? green : red) = visible;
    }

    // The writes in order: "show x1", "x1=1", "green on", ….
    std::vector<std::string> calls;
    // By ResultField: what each field shows, and whether it is visible.
    std::array<std::string, 4> texts;
    std::array<bool, 4> shown {};
    bool green = false;
    bool red = false;
};
