#pragma once

// The six entry fields and reading one of them as a checked, stored number.

#include <cstdint>
#include <string>
#include <string_view>

#include "faults.h"

// The entry fields, named by the letter of the number they hold: a·x1 + b·x2 = u, c·x1 + d·x2 = v.
enum class Field { a, b, u, c, d, v };

// Where the user sees a field: "Gleichung 1, Koeffizient von x2" for b, and so on.
std::string fieldDescription(Field field);

// A text that is not a number. The message names the field as the user sees it, quotes the text,
// names the position of the first character not taken and says how decimals are written; it ends
// with a period.
class EInputError : public Exception
{
public:
    // text is Latin-1, as the field gave it; position is the reader's error position (≥ 1), and
    // digitMissing says whether a digit was expected there or the byte there is not understood.
    EInputError(
        Field field, std::string_view text, std::int32_t position, bool digitMissing = false);
    Field field() const { return field_; }

private:
    Field field_;
};

// Reads the Latin-1 text of a field and stores the number as a double. Throws EInputError when
// the text is not taken whole (an empty text included), EOverflow when reading or storing
// overflows. errorPosition receives the reader's error position (0 on success).
double readField(Field field, std::string_view text, std::int32_t &errorPosition);
