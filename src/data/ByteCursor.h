#pragma once
// A read position inside a byte buffer that never passes the buffer's end. Every read of the
// binary sprite formats goes through it: a read that does not fit marks the cursor failed, leaves
// the position where it was and gives zero, and every later read fails too, so a truncated or
// oversized file stops at the first field that does not fit.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ByteCursor {
public:
    // Longest text a record field may hold; the readers copy texts through a buffer of this size.
    static constexpr std::size_t kTextLimit = 128;

    ByteCursor() = default;
    ByteCursor(const unsigned char* begin, const unsigned char* end) : m_pos(begin), m_end(end) {}
    ByteCursor(const unsigned char* data, std::size_t size) : m_pos(data), m_end(data + size) {}

    const unsigned char* position() const { return m_pos; }
    const unsigned char* end() const { return m_end; }
    std::size_t remaining() const { return m_failed ? 0 : static_cast<std::size_t>(m_end - m_pos); }
    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    // Marks the cursor failed, for values that fit but are not allowed.
    void fail() { m_failed = true; }

    uint8_t u8() { return read<uint8_t>(); }
    uint16_t u16() { return read<uint16_t>(); }
    int16_t i16() { return static_cast<int16_t>(read<uint16_t>()); }
    uint32_t u32() { return read<uint32_t>(); }
    float f32() { return read<float>(); }
    bool skip(std::size_t n)
    {
        if (!take(n))
            return false;
        m_pos += n;
        return true;
    }

    // A uint16 byte length and that many bytes, no terminator. A length of `limit` or more fails
    // the cursor. As the fixed buffer did, the text ends at its first NUL byte.
    std::string text(std::size_t limit = kTextLimit) { return std::string(textView(limit)); }

    // text() as a view into the buffer, for readers that parse a text rather than keep it.
    std::string_view textView(std::size_t limit = kTextLimit)
    {
        uint16_t length = u16();
        if (m_failed)
            return {};
        if (length >= limit || !take(length)) {
            m_failed = true;
            return {};
        }
        const void* nul = std::memchr(m_pos, 0, length);
        std::size_t used = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - m_pos) : length;
        std::string_view out(reinterpret_cast<const char*>(m_pos), used);
        m_pos += length;
        return out;
    }

    // Steps over a text as text() reads it, with the same checks, making no string.
    bool skipText(std::size_t limit = kTextLimit)
    {
        uint16_t length = u16();
        if (m_failed)
            return false;
        if (length >= limit || !take(length)) {
            m_failed = true;
            return false;
        }
        m_pos += length;
        return true;
    }

private:
    bool take(std::size_t n)
    {
        if (m_failed || static_cast<std::size_t>(m_end - m_pos) < n) {
            m_failed = true;
            return false;
        }
        return true;
    }

    // Little-endian on disk; the targets are little-endian too, so the bytes copy as they stand.
    template <class T>
    T read()
    {
        T value{};
        if (!take(sizeof(T)))
            return value;
        std::memcpy(&value, m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    const unsigned char* m_pos = nullptr;
    const unsigned char* m_end = nullptr;
    bool m_failed = false;
};
