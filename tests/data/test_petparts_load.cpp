// The pet part scheme: motions, parts with their looks, and the draw orders with the defaults
// that the order file changes, from the sample data and from small enciphered fixtures.
#include <gtest/gtest.h>

#include <string>

#include "data/CLoadData.h"
#include "data/CZQXMLEncryptHelper.h"
#include "support/DataFixture.h"

namespace {

using Rows = std::vector<std::vector<uint16_t>>;

class PetParts : public testsupport::DataTest {
protected:
    void writeCiphered(const std::string& rel, const std::string& xml)
    {
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(xml.data()), xml.size());
        ASSERT_TRUE(packed);
        writeResource(rel, std::string(packed->begin(), packed->end()));
    }
    void writeMotionsAndParts()
    {
        writeCiphered("Data/motions.mod", "<Motions><M Index=\"0\" Name=\"idle\" Frames=\"2\"/>"
                                          "<M Index=\"1\" Frames=\"9\"/>"
                                          "<M Index=\"2\" Name=\"eat\" Frames=\"3\"/></Motions>");
        writeCiphered("Data/parts.pat",
                      "<Parts><P Index=\"4\" Name=\"body\"><Note/><Look Name=\"plain\" Spr=\"b.spr\" Png=\"b.png\" pList=\"b.bplist\"/>"
                      "<Look Spr=\"nameless.spr\"/></P>"
                      "<P Index=\"7\"><Look Name=\"lost\" Spr=\"lost.spr\"/></P>"
                      "<P Index=\"9\" Name=\"ear\"/></Parts>");
    }
};

TEST_F(PetParts, SampleSchemeHasDefaultOrdersExceptWhereTheFileSetsThem)
{
    CLoadData data;
    EXPECT_EQ(data.m_vtMotionName, (std::vector<std::string>{"stand", "walk"}));
    EXPECT_EQ(data.m_vtMotionFrame, (std::vector<int>{6, 8}));
    EXPECT_EQ(data.m_vtPartName, (std::vector<std::string>{"body", "head", "tail"}));
    EXPECT_EQ(data.m_mmLookSpr.count(0), 2u);
    ASSERT_EQ(data.m_mapDrawOrder.size(), 2u);
    const Rows& stand = data.m_mapDrawOrder.at(0);
    const Rows& walk = data.m_mapDrawOrder.at(1);
    ASSERT_EQ(stand.size(), 6u);
    ASSERT_EQ(walk.size(), 8u);
    for (std::size_t f = 0; f < walk.size(); ++f) {
        SCOPED_TRACE(f);
        auto expected = f == 3 ? std::vector<uint16_t>{2, 0, 1} : std::vector<uint16_t>{0, 1, 2};
        EXPECT_EQ(walk[f], expected);
        if (f < stand.size()) {
            EXPECT_EQ(stand[f], (std::vector<uint16_t>{0, 1, 2}));
        }
    }
    EXPECT_TRUE(data.m_vtSprInfo.empty());
}

TEST_F(PetParts, NamelessMotionsPartsAndLooks)
{
    writeMotionsAndParts();
    writeCiphered("Data/order.ord", "<DrawOrder/>");
    CLoadData data;
    EXPECT_EQ(data.m_vtMotionName, (std::vector<std::string>{"idle", "eat"}));
    EXPECT_EQ(data.m_vtMotionFrame, (std::vector<int>{2, 3}));
    // Part 7 has no name: neither it nor its look counts.
    EXPECT_EQ(data.m_vtPartName, (std::vector<std::string>{"body", "ear"}));
    EXPECT_EQ(data.m_mmLookName.count(7), 0u);
    EXPECT_EQ(data.m_mmLookSpr.count(7), 0u);
    // The look walk starts at the first "Look"; a nameless look adds files but no name.
    EXPECT_EQ(data.m_mmLookName.count(4), 1u);
    ASSERT_EQ(data.m_mmLookSpr.count(4), 2u);
    auto looks = data.m_mmLookSpr.equal_range(4);
    EXPECT_EQ(looks.first->second.spr, "b.spr");
    EXPECT_EQ(looks.first->second.png, "b.png");
    EXPECT_EQ(looks.first->second.plist, "b.bplist");
    EXPECT_EQ(std::next(looks.first)->second.spr, "nameless.spr");
    EXPECT_EQ(std::next(looks.first)->second.png, "");
    EXPECT_EQ(data.m_mapDrawOrder.at(1), (Rows(3, {0, 1})));
}

TEST_F(PetParts, OrderEntriesOutsideTheTablesAreIgnored)
{
    writeMotionsAndParts();
    writeCiphered("Data/order.ord",
                  "<DrawOrder>"
                  "<M Index=\"0\"><Frame Index=\"1\"><Order PartIndex=\"1\"/><Order PartIndex=\"0\"/><Order PartIndex=\"5\"/></Frame>"
                  "<Frame Index=\"2\"><Order PartIndex=\"1\"/></Frame>"
                  "<Frame Index=\"-1\"><Order PartIndex=\"1\"/></Frame></M>"
                  "<M Index=\"6\"><Frame Index=\"0\"><Order PartIndex=\"1\"/></Frame></M>"
                  "</DrawOrder>");
    CLoadData data;
    ASSERT_EQ(data.m_mapDrawOrder.size(), 2u);
    // Frame 1 takes its two positions; the third order and frames 2 and -1 lie outside.
    EXPECT_EQ(data.m_mapDrawOrder.at(0), (Rows{{0, 1}, {1, 0}}));
    EXPECT_EQ(data.m_mapDrawOrder.count(6), 0u);
}

TEST_F(PetParts, MissingFilesStopTheLoadAtTheirStep)
{
    setSearchBuildTree(false);
    {
        CLoadData none;
        EXPECT_TRUE(none.m_vtMotionName.empty());
        EXPECT_TRUE(none.m_mapDrawOrder.empty());
    }
    writeCiphered("Data/motions.mod", "<Motions><M Name=\"idle\" Frames=\"2\"/></Motions>");
    {
        CLoadData motionsOnly;
        EXPECT_EQ(motionsOnly.m_vtMotionName.size(), 1u);
        EXPECT_TRUE(motionsOnly.m_vtPartName.empty());
        EXPECT_TRUE(motionsOnly.m_mapDrawOrder.empty());
    }
    writeCiphered("Data/parts.pat", "<Parts><P Index=\"0\" Name=\"a\"/><P Index=\"1\" Name=\"b\"/></Parts>");
    CLoadData noOrderFile;
    EXPECT_EQ(noOrderFile.m_mapDrawOrder.at(0), (Rows{{0, 1}, {0, 1}}));
}

} // namespace
