// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fonts this system was laid out with, and the fonts of a Debian machine that stand in for
// them, best first: the desktop asks Qt for them, the page embeds them. No Qt.

#include <span>
#include <string_view>

// The substitutes for a font the layout names (empty for a font that has none: it is asked for
// by its own name). The window font "MS Sans Serif" becomes DejaVu Sans Condensed, whose "0" is
// 13 px high at 11 px as on the display the layout was made for, so the layout needs no scaling.
std::span<const std::string_view> fontSubstitutes(std::string_view name);
