#include "data/CRijndael.h"

#include <cstdint>
#include <cstring>

namespace {

const uint8_t* bytes(const char* p) { return reinterpret_cast<const uint8_t*>(p); }
uint8_t* bytes(char* p) { return reinterpret_cast<uint8_t*>(p); }

std::size_t wholeBlocks(unsigned length)
{
    return static_cast<std::size_t>(length) / CRijndael::kBlockSize * CRijndael::kBlockSize;
}

} // namespace

CRijndael::CRijndael() = default;

CRijndael::~CRijndael()
{
    wipe();
}

void CRijndael::wipe()
{
    // Not optimised away, unlike a memset of an object about to die.
    explicit_bzero(&m_encrypt, sizeof(m_encrypt));
    explicit_bzero(&m_decrypt, sizeof(m_decrypt));
}

bool CRijndael::MakeKey(const char* key, const char* /*chain*/, int keyLength, int blockSize)
{
    m_keyed = false;
    wipe();
    if (!key || keyLength != kKeyLength || blockSize != kBlockSize)
        return false;
    // ECB needs no chain block.
    aes128_set_encrypt_key(&m_encrypt, bytes(key));
    aes128_set_decrypt_key(&m_decrypt, bytes(key));
    m_keyed = true;
    return true;
}

bool CRijndael::DecryptBlock(const char* in, char* out)
{
    if (!m_keyed)
        return false;
    aes128_decrypt(&m_decrypt, kBlockSize, bytes(out), bytes(in));
    return true;
}

bool CRijndael::EncryptBlock(const char* in, char* out)
{
    if (!m_keyed)
        return false;
    aes128_encrypt(&m_encrypt, kBlockSize, bytes(out), bytes(in));
    return true;
}

bool CRijndael::Decrypt(const char* in, char* out, unsigned length, int mode)
{
    if (!m_keyed || mode != ECB)
        return false;
    // The data files carry their own zero padding; a trailing part block is left as it is.
    aes128_decrypt(&m_decrypt, wholeBlocks(length), bytes(out), bytes(in));
    return true;
}

bool CRijndael::Encrypt(const char* in, char* out, unsigned length, int mode)
{
    if (!m_keyed || mode != ECB)
        return false;
    aes128_encrypt(&m_encrypt, wholeBlocks(length), bytes(out), bytes(in));
    return true;
}
