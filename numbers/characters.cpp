// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbers/characters.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Inclusive ranges of code points that show nothing, in ascending order.
constexpr std::array<std::pair<char32_t, char32_t>, 38> invisibleRanges { {
    { 0x0000, 0x001F }, // C0 controls
    { 0x007F, 0x009F }, // delete, C1 controls
    { 0x00AD, 0x00AD }, // soft hyphen
    { 0x034F, 0x034F }, // combining grapheme joiner
    { 0x0600, 0x0605 }, // Arabic number signs
    { 0x061C, 0x061C }, // Arabic letter mark
    { 0x06DD, 0x06DD },
    { 0x070F, 0x070F },
    { 0x0890, 0x0891 },
    { 0x08E2, 0x08E2 },
    { 0x115F, 0x1160 }, // Hangul fillers
    { 0x1680, 0x1680 }, // Ogham space mark
    { 0x17B4, 0x17B5 },
    { 0x180B, 0x180F }, // Mongolian variation selectors, vowel separator
    { 0x2000, 0x2006 }, // blanks of the typographic widths
    { 0x2008, 0x200F }, // punctuation and thin spaces, zero-width space, joiners, direction marks
    { 0x2028, 0x202E }, // line and paragraph separator, embeddings and overrides
    { 0x205F, 0x206F }, // medium mathematical space, word joiner, invisible operators, isolates
    { 0x2800, 0x2800 }, // Braille blank
    { 0x3000, 0x3000 }, // ideographic space
    { 0x3164, 0x3164 }, // Hangul filler
    { 0xE000, 0xF8FF }, // private use
    { 0xFDD0, 0xFDEF }, // noncharacters
    { 0xFE00, 0xFE0F }, // variation selectors
    { 0xFEFF, 0xFEFF }, // zero-width no-break space, byte order mark
    { 0xFFA0, 0xFFA0 }, // half-width Hangul filler
    { 0xFFF0, 0xFFFB }, // interlinear annotation
    { 0xFFFE, 0xFFFF },
    { 0x110BD, 0x110BD },
    { 0x110CD, 0x110CD },
    { 0x13430, 0x1343F }, // Egyptian hieroglyph format controls
    { 0x1BCA0, 0x1BCA3 }, // shorthand format controls
    { 0x1D173, 0x1D17A }, // musical format controls
    { 0xE0000, 0xE0FFF }, // tags, variation selectors supplement
    { 0xF0000, 0xFFFFD }, // private use
    { 0xFFFFE, 0xFFFFF },
    { 0x100000, 0x10FFFD }, // private use
    { 0x10FFFE, 0x10FFFF },
} };

// The zero of each run of ten decimal digits (Unicode's category Nd) but the ASCII one, in
// ascending order, as of Unicode 15.
constexpr std::array<char32_t, 67> decimalDigitZeros { 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6,
    0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040,
    0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620,
    0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10, 0x104A0, 0x10D30, 0x11066, 0x110F0,
    0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950,
    0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
    0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0 };

// The value of a decimal digit other than an ASCII one, or −1.
int decimalDigitValue(char32_t code)
{
    // The zeros are sorted, so upper_bound finds the first zero above code, and the one before it
    // starts the only run code can lie in. For 0x0669 it finds 0x06F0, steps back to 0x0660 and
    // gives 9, while 0x066A leaves a gap of 10 and gives −1. A code below 0x0660, ASCII digits
    // included, leaves after at the beginning and gives −1.
    const auto after = std::upper_bound(decimalDigitZeros.begin(), decimalDigitZeros.end(), code);
    if (after == decimalDigitZeros.begin() || code - *(after - 1) > 9)
        return -1;
    return static_cast<int>(code - *(after - 1));
}

// The noncharacters at the end of each plane.
bool isNoncharacter(char32_t code)
{
    // Clearing bit 0 maps U+xxFFFE and U+xxFFFF onto one pattern, so a single test covers the last
    // two code points of every plane, 0x1FFFE and 0x10FFFF as well as 0xFFFE. The run
    // 0xFDD0–0xFDEF is left to the table.
    return (code & 0xFFFE) == 0xFFFE;
}

void appendUtf8(std::string &text, char32_t code)
{
    // The byte count follows the code's size: below 0x80 one byte, below 0x800 two (0xE9 gives
    // 0xC3 0xA9), below 0x10000 three, else four. Its one caller passes codes from codePoints,
    // which yields nothing above 0x10FFFF and no surrogate.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

bool showsNothing(char32_t code)
{
    // This test comes before the table, because noncharacters such as 0x1FFFE lie in none of its
    // ranges.
    if (isNoncharacter(code))
        return true;
    // The ranges ascend, so the scan stops at the first range that starts above code. 0x0041
    // passes the first range and returns false at 0x007F without reading the rest.
    for (const auto &[first, last] : invisibleRanges) {
        if (code < first)
            return false;
        if (code <= last)
            return true;
    }
    return false;
}

std::string codeName(char32_t code)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Digits are put in front, lowest first, until the value is used up and at least four have
    // been written. 0xAD gives U+00AD, 0 gives U+0000, and 0x1F600 gives five digits, U+1F600.
    for (char32_t rest = code; rest != 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), digits[rest & 0xF]);
    return "U+" + hex;
}

