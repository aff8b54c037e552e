// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two things the end-to-end test asks of the X server directly, without Qt: whether a display
// accepts clients yet, and the close request a window manager sends when the user clicks a
// window's close button. Kept apart so that Xlib's macros never meet Qt's headers.

#include <string>

// True when a client can connect to the display (for example ":90") now.
bool displayAcceptsClients(const std::string &display);

// Sends the window the WM_DELETE_WINDOW client message of the WM_PROTOCOLS protocol, as a window
// manager does for a click on the close button. False when the display cannot be opened.
bool requestWindowClose(const std::string &display, unsigned long window);
