/*
 * Fills double-brace placeholders in an answer text from the request's context. One left-to-right
 * pass finds each brace pair and looks up the name between, which yields a value or nothing;
 * nothing means the text stays as written. Request fields are escaped during the lookup, clock
 * values are plain numbers. No state is kept between calls.
 */
#include "server/AnswerTemplate.h"

#include <charconv>
#include <optional>
#include <utility>

namespace testserver {

namespace {

std::optional<std::string> valueOf(std::string_view name, const AnswerContext& context)
{
    // With timestamp 1000 and started 0, "started-600" gives 400, because a zero start falls back
    // to the timestamp.
    for (const auto& [base, value] : {std::pair<std::string_view, std::int64_t>{"timestamp", context.timestamp},
                                      {"started", context.started != 0 ? context.started : context.timestamp}}) {
        if (name == base)
            return std::to_string(value);
        // "timestamp-600", "started+30": a second relative to that moment.
        if (name.size() > base.size() + 1 && name.substr(0, base.size()) == base &&
            (name[base.size()] == '-' || name[base.size()] == '+')) {
            std::int64_t offset = 0;
            const char* first = name.data() + base.size() + 1;
            const char* last = name.data() + name.size();
            const auto [end, ec] = std::from_chars(first, last, offset);
            // The whole rest must parse, so "timestamp-6x" counts as unknown instead of being read
            // as 6.
            if (end != last || ec != std::errc())
                return std::nullopt;
            return std::to_string(name[base.size()] == '-' ? value - offset : value + offset);
        }
    }
    if (name == "cafe_id")
        name = "P0";
    if (name.size() >= 2 && name[0] == 'P') {
        std::size_t index = 0;
        const char* first = name.data() + 1;
        const char* last = name.data() + name.size();
        const auto [end, ec] = std::from_chars(first, last, index);
        if (end != last)
            return std::nullopt; // "Px" is not ours
        // On overflow from_chars consumes all the digits but leaves index at 0, so without the
        // range test a huge index would return field 0.
        if (ec == std::errc::result_out_of_range || index >= context.pFields.size())
            return std::string();
        return escapeXml(context.pFields[index]);
    }
    return std::nullopt;
}

} // namespace

// Each input character is handled once, so the "&" of an entity just written is not escaped again.
std::string escapeXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string fillPlaceholders(std::string_view text, const AnswerContext& context)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find("{{", pos);
        if (open == std::string_view::npos)
            break;
        const auto close = text.find("}}", open + 2);
        if (close == std::string_view::npos)
            break;
        out.append(text.substr(pos, open - pos));
        const auto name = text.substr(open + 2, close - open - 2);
        if (auto value = valueOf(name, context)) {
            // The value goes straight to the output and is not scanned, so braces inside a request
            // field are not expanded.
            out += *value;
            pos = close + 2;
        } else {
            // Keep the braces and look again right after them, so "{{{{P0}}" still fills P0.
            out.append("{{");
            pos = open + 2;
        }
    }
    // Copies what follows the last match, including an opening "{{" that has no "}}".
    out.append(text.substr(pos));
    return out;
}

} // namespace testserver
