// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text the fault display shows for a message, shared by every window shell. Qt-free.

#include <string>

// The message with a "." added when its last character sorts after "." (in UTF-8 the last byte of
// a character beyond ASCII does too, as the character itself does).
inline std::string faultText(const std::string &message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
