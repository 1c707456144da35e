#include "data/CRijndael.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Given EVP_aes_128_ecb(), OpenSSL 3 searches its providers at every init, which cost more than
// decoding a whole data file; fetched once, the cipher is shared by every init of the process.
const EVP_CIPHER* aes128Ecb()
{
    static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    return fetched ? fetched : EVP_aes_128_ecb();
}

} // namespace

CRijndael::CRijndael() = default;

CRijndael::~CRijndael()
{
    OPENSSL_cleanse(m_key, sizeof(m_key));
}

bool CRijndael::MakeKey(const char* key, const char* /*chain*/, int keyLength, int blockSize)
{
    m_keyed = false;
    OPENSSL_cleanse(m_key, sizeof(m_key));
    if (!key || keyLength != kKeyLength || blockSize != kBlockSize)
        return false;
    // OpenSSL expands the key for each call; ECB needs no chain block.
    std::memcpy(m_key, key, kKeyLength);
    m_keyed = true;
    return true;
}

bool CRijndael::run(bool encrypt, const char* in, char* out, std::size_t length) const
{
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), aes128Ecb(), nullptr, m_key, nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // The data files carry their own zero padding.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    auto* o = reinterpret_cast<unsigned char*>(out);
    const auto* i = reinterpret_cast<const unsigned char*>(in);
    // EVP takes int lengths; feed large buffers in slices of whole blocks.
    constexpr std::size_t kSlice = (INT_MAX / kBlockSize) * kBlockSize;
    while (length > 0) {
        std::size_t n = length < kSlice ? length : kSlice;
        int written = 0;
        if (EVP_CipherUpdate(ctx.get(), o, &written, i, static_cast<int>(n)) != 1
            || static_cast<std::size_t>(written) != n)
            return false;
        o += n;
        i += n;
        length -= n;
    }
    return true;
}

bool CRijndael::DecryptBlock(const char* in, char* out)
{
    return m_keyed && run(false, in, out, kBlockSize);
}

bool CRijndael::EncryptBlock(const char* in, char* out)
{
    return m_keyed && run(true, in, out, kBlockSize);
}

bool CRijndael::Decrypt(const char* in, char* out, unsigned length, int mode)
{
    if (!m_keyed || mode != ECB)
        return false;
    std::size_t whole = (length / kBlockSize) * kBlockSize;
    return whole == 0 || run(false, in, out, whole);
}

bool CRijndael::Encrypt(const char* in, char* out, unsigned length, int mode)
{
    if (!m_keyed || mode != ECB)
        return false;
    std::size_t whole = (length / kBlockSize) * kBlockSize;
    return whole == 0 || run(true, in, out, whole);
}
