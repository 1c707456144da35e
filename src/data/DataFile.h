#pragma once
// The one road by which a data file becomes text in memory: resolve through the search paths,
// read it whole, decipher it when its reader says so, and terminate it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// A NUL-terminated text owned by the value. `length` is the file size n; byte n is always 0, and
// a deciphered text usually ends earlier, at the first zero byte of its padding.
class DataText {
public:
    DataText(std::unique_ptr<unsigned char[]> bytes, std::size_t length)
        : m_bytes(std::move(bytes)), m_length(length) {}

    // Mutable so that the XML parser can parse in place; keep the value alive while the
    // document is in use.
    char* data() { return reinterpret_cast<char*>(m_bytes.get()); }
    const char* c_str() const { return reinterpret_cast<const char*>(m_bytes.get()); }
    std::size_t length() const { return m_length; }
    // The text up to its first NUL.
    std::string_view text() const;
    // Hands the bytes over (the CSV reader parses them in place); the value is empty afterwards.
    std::unique_ptr<unsigned char[]> release() { return std::move(m_bytes); }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    std::size_t m_length;
};

// Missing or empty file: nullopt, with nothing logged.
std::optional<DataText> ReadDataFile(const char* path, bool decipher);

// Steps after the read, on bytes already in memory (also what the fuzzer drives).
std::optional<DataText> DecodeDataBytes(const unsigned char* bytes, std::size_t n, bool decipher);

