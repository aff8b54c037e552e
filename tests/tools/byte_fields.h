// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading the header fields of the picture and icon files in the tests.

#include <QByteArray>

// The little-endian unsigned field of size bytes at offset; 0 where bytes is too short for it.
inline quint32 littleEndianField(const QByteArray &bytes, int offset, int size)
{
    quint32 value = 0;
    if (offset < 0 || offset + size > bytes.size())
        return value;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(offset + i));
    return value;
}
