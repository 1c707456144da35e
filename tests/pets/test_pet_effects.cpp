// What a pet shows around its body: the effect kinds and their sprites, the errand bubble, the
// favour mark and its day limit, the gauges and their runs, the sub-care balloon, the level-up
// display, the guide arrow, the tutorial balloon and the talk end.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PetEffectFixture.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ClippingRect.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "pets/StateMachine.h"
#include "quests/QuestsApi.h"

namespace {

using peteffects::PetBodyTest;
using peteffects::PetEffectTest;

// Every effect field of the pet, to tell that an effect kind made none.
std::vector<engine::Node*> effectFields(const CZQPet& pet)
{
    // The list copies the pointers as they stand, so it must be taken after the effect call. A new
    // effect field of the pet belongs here too, or a sprite left in it would be noticed by the
    // child count at best.
    return {pet.getBabyEffect(),     pet.getLevelUpEffectImage(), pet.getLevelUpEffectText(), pet.getEffCare(),
            pet.getEffSubCare(),     pet.getEffSubCareIcon(),     pet.getEffAttrMatch(),      pet.getEffErrand(),
            pet.getEffErrandItem(),  pet.getEffectFavor(),        pet.getEffectFavorIng(),    pet.getEffUpStatus(),
            pet.getPetMatchEffect(), pet.getEffFavorFriend()};
}

// Looks at direct children only and skips nodes that are no CZQBaseSprite or carry no sprite info.
// It finds orphans: a rebuild that merely overwrites its field leaves the old sprite in the child
// list, and the count becomes 2 although the field looks right.
int countChildren(const engine::Node& parent, const std::string& script)
{
    int n = 0;
    for (engine::Node* child : parent.getChildren())
        if (auto* sprite = dynamic_cast<CZQBaseSprite*>(child))
            if (sprite->getSpriteInfo() && sprite->getSpriteInfo()->scriptName == script)
                ++n;
    return n;
}

// Gives an empty string for null, for a node of another type and for a sprite without info. The
// pet match effect is expected with an empty script name for that reason.
std::string scriptOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const CZQBaseSprite*>(node);
    return sprite && sprite->getSpriteInfo() ? sprite->getSpriteInfo()->scriptName : std::string();
}

TEST_F(PetEffectTest, KindsWithoutAnEffectChangeNothing)
{
    struct Case {
        int rowKind;
        int kind;
    };
    // Kind 10 is listed for row kinds 101 and 5, where it builds nothing; with row kind 0 the same
    // effect makes the sub-care balloon. The negative kind must be passed over as quietly as the
    // unused ones.
    const Case cases[] = {{101, 0}, {101, 1}, {101, 2}, {101, 6}, {101, 13}, {101, 14}, {101, 19}, {101, -4},
                          {101, 10}, {5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("row kind " + std::to_string(c.rowKind) + ", effect " + std::to_string(c.kind));
        // Each case gets a new pet, so a field filled by one effect cannot be blamed on the next.
        CZQPet* pet = makePet(c.rowKind);
        const std::size_t before = pet->getChildrenCount();
        pet->SetPetEffect(c.kind);
        EXPECT_EQ(pet->getChildrenCount(), before);
        for (engine::Node* field : effectFields(*pet))
            EXPECT_EQ(field, nullptr);
    }
}

TEST_F(PetEffectTest, KindsBuildTheirSpritesHiddenAtTheirDepths)
{
    // Row kind 0 is needed for effect 10, which builds nothing for the other row kinds tried in
    // the test above.
    CZQPet* pet = makePet(0);
    // Set beforehand so that the false read further down shows that building these effects clears
    // the flag.
    pet->getPetInfo()->setCare(true);
    for (int kind : {3, 4, 5, 8, 9, 10, 15})
        pet->SetPetEffect(kind);

    struct Expect {
        engine::Node* node;
        const char* script;
        int depth;
        bool visible;
        engine::Point at;
    };
    // The sub-care icon hangs on the pet itself, one depth above its balloon (1003 over 1002), and
    // is visible from the start while the balloon is still hidden. Code that hides the balloon
    // therefore does not hide the icon through the node tree.
    const Expect expects[] = {
        {pet->getBabyEffect(), "breed_heart.spr", 1000000, false, {0, 0}},
        {pet->getLevelUpEffectImage(), "lvup_eff.spr", 39, false, {0, 0}},
        {pet->getLevelUpEffectText(), "lvup_text.spr", 39, false, {0, 0}},
        {pet->getPetMatchEffect(), "", 1000, false, {0, 180}},
        {pet->getEffCare(), "care_icon.spr", 1006, false, {0, 120}},
        {pet->getEffAttrMatch(), "pettoy_icon.spr", 1000, false, {0, 120}},
        {pet->getEffSubCare(), "eff_speedy_dust.spr", 1002, false, {0, 0}},
        {pet->getEffSubCareIcon(), "eff_speedy_dust.spr", 1003, true, {0, 0}},
        {pet->getEffUpStatus(), "mark_pettrain.spr", 1005, true, {0, 120}},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.script);
        // Stops the test before the lines below use a null node.
        ASSERT_NE(e.node, nullptr);
        EXPECT_EQ(e.node->getParent(), pet);
        EXPECT_EQ(scriptOf(e.node), e.script);
        EXPECT_EQ(e.node->getZOrder(), e.depth);
        EXPECT_EQ(e.node->isVisible(), e.visible);
        EXPECT_EQ(e.node->getPosition(), e.at);
    }
    EXPECT_EQ(pet->getBabyEffect()->getAnchorPoint(), engine::Point(0.5f, 0));
    // The level-up image plays once although its script loops.
    EXPECT_FALSE(pet->getLevelUpEffectImage()->getSpriteInfo()->repeat);
    EXPECT_FALSE(pet->getPetInfo()->getCare());

    // The stat-up mark is reused and shown again.
    CZQBaseSprite* mark = pet->getEffUpStatus();
    // Hidden by hand, so that a visible mark afterwards can come only from the second call. The
    // same pointer and the same child count show that no second mark was stacked on the first.
    mark->setVisible(false);
    const std::size_t before = pet->getChildrenCount();
    pet->SetPetEffect(15);
    EXPECT_EQ(pet->getEffUpStatus(), mark);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(pet->getChildrenCount(), before);
}

