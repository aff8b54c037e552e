// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window description of TForm1: the window's own properties, one row per control, in the
// stored order, which is also the order of creation and of painting, and the click handlers the
// rows name.

#include <array>

#include "form/description.h"

extern const TFormDescription form1Description;
extern const std::array<TControlDescription, 30> form1Controls;

// The names of the click handlers, each written once: the rows bind the buttons' clicks to them,
// and the form (form/form1_controller) gives each its handler.
namespace form1ClickHandlerNames {
inline constexpr const char *button1Click = "Button1Click";
inline constexpr const char *button2Click = "Button2Click";
inline constexpr const char *button3Click = "Button3Click";
}
