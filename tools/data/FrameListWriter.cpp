/*
 * Turns the readable frame list text into a FrameListData, and a FrameListData into the bytes of
 * the binary form. The layout number, which parseFrameListText demands first, decides which
 * statements are allowed there and which fields writeFrameList puts out. Frame geometry is numbers
 * in layout 0 and text passed through as written in layouts 1 and 2. The parser fills its result
 * as it goes, while the writer hands over its bytes at the end.
 */
#include "FrameListWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

std::vector<std::string> tokens(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// strtof must use up the whole text, so "12px" and "" fail. A value too large for float, such as
// "1e50", becomes infinite and is refused.
bool number(const std::string& text, float& out)
{
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

// Grown with resize and memcpy: GCC 12 at -O3 misreads insert() of a few bytes as an overflow.
void putBytes(std::vector<unsigned char>& out, const void* data, std::size_t n)
{
    std::size_t at = out.size();
    out.resize(at + n);
    if (n > 0)
        std::memcpy(out.data() + at, data, n);
}

// Copies the value in the memory order of the machine running this, so the byte order of the
// output is that of the host. T must be a type that may be copied byte by byte.
template <class T>
void putRaw(std::vector<unsigned char>& out, T v)
{
    putBytes(out, &v, sizeof(T));
}

void put16(std::vector<unsigned char>& out, uint16_t v)
{
    putRaw<uint16_t>(out, v);
}

// "cat" becomes the 16-bit length 3 and three bytes, with no terminator. A refused text adds
// nothing to out.
bool putText(std::vector<unsigned char>& out, const std::string& s, std::string& error)
{
    if (s.size() > 0xFFFF) {
        error = "a text of " + std::to_string(s.size()) + " bytes does not fit a 16-bit length";
        return false;
    }
    put16(out, static_cast<uint16_t>(s.size()));
    putBytes(out, s.data(), s.size());
    return true;
}

} // namespace

bool parseFrameListText(std::string_view text, FrameListData& out, std::string& error)
{
    // Clears what an earlier call left, so metadata lines absent from this text cannot keep old
    // values. After a failure out still holds the statements read up to then.
    out = FrameListData();
    bool haveLayout = false;
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNo) + ": " + message;
        return false;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::vector<std::string> t = tokens(line);
        if (t.empty() || t[0][0] == '#')
            continue;
        const std::string& key = t[0];
        if (!haveLayout) {
            if (key != "layout" || t.size() != 2 || (t[1] != "0" && t[1] != "1" && t[1] != "2"))
                return fail("the first statement must be \"layout 0\", \"layout 1\" or \"layout 2\"");
            out.layout = static_cast<uint32_t>(t[1][0] - '0');
            out.known = true;
            out.hasMetadata = out.layout != 0;
            haveLayout = true;
            continue;
        }
        if (key == "layout")
            return fail("a second layout statement");
        if (key == "frame") {
            FrameListEntry e;
            if (t.size() < 2)
                return fail("a frame needs a name");
            e.name = t[1];
            if (out.layout == 0) {
                if (t.size() != 10)
                    return fail("a layout-0 frame is: frame NAME X Y W H OFFX OFFY UNTRIMMED_W UNTRIMMED_H");
                // The eight numbers follow the keyword and the name, hence the index i + 2 and ten
                // tokens in all.
                for (int i = 0; i < 8; ++i) {
                    if (!number(t[static_cast<std::size_t>(i) + 2], e.values[i]))
                        return fail("\"" + t[static_cast<std::size_t>(i) + 2] + "\" is not a number");
                }
            } else {
                bool rotatedGiven = t.size() == 6 && t[5] == "rotated";
                if (t.size() != 5 && !rotatedGiven)
                    return fail("a frame is: frame NAME {{x,y},{w,h}} {ox,oy} {w,h} [rotated]");
                if (rotatedGiven && out.layout != 2)
                    return fail("\"rotated\" needs layout 2");
                // The three texts are stored without a look inside the braces. A space within "{0,
                // 0}" would split it and upset the token count above.
                e.frame = t[2];
                e.offset = t[3];
                e.sourceSize = t[4];
                e.rotated = rotatedGiven;
            }
            out.frames.push_back(std::move(e));
            continue;
        }
        if (key == "texture") {
            if (out.layout != 0)
                return fail("\"texture\" belongs to layout 0");
            float w = 0, h = 0;
            if (t.size() != 3 || !number(t[1], w) || !number(t[2], h) || w < 0 || h < 0 || w != std::floor(w) ||
                h != std::floor(h) || w > 4294967295.0f || h > 4294967295.0f)
                return fail("texture is: texture WIDTH HEIGHT (whole numbers)");
            out.textureWidth = static_cast<uint32_t>(w);
            out.textureHeight = static_cast<uint32_t>(h);
            continue;
        }
        // Picking the field once lets the checks below serve all four keywords. A repeated line
        // replaces the earlier text.
        std::string* meta = key == "realTextureFileName" ? &out.realTextureFileName
                            : key == "size"              ? &out.size
                            : key == "smartupdate"       ? &out.smartUpdate
                            : key == "textureFileName"   ? &out.textureFileName
                                                         : nullptr;
        if (!meta)
            return fail("unknown statement \"" + key + "\"");
        if (out.layout == 0)
            return fail("\"" + key + "\" belongs to layouts 1 and 2");
        if (t.size() != 2)
            return fail(key + " takes one text without spaces");
        *meta = t[1];
    }
    if (!haveLayout) {
        lineNo = 0;
        return fail("no layout statement");
    }
    out.complete = true;
    return true;
}

bool writeFrameList(const FrameListData& data, std::vector<unsigned char>& out, std::string& error)
{
    if (data.layout > 2) {
        error = "layout " + std::to_string(data.layout) + " is not 0, 1 or 2";
        return false;
    }
    // Must precede the 16-bit cast below, where 65536 would turn into 0.
    if (data.frames.size() > 0xFFFF) {
        error = std::to_string(data.frames.size()) + " frames; a frame list holds at most 65535";
        return false;
    }
    std::vector<unsigned char> bytes;
    // Ahead of the first frame stand 14 bytes in layout 0 (three 32-bit values and the count) and
    // 6 in the others.
    putRaw<uint32_t>(bytes, data.layout);
    if (data.layout == 0) {
        putRaw<uint32_t>(bytes, data.textureWidth);
        putRaw<uint32_t>(bytes, data.textureHeight);
    }
    put16(bytes, static_cast<uint16_t>(data.frames.size()));
    for (const FrameListEntry& e : data.frames) {
        if (!putText(bytes, e.name, error))
            return false;
        if (data.layout == 0) {
            for (float v : e.values)
                putRaw<float>(bytes, v);
            continue;
        }
        if (!putText(bytes, e.frame, error) || !putText(bytes, e.offset, error) || !putText(bytes, e.sourceSize, error))
            return false;
        if (data.layout == 2)
            bytes.push_back(e.rotated ? 1 : 0);
    }
    if (data.layout != 0) {
        // The metadata follows the frames in this fixed order and without keywords, so an empty
        // text still writes its zero length to keep the others in place.
        if (!putText(bytes, data.realTextureFileName, error) || !putText(bytes, data.size, error) ||
            !putText(bytes, data.smartUpdate, error) || !putText(bytes, data.textureFileName, error))
            return false;
    }
    // Reached after the last check, so a failed call leaves the caller's bytes untouched.
    out = std::move(bytes);
    return true;
}
