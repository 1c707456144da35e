// The texts that fill the pet manager: the server pet list (attribute rules, placement, refusal,
// the local notices it registers), the physical-state bands and the talk table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeFixture.h"
#include "data/CZQPetData.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "PetFixture.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"

namespace {

// What one fnSetLocalPushWin call asked for, without its text. The seconds are a delay counted
// from now, not a clock time: an errand of 900 s begun 300 s ago is expected as 600.
struct Notice {
    int kind;
    long seconds;
};

// Replaces the game-layer links the pet reader calls with ones that write into this fixture, so a
// test sees the object count and the notices without a game layer.
class PetListTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so the failure
        // has to be looked for here before going on.
        if (HasFatalFailure())
            return;
        // No test hands this table to a manager, yet reading a pet depends on its kind being
        // known, so the table is loaded before the first read and held for the whole test.
        petTable = std::make_unique<CZQPetData>();
        ASSERT_TRUE(petTable->Create("Data/PetData.csv"));
        ASSERT_NE(petTable->getPetData(201), nullptr);
        auto& game = appApi().CZQGameLayer;
        // Both links work on the same counter, so a read that adds to the count leaves its total
        // in objectCount.
        game.getCreateObjectCnt.link([this] { return objectCount; });
        game.setCreateObjectCnt.link([this](int n) { objectCount = n; });
        game.fnSetLocalPushWin.link([this](int kind, long seconds, const std::string&) {
            notices.push_back({kind, seconds});
        });
        // Stands in for the picture download by keeping what follows the last slash, so an address
        // ending in /5.png gives profiles/5.png. Without a slash rfind gives npos, npos + 1 wraps
        // to 0, and the whole text is kept.
        game.ProfileUrlConvertDownload.link([](const char* address, std::string&) {
            const std::string url = address;
            return "profiles/" + url.substr(url.rfind('/') + 1);
        });
    }

    void TearDown() override
    {
        petTable.reset();
        CafeTest::TearDown();
    }

    // Wraps pet elements in the envelope the reader expects. Result 1 is an accepted answer; the
    // refusal test passes -1.
    static std::string answer(const std::string& elements, const char* result = "1")
    {
        return std::string("<RSLT Result=\"") + result + "\"><CharacterMgr>" + elements + "</CharacterMgr></RSLT>";
    }

    std::unique_ptr<CZQPetData> petTable;
    int objectCount = 0;
    std::vector<Notice> notices;
};