std::optional<std::string> germanName(char32_t code)
{
    // Only these code points have a German name, and any other code gives nullopt. U+00A0, U+2007
    // and U+202F are named here although showsNothing reports them as visible.
    switch (code) {
    case 0x0000:
        return "Nullzeichen";
    case 0x0009:
        return "Tabulator";
    case 0x000A:
        return "Zeilenumbruch";
    case 0x000B:
        return "vertikaler Tabulator";
    case 0x000C:
        return "Seitenvorschub";
    case 0x000D:
        return "Wagenrücklauf";
    case 0x00A0:
        return "geschütztes Leerzeichen";
    case 0x00AD:
        return "bedingter Trennstrich";
    case 0x2002:
        return "Halbgeviert-Leerzeichen";
    case 0x2003:
        return "Geviert-Leerzeichen";
    case 0x2007:
        return "ziffernbreites geschütztes Leerzeichen";
    case 0x2009:
        return "schmales Leerzeichen";
    case 0x200A:
        return "Haarspatium";
    case 0x200B:
        return "breitenloses Leerzeichen";
    case 0x200C:
        return "Bindehemmer";
    case 0x200D:
        return "breitenloser Verbinder";
    case 0x061C:
        return "arabische Schriftrichtungsmarke";
    case 0x200E:
        return "Links-nach-rechts-Marke";
    case 0x200F:
        return "Rechts-nach-links-Marke";
    case 0x2028:
        return "Zeilentrenner";
    case 0x2029:
        return "Absatztrenner";
    case 0x202A:
        return "Links-nach-rechts-Einbettung";
    case 0x202B:
        return "Rechts-nach-links-Einbettung";
    case 0x202C:
        return "Ende der Einbettung oder Überschreibung";
    case 0x202D:
        return "Links-nach-rechts-Überschreibung";
    case 0x202E:
        return "Rechts-nach-links-Überschreibung";
    case 0x202F:
        return "schmales geschütztes Leerzeichen";
    case 0x2060:
        return "Wortverbinder";
    case 0x2066:
        return "Links-nach-rechts-Isolierung";
    case 0x2067:
        return "Rechts-nach-links-Isolierung";
    case 0x2068:
        return "Isolierung in erster starker Richtung";
    case 0x2069:
        return "Ende der Isolierung";
    case 0x3000:
        return "ideografisches Leerzeichen";
    case 0xFEFF:
        return "Byte-Order-Mark";
    default:
        return std::nullopt;
    }
}

std::u32string codePoints(const std::string &text)
{
    std::u32string codes;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        // The lead byte's high bits give the sequence length and its payload bits, and least is
        // the smallest code that length may encode. A continuation byte (0x80–0xBF) or a byte from
        // 0xF8 up as lead leaves length 0, which fails below.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        // A sequence cut off by the end of the text fails before any of its continuation bytes is
        // read.
        bool wellFormed = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, codes above 0x10FFFF and UTF-16 surrogates are rejected. For example, C0
        // 80 decodes to 0, which is below least 0x80, so it fails.
        wellFormed = wellFormed && code >= least && code <= 0x10FFFF
            && !(code >= 0xD800 && code <= 0xDFFF);
        // Each failure yields one U+FFFD and moves on by a single byte. So the cut-off pair E2 82
        // at the end gives two: E2 fails the length check, then 82 fails as a lead.
        if (!wellFormed) {
            codes += U'\uFFFD';
            ++i;
            continue;
        }
        codes += code;
        i += static_cast<std::size_t>(length);
    }
    return codes;
}

std::string visibleForm(const std::string &character)
{
    std::string shown;
    // Code points are looked at one by one, so visible ones are kept and each invisible one is
    // named. For example, "a" followed by U+200B becomes a<U+200B>.
    for (const char32_t code : codePoints(character)) {
        if (showsNothing(code))
            shown += "<" + codeName(code) + ">";
        else
            appendUtf8(shown, code);
    }
    return shown;
}

std::optional<std::string> meantInstead(const std::string &character)
{
    const std::u32string codes = codePoints(character);
    // Only a text of exactly one code point can be taken for another; a digit followed by a
    // combining mark gives nullopt.
    if (codes.size() != 1)
        return std::nullopt;
    const char32_t code = codes.front();
    // The hyphens and dashes U+2010–U+2015, the minus sign U+2212, and the small and full-width
    // hyphen-minus are all taken for the ASCII minus.
    if (code == 0x2212 || (code >= 0x2010 && code <= 0x2015) || code == 0xFE63 || code == 0xFF0D)
        return "das Minuszeichen „-“";
    // Any decimal digit outside ASCII names its value, so U+0663 gives „3“. ASCII digits get −1
    // here and fall through to nullopt.
    if (const int digit = decimalDigitValue(code); digit >= 0)
        return "die Ziffer „" + std::string(1, static_cast<char>('0' + digit)) + "“";
    if (code == 0xFF0B)
        return "das Pluszeichen „+“";
    if (code == 0xFF0E)
        return "den Punkt „.“";
    // Of the full-width letters only e and E are named; any other gives nullopt.
    if (code == 0xFF45 || code == 0xFF25)
        return std::string("den Buchstaben „") + (code == 0xFF45 ? "e" : "E") + "“";
    return std::nullopt;
}
