// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/font_substitutes.h"

#include <array>

namespace {
struct Substitute
{
    std::string_view name;
    // Points into one of the static arrays below, so a returned span stays valid for the whole
    // program.
    std::span<const std::string_view> families;
};

constexpr std::array<std::string_view, 2> windowFont { "DejaVu Sans Condensed", "DejaVu Sans" };
constexpr std::array<std::string_view, 1> serif { "Liberation Serif" };
constexpr std::array<std::string_view, 1> sans { "DejaVu Sans" };

constexpr std::array<Substitute, 6> substitutes { {
    { "MS Sans Serif", windowFont },
    { "Galant", serif },
    { "MS Serif", serif },
    { "Times New Roman", serif },
    { "Lucida Handwriting", sans },
    { "News Gothic MT", sans },
} };
} // namespace

std::span<const std::string_view> fontSubstitutes(std::string_view name)
{
    // The match is exact and case-sensitive; the first entry with the name wins, and an unlisted
    // name gives an empty span.
    for (const Substitute &substitute : substitutes)
        if (substitute.name == name)
            return substitute.families;
    return {};
}
