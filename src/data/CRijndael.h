#pragma once
// The block cipher of the data files: AES-128 in ECB mode, run through Nettle's AES (which takes
// AES-NI when the processor has it, and needs no provider set-up as OpenSSL 3's EVP does: that
// set-up cost more than decoding every data file of a start). Only 16-byte keys and 16-byte
// blocks are used by the data files; other sizes are refused. The expanded keys are only read
// by the calls, so one keyed object may serve several threads.
#include <cstddef>

#include <nettle/aes.h>

class CRijndael {
public:
    // Chaining modes of Encrypt/Decrypt; the data files use ECB only.
    enum { ECB = 0, CBC = 1, CFB = 2 };
    static constexpr int kKeyLength = 16;
    static constexpr int kBlockSize = 16;

    CRijndael();
    ~CRijndael();
    CRijndael(const CRijndael&) = delete;
    CRijndael& operator=(const CRijndael&) = delete;

    // Expands the key. `chain` is the initial chain block (unused by ECB, may be null).
    // False, and no key kept, for a null key or any size but 16/16.
    bool MakeKey(const char* key, const char* chain, int keyLength = kKeyLength, int blockSize = kBlockSize);
    bool hasKey() const { return m_keyed; }

    // One 16-byte block; false without a key. `in` and `out` may be the same buffer.
    bool DecryptBlock(const char* in, char* out);
    bool EncryptBlock(const char* in, char* out);

    // length / 16 whole blocks are processed; the remaining bytes of `out` are left untouched.
    // False without a key or for a mode other than ECB.
    bool Decrypt(const char* in, char* out, unsigned length, int mode = ECB);
    bool Encrypt(const char* in, char* out, unsigned length, int mode = ECB);

private:
    void wipe();

    aes128_ctx m_encrypt{};
    aes128_ctx m_decrypt{};
    bool m_keyed = false;
};
