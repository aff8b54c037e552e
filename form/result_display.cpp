// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/result_display.h"

#include <cstddef>
#include <vector>

namespace {

// The start of the exponent ("E+19") that ends text at end, or end when there is none.
std::size_t exponentStart(const std::string &text, std::size_t end)
{
    std::size_t i = end;
    while (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9')
        --i;
    if (i == end || i < 2 || (text[i - 1] != '+' && text[i - 1] != '-') || text[i - 2] != 'E')
        return end;
    return i - 2;
}

// The byte offsets at which the UTF-8 characters of text begin, and its size at the end.
std::vector<std::size_t> characterStarts(const std::string &text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

} // namespace

std::string endThatMatters(const std::string &text)
{
    std::size_t end = text.size();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "x1") == 0)
        end -= 2;
    return text.substr(exponentStart(text, end));
}

std::string elidedResult(
    const std::string &text, const std::function<bool(const std::string &)> &fits)
{
    if (fits(text))
        return text;
    const std::string ellipsis = "…";
    const std::string end = endThatMatters(text);
    const std::string start = text.substr(0, text.size() - end.size());
    const std::vector<std::size_t> starts = characterStarts(start);
    // The longest start that fits beside the end, at least one character left out; then the
    // longest that fits alone.
    const std::size_t characters = starts.size() - 1;
    for (const std::string &kept : { end, std::string() }) {
        for (std::size_t count = characters; count-- > 1;) {
            const std::string shortened = start.substr(0, starts[count]) + ellipsis + kept;
            if (fits(shortened))
                return shortened;
        }
    }
    return ellipsis;
}

bool VerdictSource::isStale(const EntryTexts &entries, const ResultTexts &results) const
{
    if (!entries_)
        return false;
    const EntryTexts &source = *entries_;
    return entries.a != source.a || entries.b != source.b || entries.u != source.u
        || entries.c != source.c || entries.d != source.d || entries.v != source.v
        || results != results_;
}
