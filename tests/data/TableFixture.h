#pragma once
// Ground shared by the table tests: the data fixture with a fresh localisation table, no links
// to the subsystems above the tables, and helpers for writing enciphered table files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CZQXMLEncryptHelper.h"
#include "app/SubsystemWiring.h"
#include "support/DataFixture.h"

namespace tabletest {

// "\n" becomes CR LF, as the shipped CSV files are written.
inline std::string crlf(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

inline std::string encipher(std::string_view plain, CZQXMLEncryptHelper& helper = CZQXMLEncryptHelper::instance())
{
    auto packed = helper.encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    EXPECT_TRUE(packed.has_value());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

// Bytes that are no table in any key: a fixed pseudo-random run with line feeds, commas,
// quotes and angle brackets mixed in.
inline std::string garbage(std::size_t n)
{
    std::string out;
    uint32_t x = 2463534242u;
    static const char specials[] = "\n,\"<>/=\r";
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out += (x % 5 == 0) ? specials[x % (sizeof(specials) - 1)] : static_cast<char>(x >> 24);
    }
    return out;
}

// The ways a file on the device can be damaged.
enum class Damage {
    Garbage,   // random bytes of a whole number of blocks
    CutShort,  // the shipped file less its last five bytes
    CutBlocks, // the shipped file cut to its first half, on a block boundary
    WrongKey,  // the right text enciphered with another key
};

inline const char* damageName(Damage d)
{
    switch (d) {
    case Damage::Garbage:
        return "garbage";
    case Damage::CutShort:
        return "cut short";
    case Damage::CutBlocks:
        return "cut on a block";
    case Damage::WrongKey:
        return "wrong key";
    }
    return "?";
}

class TableTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        resetShared();
    }
    void TearDown() override
    {
        resetShared();
        DataTest::TearDown();
    }

    static void resetShared()
    {
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQObjectTables::DeleteObjTables();
        unwireSubsystems();
    }

    // Writes a table under the private resource folder, enciphered like the shipped files.
    void writeTable(const std::string& rel, std::string_view plain) { writeResource(rel, encipher(plain)); }

    // An English text table of this test; the tables read their names from it from now on.
    void writeEnglish(std::string_view rows)
    {
        writeTable("Data/Language_en.csv", crlf("Index,Text\n" + std::string(rows)));
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    // The packed sample file of the build tree, as it lies on the device.
    std::string shippedBytes(const std::string& rel)
    {
        EXPECT_FALSE(testsupport::buildDir().empty()) << "CAFE_BUILD_DIR is not set";
        std::ifstream in(testsupport::buildDir() / rel, std::ios::binary);
        EXPECT_TRUE(in.good()) << rel << " is not in the packed sample data";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Writes a damaged copy of a shipped file in its place (the private folder is searched first).
    void writeDamaged(const std::string& rel, Damage damage)
    {
        std::string bytes = shippedBytes(rel);
        switch (damage) {
        case Damage::Garbage:
            bytes = garbage(bytes.size() < 64 ? 64 : bytes.size() - bytes.size() % 16);
            break;
        case Damage::CutShort:
            bytes.resize(bytes.size() - 5);
            break;
        case Damage::CutBlocks:
            bytes.resize(bytes.size() / 32 * 16);
            break;
        case Damage::WrongKey: {
            CZQXMLEncryptHelper other("0123456789abcdef");
            auto copy = std::make_unique<unsigned char[]>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), copy.get());
            CZQXMLEncryptHelper::instance().decodeBuffer(copy, static_cast<int>(bytes.size()));
            bytes = encipher(std::string_view(reinterpret_cast<const char*>(copy.get())), other);
            break;
        }
        }
        writeResource(rel, bytes);
    }
};

} // namespace tabletest
