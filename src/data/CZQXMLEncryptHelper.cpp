#include "data/CZQXMLEncryptHelper.h"

#include <cstring>
#include <limits>

#include "data/DataKey.h"

CZQXMLEncryptHelper& CZQXMLEncryptHelper::instance()
{
    // Made on first use rather than at library load, so the configured key is known and no other
    // static initialiser can run ahead of it.
    static CZQXMLEncryptHelper helper(chooseDataKeyFromEnvironment().key);
    return helper;
}

CZQXMLEncryptHelper::CZQXMLEncryptHelper(std::string_view key)
{
    static const char kZeroChain[CRijndael::kBlockSize] = {};
    if (key.size() == static_cast<std::size_t>(CRijndael::kKeyLength))
        m_cipher.MakeKey(key.data(), kZeroChain, CRijndael::kKeyLength, CRijndael::kBlockSize);
}

void CZQXMLEncryptHelper::decodeBuffer(std::unique_ptr<unsigned char[]>& data, int length)
{
    decodeAES(data, length);
}

void CZQXMLEncryptHelper::decodeAES(std::unique_ptr<unsigned char[]>& data, int length)
{
    data = decodeCopy(data.get(), length);
}

std::unique_ptr<unsigned char[]> CZQXMLEncryptHelper::decodeCopy(const unsigned char* data, int length)
{
    std::size_t n = length > 0 && data ? static_cast<std::size_t>(length) : 0;
    auto out = std::make_unique_for_overwrite<unsigned char[]>(n + 1);
    std::size_t whole = n / CRijndael::kBlockSize * CRijndael::kBlockSize;
    if (whole == 0 || !m_cipher.Decrypt(reinterpret_cast<const char*>(data), reinterpret_cast<char*>(out.get()),
                                        static_cast<unsigned>(whole), CRijndael::ECB))
        whole = 0;
    // A trailing partial block and the terminator byte read as NULs; so does everything when
    // there is no key.
    std::memset(out.get() + whole, 0, n + 1 - whole);
    return out;
}

std::optional<std::vector<unsigned char>> CZQXMLEncryptHelper::encode(const unsigned char* data, std::size_t length)
{
    constexpr std::size_t kBlock = CRijndael::kBlockSize;
    // The cipher takes unsigned lengths.
    if (!m_cipher.hasKey() || length > std::numeric_limits<unsigned>::max() - kBlock)
        return std::nullopt;
    std::size_t padded = (length + kBlock - 1) / kBlock * kBlock;
    std::vector<unsigned char> plain(data, data + length);
    plain.resize(padded, 0);
    std::vector<unsigned char> out(padded, 0);
    if (padded > 0
        && !m_cipher.Encrypt(reinterpret_cast<const char*>(plain.data()), reinterpret_cast<char*>(out.data()),
                             static_cast<unsigned>(padded), CRijndael::ECB))
        return std::nullopt;
    return out;
}
