// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fonts as a window description names them, and the mapping of the fonts this system was laid
// out with onto fonts a Debian machine has.

#include <QFont>

#include "form/description.h"

// The Qt font for a description: a font the layout names but the machine lacks is asked for by
// its substitutes, best first. The window font "MS Sans Serif" becomes DejaVu Sans Condensed,
// whose "0" is 13 px high at 11 px as on the display the layout was made for, so the layout
// needs no scaling.
QFont toQFont(const TFontDescription &font);