TEST_F(PetEffectTest, ScriptsThatDoNotLoadLeaveTheirFieldsEmpty)
{
    // The scripts must be gone before the effects are asked for; kinds 3, 8, 9, 15 and 17 are the
    // ones that need them.
    for (const char* name : {"care_icon.spr", "pettoy_icon.spr", "breed_heart.spr", "mark_pettrain.spr",
                             "eff_favor_purple.spr"})
        removeResource(name);
    CZQPet* pet = makePet();
    const std::size_t before = pet->getChildrenCount();
    for (int kind : {3, 8, 9, 15, 17})
        pet->SetPetEffect(kind);
    EXPECT_EQ(pet->getBabyEffect(), nullptr);
    EXPECT_EQ(pet->getEffCare(), nullptr);
    EXPECT_EQ(pet->getEffAttrMatch(), nullptr);
    EXPECT_EQ(pet->getEffUpStatus(), nullptr);
    EXPECT_EQ(pet->getEffectFavorIng(), nullptr);
    // A null field is not enough: a sprite that failed to load must not stay among the children
    // either.
    EXPECT_EQ(pet->getChildrenCount(), before);
}

TEST_F(PetEffectTest, ErrandBubbleIsRebuiltWithoutAnOrphan)
{
    CZQPet* pet = makePet();  // the row's errand item: subtype 2
    // Effect 11 takes the item from the pet's row, hence obj_9_2.spr for subtype 2. The bubble
    // starts hidden, and the item hangs in the bubble and not on the pet.
    pet->SetPetEffect(11);
    ASSERT_NE(pet->getEffErrand(), nullptr);
    EXPECT_EQ(pet->getEffErrand()->getPosition(), engine::Point(0, 120));
    EXPECT_FALSE(pet->getEffErrand()->isVisible());
    EXPECT_EQ(pet->getEffErrand()->getZOrder(), 1003);
    ASSERT_NE(pet->getEffErrandItem(), nullptr);
    EXPECT_EQ(scriptOf(pet->getEffErrandItem()), "obj_9_2.spr");
    EXPECT_EQ(pet->getEffErrandItem()->getParent(), pet->getEffErrand());
    EXPECT_EQ(pet->getEffErrandItem()->getZOrder(), 1004);
    EXPECT_FLOAT_EQ(pet->getEffErrandItem()->getScale(), 0.7f);

    pet->SetPetEffect(11);
    // The third build in a row, this time with the item given by the caller: subtype 3 selects
    // obj_9_3.spr and the second argument becomes its frame. One bubble among the children means
    // that both earlier ones were taken off the pet.
    pet->fnPetErrandItemEffectLoad(3, 2);
    EXPECT_EQ(countChildren(*pet, "errand_bubble.spr"), 1);
    ASSERT_NE(pet->getEffErrandItem(), nullptr);
    EXPECT_EQ(scriptOf(pet->getEffErrandItem()), "obj_9_3.spr");
    EXPECT_EQ(pet->getEffErrandItem()->getCurFrame(), 2);
    EXPECT_EQ(countChildren(*pet->getEffErrand(), "obj_9_3.spr"), 1);

    // No table row for the item (subtype 0 asks for 19, which the table lacks): the bubble stays
    // empty.
    pet->fnPetErrandItemEffectLoad(0, 0);
    EXPECT_EQ(countChildren(*pet, "errand_bubble.spr"), 1);
    ASSERT_NE(pet->getEffErrand(), nullptr);
    // The item belonged to the bubble that was replaced, so its field must be cleared even when no
    // new item follows. Otherwise it would point at a sprite that is no longer part of the pet.
    EXPECT_EQ(pet->getEffErrandItem(), nullptr);
    EXPECT_EQ(pet->getEffErrand()->getChildrenCount(), 0u);
}

TEST_F(PetEffectTest, SpeedyItemBubbleReusesTheBubbleAndSwapsTheItem)
{
    CZQPet* pet = makePet();
    pet->SetPetEffect(12);  // no item carried: a shown, empty bubble
    // Kept to compare later: unlike effect 11, effect 12 goes on using the bubble that exists.
    CZQBaseSprite* bubble = pet->getEffErrand();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(pet->getEffErrandItem(), nullptr);

    pet->setSpeedyObj(CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 1));
    ASSERT_NE(pet->getSpeedyObj(), nullptr);
    pet->SetPetEffect(12);
    // Repeated on purpose. The single child checked below shows that the old item leaves the
    // bubble before the new one goes in.
    pet->SetPetEffect(12);
    EXPECT_EQ(pet->getEffErrand(), bubble);
    EXPECT_EQ(countChildren(*pet, "errand_bubble.spr"), 1);
    EXPECT_EQ(bubble->getChildrenCount(), 1u);
    ASSERT_NE(pet->getEffErrandItem(), nullptr);
    EXPECT_EQ(scriptOf(pet->getEffErrandItem()), "obj_9_1.spr");
    EXPECT_FLOAT_EQ(bubble->getScale(), 2.0f);
}

