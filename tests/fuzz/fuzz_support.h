// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the fuzz targets share: a failed property stops the run with a message (libFuzzer then
// saves the input as a crash), and an input is cut into texts at a separator byte.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The byte that separates the texts of one input. An entry field is one line, so a newline never
// stands inside a text of the program.
constexpr char textSeparator = '\n';

[[noreturn]] inline void propertyFailed(const char *property, const std::string &detail)
{
    std::fprintf(stderr, "property failed: %s\n%s\n", property, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            propertyFailed(#condition, (detail));                                                  \
    } while (false)

inline std::string_view inputText(const unsigned char *data, std::size_t size)
{
    return { reinterpret_cast<const char *>(data), size };
}

// The first count − 1 pieces up to each separator, and the rest as the last piece (separators
// included); missing pieces are empty.
inline std::vector<std::string> splitTexts(std::string_view input, std::size_t count)
{
    std::vector<std::string> pieces;
    while (pieces.size() + 1 < count) {
        const std::size_t end = input.find(textSeparator);
        if (end == std::string_view::npos)
            break;
        pieces.emplace_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    pieces.emplace_back(input);
    pieces.resize(count);
    return pieces;
}

// A text with its bytes shown, for messages: printable ASCII as is, everything else as \xNN.
inline std::string shown(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 32 && byte < 127 && ch != '"' && ch != '\\') {
            out += ch;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}
