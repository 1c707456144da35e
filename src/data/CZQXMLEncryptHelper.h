#pragma once
// Deciphers data-file buffers in place before they are parsed, and enciphers them for the tool
// that writes the shipped files. One keyed instance serves the whole run.
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/CRijndael.h"

class CZQXMLEncryptHelper {
public:
    // The instance keyed with the configured data key (see data/DataKey.h), made on first use.
    static CZQXMLEncryptHelper& instance();

    // A helper with its own key; a key that is not 16 bytes leaves it unkeyed (decoding then
    // yields zero bytes).
    explicit CZQXMLEncryptHelper(std::string_view key);

    // Replaces `data` (length bytes) with a new buffer of length + 1 bytes holding the deciphered
    // whole blocks; the bytes of a trailing partial block and the extra byte are zero.
    void decodeBuffer(std::unique_ptr<unsigned char[]>& data, int length);
    void decodeAES(std::unique_ptr<unsigned char[]>& data, int length);
    // The same result as a new buffer, leaving `data` alone (the data-file read uses it to skip
    // one copy of the file).
    std::unique_ptr<unsigned char[]> decodeCopy(const unsigned char* data, int length);

    // Tool side: zero-pads to a whole number of blocks (none when already whole) and enciphers.
    // nullopt when the helper has no key.
    std::optional<std::vector<unsigned char>> encode(const unsigned char* data, std::size_t length);

    bool isKeyed() const { return m_cipher.hasKey(); }

private:
    CRijndael m_cipher;
};
