// The talk the pet manager picks for a line of a negative frame (a video line, offered only to a
// pet below its loyalty bound while a video can be shown, else replaced by a plain line), and the
// talk call of the game layer's timer, which makes the pet talk and answers false when no pet
// talks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "PetManagerFixture.h"
#include "data/CZQLocalizaion.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "shop/ShopApi.h"

namespace {

constexpr int kLoyalty = 10;
// The talk table's lines.
constexpr const char* kVideoLine = "72010,1,99,-1\r\n";
constexpr const char* kPlainLine = "72011,1,99,4\r\n";
constexpr const char* kCountLine = "72012,1,99,0,1#99#5#2\r\n";
constexpr const char* kOtherNegativeLine = "72013,1,99,-2\r\n";

class PetTalkChoiceTest : public pettest::PetTalkTest {
protected:
    void SetUp() override
    {
        PetTalkTest::SetUp();
        if (HasFatalFailure())
            return;
        writeResource("Data/Language_en.csv",
                      cafetest::enciphered("Index,Text\r\n72010,Watch a video?\r\n72011,Nice day\r\n72012,Count %d\r\n"
                                           "72013,Other\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();
        shopApi().ZQAd.fnADCheck.link([this](bool) { return videoNow; });
    }

    void TearDown() override
    {
        if (view)
            view->setPetMgr(nullptr);
        PetTalkTest::TearDown();
    }

    // A new manager reading `lines`, with one walking pet of a row whose loyalty bound is 10.
    CZQPet* talkerOf(const std::string& lines, int petLevel)
    {
        talkTable(lines);
        mgr = std::make_unique<CZQPetMgr>(view.get());
        CZQPet* pet = add({1, petLevel, 101, 8, 1, 1, kLoyalty});
        pet->getPetInfo()->setPetState(1);
        return pet;
    }

    static std::string outcome(const std::optional<PetTalkChoice>& talk)
    {
        return talk ? talk->text + "/" + std::to_string(talk->frame) : std::string("none");
    }

    bool videoNow = false;
};

// Every draw of each table gives one of its outcomes, and each outcome is drawn at least once.
TEST_F(PetTalkChoiceTest, AVideoLineNeedsAVideoAndALowLoyaltyElseAPlainLineTalks)
{
    struct Case {
        const char* what;
        std::string rows;
        int petLevel;
        bool video;
        std::set<std::string> outcomes;
    };
    const Case cases[] = {
        {"offered", kVideoLine, 5, true, {"Watch a video?/-1"}},
        {"no video now, nothing else", kVideoLine, 5, false, {"none"}},
        {"a pet at its loyalty bound", kVideoLine, kLoyalty, true, {"none"}},
        {"a plain line instead", std::string(kVideoLine) + kPlainLine, 5, false, {"Nice day/4"}},
        {"either line while a video can be offered", std::string(kVideoLine) + kPlainLine, 5, true,
         {"Watch a video?/-1", "Nice day/4"}},
        {"a frame other than -1 stays a stand-in", std::string(kVideoLine) + kOtherNegativeLine, 5, false,
         {"Other/-2"}},
        {"a count line is no stand-in", std::string(kVideoLine) + kCountLine, 5, false, {"none", "Count 5/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        talkerOf(c.rows, c.petLevel);
        videoNow = c.video;
        std::set<std::string> seen;
        for (long seed = 1; seed <= 16; ++seed) {
            srand48(seed);
            const std::string got = outcome(mgr->fnPetTalkSetting());
            EXPECT_EQ(c.outcomes.count(got), 1u) << got;
            seen.insert(got);
        }
        EXPECT_EQ(seen, c.outcomes);
    }
}

TEST_F(PetTalkChoiceTest, TheTimersTalkCallMakesThePetTalkOrAnswersFalse)
{
    ASSERT_EQ(VAZPanZoomLayer::current(), view.get());
    struct Case {
        const char* what;
        std::string rows;
        bool video;
        bool talks;
        std::string text;
        int frame;
    };
    const Case cases[] = {
        {"a plain line", kPlainLine, false, true, "Nice day", 4},
        {"a video line", kVideoLine, true, true, "Watch a video?", -1},
        {"no video now", kVideoLine, false, false, "", 0},
        {"a count line for other levels", "72012,1,99,0,1#5#5#2\r\n", false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQPet* pet = talkerOf(c.rows, 5);
        view->setPetMgr(std::shared_ptr<void>(mgr.get(), [](void*) {}));
        videoNow = c.video;
        EXPECT_EQ(petsApi().CZQPetMgr.fnPetTalkSetting(), c.talks);
        EXPECT_EQ(pet->getPetTalkState(), c.talks ? PET_TALK_SHOWN : PET_TALK_NONE);
        if (c.talks) {
            EXPECT_EQ(pet->getTalkText(), c.text);
            EXPECT_EQ(pet->getTalkIconFrame(), c.frame);
        }
        view->setPetMgr(nullptr);
    }
    // No manager on the shown view: nobody talks.
    EXPECT_FALSE(petsApi().CZQPetMgr.fnPetTalkSetting());
}

} // namespace
