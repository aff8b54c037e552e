// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tfont.h"

#include <QStringList>

#include "form/font_substitutes.h"

QFont toQFont(const TFontDescription &font)
{
    // The substitutes are named directly: asking for a family the machine lacks first makes Qt
    // search fontconfig's fallbacks for it, which costs a sixth of the start-up.
    QFont result;
    const std::span<const std::string_view> substitutes = fontSubstitutes(font.name);
    if (!substitutes.empty()) {
        QStringList families;
        for (const std::string_view family : substitutes)
            families.append(QString::fromLatin1(family.data(), qsizetype(family.size())));
        result.setFamilies(families);
    } else {
        result.setFamily(QString::fromLatin1(font.name));
    }
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    return result;
}
