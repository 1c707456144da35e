// The decode road: AES-128 known answers, the in-place buffer contract, the data-file read and
// the key configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/CRijndael.h"
#include "data/CZQXMLEncryptHelper.h"
#include "data/DataFile.h"
#include "data/DataKey.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"

namespace {

std::vector<unsigned char> fromHex(const std::string& hex)
{
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

const char* asChars(const std::vector<unsigned char>& v) { return reinterpret_cast<const char*>(v.data()); }

// FIPS-197 appendix C.1: AES-128.
const std::vector<unsigned char> kFipsKey = fromHex("000102030405060708090a0b0c0d0e0f");
const std::vector<unsigned char> kFipsPlain = fromHex("00112233445566778899aabbccddeeff");
const std::vector<unsigned char> kFipsCipher = fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");

TEST(Rijndael, MatchesFips197)
{
    CRijndael aes;
    const char zeroChain[16] = {};
    ASSERT_TRUE(aes.MakeKey(asChars(kFipsKey), zeroChain, 16, 16));
    EXPECT_TRUE(aes.hasKey());

    char out[16];
    ASSERT_TRUE(aes.EncryptBlock(asChars(kFipsPlain), out));
    EXPECT_EQ(0, std::memcmp(out, kFipsCipher.data(), 16));
    ASSERT_TRUE(aes.DecryptBlock(asChars(kFipsCipher), out));
    EXPECT_EQ(0, std::memcmp(out, kFipsPlain.data(), 16));
    // In place.
    std::memcpy(out, kFipsCipher.data(), 16);
    ASSERT_TRUE(aes.DecryptBlock(out, out));
    EXPECT_EQ(0, std::memcmp(out, kFipsPlain.data(), 16));

    // ECB: every block on its own, so two equal blocks give two equal results.
    std::vector<unsigned char> two(kFipsCipher);
    two.insert(two.end(), kFipsCipher.begin(), kFipsCipher.end());
    char both[32];
    ASSERT_TRUE(aes.Decrypt(asChars(two), both, 32, CRijndael::ECB));
    EXPECT_EQ(0, std::memcmp(both, kFipsPlain.data(), 16));
    EXPECT_EQ(0, std::memcmp(both + 16, kFipsPlain.data(), 16));
}

TEST(Rijndael, DecryptLeavesTheTrailingPartialBlockUntouched)
{
    CRijndael aes;
    ASSERT_TRUE(aes.MakeKey(asChars(kFipsKey), nullptr));
    std::vector<unsigned char> in(kFipsCipher);
    in.insert(in.end(), {1, 2, 3, 4});
    std::vector<char> out(20, 'x');
    ASSERT_TRUE(aes.Decrypt(asChars(in), out.data(), 20, CRijndael::ECB));
    EXPECT_EQ(0, std::memcmp(out.data(), kFipsPlain.data(), 16));
    EXPECT_EQ(std::string(out.data() + 16, 4), "xxxx");
}

TEST(Rijndael, RefusesWhatItCannotDo)
{
    CRijndael aes;
    char out[16] = {};
    // No key yet.
    EXPECT_FALSE(aes.DecryptBlock(asChars(kFipsCipher), out));
    EXPECT_FALSE(aes.Decrypt(asChars(kFipsCipher), out, 16, CRijndael::ECB));
    // Only 16-byte keys and blocks.
    EXPECT_FALSE(aes.MakeKey(asChars(kFipsKey), nullptr, 24, 16));
    EXPECT_FALSE(aes.MakeKey(asChars(kFipsKey), nullptr, 16, 32));
    EXPECT_FALSE(aes.MakeKey(nullptr, nullptr, 16, 16));
    EXPECT_FALSE(aes.hasKey());
    // Chained modes are not offered.
    ASSERT_TRUE(aes.MakeKey(asChars(kFipsKey), nullptr));
    EXPECT_FALSE(aes.Decrypt(asChars(kFipsCipher), out, 16, CRijndael::CBC));
    // A failed re-key drops the old key rather than keep using it.
    EXPECT_FALSE(aes.MakeKey(asChars(kFipsKey), nullptr, 8, 16));
    EXPECT_FALSE(aes.hasKey());
}

TEST(EncryptHelper, DecodeBufferReplacesTheBufferAndZeroFillsTheRest)
{
    CZQXMLEncryptHelper helper(std::string_view(asChars(kFipsKey), 16));
    ASSERT_TRUE(helper.isKeyed());
    // One block of cipher text and three stray bytes.
    auto buffer = std::make_unique<unsigned char[]>(19);
    std::memcpy(buffer.get(), kFipsCipher.data(), 16);
    buffer[16] = 'a';
    buffer[17] = 'b';
    buffer[18] = 'c';
    const unsigned char* old = buffer.get();
    helper.decodeBuffer(buffer, 19);
    EXPECT_NE(buffer.get(), old);
    EXPECT_EQ(0, std::memcmp(buffer.get(), kFipsPlain.data(), 16));
    for (int i = 16; i <= 19; ++i)
        EXPECT_EQ(buffer[i], 0) << "byte " << i;
}

TEST(EncryptHelper, EncodePadsToWholeBlocks)
{
    CZQXMLEncryptHelper helper(std::string_view(asChars(kFipsKey), 16));
    struct Case {
        std::size_t length;
        std::size_t packed;
    };
    for (Case c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32}}) {
        std::vector<unsigned char> plain(c.length, 'q');
        auto packed = helper.encode(plain.data(), plain.size());
        ASSERT_TRUE(packed) << c.length;
        ASSERT_EQ(packed->size(), c.packed) << c.length;
        // Deciphers back to the text and its zero padding.
        auto buffer = std::make_unique<unsigned char[]>(packed->size() + 1);
        if (!packed->empty())
            std::memcpy(buffer.get(), packed->data(), packed->size());
        helper.decodeBuffer(buffer, static_cast<int>(packed->size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get())), std::string(c.length, 'q'));
        for (std::size_t i = c.length; i < c.packed; ++i)
            EXPECT_EQ(buffer[i], 0);
    }
    // The FIPS block encodes to the FIPS cipher text, nothing around it.
    auto fips = helper.encode(kFipsPlain.data(), 16);
    ASSERT_TRUE(fips);
    EXPECT_EQ(*fips, kFipsCipher);
}

