#include "platform/tfont.h"

#include <QStringList>

void installFontSubstitutes()
{
    static const bool installed = [] {
        const QStringList windowFontSubstitutes
            = { QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans") };
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), windowFontSubstitutes);
        for (const char *serif : { "Galant", "MS Serif", "Times New Roman" })
            QFont::insertSubstitution(
                QString::fromLatin1(serif), QStringLiteral("Liberation Serif"));
        for (const char *sans : { "Lucida Handwriting", "News Gothic MT" })
            QFont::insertSubstitution(QString::fromLatin1(sans), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    (void)installed;
}

QFont toQFont(const TFontDescription &font)
{
    installFontSubstitutes();
    QFont result(QString::fromLatin1(font.name));
    result.setPixelSize(font.pixelSize);
    result.setBold(font.bold);
    return result;
}
