// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/tfont.h"

#include <QStringList>
#include <cstring>

namespace {

// The fonts the layout was made with, and the fonts of a Debian machine that stand in for them,
// best first.
struct Substitute
{
    const char *name;
    QStringList families;
};

const Substitute *substituteFor(const char *name)
{
    static const Substitute substitutes[] = {
        { "MS Sans Serif",
            { QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans") } },
        { "Galant", { QStringLiteral("Liberation Serif") } },
        { "MS Serif", { QStringLiteral("Liberation Serif") } },
        { "Times New Roman", { QStringLiteral("Liberation Serif") } },
        { "Lucida Handwriting", { QStringLiteral("DejaVu Sans") } },
        { "News Gothic MT", { QStringLiteral("DejaVu Sans") } },
    };
    for (const Substitute &substitute : substitutes)
        if (std::strcmp(substitute.name, name) == 0)
            return &substitute;
    return nullptr;
}

} // namespace

QFont toQFont(const TFontDescription &font)
{
    // The substitutes are named directly: asking for a family the machine lacks first makes Qt
    // search fontconfig's fallbacks for it, which costs a sixth of the start-up.
    QFont result;
    if (const Substitute *substitute = substituteFor(font.name))
        result.setFamilies(substitute->families);
    else
        result.setFamily(QString::fromLatin1(font.name));
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    return result;
}
