// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/result_display.h"

#include <cstddef>
#include <utility>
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

std::string termThatMatters(const std::string &text)
{
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "x1") != 0)
        return {};
    // The term begins with its sign and a blank ("- 0.33x1"); its factor has no blank.
    const std::size_t blank = text.rfind(' ');
    if (blank == std::string::npos || blank == 0
        || (text[blank - 1] != '-' && text[blank - 1] != '+'))
        return {};
    return text.substr(exponentStart(text, blank - 1));
}

std::string elidedResult(
    const std::string &text, const std::function<bool(const std::string &)> &fits)
{
    if (fits(text))
        return text;
    const std::string ellipsis = "…";
    const std::string term = termThatMatters(text);
    const std::string end = endThatMatters(text);
    // The longest start that fits beside the kept end, at least one character left out: beside
    // the whole term, then beside the end that matters, then alone (the start before that end).
    const std::pair<std::string, std::string> tries[] = {
        { term, text.substr(0, text.size() - term.size()) },
        { end, text.substr(0, text.size() - end.size()) },
        { std::string(), text.substr(0, text.size() - end.size()) },
    };
    for (const auto &[kept, start] : tries) {
        if (&kept == &tries[0].first && (term.empty() || term == end))
            continue;
        const std::vector<std::size_t> starts = characterStarts(start);
        for (std::size_t count = starts.size() - 1; count-- > 1;) {
            const std::string shortened = start.substr(0, starts[count]) + ellipsis + kept;
            if (fits(shortened))
                return shortened;
        }
    }
    return ellipsis;
}

bool VerdictSource::entriesDiffer(const EntryTexts &entries) const
{
    if (!entries_)
        return false;
    const EntryTexts &source = *entries_;
    return entries.a != source.a || entries.b != source.b || entries.u != source.u
        || entries.c != source.c || entries.d != source.d || entries.v != source.v;
}

bool VerdictSource::resultsDiffer(const ResultTexts &results) const
{
    return entries_ && results != results_;
}

std::string verdictAnnouncement(
    const std::vector<AnnouncedResult> &results, const std::string &light)
{
    std::string announcement;
    const auto add = [&announcement](const std::string &part) {
        announcement += (announcement.empty() ? "" : ". ") + part;
    };
    for (const AnnouncedResult &result : results) {
        if (!result.text.empty())
            add(result.caption + ": " + result.text);
    }
    if (!light.empty())
        add(light);
    return announcement;
}