TEST(EncryptHelper, AKeyOfTheWrongLengthLeavesItUnkeyed)
{
    CZQXMLEncryptHelper helper("short");
    EXPECT_FALSE(helper.isKeyed());
    const unsigned char text[] = "abc";
    EXPECT_FALSE(helper.encode(text, 3));
}

TEST(DataKey, ChoiceAndRefusal)
{
    testsupport::LogCapture log;
    DataKeyChoice unset = chooseDataKey(nullptr);
    EXPECT_EQ(unset.key, defaultDataKey());
    EXPECT_FALSE(unset.fromEnvironment);
    EXPECT_FALSE(unset.rejected);
    EXPECT_EQ(defaultDataKey().size(), kDataKeyLength);

    DataKeyChoice good = chooseDataKey("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(good.key, "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(good.fromEnvironment);
    EXPECT_TRUE(log.lines().empty());

    for (const char* wrong : {"", "secret-too-short", "SeCrEt-KeY-TOO-LONG!"}) {
        if (std::strlen(wrong) == kDataKeyLength)
            continue;
        testsupport::LogCapture refusal;
        DataKeyChoice c = chooseDataKey(wrong);
        EXPECT_TRUE(c.rejected) << wrong;
        EXPECT_EQ(c.key, defaultDataKey());
        ASSERT_EQ(refusal.lines().size(), 1u);
        EXPECT_TRUE(refusal.contains("CAFE_DATA_KEY"));
        EXPECT_TRUE(refusal.contains("needs 16"));
        // Neither the refused value nor the key in use is printed.
        if (*wrong) {
            EXPECT_FALSE(refusal.contains(wrong));
        }
        EXPECT_FALSE(refusal.contains(defaultDataKey()));
    }
}

class DataFileRead : public testsupport::DataTest {
protected:
    // The cipher text of `plain` under the key that the reader uses.
    static std::string encipher(const std::string& plain)
    {
        CZQXMLEncryptHelper helper(chooseDataKeyFromEnvironment().key);
        auto packed = helper.encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
        EXPECT_TRUE(packed);
        return packed ? std::string(packed->begin(), packed->end()) : std::string();
    }
};

TEST_F(DataFileRead, DecodesBlocksAndTerminates)
{
    const std::string twenty = "Index,Text\r\n1,Hello!";
    ASSERT_EQ(twenty.size(), 20u);
    const std::string thirtyTwo = "0123456789abcdef0123456789ABCDEF";
    struct Case {
        const char* name;
        std::string stored;
        std::string text;         // up to the first NUL
        std::size_t length;       // the file size
    };
    const Case cases[] = {
        // 20 characters and the writer's 12 zero bytes.
        {"padded", encipher(twenty), twenty, 32},
        // A whole number of blocks without padding keeps every character.
        {"whole blocks", encipher(thirtyTwo), thirtyTwo, 32},
        // The 17th byte is never deciphered and reads as NUL.
        {"partial block", encipher(thirtyTwo.substr(0, 16)) + "Z", thirtyTwo.substr(0, 16), 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.stored.size(), c.length);
        writeResource("Data/case.csv", c.stored);
        auto read = ReadDataFile("Data/case.csv", true);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->length(), c.length);
        EXPECT_EQ(read->text(), c.text);
        EXPECT_EQ(read->c_str()[c.length], '\0');
        for (std::size_t i = c.text.size(); i < c.length; ++i)
            EXPECT_EQ(read->c_str()[i], '\0') << "byte " << i;
    }
}

