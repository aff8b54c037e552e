// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/e2e/x_client.h"

#include <X11/Xlib.h>

bool displayAcceptsClients(const std::string &display)
{
    Display *connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    // The connection only probes the display, so it is closed at once.
    XCloseDisplay(connection);
    return true;
}

bool requestWindowClose(const std::string &display, unsigned long window)
{
    Display *connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // With format 32 the data is read as longs: the first carries the WM_DELETE_WINDOW atom, the
    // second a timestamp, here CurrentTime.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask delivers the event to the client that created the window.
    XSendEvent(connection, window, False, NoEventMask, &event);
    // XSync waits until the server has handled the send before closing.
    XSync(connection, False);
    XCloseDisplay(connection);
    return true;
}