// The served sample list of cafe 1001, fetched over HTTP as the login keeps it.
TEST_F(PetListTest, ServedListKeepsThePlacedPetsForLoading)
{
    const std::string list = pettest::servedPetList();
    ASSERT_FALSE(list.empty());

    // The capture has to exist before the read, since the lines checked below are logged during
    // it.
    testsupport::LogCapture log;
    CZQPetMgr pets;
    ASSERT_TRUE(pets.ReadServerScriptInfo(list.c_str()));

    std::vector<int> ids;
    for (const auto& record : pets.getLoadingList())
        ids.push_back(record->getIndex());
    // Pet 304 is missing because it is read but not placed. It does not count as an object either,
    // hence 5 and not 6.
    EXPECT_EQ(ids, (std::vector<int>{301, 302, 303, 305, 306}));
    EXPECT_EQ(objectCount, 5);
    // Reading only queues the records. Pets are built from the queue later, one per
    // CreateLoadingPet call.
    EXPECT_TRUE(pets.getPets().empty());
    EXPECT_TRUE(log.contains("CZQPetMgr: read pet 301 kind 101 tile (6, 9)"));
    EXPECT_TRUE(log.contains("CZQPetMgr: read pet 304 kind 101, not placed"));

    ASSERT_FALSE(pets.getLoadingList().empty());
    const PetInfo& grown = *pets.getLoadingList()[0];
    EXPECT_EQ(grown.getUserName(), "Momo");
    EXPECT_EQ(grown.getLevel(), 5);
    EXPECT_EQ(grown.getPetCharacter(), 0);
    EXPECT_TRUE(grown.getIsCares().empty());

    const PetInfo& baby = *pets.getLoadingList()[1];
    EXPECT_EQ(baby.getIsCares(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(baby.getStart_BabyTime(), 1600000000);

    const PetInfo& favoured = *pets.getLoadingList()[2];
    EXPECT_EQ(favoured.getFavorId(), 5);
    EXPECT_EQ(favoured.getFavorName(), "Toto");
    // The picture goes through the fixture's download link, which keeps the last part of the
    // served address.
    EXPECT_EQ(favoured.getFavorFriend_url(), "profiles/5.png");
}

// Each case is a single pet read by a fresh manager, so no value carries over. In the picture
// cases friend 1 gets the npc picture whatever its address, friend 5 with a .gif gets the default
// one, and without a friend id the address stays as it was sent.
TEST_F(PetListTest, AttributesFollowTheReaderRules)
{
    struct Case {
        const char* name;
        std::string attributes;
        std::function<void(const PetInfo&)> check;
    };
    // A tile coordinate of 0 or below becomes 7, while 0.5 is kept, so the limit is above zero and
    // not at 1. Care text is read from its end: 10 sets the second step, and 0000011 sets the
    // first two and leaves the third off. A single character sets no step, even when it is 1.
    const std::vector<Case> cases{
        {"tile of 0 or less", "X=\"0\" Y=\"-3\"", [](const PetInfo& r) { EXPECT_EQ(r.getMapPos(), engine::Point(7, 7)); }},
        {"fractional tile", "X=\"0.5\" Y=\"4\"", [](const PetInfo& r) { EXPECT_EQ(r.getMapPos(), engine::Point(0.5f, 4)); }},
        {"flags", "RE=\"2\"", [](const PetInfo& r) {
             // RE is 2 here, so a flag is on for a value other than 1 too; a flag whose attribute
             // is absent is off.
             EXPECT_TRUE(r.getRunErrand());
             EXPECT_FALSE(r.getSleeping());
         }},
        {"low bits", "PR=\"300\" LY=\"65537\" S=\"258\"", [](const PetInfo& r) {
             // Values too large for the field lose their high bits: 300 is 256 + 44 and leaves 44,
             // 65537 is 65536 + 1 and leaves 1, 258 is 256 + 2 and leaves 2.
             EXPECT_EQ(r.getRate(), 44);
             EXPECT_EQ(r.getLoyal(), 1);
             EXPECT_EQ(r.getPetState(), 2);
         }},
        {"npc friend picture", "FavoredFriendId=\"1\" FavoredFriendUrl=\"https://x/y.png\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getFavorFriend_url(), "Data/images/aUI/profile_npc01_pic.png"); }},
        {"unknown picture", "FavoredFriendId=\"5\" FavoredFriendUrl=\"https://x/y.gif\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getFavorFriend_url(), "Data/images/aUI/profile_default_pic.png"); }},
        {"no favour keeps the url", "FavoredFriendUrl=\"https://x/y.gif\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getFavorFriend_url(), "https://x/y.gif"); }},
        {"skill books are fixed", "SKB1=\"999\" SKB2=\"888\"", [](const PetInfo& r) {
             // The 999 and 888 sent by the server are ignored, and the third text is there
             // although no SKB3 was sent.
             EXPECT_EQ(r.getstrSkill_1(), "113210320000000000000000000");
             EXPECT_EQ(r.getstrSkill_2(), "11321032040/501000000000000");
             EXPECT_EQ(r.getstrSkill_3(), "1232/030140/51062071181/000");
         }},
        {"ready flags from the end", "AT=\"x110\"", [](const PetInfo& r) {
             // The last character is grace, the one before it charming and the third from the end
             // skill. In x110 that gives 0, 1 and 1, and the leading x plays no part.
             EXPECT_TRUE(r.getSkill_Ready());
             EXPECT_TRUE(r.getCharming_Ready());
             EXPECT_FALSE(r.getGrace_Ready());
         }},
        {"ready flags 0101", "AT=\"0101\"", [](const PetInfo& r) {
             EXPECT_TRUE(r.getSkill_Ready());
             EXPECT_FALSE(r.getCharming_Ready());
             EXPECT_TRUE(r.getGrace_Ready());
         }},
        {"one ready character", "AT=\"1\"", [](const PetInfo& r) {
             // Counted from the end this 1 would be grace, but a text this short turns on none of
             // the three.
             EXPECT_FALSE(r.getSkill_Ready());
             EXPECT_FALSE(r.getCharming_Ready());
             EXPECT_FALSE(r.getGrace_Ready());
         }},
        {"grown pet keeps no care", "L=\"3\" S=\"2\" CC=\"101\" BT=\"5\"", [](const PetInfo& r) {
             // At level 3 with state 2 the pet is grown, so both CC and BT are dropped. The cases
             // below, at level 0 and at level 2 with state 5, still keep their care flags.
             EXPECT_TRUE(r.getIsCares().empty());
             EXPECT_EQ(r.getStart_BabyTime(), 0);
         }},
        // Kind 201 has three care steps.
        {"baby care 101", "K=\"201\" L=\"0\" CC=\"101\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getIsCares(), (std::vector<bool>{true, false, true})); }},
        {"baby care 10", "K=\"201\" L=\"2\" S=\"5\" CC=\"10\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getIsCares(), (std::vector<bool>{false, true, false})); }},
        {"baby care text too short", "K=\"201\" L=\"0\" CC=\"1\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getIsCares(), (std::vector<bool>{false, false, false})); }},
        {"baby care text longer than the steps", "K=\"201\" L=\"0\" CC=\"0000011\"",
         [](const PetInfo& r) { EXPECT_EQ(r.getIsCares(), (std::vector<bool>{true, true, false})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind 101 unless the case names its own.
        const std::string kind = c.attributes.rfind("K=", 0) == 0 ? "" : "K=\"101\" ";
        CZQPetMgr pets;
        // The default kind is left out only when the attributes begin with K=, so a case that
        // names its own kind must put it first or the element would carry K twice.
        ASSERT_TRUE(pets.ReadServerScriptInfo(answer("<PI PID=\"7\" " + kind + c.attributes + "/>").c_str()));
        // Has to stop the test on an empty list, because front() on one is undefined.
        ASSERT_EQ(pets.getLoadingList().size(), 1u);
        c.check(*pets.getLoadingList().front());
    }
}

// Three outcomes in one list: pet 1 is read but not placed because of IVI, pet 2 has a kind the
// table does not know, and pet 3 is kept. The count of 1 shows that a pet left out does not stop
// the ones after it.
TEST_F(PetListTest, PetsThatAreNotPlacedOrCannotBeBuiltStayOut)
{
    testsupport::LogCapture log;
    CZQPetMgr pets;
    ASSERT_TRUE(pets.ReadServerScriptInfo(answer("<PI PID=\"1\" K=\"101\" IVI=\"1\"/>"
                                                 "<PI PID=\"2\" K=\"555\"/>"
                                                 "<PI PID=\"3\" K=\"102\"/>")
                                              .c_str()));
    ASSERT_EQ(pets.getLoadingList().size(), 1u);
    EXPECT_EQ(pets.getLoadingList().front()->getIndex(), 3);
    EXPECT_EQ(objectCount, 1);
    EXPECT_TRUE(log.contains("CZQPetMgr: read pet 1 kind 101, not placed"));
    EXPECT_TRUE(log.contains("kind 555"));
    // The space after the 2 keeps the search from matching a pet whose number merely starts with
    // 2.
    EXPECT_FALSE(log.contains("CZQPetMgr: read pet 2 "));
}

// The refused answer holds a pet that would otherwise be read, so it is the result of -1 that
// keeps it out. The second text is not XML at all.
TEST_F(PetListTest, RefusedOrBrokenListReadsNothing)
{
    for (const std::string& text : {answer("<PI PID=\"1\" K=\"101\"/>", "-1"), std::string("not a list")}) {
        SCOPED_TRACE(text);
        CZQPetMgr pets;
        EXPECT_FALSE(pets.ReadServerScriptInfo(text.c_str()));
        EXPECT_TRUE(pets.getLoadingList().empty());
    }
    EXPECT_EQ(objectCount, 0);
    EXPECT_TRUE(notices.empty());
    // An answer without CharacterMgr holds no pets and still succeeds.
    CZQPetMgr empty;
    EXPECT_TRUE(empty.ReadServerScriptInfo("<RSLT Result=\"1\"/>"));
    EXPECT_TRUE(empty.getLoadingList().empty());
}

// Kind 101 charges 900 s for an errand; a past errand must not become a notice far in the future.
TEST_F(PetListTest, ErrandAndWalkNoticesTakeTheLatestTimeStillAhead)
{
    // Start times are written relative to this clock, so the expected delays are plain
    // differences: 900 - 300 = 600 for the errand and 1800 - 1000 = 800 for the walk. In the
    // due-now case both come to 0, which is not ahead and gives no notice.
    const long now = static_cast<long>(testsupport::kServedClock);
    struct Case {
        const char* name;
        long errandStart;  // ET
        long walkStart;    // WT
        std::vector<Notice> expected;
    };
    const std::vector<Case> cases{
        {"both ahead", now - 300, now - 1000, {{5, 600}, {6, 800}}},
        {"both past", now - 5000, now - 4000, {}},
        {"due now", now - 900, now - 1800, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise still hold the notices of the case
        // before.
        notices.clear();
        CZQPetMgr pets;
        // The walk length of 1800 s must be set before the read, because the read itself registers
        // the notices.
        pets.setfnPetPlayTime({1800, 600});
        const std::string attrs = "ET=\"" + std::to_string(c.errandStart) + "\" WT=\"" + std::to_string(c.walkStart) + "\"";
        // Pet 1 has an errand and a walk that ended long ago. It must neither add a notice of its
        // own nor hide the times of pet 2.
        ASSERT_TRUE(pets.ReadServerScriptInfo(answer("<PI PID=\"1\" K=\"101\" ET=\"1\" WT=\"" +
                                                     std::to_string(now - 100000) + "\"/><PI PID=\"2\" K=\"101\" " +
                                                     attrs + "/>")
                                                  .c_str()));
        ASSERT_EQ(notices.size(), c.expected.size());
        for (std::size_t i = 0; i < notices.size(); ++i) {
            EXPECT_EQ(notices[i].kind, c.expected[i].kind);
            EXPECT_EQ(notices[i].seconds, c.expected[i].seconds);
        }
    }
}

// With the shipped file 30 percent still belongs to the first band, 31 starts the second and 71 is
// in the third. A percent outside the bands gives 0, as 5 of 4 does with 125, and so does a
// maximum of 0.
TEST_F(PetListTest, PhysicalStateBandsGiveTheFirstBandHoldingThePercent)
{
    CZQPetMgr pets;
    EXPECT_EQ(pets.fnGetPetPhysicalSteta(50, 100), 0);  // not read yet
    pets.fnGetPhysicalStateXML();
    EXPECT_EQ(pets.getfnPetPlayTime().WT, 1800);
    EXPECT_EQ(pets.getfnPetPlayTime().PT, 600);
    struct Case {
        int current, maximum, expected;
    };
    for (const Case& c : {Case{50, 100, 2}, Case{30, 100, 1}, Case{31, 100, 2}, Case{71, 100, 3}, Case{5, 4, 0},
                          Case{-1, 100, 0}, Case{3, 0, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.maximum);
        EXPECT_EQ(pets.fnGetPetPhysicalSteta(c.current, c.maximum), c.expected);
    }

    // The bands overlap from 40 to 60, so 50 percent fits both and takes the 7 of the first, while
    // 80 fits the second alone. The middle band is absent from the file and keeps its return of 0.
    writeResource("Data/PhysicalState.xml", "<PhysicalState><LOW StartPer=\"0\" EndPer=\"60\" Return=\"7\"/>"
                                            "<HIGH StartPer=\"40\" EndPer=\"100\" Return=\"9\"/></PhysicalState>");
    CZQPetMgr overlapping;
    overlapping.fnGetPhysicalStateXML();
    EXPECT_EQ(overlapping.fnGetPetPhysicalSteta(50, 100), 7);
    EXPECT_EQ(overlapping.fnGetPetPhysicalSteta(80, 100), 9);
    EXPECT_EQ(overlapping.getBands()[CZQPetMgr::kBandNomal].Return, 0);
}

TEST_F(PetListTest, MissingPhysicalStateFileLeavesTheBands)
{
    // Hides the shipped file from the resource search, so the read meets an empty text and the
    // bands stay unread.
    setSearchBuildTree(false);
    testsupport::LogCapture log;
    CZQPetMgr pets;
    pets.fnGetPhysicalStateXML();
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/PhysicalState.xml"));
    EXPECT_EQ(pets.fnGetPetPhysicalSteta(50, 100), 0);
}

// A ^ parts the entries of CountInfo and a # parts the fields, and as with strtok a run of
// separators counts as one. So 1##5#2 gives the fields 1, 5 and 2, and the frame, left without a
// field, is 0.
TEST_F(PetListTest, TalkTableCutsCountInfoAsStrtokDoes)
{
    writeResource("Data/pet_talk.csv", cafetest::enciphered("TalkIndex,ReqLevelMin,ReqLevelMax,SpriteFrame,CountInfo\r\n"
                                                            "72001,1,99,0,1#10#5#2^11#99#9#3\r\n"
                                                            "72002,1,20,1,\r\n"
                                                            "72003,5,99,2,1##5#2\r\n"
                                                            "72004,1,99,-1,^^3#4#7#1#8^\r\n"
                                                            "72005,2,3,4\r\n"));
    CZQPetMgr pets;
    pets.fnPetTalkDataRead();
    const auto& rows = pets.getTalkRows();
    // The heading line is not a row, and the last line, which ends before CountInfo, still is one.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->TalkIndex, 72001);
    ASSERT_EQ(rows[0]->CountInfo.size(), 2u);
    EXPECT_EQ(rows[0]->CountInfo[1].minLevel, 11);
    EXPECT_EQ(rows[0]->CountInfo[1].maxLevel, 99);
    EXPECT_EQ(rows[0]->CountInfo[1].value, 9);
    EXPECT_EQ(rows[0]->CountInfo[1].frame, 3);
    EXPECT_TRUE(rows[1]->CountInfo.empty());
    ASSERT_EQ(rows[2]->CountInfo.size(), 1u);
    const tagPETTALKDATAADD& cut = rows[2]->CountInfo[0];
    EXPECT_EQ((std::vector<int>{cut.minLevel, cut.maxLevel, cut.value, cut.frame}), (std::vector<int>{1, 5, 2, 0}));
    // The leading ^^ and the closing ^ add no empty entries, and the fifth field, 8, is ignored.
    ASSERT_EQ(rows[3]->CountInfo.size(), 1u);
    EXPECT_EQ(rows[3]->SpriteFrame, -1);
    EXPECT_EQ(rows[3]->CountInfo[0].frame, 1);
    EXPECT_EQ(rows[4]->ReqLevelMin, 2);
    EXPECT_EQ(rows[4]->ReqLevelMax, 3);
    EXPECT_EQ(rows[4]->SpriteFrame, 4);
    EXPECT_TRUE(rows[4]->CountInfo.empty());

    // A second read appends.
    pets.fnPetTalkDataRead();
    // The rows of the first read are still there, so a caller that reads the table twice gets each
    // row twice.
    EXPECT_EQ(pets.getTalkRows().size(), 10u);
}

TEST_F(PetListTest, MissingTalkTableAddsNothing)
{
    setSearchBuildTree(false);
    testsupport::LogCapture log;
    CZQPetMgr pets;
    pets.fnPetTalkDataRead();
    EXPECT_TRUE(pets.getTalkRows().empty());
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/pet_talk.csv"));
}

} // namespace