// The favour answers of one case, linked for the test.
struct FavourAnswers {
    bool friendMap = false;
    bool hasFavour = true;
    // As used by the cases here: 0 is no state, -1 refused, 1 an open favour, and a larger value
    // such as 2001 is the id of the cafe that gave it.
    int state = 0;
};

// Answers the pet's favour questions from a FavourAnswers value and records what the pet asked and
// which photo it requested. A test calls answer() before effect 7, because the pet asks while the
// mark is being built.
class PetFavourTest : public PetEffectTest {
protected:
    void answer(const FavourAnswers& a)
    {
        auto& favours = socialApi().CZQFavorInfoAdmin;
        // The answers are captured by value, since the linked functions run long after this call
        // has returned and its argument may have been a temporary.
        favours.fnCheckGetFavor.link([this, a](int mode, int value) {
            checked.push_back({mode, value});
            return a.hasFavour;
        });
        // Replies only to mode 3 and id 301. A pet that asked with another mode or id would get
        // state 0, so the cases that expect a mark would fail.
        favours.fnFavorCheck.link([a](int mode, int id, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return mode == 3 && id == 301 ? a.state : 0; });
        favours.fnGetFavorName.link([](int mode, int id) { return mode == 3 && id == 301 ? std::string("Hana") : ""; });
        // Keeps the raw node for inspection and draws nothing. The node hangs on the mark, so it
        // may be used only while that mark exists.
        favours.fnSetAvataPhoto.link([this](int mode, int id, engine::Node* photo) {
            photoMode = mode;
            photoId = id;
            photoNode = photo;
        });
        appApi().CZQGameLayer.getisFriendMap.link([a] { return a.friendMap; });
    }

    // Not emptied between the cases of one test, so look at the last entry and not at the size.
    std::vector<std::pair<int, int>> checked;
    int photoMode = 0, photoId = 0;
    engine::Node* photoNode = nullptr;
};

TEST_F(PetFavourTest, MarkTakesItsFormFromTheFavourAnswers)
{
    enum Form { None, Purple, Balloon };
    struct Case {
        const char* what;
        FavourAnswers answers;
        Form form;
    };
    // The species check comes first: without a favour there is no mark, even with state 1 on a
    // friend's map. State 1 then gives the purple mark on a friend's map alone, while a cafe id
    // gives the balloon, here on the own map. States 0 and -1 give nothing.
    const Case cases[] = {
        {"no favour for the species", {true, false, 1}, None},
        {"open favour on a friend's map", {true, true, 1}, Purple},
        {"open favour on the own map", {false, true, 1}, None},
        {"favour given by cafe 2001", {false, true, 2001}, Balloon},
        {"no state", {true, true, 0}, None},
        {"refused state", {true, true, -1}, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(c.answers);
        CZQPet* pet = makePet();
        pet->SetPetEffect(7);
        CZQBaseSprite* mark = pet->getEffectFavor();
        switch (c.form) {
        case None:
            EXPECT_EQ(mark, nullptr);
            EXPECT_EQ(pet->getEffFavorFriend(), nullptr);
            break;
        case Purple:
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(scriptOf(mark), "eff_favor_purple.spr");
            EXPECT_EQ(mark->getPosition(), engine::Point(-30, 100));
            EXPECT_EQ(pet->getEffFavorFriend(), nullptr);
            break;
        case Balloon: {
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(scriptOf(mark), "profile_balloon.spr");
            EXPECT_EQ(mark->getPosition(), engine::Point(0, 120));
            EXPECT_EQ(mark->getZOrder(), 100000);
            engine::Sprite* back = pet->getEffFavorFriend();
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->getParent(), mark);
            // The backing picture measures 30 by 20 and is stretched to a square of 60, so its two
            // scales differ.
            EXPECT_FLOAT_EQ(back->getScaleX(), 2.0f);  // 60 / 30
            EXPECT_FLOAT_EQ(back->getScaleY(), 3.0f);  // 60 / 20
            EXPECT_EQ(photoMode, 3);
            // The state doubles as the id for the photo: 2001 is passed on as it came from the
            // favour check.
            EXPECT_EQ(photoId, 2001);
            ASSERT_NE(photoNode, nullptr);
            EXPECT_EQ(photoNode->getParent(), mark);
            EXPECT_EQ(photoNode->getPosition(), engine::Point(43, -40));
            EXPECT_EQ(photoNode->kindName(), "CZQAvataPhoto");
            bool named = false;
            // The pet offers no getter for the name label, so it is searched for among the mark's
            // direct children.
            for (engine::Node* child : mark->getChildren())
                if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
                    named = named || label->getString() == "Hana";
            EXPECT_TRUE(named);
            break;
        }
        }
        // The question must have been asked in the cases without a mark too; otherwise they could
        // pass because the effect did nothing at all.
        ASSERT_FALSE(checked.empty());
        EXPECT_EQ(checked.back(), std::make_pair(3, 8));  // the favour kind of pets, the sub-species
    }
}

