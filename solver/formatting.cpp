#include "formatting.h"

#include <charconv>
#include <cmath>

#include "extended.h"

std::string formatNumber(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        raiseInvalidOp();
    if (value == 0)
        return "0";

    // Shortest form with 15 significant digits, as %.15g gives it but independent of the locale.
    char buffer[32];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char &ch : text) {
        if (ch == '.')
            ch = decimalSeparator;
        else if (ch == 'e')
            ch = 'E';
    }
    return text;
}
