// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window description of TForm1: the window's own properties, one row per control, in the
// stored order, which is also the order of creation and of painting, and the click handlers the
// rows name.

#include <array>

#include "form/description.h"

extern const TFormDescription form1Description;
extern const std::array<TControlDescription, 30> form1Controls;

// What the controls are to a reader, by their names: the headline, one group per equation (its
// caption, then its fields with the labels that stand after them, "x1 +", "x2 ="), the solve
// button, the result fields with their captions, the lights, the coordinate system with its two
// buttons, the author line, and the empty labels, which are nothing. In reading order, which the
// page's markup follows.
struct Form1Structure
{
    struct Equation
    {
        const char *caption;
        std::array<const char *, 5> parts;
    };
    struct Result
    {
        const char *caption;
        const char *field;
    };
    const char *heading;
    std::array<Equation, 2> equations;
    const char *solve;
    std::array<Result, 4> results;
    std::array<const char *, 2> lights;
    std::array<const char *, 3> coordinates;
    const char *author;
    std::array<const char *, 2> empty;
};
extern const Form1Structure form1Structure;

// The names of the click handlers, each written once: the rows bind the buttons' clicks to them,
// and the form (form/form1_controller) gives each its handler.
namespace form1ClickHandlerNames {
inline constexpr const char *button1Click = "Button1Click";
inline constexpr const char *button2Click = "Button2Click";
inline constexpr const char *button3Click = "Button3Click";
}