TEST_F(PetFavourTest, RebuildRemovalAndARemovedMarkRebuiltAgain)
{
    answer({false, true, 2001});
    CZQPet* pet = makePet();
    pet->SetPetEffect(7);
    // A second call with a balloon already up must replace it, so the count stays at 1.
    pet->SetPetEffect(7);
    EXPECT_EQ(countChildren(*pet, "profile_balloon.spr"), 1);

    pet->SetPetEffect(16);
    EXPECT_EQ(pet->getEffectFavor(), nullptr);
    // The backing sprite is a child of the balloon and goes with it. Its field has to be cleared
    // in the same step, or it would be left pointing at a removed sprite.
    EXPECT_EQ(pet->getEffFavorFriend(), nullptr);
    EXPECT_EQ(countChildren(*pet, "profile_balloon.spr"), 0);
    // Building after a removal starts from empty fields, which must work like the first time.
    pet->SetPetEffect(7);
    ASSERT_NE(pet->getEffectFavor(), nullptr);
    EXPECT_EQ(countChildren(*pet, "profile_balloon.spr"), 1);

    // 17: the purple in-progress mark replaces the balloon; 18 clears both.
    pet->SetPetEffect(17);
    EXPECT_EQ(pet->getEffectFavor(), nullptr);
    ASSERT_NE(pet->getEffectFavorIng(), nullptr);
    EXPECT_EQ(countChildren(*pet, "profile_balloon.spr"), 0);
    pet->SetPetEffect(18);
    EXPECT_EQ(pet->getEffectFavorIng(), nullptr);
    EXPECT_EQ(countChildren(*pet, "eff_favor_purple.spr"), 0);

    // A balloon script that does not load leaves no mark at all.
    removeResource("profile_balloon.spr");
    // The answers still promise a balloon for cafe 2001, so the missing script alone keeps the
    // mark away. The backing sprite must not be made without it.
    pet->SetPetEffect(7);
    EXPECT_EQ(pet->getEffectFavor(), nullptr);
    EXPECT_EQ(pet->getEffFavorFriend(), nullptr);
}

