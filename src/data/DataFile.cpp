#include "data/DataFile.h"

#include <climits>
#include <cstring>
#include <vector>

#include "data/CZQXMLEncryptHelper.h"
#include "engine/platform/FileUtils.h"

std::string_view DataText::text() const
{
    return std::string_view(c_str());
}

std::optional<DataText> DecodeDataBytes(const unsigned char* bytes, std::size_t n, bool decipher)
{
    // An empty file reads as missing; the decoder takes int lengths.
    if (n == 0 || !bytes || n > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    std::unique_ptr<unsigned char[]> buffer;
    if (decipher) {
        // Deciphered straight out of the file's bytes: the same text as copying them first and
        // deciphering the copy, with one buffer less.
        buffer = CZQXMLEncryptHelper::instance().decodeCopy(bytes, static_cast<int>(n));
    } else {
        buffer = std::make_unique_for_overwrite<unsigned char[]>(n + 1);
        std::memcpy(buffer.get(), bytes, n);
    }
    buffer[n] = 0;
    return DataText(std::move(buffer), n);
}

std::optional<DataText> ReadDataFile(const char* path, bool decipher)
{
    if (!path || !*path)
        return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::instance().findFileData(path);
    if (!bytes)
        return std::nullopt;
    return DecodeDataBytes(bytes->data(), bytes->size(), decipher);
}
