// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window description of TForm1: the window's own properties, one row per control, in the
// stored order, which is also the order of creation and of painting, and the click handlers the
// rows name.

#include <array>

#include "form/description.h"

class QObject;
class TForm1;

extern const TFormDescription form1Description;
extern const std::array<TControlDescription, 30> form1Controls;

// The names of the click handlers, each written once: the rows bind the buttons' clicks to them,
// form1ClickHandlers gives each its member. The rows need no Qt (the page builds its window from
// them too), so the table of members lives with TForm1 (form1.cpp).
namespace form1ClickHandlerNames {
inline constexpr const char *button1Click = "Button1Click";
inline constexpr const char *button2Click = "Button2Click";
inline constexpr const char *button3Click = "Button3Click";
}

// A click handler by the name the rows bind a button's click with, and the member of TForm1 that
// name stands for.
struct TForm1ClickHandler
{
    const char *name;
    void (TForm1::*member)(QObject *Sender);
};

// Every click handler the rows name (form1.cpp); TForm1 binds each to its member.
extern const std::array<TForm1ClickHandler, 3> form1ClickHandlers;