TEST_F(PetFavourTest, VisitedFriendsDayLimit)
{
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    // Sets the clock's day boundary, so that which day a stamp falls on does not hang on the hour
    // at which the test runs.
    clock->setMidNightTime(3600);
    const uint32_t now = clock->ServerTime;
    struct Case {
        const char* what;
        uint32_t stamp;
        int count;
        bool marked;
    };
    // The limit is five a day and the count matters only with a stamp of today: 5 with a stamp one
    // minute old blocks the mark, 4 does not. The same 5 with a stamp 172800 seconds old belongs
    // to a past day and no longer counts.
    const Case cases[] = {
        {"five favours today", now - 60, 5, false},
        {"four favours today", now - 60, 4, true},
        {"five favours on an earlier day", now - 2 * 86400, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* record = new FriendInfo();
        record->setFVT(static_cast<int32_t>(c.stamp));
        record->setFVC(c.count);
        engine::RefPtr<CSNGFriend> visited(engine::create<CSNGFriend>());
        visited->setFriendInfo(record);
        appApi().CZQGameLayer.getFriend.link([&visited] { return static_cast<engine::Node*>(visited.get()); });
        // On a friend's map with state 2001 the mark would normally appear, so the day limit is
        // what can hold it back.
        answer({true, true, 2001});
        CZQPet* pet = makePet();
        // Must be set before effect 7, since the mark is decided during that call.
        pet->setisFriend(true);
        pet->SetPetEffect(7);
        EXPECT_EQ(pet->getEffectFavor() != nullptr, c.marked);
        // The linked function holds a reference to this pass's visited friend, so it has to be
        // unlinked before that variable goes out of scope.
        appApi().CZQGameLayer.getFriend.unlink();
    }
}

// --- gauges --------------------------------------------------------------------------------------

class PetGaugeTest : public PetEffectTest {
protected:
    // The gauge nodes are made by Create_Gage, so it has to run before SetGage_At_Type or any
    // gauge getter is used.
    CZQPet* gaugedPet()
    {
        CZQPet* pet = makePet();
        pet->Create_Gage();
        return pet;
    }
};

TEST_F(PetGaugeTest, ExperienceRunPastALevelAndItsRate)
{
    CZQPet* pet = gaugedPet();
    ASSERT_NE(pet->getGageExpImg(), nullptr);
    // The old rate, 80, is above the new one, 30. A lower new value is how the gauge knows that a
    // level was passed.
    pet->getPetInfo()->setRate(80);
    pet->SetGage_At_Type(2, 30);
    engine::ProgressTimer* bar = pet->getGageExpImg();
    // The record takes the new rate at once while the bar is still showing the old one, so the
    // record must not be read to learn where the bar stands.
    EXPECT_EQ(pet->getPetInfo()->getRate(), 30);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(pet->getGageBackImg()->isVisible());
    EXPECT_FALSE(pet->getGageHpImg()->isVisible());
    EXPECT_EQ(pet->getGageIconImg()->getCurFrame(), 1);

    std::vector<float> seen;
    for (int i = 0; i < 140; ++i) {  // 3.5 s
        frames(1);
        seen.push_back(bar->getPercentage());
    }
    // Waits at 80 for 0.9 s, climbs to 100, then runs from 0 to 30.
    EXPECT_FLOAT_EQ(seen[30], 80.0f);
    const float peak = *std::max_element(seen.begin(), seen.begin() + 60);
    EXPECT_GT(peak, 97.0f);  // sampled every 25 ms on its way to 100
    bool restarted = false;
    // Sample 40 falls at about 1.0 s, after the wait. A bar running straight from 80 down to 30
    // would never drop below 10, so such a value proves the restart from 0.
    for (std::size_t i = 40; i < seen.size(); ++i)
        restarted = restarted || seen[i] < 10.0f;
    EXPECT_TRUE(restarted);
    // The run has ended and hidden the gauge.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(pet->getGageBackImg()->isVisible());
    // Hiding does not reset the bar; it keeps the value at which the run ended.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 30.0f);
}

TEST_F(PetGaugeTest, ExperienceRunWithinALevelAndAZeroValue)
{
    CZQPet* pet = gaugedPet();
    pet->getPetInfo()->setRate(20);
    // A value of 0 is ignored as a whole: no gauge is shown and the record keeps its 20. The next
    // call therefore still starts from 20.
    pet->SetGage_At_Type(2, 0);  // nothing to show
    EXPECT_FALSE(pet->getGageExpImg()->isVisible());
    EXPECT_FALSE(pet->getGageBackImg()->isVisible());
    EXPECT_EQ(pet->getPetInfo()->getRate(), 20);

    pet->SetGage_At_Type(2, 50);
    // At 1.2 s the bar still waits at the old value; at 3.2 s in total it has arrived. Going from
    // 20 to 50 passes no level, so it needs no trip through 100.
    run(1.2f);
    EXPECT_FLOAT_EQ(pet->getGageExpImg()->getPercentage(), 20.0f);
    run(2.0f);
    EXPECT_FLOAT_EQ(pet->getGageExpImg()->getPercentage(), 50.0f);
    EXPECT_EQ(pet->getPetInfo()->getRate(), 50);
}

TEST_F(PetGaugeTest, EnergyGauges)
{
    struct Case {
        int current, max;
        float percent;
    };
    // No maximum yet: an empty bar, not a division by zero.
    const Case cases[] = {{40, 0, 0.0f}, {0, 0, 0.0f}, {50, 200, 25.0f}, {80, 80, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        CZQPet* pet = gaugedPet();
        pet->getPetInfo()->setHP_Current(c.current);
        pet->getPetInfo()->setHP_Max(c.max);
        // Type 3 ignores the rule that 0 shows nothing, because it takes its numbers from the
        // record: 50 of 200 gives 25 percent.
        pet->SetGage_At_Type(3, 0);
        EXPECT_TRUE(pet->getGageHpImg()->isVisible());
        EXPECT_FALSE(pet->getGageExpImg()->isVisible());
        EXPECT_FLOAT_EQ(pet->getGageHpImg()->getPercentage(), c.percent);
        EXPECT_EQ(pet->getHpLB()->getString(), std::to_string(c.current) + "/" + std::to_string(c.max));
        EXPECT_EQ(pet->getGageIconImg()->getCurFrame(), 14);
        // Longer than the 5 s after which the animated gauge further down would have hidden
        // itself.
        run(6.0f);  // no run: it stays
        EXPECT_TRUE(pet->getGageHpImg()->isVisible());
    }

    // The animated energy gauge fills in 5 s and then hides.
    CZQPet* pet = gaugedPet();
    pet->SetGage_At_Type(1, 0);
    run(2.5f);
    // Half of the 5 s gives half a bar; the tolerance of 2 allows for the frame steps. The 3 s
    // that follow bring the total to 5.5 s, past the end.
    EXPECT_NEAR(pet->getGageHpImg()->getPercentage(), 50.0f, 2.0f);
    run(3.0f);
    EXPECT_FALSE(pet->getGageHpImg()->isVisible());
    EXPECT_FALSE(pet->getGageBackImg()->isVisible());
}

TEST_F(PetGaugeTest, LevelLineFillsTheLevelOnlyThroughTheFormatCheck)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // The text is used as a pattern only if it asks for exactly one number. In the other cases the
    // bare level is shown, so a faulty translation costs the wording but not the number.
    const Case cases[] = {
        {"Lv.%d", "Lv.7"},
        {"%s level", "7"},       // would read a text it was never given
        {"%d of %d", "7"},       // two numbers asked for, one given
        {"Level", "7"},          // no placeholder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeResource("Data/Language_en.csv", cafetest::enciphered(std::string("Index,Text\n3272,") + c.text + "\n"));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Comes after the file is written and the language chosen. Dropping the shared table makes
        // the next use load the new text; otherwise the text of the previous case could still be
        // shown.
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQPet* pet = gaugedPet();
        pet->getPetInfo()->setLevel(7);
        pet->SetGage_At_Type(2, 10);
        ASSERT_NE(pet->getExpLB(), nullptr);
        EXPECT_EQ(pet->getExpLB()->getString(), c.shown);
    }
}

// --- sub-care balloon ----------------------------------------------------------------------------

class PetBalloonTest : public PetEffectTest {
protected:
    // Row kind 0 is required, as effect 10 builds no balloon for kinds 101 and 5, and the helpers
    // below use the balloon without a null check.
    CZQPet* balloonPet()
    {
        CZQPet* pet = makePet(0);
        pet->SetPetEffect(10);
        return pet;
    }
    // Runs the controller through `cycles` intervals; the frames the balloon showed.
    std::set<int> framesShown(CZQPet* pet, int cycles)
    {
        std::set<int> shown;
        for (int i = 0; i < cycles; ++i) {
            // A balloon that is still showing would go through its 8 second display instead of a
            // new interval, so each cycle starts with it hidden.
            pet->getEffSubCare()->setVisible(false);
            // With the timer and the interval at 0 this call draws a new waiting time, from 120 to
            // 269.
            pet->Ballon_Controller(0);
            const int interval = pet->getBalloonInterval();
            EXPECT_GE(interval, 120);
            EXPECT_LE(interval, 269);
            // One past the interval, so the next call finds the wait over without the test having
            // to run for minutes. That call decides on a balloon and sets both values back to 0
            // for the next cycle.
            pet->setBalloonTimer(static_cast<float>(interval) + 1);
            pet->Ballon_Controller(0);
            EXPECT_EQ(pet->getBalloonTimer(), 0.0f);
            EXPECT_EQ(pet->getBalloonInterval(), 0);
            // A cycle may end without a balloon; its frame is then not counted, which is how a
            // running errand yields an empty set.
            if (pet->getEffSubCare()->isVisible())
                shown.insert(pet->getEffSubCareIcon()->getCurFrame());
        }
        return shown;
    }
};

TEST_F(PetBalloonTest, FramesFollowTheRecordAndNeverShowFrameTwo)
{
    const uint32_t now = CZQTimer::getShareLocalizaion()->ServerTime;
    struct Case {
        const char* what;
        int state;
        int hp;
        uint32_t errandTime;
        std::set<int> frames;
    };
    // Health 10 counts as tired and 80 as fit, and being fit adds frame 3. An errand begun 700
    // seconds ago is over and shows the same frame 1 as a pet that is back; one begun 100 seconds
    // ago shows nothing.
    const Case cases[] = {
        {"idle and tired", 0, 10, 0, {0}},
        {"idle and fit", 0, 80, 0, {0, 3}},
        {"back from its errand", 2, 10, 0, {1}},
        {"its errand is over", 1, 10, now - 700, {1}},
        {"its errand still runs", 1, 10, now - 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQPet* pet = balloonPet();
        pet->getPetInfo()->setPetState(static_cast<uint8_t>(c.state));
        pet->getPetInfo()->setHP_Current(c.hp);
        pet->getPetInfo()->setErrandTime(c.errandTime);
        // The sets must match exactly, so {0, 3} needs both frames to turn up. Sixty cycles give
        // each of them many chances.
        EXPECT_EQ(framesShown(pet, 60), c.frames);
    }
}

TEST_F(PetBalloonTest, HiddenWhileOtherMarksShowAndAfterEightSeconds)
{
    CZQPet* pet = balloonPet();
    // State 3 is none of the states that call for a balloon on the own map, so one already showing
    // is taken away.
    pet->getPetInfo()->setPetState(3);
    pet->getEffSubCare()->setVisible(true);
    pet->Ballon_Controller(0.5f);
    EXPECT_FALSE(pet->getEffSubCare()->isVisible());

    pet->getPetInfo()->setPetState(0);
    // Builds the care icon, which starts hidden; it has to be shown by hand before it can push the
    // balloon aside.
    pet->SetPetEffect(8);
    pet->getEffCare()->setVisible(true);
    pet->getEffSubCare()->setVisible(true);
    pet->Ballon_Controller(0.5f);
    EXPECT_FALSE(pet->getEffSubCare()->isVisible());

    // Shown by its own cycle, the balloon goes after 8 s.
    pet->getEffCare()->setVisible(false);
    pet->getEffSubCare()->setVisible(true);
    pet->Ballon_Controller(0);
    // The controller adds its time step first: 7.5 + 0.25 = 7.75 stays under 8 and the balloon
    // remains, while 8.5 + 0.25 = 8.75 is over and hides it. The timer is not reset by the hiding,
    // hence the 8.75 at the end.
    pet->setBalloonTimer(7.5f);
    pet->Ballon_Controller(0.25f);
    EXPECT_TRUE(pet->getEffSubCare()->isVisible());
    pet->setBalloonTimer(8.5f);
    pet->Ballon_Controller(0.25f);
    EXPECT_FALSE(pet->getEffSubCare()->isVisible());
    EXPECT_FLOAT_EQ(pet->getBalloonTimer(), 8.75f);

    // A pet at its toy hides it at once; on a friend's map nothing changes.
    pet->getEffSubCare()->setVisible(true);
    pet->setPettoyUsing(true);
    pet->Ballon_Controller(0);
    EXPECT_FALSE(pet->getEffSubCare()->isVisible());
    pet->setPettoyUsing(false);
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    pet->getEffSubCare()->setVisible(true);
    // The same state hid the balloon at the start of this test. On a friend's map the controller
    // leaves it alone.
    pet->getPetInfo()->setPetState(3);
    pet->Ballon_Controller(0);
    EXPECT_TRUE(pet->getEffSubCare()->isVisible());
}

// --- positions, arrow, level-up, speedy timer ------------------------------------------------------

TEST_F(PetEffectTest, PositionsAndArrowWithoutBodyParts)
{
    CZQPet* pet = makePet();
    // Without a body there is nothing to measure, so the positions come back as zeros and callers
    // need no check of their own.
    EXPECT_EQ(pet->getHeadPos(), engine::Point(0, 0));
    EXPECT_EQ(pet->getCenterPos(), engine::Rect(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(pet->getLevelScale(), 1.0f);
    EXPECT_FLOAT_EQ(makePet(101, 0, false)->getLevelScale(), 0.0f);

    // No head sprite in the motion: the guide arrow is not put up.
    engine::RefPtr<CZQBaseSprite> arrow(CZQBaseSprite::create("pettoy_icon.spr"));
    ASSERT_TRUE(arrow);
    pet->setSystemNavi(8, 0, arrow.get(), false);
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagGuideArrow), nullptr);
    // A refused arrow is not attached anywhere; it stays alive here through the test's own
    // reference.
    EXPECT_EQ(arrow->getParent(), nullptr);
}

TEST_F(PetBodyTest, GuideArrowStandsOverTheHeadAndIsTakenDown)
{
    CZQPet* pet = bodyPet();
    ASSERT_NE(pet, nullptr);
    // Part 8 must have a sprite in the current motion, otherwise the arrow would be refused as in
    // the test above.
    ASSERT_NE(pet->getPartSprite(pet->getCurMotion(), 8), nullptr);
    const engine::Point head = pet->getHeadPos();
    EXPECT_NE(head, engine::Point(0, 0));

    int quest = 0;
    // The variable is captured by reference, so assigning it in the loop changes the answer. The
    // link is removed at the end of the test, before the variable is gone.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([&quest](int line) { return line == 0 ? quest : 0; });
    struct Case {
        int value;
        int quest;
        float lift;
    };
    // The two lifts add up: 50 for the value 10000 and 50 for quest 31, so both give 100. Quest 30
    // adds nothing.
    const Case cases[] = {{0, 0, 0}, {10000, 0, 50}, {0, 31, 50}, {10000, 31, 100}, {10000, 30, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + ", quest " + std::to_string(c.quest));
        quest = c.quest;
        engine::RefPtr<CZQBaseSprite> arrow(CZQBaseSprite::create("pettoy_icon.spr"));
        ASSERT_TRUE(arrow);
        // Flipped and hung in the scene beforehand, so that the upright arrow under the pet is the
        // work of the call.
        arrow->setFlipY(true);
        scene->addChild(arrow.get());  // taken from wherever it hangs
        pet->setSystemNavi(8, c.value, arrow.get(), false);
        EXPECT_EQ(arrow->getParent(), pet);
        EXPECT_EQ(pet->getChildByTag(CZQPet::kTagGuideArrow), arrow.get());
        EXPECT_EQ(arrow->getZOrder(), 10000);
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_FALSE(arrow->isFlipY());
        EXPECT_EQ(arrow->getAnchorPoint(), engine::Point(0.5f, 0));
        EXPECT_EQ(arrow->getPosition(), engine::Point(head.x, head.y + c.lift));
        // Taking the arrow down needs no sprite; the pet finds it by its tag, so null is allowed
        // here.
        pet->setSystemNavi(8, 0, nullptr, true);
        EXPECT_EQ(pet->getChildByTag(CZQPet::kTagGuideArrow), nullptr);
    }
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
}

TEST_F(PetEffectTest, LevelUpDisplayAndStatMark)
{
    CZQPet* pet = makePet(101, 1);
    // Effect 4 makes the image and the text that the level-up display then shows, so it has to
    // come first.
    pet->SetPetEffect(4);
    pet->getPetInfo()->setBonusStat(2);
    pet->StartLevelUpAni(false);
    CZQBaseSprite* image = pet->getLevelUpEffectImage();
    CZQBaseSprite* text = pet->getLevelUpEffectText();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(countChildren(*pet, "levelup_heart.spr"), 1);
    // Effect 15 was never asked for: the display puts up the stat mark itself because the record
    // has bonus points.
    ASSERT_NE(pet->getEffUpStatus(), nullptr);
    EXPECT_TRUE(pet->getEffUpStatus()->isVisible());
    run(2.5f);
    // The display ends by fading, so opacity is checked here and not visibility.
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(countChildren(*pet, "levelup_heart.spr"), 0);

    // Staying, grown past level 1, no bonus points.
    CZQPet* grown = makePet(101, 4);
    grown->SetPetEffect(4);
    grown->StartLevelUpAni(true);
    run(2.5f);
    // With true the sprites do not fade and are still fully opaque after the same 2.5 s.
    EXPECT_EQ(grown->getLevelUpEffectImage()->getOpacity(), 255);
    EXPECT_EQ(countChildren(*grown, "levelup_heart.spr"), 0);
    // Without bonus points the check answers false and does not create the mark either.
    EXPECT_FALSE(grown->CheckPet_UpStatus());
    EXPECT_EQ(grown->getEffUpStatus(), nullptr);
}

TEST_F(PetEffectTest, RisingExperienceOnlyForGrownPets)
{
    CZQPet* baby = makePet(101, 0);
    baby->AddExp_and_Action(20, 0);
    EXPECT_EQ(baby->getChildByTag(20200), nullptr);
    CZQPet* grown = makePet(101, 3);
    // The amount is 0 here and 20 for the baby, so it is the level and not the amount that decides
    // whether the rising text appears.
    grown->AddExp_and_Action(0, 0.5f);
    EXPECT_NE(grown->getChildByTag(20200), nullptr);
}

TEST_F(PetEffectTest, SpeedyTimerStartsOnceAndStops)
{
    CZQPet* pet = makePet();
    const auto selector = engine::schedule_selector(&CZQPet::tick_for_Use_Speedy);
    pet->fnStartUseSpeedyTick(true);
    pet->fnStartUseSpeedyTick(true);
    EXPECT_TRUE(pet->getSpeedyInUse());
    EXPECT_TRUE(pet->isScheduled(selector));
    // One stop has to be enough after two starts; a timer started twice would still be scheduled.
    pet->fnStartUseSpeedyTick(false);
    EXPECT_FALSE(pet->getSpeedyInUse());
    EXPECT_FALSE(pet->isScheduled(selector));
}

TEST_F(PetEffectTest, EffectsHideAndShowTogether)
{
    CZQPet* pet = makePet();
    for (int kind : {4, 5, 9})
        pet->SetPetEffect(kind);
    // These effects are built hidden, so they are shown by hand first; otherwise the checks for
    // hidden sprites would prove nothing.
    for (engine::Node* n : std::vector<engine::Node*>{pet->getLevelUpEffectImage(), pet->getLevelUpEffectText(),
                                                      pet->getEffAttrMatch(), pet->getPetMatchEffect()})
        n->setVisible(true);
    pet->EffectVisible(false);
    EXPECT_FALSE(pet->getLevelUpEffectImage()->isVisible());
    EXPECT_FALSE(pet->getLevelUpEffectText()->isVisible());
    EXPECT_FALSE(pet->getEffAttrMatch()->isVisible());
    // The match effect is not part of the group and keeps its own visibility.
    EXPECT_TRUE(pet->getPetMatchEffect()->isVisible());

    // A pet playing at a toy keeps its effects hidden even when asked to show them.
    pet->getEffAttrMatch()->setVisible(true);
    pet->setPettoyUsing(true);
    pet->EffectVisible(true);
    EXPECT_FALSE(pet->getEffAttrMatch()->isVisible());
    pet->setPettoyUsing(false);

    // The favour icon shows for a favoured record; on a friend's map it follows the HUD toggle,
    // and the favour mark shows and hides only there.
    CZQBaseSprite* favor = CZQBaseSprite::create("pettoy_icon.spr");
    pet->addChild(favor);
    // Two fields with similar names are in play: EffFavor is the icon tied to the record's favour
    // id, EffectFavor the mark tied to the friend's map.
    pet->setEffFavor(favor);
    CZQBaseSprite* mark = CZQBaseSprite::create("eff_favor_purple.spr");
    pet->addChild(mark);
    pet->setEffectFavor(mark);
    struct Case {
        bool friendMap, toggle;
        int favorId;
        bool favorShown, markShown;
    };
    // The icon needs a favour id other than 0 and, on a friend's map, the toggle as well: id 3
    // with the toggle off shows it on the own map but not on the friend's. The mark depends on
    // neither the id nor the toggle.
    const Case cases[] = {
        {false, false, 3, true, false}, {false, true, 0, false, false}, {true, false, 3, false, true},
        {true, true, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.friendMap ? "friend's map" : "own map") + (c.toggle ? ", toggle on" : ", toggle off"));
        // The flags are copied into the functions, so the links do not depend on the loop
        // variable.
        appApi().CZQGameLayer.getisFriendMap.link([f = c.friendMap] { return f; });
        appApi().CZQGameLayer.getFavorToggle.link([t = c.toggle] { return t; });
        pet->getPetInfo()->setFavorId(c.favorId);
        // Both start hidden in each case, so a visible one was shown by this call and not by the
        // case before.
        favor->setVisible(false);
        mark->setVisible(false);
        pet->EffectVisible(true);
        EXPECT_EQ(favor->isVisible(), c.favorShown);
        EXPECT_EQ(mark->isVisible(), c.markShown);
        pet->EffectVisible(false);
        EXPECT_FALSE(favor->isVisible());
        // False in all four cases: on a friend's map the call hides the mark, and on the own map
        // it was never shown.
        EXPECT_EQ(mark->isVisible(), c.markShown && !c.friendMap);
    }
    appApi().CZQGameLayer.getFavorToggle.unlink();
}

TEST_F(PetEffectTest, TutorialBalloonIsMadeOnceAndEmptyTextHidesIt)
{
    CZQPet* pet = makePet();
    pet->setTutorialBalloon("Tap me");
    CZQBaseSprite* balloon = pet->getTutorialBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->getPosition(), engine::Point(0, 190));
    ASSERT_NE(pet->getTutorialLabel(), nullptr);
    EXPECT_EQ(pet->getTutorialLabel()->getString(), "Tap me");
    // An empty text hides the balloon but keeps it; the same pointer below shows that it is used
    // again.
    pet->setTutorialBalloon("");
    EXPECT_FALSE(balloon->isVisible());
    pet->setTutorialBalloon("%s%n");  // shown as given, never used as a pattern
    EXPECT_EQ(pet->getTutorialBalloon(), balloon);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(pet->getTutorialLabel()->getString(), "%s%n");
}

TEST_F(PetEffectTest, TalkEndReturnsToStandbyAndTheTimeLimitAsksForTheNextTalk)
{
    int asked = 0;
    appApi().CZQGameLayer.fnPetTalkAction.link([&asked] { ++asked; });
    CZQPet* pet = makePet();
    // Put into the stop state first, so that the standby read afterwards is the result of the talk
    // end and not the state it started in.
    pet->getStateMachine()->changeState(PET_FS_STOP);
    pet->setPetTalkState(PET_TALK_SHOWN);
    pet->fnPetTalkEnd();
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_NONE);
    EXPECT_EQ(pet->getState(), PET_FS_STANDBY);
    // An ordinary talk end does not ask for the next talk. The time limit below returns the pet to
    // standby in the same way and also asks, once.
    EXPECT_EQ(asked, 0);
    pet->getStateMachine()->changeState(PET_FS_STOP);
    pet->fnPetTalkTimeLimit();
    EXPECT_EQ(pet->getState(), PET_FS_STANDBY);
    EXPECT_EQ(asked, 1);
}

} // namespace
