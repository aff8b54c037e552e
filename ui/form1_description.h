// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window description of TForm1: the window's own properties, one row per control, in the
// stored order, which is also the order of creation and of painting, and the click handlers the
// rows name.

#include <array>

#include "platform/tform.h"

class QObject;
class TForm1;

extern const TFormDescription form1Description;
extern const std::array<TControlDescription, 30> form1Controls;

// A click handler by the name the rows bind a button's click with, and the member of TForm1 that
// name stands for.
struct TForm1ClickHandler
{
    const char *name;
    void (TForm1::*member)(QObject *Sender);
};

// Every click handler the rows name, each name written once (form1_description.cpp); TForm1 binds
// each to its member.
extern const std::array<TForm1ClickHandler, 3> form1ClickHandlers;
