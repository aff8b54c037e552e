#include "fields.h"

#include "number_reading.h"
#include "rounding.h"

namespace {

// The Latin-1 text as UTF-8, for the message.
std::string utf8FromLatin1(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string inputErrorMessage(
    Field field, std::string_view text, std::int32_t position, bool digitMissing)
{
    const std::string where = fieldDescription(field) + ": ";
    const std::string decimals = "Dezimalzahlen werden mit einem Punkt geschrieben, wie in 2.5.";
    if (text.empty())
        return where + "Das Feld ist leer. Bitte eine Zahl eingeben. " + decimals;
    const std::string quoted = "„" + utf8FromLatin1(text) + "“";
    const std::string at = std::to_string(position);
    if (digitMissing)
        return where + quoted + " ist keine gültige Zahl: an Stelle " + at + " fehlt eine Ziffer. "
            + decimals;
    return where + quoted + " ist keine gültige Zahl: das Zeichen an Stelle " + at
        + " wird nicht verstanden. " + decimals;
}

} // namespace

std::string fieldDescription(Field field)
{
    switch (field) {
    case Field::a:
        return "Gleichung 1, Koeffizient von x1";
    case Field::b:
        return "Gleichung 1, Koeffizient von x2";
    case Field::u:
        return "Gleichung 1, rechte Seite";
    case Field::c:
        return "Gleichung 2, Koeffizient von x1";
    case Field::d:
        return "Gleichung 2, Koeffizient von x2";
    case Field::v:
        return "Gleichung 2, rechte Seite";
    }
    return {};
}

EInputError::EInputError(
    Field field, std::string_view text, std::int32_t position, bool digitMissing)
    : Exception(inputErrorMessage(field, text, position, digitMissing))
    , field_(field)
{ }

double readField(Field field, std::string_view text, std::int32_t &errorPosition)
{
    const ReadResult read = readNumber(text);
    errorPosition = read.errorPosition;
    if (read.errorPosition != 0)
        throw EInputError(field, text, read.errorPosition, read.digitMissing);
    return storeDouble(read.value);
}
