// The part scheme of pets and guests: motions, parts with their looks, and the draw orders with
// the defaults that the order file changes, from the sample data and from small enciphered fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    ASSERT_EQ(data.m_vtMotionName.size(), 49u);
    ASSERT_EQ(data.m_vtMotionFrame.size(), 49u);
    ASSERT_EQ(data.m_vtPartName.size(), 39u);
    // The motions the pets play by number.
    struct Motion {
        int id;
        const char* name;
        int frames;
    } motions[] = {{0, "stand_b", 6}, {1, "stand_f", 6}, {3, "stand", 6},     {4, "walk_b", 8},   {5, "walk_f", 8},
                   {9, "idle_d", 6},  {10, "run_b", 8},  {11, "run_f", 8},    {12, "leave", 6},   {13, "play", 8},
                   {23, "care", 6},   {24, "sleep", 8},  {35, "stage", 8},    {40, "guest_f", 8}, {41, "guest_b", 8},
                   {42, "rest", 6},   {43, "speedy_b", 6}, {44, "speedy_f", 6},
                   // and those only the guests play
                   {2, "sit_f", 6},   {17, "drink", 6},  {18, "jump", 8},     {19, "roll", 8},    {20, "wash", 6},
                   {21, "sniff", 6},  {22, "scratch", 6}, {25, "yawn", 6},    {26, "stretch", 6}, {27, "wag", 6},
                   {28, "beg", 6},    {39, "pose_d", 6},
                   // and the avatar's
                   {45, "av_stand_b", 6}, {46, "av_stand_f", 6}, {47, "av_walk_b", 8}, {48, "av_walk_f", 8}};
    for (const Motion& m : motions) {
        EXPECT_EQ(data.m_vtMotionName[m.id], m.name) << m.id;
        EXPECT_EQ(data.m_vtMotionFrame[m.id], m.frames) << m.id;
    }
    // Names build file names: short, lower-case, no spaces, none twice.
    std::set<std::string> names;
    for (const auto* list : {&data.m_vtMotionName, &data.m_vtPartName}) {
        for (const std::string& name : *list) {
            EXPECT_TRUE(!name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos)
                << name;
            EXPECT_TRUE(names.insert(name).second) << name;
        }
    }
    EXPECT_EQ(data.m_vtPartName[6], "body");
    EXPECT_EQ(data.m_vtPartName[8], "head");
    EXPECT_EQ(data.m_vtPartName[14], "hat");
    // Looks are numbered from 1 in file order and carry stems, never file names.
    ASSERT_EQ(data.m_mmLookSpr.count(6), 5u);
    auto body = data.m_mmLookSpr.equal_range(6);
    EXPECT_EQ(body.first->second.spr, "cat_a");
    EXPECT_EQ(body.first->second.png, "cat_a");
    EXPECT_EQ(body.first->second.plist, "pet_cat_a");
    EXPECT_EQ(std::next(body.first, 3)->second.spr, "dog_a");
    for (const auto& [part, files] : data.m_mmLookSpr)
        EXPECT_EQ((files.spr + files.png + files.plist).find('.'), std::string::npos) << part;
    EXPECT_EQ(data.m_mmLookSpr.count(14), 2u);

    // The guests' body parts, which no pet wears, and the guests' heads after the pets' five.
    auto stemsOf = [&](uint16_t part) {
        std::vector<std::string> stems;
        auto range = data.m_mmLookSpr.equal_range(part);
        for (auto it = range.first; it != range.second; ++it) {
            EXPECT_TRUE(it->second.spr == it->second.png) << part << " " << it->second.spr;
            stems.push_back(it->second.spr + "/" + it->second.plist);
        }
        return stems;
    };
    const std::vector<std::string> guestLooks = {"guest_a/npc_guest", "guest_b/npc_guest", "vip_a/npc_guest"};
    const struct {
        uint16_t part;
        const char* name;
        std::vector<std::string> looks;
    } guestParts[] = {
        {0, "pants", guestLooks}, {1, "shirt", guestLooks}, {2, "face", guestLooks},
        {3, "eye", {}},           {4, "hair", guestLooks},  {5, "cap", {"guest_a/npc_guest"}},
    };
    // The grandfather wears pants 13, shirt 15, hair 21 and head 315, the last look of each; the
    // looks between the guests' and his wear nothing.
    const std::map<uint16_t, std::size_t> grandFar = {{0, 13}, {1, 15}, {4, 21}, {8, 315}};
    const auto guestStems = [&](uint16_t part, std::size_t firstGuest) {
        std::vector<std::string> stems = stemsOf(part);
        const auto his = grandFar.find(part);
        if (his == grandFar.end())
            return stems;
        EXPECT_EQ(stems.size(), his->second) << part;
        EXPECT_EQ(stems.empty() ? std::string() : stems.back(), "grandfa/npc_guest") << part;
        for (std::size_t look = firstGuest + guestLooks.size(); look + 1 < stems.size(); ++look)
            EXPECT_EQ(stems[look], "/") << part << " look " << look + 1;
        stems.resize(std::min(stems.size(), firstGuest + guestLooks.size()));
        return stems;
    };
    for (const auto& g : guestParts) {
        EXPECT_EQ(data.m_vtPartName[g.part], g.name) << g.part;
        EXPECT_EQ(guestStems(g.part, 0), g.looks) << g.part;
    }
    const std::vector<std::string> heads = guestStems(8, 5);
    ASSERT_EQ(heads.size(), 8u);
    EXPECT_EQ(heads[0], "cat_a/pet_cat_a");
    EXPECT_EQ(heads[4], "dog_a_x/pet_dog_a");
    EXPECT_EQ(std::vector<std::string>(heads.begin() + 5, heads.end()), guestLooks);

    // The avatar's costume parts 20 to 26 and the cape 38: the top's look 31 starts the looks a
    // cape goes with, the looks between wear nothing.
    const std::vector<std::string> avatarLooks = {"av_a/avata_body", "av_b/avata_body"};
    for (uint16_t part : {21, 24, 25})
        EXPECT_EQ(stemsOf(part), avatarLooks) << part;
    for (uint16_t part : {22, 23, 26})
        EXPECT_EQ(stemsOf(part), std::vector<std::string>{"av_a/avata_body"}) << part;
    EXPECT_EQ(data.m_vtPartName[38], "cos_cape");
    EXPECT_EQ(stemsOf(38).size(), 4u);
    const std::vector<std::string> tops = stemsOf(20);
    ASSERT_EQ(tops.size(), 37u);
    EXPECT_EQ(tops[30], "av_a/avata_body");
    EXPECT_EQ(tops[4], "/") << "look 5 wears nothing";

    ASSERT_EQ(data.m_mapDrawOrder.size(), 49u);
    const uint16_t partCount = static_cast<uint16_t>(data.m_vtPartName.size());
    std::vector<uint16_t> identity(partCount);
    for (uint16_t i = 0; i < partCount; ++i)
        identity[i] = i;
    auto slotOf = [](const std::vector<uint16_t>& row, uint16_t part) {
        return std::find(row.begin(), row.end(), part) - row.begin();
    };
    for (int motion : {0, 1, 4, 5}) {
        const Rows& rows = data.m_mapDrawOrder.at(static_cast<uint16_t>(motion));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(data.m_vtMotionFrame[motion]));
        for (std::size_t f = 0; f < rows.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "motion " << motion << " frame " << f);
            // Every part has exactly one slot.
            std::vector<uint16_t> sorted = rows[f];
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, identity);
            const bool front = motion == 1 || motion == 5;
            // Seen from the front the head is over the body; from behind under it.
            EXPECT_EQ(slotOf(rows[f], 8) > slotOf(rows[f], 6), front);
            const bool tailOver = !front || (motion == 5 && (f == 3 || f == 7));
            EXPECT_EQ(slotOf(rows[f], 7) > slotOf(rows[f], 6), tailOver);
        }
    }
    for (int motion : {45, 46, 47, 48}) {
        const Rows& rows = data.m_mapDrawOrder.at(static_cast<uint16_t>(motion));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(data.m_vtMotionFrame[motion]));
        const bool front = motion == 46 || motion == 48;
        for (const auto& row : rows) {
            std::vector<uint16_t> sorted = row;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, identity) << motion;
            // From the front the cape hangs behind the top and the hair is drawn over it.
            EXPECT_EQ(slotOf(row, 38) < slotOf(row, 20), front) << motion;
            EXPECT_GT(slotOf(row, 21), slotOf(row, 20)) << motion;
        }
    }
    // Motion 1 draws the tail first in every frame.
    EXPECT_EQ(data.m_mapDrawOrder.at(1)[3][0], 7);
    // Motions the file does not name keep the part order.
    EXPECT_EQ(data.m_mapDrawOrder.at(13), Rows(8, identity));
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
