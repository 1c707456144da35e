#pragma once
// Little-endian byte builder for hand-made sprite packs and frame lists in tests, so that each
// fixture shows the exact bytes a reader gets.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct SpriteBytes {
    std::vector<unsigned char> b;

    template <class T>
    SpriteBytes& raw(T v)
    {
        unsigned char x[sizeof(T)];
        std::memcpy(x, &v, sizeof(T));
        b.insert(b.end(), x, x + sizeof(T));
        return *this;
    }
    SpriteBytes& u8(unsigned v) { return raw<uint8_t>(static_cast<uint8_t>(v)); }
    SpriteBytes& u16(unsigned v) { return raw<uint16_t>(static_cast<uint16_t>(v)); }
    SpriteBytes& i16(int v) { return raw<int16_t>(static_cast<int16_t>(v)); }
    SpriteBytes& u32(uint32_t v) { return raw<uint32_t>(v); }
    SpriteBytes& f32(float v) { return raw<float>(v); }
    SpriteBytes& text(const std::string& s)
    {
        u16(static_cast<unsigned>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    SpriteBytes& append(const SpriteBytes& o)
    {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }
    std::string str() const { return std::string(b.begin(), b.end()); }
    std::size_t size() const { return b.size(); }
};

// A grid record (make type 1) with one frame per entry of `frameNos`, no rectangles, no sound.
inline SpriteBytes gridRecord(const std::string& image, std::vector<unsigned> frameNos = {0})
{
    SpriteBytes r;
    r.u8(1).text(image).u16(32).u16(16).u16(2).u16(4);
    r.f32(0).u8(4).u8(0).u8(0).f32(0).f32(0).u8(0);
    r.u8(static_cast<unsigned>(frameNos.size()));
    for (unsigned no : frameNos)
        r.u16(no).u16(0).f32(0.1f).i16(0).i16(0).f32(1).f32(1).f32(0).u8(0).u8(0).u16(0);
    return r;
}

// A pack of (name, record) entries with the given entry count (the real count when negative).
inline SpriteBytes packOf(const std::vector<std::pair<std::string, SpriteBytes>>& entries, long count = -1)
{
    SpriteBytes p;
    p.u32(count < 0 ? static_cast<uint32_t>(entries.size()) : static_cast<uint32_t>(count));
    for (const auto& [name, record] : entries)
        p.text(name).append(record);
    return p;
}
