// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window description of TForm1: the window's own properties and one row per control, in the
// stored order, which is also the order of creation and of painting.

#include <array>

#include "platform/tform.h"

extern const TFormDescription form1Description;
extern const std::array<TControlDescription, 30> form1Controls;
