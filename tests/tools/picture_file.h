// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A committed 8-bit BMP file as the picture tests read it: the raw bytes, the header fields by
// offset, pixels by (x, y) with row 0 at the top, colours as 0x00RRGGBB from the colour table.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "byte_fields.h"

inline QString picturePath(const QString &name)
{
    return QStringLiteral(PICTURES_DIR) + QLatin1Char('/') + name;
}

struct PictureFile
{
    explicit PictureFile(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }

    // The file is large enough for its headers, colour table and pixel rows.
    bool isComplete() const
    {
        return bytes.size() >= 54 && bytes.size() >= qsizetype(dataOffset()) + rowSize() * height();
    }

    // Header fields; 0 where the file is too short to hold them.
    quint16 u16(int offset) const { return quint16(field(offset, 2)); }
    quint32 u32(int offset) const { return field(offset, 4); }

    int width() const { return int(u32(18)); }
    int height() const { return int(u32(22)); }
    int dataOffset() const { return int(u32(10)); }
    int colorsUsed() const { return int(u32(46)); }
    int rowSize() const { return (width() + 3) / 4 * 4; }

    // The byte of pixel (x, y), or of the fill after the last pixel of row y when x >= width.
    int byteAt(int x, int y) const
    {
        return quint8(bytes.at(dataOffset() + (height() - 1 - y) * rowSize() + x));
    }
    int pixel(int x, int y) const { return byteAt(x, y); }

    // The colour of table entry i, from its blue, green, red bytes.
    quint32 color(int i) const
    {
        const int at = 54 + 4 * i;
        return quint32(quint8(bytes.at(at + 2))) << 16 | quint32(quint8(bytes.at(at + 1))) << 8
            | quint32(quint8(bytes.at(at)));
    }
    quint32 colorAt(int x, int y) const { return color(pixel(x, y)); }

    QByteArray bytes;

private:
    quint32 field(int offset, int size) const { return littleEndianField(bytes, offset, size); }
};