TEST_F(DataFileRead, PlainFilesAreReadAsTheyStand)
{
    writeResource("Data/plain.xml", "<a x=\"1\"/>");
    auto read = ReadDataFile("Data/plain.xml", false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->length(), 10u);
    EXPECT_EQ(read->text(), "<a x=\"1\"/>");
    EXPECT_EQ(read->c_str()[10], '\0');
}

TEST_F(DataFileRead, MissingOrEmptyFilesFailSilently)
{
    writeResource("Data/empty.csv", "");
    testsupport::LogCapture log;
    for (bool decipher : {true, false}) {
        EXPECT_FALSE(ReadDataFile("Data/empty.csv", decipher));
        EXPECT_FALSE(ReadDataFile("Data/none.csv", decipher));
        EXPECT_FALSE(ReadDataFile("", decipher));
        EXPECT_FALSE(ReadDataFile(nullptr, decipher));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFileRead, TheSameFileReadTwiceGivesTheSameText)
{
    const std::string plain = "Index,Text\r\n1,first block spills into the second\r\n";
    writeResource("Data/twice.csv", encipher(plain));
    auto first = ReadDataFile("Data/twice.csv", true);
    auto second = ReadDataFile("Data/twice.csv", true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), plain);
    EXPECT_EQ(second->text(), plain);
}

TEST_F(DataFileRead, ThePackedSampleDataDeciphers)
{
    ASSERT_FALSE(testsupport::buildDir().empty()) << "CAFE_BUILD_DIR is not set";
    auto raw = ReadDataFile("Data/Language_en.csv", false);
    ASSERT_TRUE(raw) << "the sample data was not built";
    EXPECT_EQ(raw->length() % 16, 0u);
    auto text = ReadDataFile("Data/Language_en.csv", true);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text().substr(0, 15), "\xEF\xBB\xBFIndex,Text\r\n");
}

} // namespace
