#include "data/CellConvert.h"

int toIntField(double value)
{
    return clampTo<int>(value);
}

int parseLeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

std::vector<int> parseIntList(const char* text, std::size_t maxCount)
{
    std::vector<int> values;
    if (!text)
        return values;
    std::string_view rest(text);
    while (!rest.empty() && values.size() < maxCount) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        if (!piece.empty())
            values.push_back(parseLeadingInt(piece));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}
