// The pet manager over pets of the test's own: lookups and checks, adding and removing, the
// welcome, the pause and resume timing, the texts, and the talk choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PetManagerFixture.h"
#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/core/Selectors.h"
#include "engine/platform/Clock.h"
#include "guests/GuestsApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "cafe/CafeFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "pets/PetInfo.h"
#include "engine/render/PngFile.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"
#include "support/ServedGame.h"
#include "player/UserData.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

using pettest::PetManagerTest;
using pettest::PetTalkTest;

TEST_F(PetManagerTest, LookupsTakeTheFirstMatchInInsertionOrder)
{
    // The values are index, level, kind and sub-species; a fifth, used in later tests, is the care
    // state. Pets 11 and 12 tie on level 10, and two of the kinds and sub-species occur twice, so
    // the order of adding decides between equals.
    add({11, 10, 101, 8});
    add({12, 10, 102, 6});
    add({13, 3, 201, 2});
    add({14, 5, 101, 8});
    add({15, 8, 102, 6});
    struct MaxCase {
        int bound;
        int expected;
    };
    // The bound is the highest level allowed, and -1 means no bound. Bound 9 passes over the two
    // pets at level 10 and lands on pet 15 at level 8; bound 10 takes pet 11, added before its
    // equal 12. Bound 2 lies below the lowest level, 3, and -2 is not read as "no bound", so both
    // find no pet, written here as 0.
    for (const MaxCase& c : {MaxCase{-1, 11}, MaxCase{10, 11}, MaxCase{5, 14}, MaxCase{9, 15}, MaxCase{4, 13},
                             MaxCase{2, 0}, MaxCase{-2, 0}}) {
        SCOPED_TRACE(c.bound);
        EXPECT_EQ(indexOf(mgr->fnFindPetMaxLevel(c.bound)), c.expected);
    }
    EXPECT_EQ(indexOf(mgr->getSearchPetAtIndex(13)), 13);
    EXPECT_EQ(mgr->getSearchPetAtIndex(99), nullptr);
    EXPECT_EQ(indexOf(mgr->getSearch_AtSubSpecies(6)), 12);
    EXPECT_FALSE(mgr->getFindPet_AtSubSpecies(40));
    // The argument is a sub-species, not an index: sub-species 2 belongs to pet 13, whose level is
    // 3. A sub-species without a pet gives level 0.
    EXPECT_EQ(mgr->fnGetPetLevel(2), 3);
    EXPECT_EQ(mgr->fnGetPetLevel(40), 0);
    ASSERT_NE(mgr->fnGetPetData(201), nullptr);
    EXPECT_EQ(mgr->fnGetPetData(201)->getSubSpecies(), 2);
    // Two pets at level 10 are not enough for this check; the level 11 pet added next turns it
    // true.
    EXPECT_FALSE(mgr->fnRatingUpPetCheck());
    add({16, 11, 101, 8});
    EXPECT_TRUE(mgr->fnRatingUpPetCheck());
}

TEST_F(PetManagerTest, PetOrderLookupOpensAboveLevel13)
{
    EXPECT_EQ(mgr->fnFindPetForDBIndex(21, false), nullptr);  // no pets
    add({21, 4});
    struct Case {
        uint16_t playerLevel;
        bool gate;
        bool found;
    };
    // With the gate on, player level 13 still hides the pet and 14 shows it. With the gate off the
    // player's level plays no part, so even level 1 finds it.
    for (const Case& c : {Case{13, true, false}, Case{14, true, true}, Case{1, false, true}}) {
        SCOPED_TRACE(c.playerLevel);
        user->getUserData()->setLevel(c.playerLevel);
        EXPECT_EQ(mgr->fnFindPetForDBIndex(21, c.gate) != nullptr, c.found);
    }
}

TEST_F(PetManagerTest, NonActiveRatioCountsEveryEntry)
{
    // An empty map must answer false, as there is no entry to take a ratio of.
    EXPECT_FALSE(mgr->checkNonActPetRatio());
    // The speedy pet's entry stays in the total. Left out, the first check below would weigh 1 of
    // 2 instead of 1 of 3, and the second 2 of 2 instead of 2 of 3.
    add({CZQPetMgr::kSpeedyIndex, 100, 0, 0});
    add({1, 5, 101, 8, 3});
    CZQPet* second = add({2, 5, 101, 8, 1});
    EXPECT_FALSE(mgr->checkNonActPetRatio());  // 1 of 3
    second->getPetInfo()->setCareState(3);
    EXPECT_TRUE(mgr->checkNonActPetRatio());  // 2 of 3
}

TEST_F(PetManagerTest, CareLoadingNeedsAllThreeGaugePieces)
{
    CZQPet* pet = add({1});
    pet->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge1);
    pet->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge2);
    // Two of the three pieces do not count as a running gauge; the answer changes only once the
    // third tag is among the pet's children.
    EXPECT_FALSE(mgr->CheckCareLoading());
    pet->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge3);
    EXPECT_TRUE(mgr->CheckCareLoading());
}

TEST_F(PetManagerTest, KindStringListsKindsThenIndices)
{
    add({CZQPetMgr::kSpeedyIndex, 100, 0, 0});
    // The speedy pet is left out of both lists, but the "^" between them is written even when they
    // are empty, so a reader can split the text in every case.
    EXPECT_EQ(mgr->fnAllPetKindString(), "^");
    add({101, 5, 3});
    add({205, 5, 7});
    EXPECT_EQ(mgr->fnAllPetKindString(), "3#7^101#205");
}

TEST_F(PetManagerTest, PetOrderTextFillsTheOrder)
{
    struct Case {
        const char* text;
        std::vector<int> expected;  // index, stat kind, stat, HP
    };
    // Fields are split at "#" and filled by position. An empty or absent field becomes 0, as in
    // "3##15", which gives 3, 0, 15, 0; fields after the fourth are dropped, so the 5 and 6 of the
    // fourth-from-last shape have no effect.
    for (const Case& c : {Case{"3#2#15#40", {3, 2, 15, 40}}, Case{"3##15", {3, 0, 15, 0}},
                          Case{"1#2#3#4#5#6", {1, 2, 3, 4}}, Case{"", {0, 0, 0, 0}}, Case{"#9", {0, 9, 0, 0}}}) {
        SCOPED_TRACE(c.text);
        ODER_INFO order;
        // The preset 77 shows that an empty text still overwrites the index with 0. Only the null
        // text, checked after the loop, leaves the order as it was.
        order.petIndex = 77;
        CZQPetMgr::fnPetOrderCheck(&order, c.text);
        EXPECT_EQ((std::vector<int>{order.petIndex, order.petStatKind, order.petStatNeed, order.petHpNeed}), c.expected);
    }
    ODER_INFO untouched;
    untouched.petIndex = 77;
    CZQPetMgr::fnPetOrderCheck(&untouched, nullptr);
    EXPECT_EQ(untouched.petIndex, 77);
}

TEST_F(PetManagerTest, AddingUnderAFiledKeyTakesTheOldPetOffTheMap)
{
    CZQPet* old = add({5});
    // The extra reference keeps the old pet alive once the manager and the map let go of it;
    // without it the checks on its parent and the depth list could read a freed object.
    engine::RefPtr<CZQPet> keep(old);
    CZQPet* replacement = add({5, 7});
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_FALSE(inDepthList(old));
    EXPECT_TRUE(inDepthList(replacement));
    EXPECT_EQ(mgr->getSearchPetAtIndex(5), replacement);
    // Both the container and the separate count have to stay at one: a replacement is not a
    // further pet.
    EXPECT_EQ(mgr->getPets().size(), 1u);
    EXPECT_EQ(mgr->getPetCount(), 1);
    // Filing the same pet again changes nothing.
    mgr->AddObject(replacement);
    EXPECT_EQ(mgr->getPetCount(), 1);
    // Adding the pet that is already filed must not go through the replacement path, which would
    // take the pet off its own map.
    EXPECT_EQ(replacement->getParent(), view.get());
}

TEST_F(PetManagerTest, RemovingAPetReleasesWhatItHolds)
{
    std::vector<int> iconResets;
    // The hook gets the index of the pet whose toy icon is to be reset. It writes to a local
    // vector by reference, so it has to be unlinked before the test returns.
    worldApi().CSNGBaseMapMgr.AttrIconReset.link([&](int index) { iconResets.push_back(index); });
    CZQPet* playing = add({1});
    playing->setPettoyUsing(true);
    CZQPet* free = add({2});
    free->setPetToyFreePlay(true);
    free->setPetToyPlayTime(40);
    // Pet 2 is examined after its removal, so the test holds a reference of its own.
    engine::RefPtr<CZQPet> keep(free);
    add({3});

    // An index without a pet changes neither the count nor the container.
    mgr->removePet(99);
    EXPECT_EQ(mgr->getPetCount(), 3);
    EXPECT_EQ(mgr->getPets().size(), 3u);

    mgr->removePet(1);
    mgr->removePet(2);
    // Pet 1 is using a toy and pet 2 is in free play; either state is enough for an icon reset on
    // removal. Free play is also ended on the pet itself, its play time going from 40 to 0.
    EXPECT_EQ(iconResets, (std::vector<int>{1, 2}));
    EXPECT_EQ(free->getPetToyPlayTime(), 0);
    EXPECT_FALSE(free->getPetToyFreePlay());
    EXPECT_EQ(free->getParent(), nullptr);
    EXPECT_FALSE(inDepthList(free));
    EXPECT_EQ(mgr->getPetCount(), 1);
    EXPECT_EQ(mgr->getSearchPetAtIndex(2), nullptr);
    // A key removed twice stays removed and the count does not drop again.
    mgr->removePet(2);
    EXPECT_EQ(mgr->getPetCount(), 1);
    worldApi().CSNGBaseMapMgr.AttrIconReset.unlink();
}

// Both calls have to return false and not merely survive: an integer division by zero is undefined
// behaviour and may end the whole test run instead of failing one expectation.
TEST_F(PetManagerTest, WelcomeWithOnePetDoesNotDivideByZero)
{
    engine::Node* guest = engine::Node::create();
    EXPECT_FALSE(mgr->fnPetsWelcome(guest));  // no pets
    add({1, 0});                                  // a level-0 pet never welcomes
    EXPECT_EQ(mgr->getPetCount(), 1);
    EXPECT_FALSE(mgr->fnPetsWelcome(guest));
}

TEST_F(PetManagerTest, TimeAwayIsAddedOnResumeOnly)
{
    // Milliseconds of this clock lie far beyond a 32-bit count.
    engine::ManualClock clock(1'700'000'000.0);
    CZQPet* pet = add({1});
    pet->getPetInfo()->setDurationTime(10);
    // The scheduled tick is the sign that a pet is running: stopPet takes it off the schedule and
    // ResumPet puts it back, also when no pause came before.
    const auto tick = engine::schedule_selector(&CZQPet::tick);

    // No pause recorded: nothing is spent away.
    mgr->ResumPet();
    EXPECT_EQ(pet->getPetInfo()->getDurationTime(), 10);
    EXPECT_TRUE(pet->isScheduled(tick));

    mgr->stopPet();
    EXPECT_FALSE(pet->isScheduled(tick));
    // The clock counts seconds, the pause time milliseconds, so the value is 1000 times the start.
    // It would not fit in 32 bits, which end near 4.29 billion.
    EXPECT_EQ(mgr->getPauseTime(), 1'700'000'000'000);
    clock.advance(90.7);
    mgr->ResumPet();
    // The 90.7 seconds away count as 90 whole ones, and 10 + 90 gives 100. Pause and resume time
    // then return to 0, which is what stops the next resume from adding the same absence again.
    EXPECT_EQ(pet->getPetInfo()->getDurationTime(), 100);
    EXPECT_TRUE(pet->isScheduled(tick));
    EXPECT_EQ(mgr->getPauseTime(), 0);
    EXPECT_EQ(mgr->getResumeTime(), 0);

    // The pause was used up.
    clock.advance(50);
    mgr->ResumPet();
    EXPECT_EQ(pet->getPetInfo()->getDurationTime(), 100);
}

TEST_F(PetManagerTest, SpendTimeAddsWholePositiveSeconds)
{
    CZQPet* pet = add({1});
    mgr->set_SpendTime_Add(12.9f);
    mgr->set_SpendTime_Add(-5.0f);
    // 12.9 is cut to 12, not rounded to 13, and the negative call is ignored; if it were added,
    // the result would be 7.
    EXPECT_EQ(pet->getPetInfo()->getDurationTime(), 12);
}

// The pet-toy pick: among the pets free for a toy of a kind (here only the pet of kind 101 reacts
// to toys of subtype 1), one is drawn; each test of freedom takes the one free pet out.
TEST_F(PetManagerTest, PetToyPickTakesOnlyAFreeReactingPet)
{
    ObjData* toy = table->FindObjData(2, 1, 0);
    ASSERT_NE(toy, nullptr);
    // The toy reacts to kinds listed as text. With "101" alone, the kind 102 pet in each case
    // below can never be the one drawn.
    toy->setReactionPets("101");
    struct Case {
        const char* name;
        std::function<void(CZQPet*)> spoil;  // null: the pet stays free
    };
    // Each entry breaks one condition on a pet that is otherwise free. A single wait gauge piece
    // is enough to rule a pet out here, while CheckCareLoading wants all three. The pets start at
    // level 5, so level 1 is a real change.
    const std::vector<Case> cases{
        {"free", nullptr},
        {"not active", [](CZQPet* p) { p->getPetInfo()->setCareState(3); }},
        {"sale-locked", [](CZQPet* p) { p->setSellLock(true); }},
        {"at a toy", [](CZQPet* p) { p->setPettoyUse(true); }},
        {"free play", [](CZQPet* p) { p->setPetToyFreePlay(true); }},
        {"wait gauge", [](CZQPet* p) { p->addChild(engine::Node::create(), 0, CZQPet::kTagWaitGauge2); }},
        {"level 1", [](CZQPet* p) { p->getPetInfo()->setLevel(1); }},
        {"favoured", [](CZQPet* p) { p->getPetInfo()->setFavorId(4); }},
        {"in sub-care", [](CZQPet* p) { p->getPetInfo()->setSubCareState(1); }},
        {"picked up", [](CZQPet* p) { p->setPickup(true); }},
        {"on a stage", [](CZQPet* p) { p->getPetInfo()->setStageObjId(40); }},
    };
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per case keeps the pets of earlier cases out of the draw. The index runs
        // on across cases: the first uses 1 and 2, the eleventh 21 and 22.
        mgr = std::make_unique<CZQPetMgr>(view.get());
        add({index++, 5, 102, 6});  // a kind the toy does not draw
        CZQPet* pet = add({index++, 5, 101, 8});
        if (c.spoil)
            c.spoil(pet);
        // With one candidate at most, the random draw has one possible result, so the test needs
        // no fixed seed.
        EXPECT_EQ(mgr->getSearchPetAtPettoyRandom(1), c.spoil ? nullptr : pet);
    }
    EXPECT_EQ(mgr->getSearchPetAtPettoyRandom(2), nullptr);  // no such toy
}

// Group 1 shows the marks of pets without a favour, group 2 those that carry a guide arrow; both
// only with the favour toggle on. The guide arrow follows every group.
TEST_F(PetManagerTest, EffectGroupsFollowTheFavourToggle)
{
    bool toggle = true;
    // The hook reads the local by reference, so changing the variable further down changes the
    // answer at once. It is unlinked at the end because the local dies with the test.
    appApi().CZQGameLayer.getFavorToggle.link([&] { return toggle; });
    const auto withMark = [this](int index, int favour, bool arrow) {
        CZQPet* pet = add({index});
        pet->getPetInfo()->setFavorId(favour);
        auto* mark = new CZQBaseSprite();
        mark->autorelease();
        pet->addChild(mark);
        // The mark is needed both as a child and through this setter: the child link keeps the
        // autoreleased sprite alive, and the setter lets the pet find it as its favour mark.
        pet->setEffFavor(mark);
        if (arrow)
            pet->addChild(engine::Node::create(), 0, CZQPet::kTagGuideArrow);
        return pet;
    };
    CZQPet* plain = withMark(1, 0, false);
    CZQPet* favoured = withMark(2, 5, false);
    CZQPet* guided = withMark(3, 0, true);
    const auto marks = [&] {
        return std::vector<bool>{plain->getEffFavor()->isVisible(), favoured->getEffFavor()->isVisible(),
                                 guided->getEffFavor()->isVisible()};
    };
    for (CZQPet* pet : {plain, favoured, guided})
        pet->getEffFavor()->setVisible(false);

    // Group 1 passes over the pet with favour 5 and shows the other two; having a guide arrow does
    // not keep a pet out of this group.
    mgr->OffAllEffect(true, 1);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, true}));
    mgr->OffAllEffect(false, 1);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(guided->getChildByTag(CZQPet::kTagGuideArrow)->isVisible());

    // Every mark is hidden by now, so what shows after this call was switched on by group 2 alone:
    // the mark of the pet with the arrow, and the arrow itself.
    mgr->OffAllEffect(true, 2);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(guided->getChildByTag(CZQPet::kTagGuideArrow)->isVisible());

    toggle = false;
    // The guided pet's mark is still showing from the group 2 call above. With the toggle off,
    // these three calls together must leave no mark on, whichever group is asked for.
    mgr->OffAllEffect(false, 2);
    mgr->OffAllEffect(true, 1);
    mgr->OffAllEffect(true, 2);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false}));
    appApi().CZQGameLayer.getFavorToggle.unlink();
}

TEST_F(PetManagerTest, VisitFavourMarksFollowTheFavourAdmin)
{
    // The favour effect is loaded from this sprite file, which names the image written below. Both
    // have to exist before the first visit call, or no effect could be made for the pet in
    // progress.
    writeResource("eff_favor_purple.spr",
                  "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/test/fx.png\" WidthCount=\"1\" TotalCount=\"1\" "
                  "AnchorType=\"5\" AniRepeat=\"1\" FrameWidth=\"16\" FrameHeight=\"16\" /></Sprite><Frames>"
                  "<Frame FrameNo=\"0\" FrameDelay=\"0.1\" OffsetX=\"0\" OffsetY=\"0\" ScaleX=\"1\" ScaleY=\"1\" "
                  "Rotate=\"0\" Alpha=\"0\" /></Frames>");
    std::filesystem::create_directories(resourceDir() / "Data/test");
    ASSERT_TRUE(engine::png::writePlain((resourceDir() / "Data/test/fx.png").string(), 16, 16, {255, 255, 255, 255}));
    std::vector<int> asked;
    auto& favours = socialApi().CZQFavorInfoAdmin;
    // The first hook decides by sub-species whether a favour is possible at all, the second
    // whether this pet has one under way. Only pets that pass the first reach the second, which
    // notes whom it was asked about; 1 means under way and -1 none.
    favours.fnCheckGetFavor.link([](int kind, int subSpecies) { return kind == 3 && subSpecies == 8; });
    favours.fnFavorCheck.link([&](int kind, int index, CSNGCatInnerObj*, CSNGCatOutObj*, int) {
        asked.push_back(index);
        return kind == 3 && index == 1 ? 1 : -1;
    });
    auto* record = new FriendInfo();
    record->setFVT(static_cast<int32_t>(testsupport::kServedClock - 10));
    record->setFVC(5);
    engine::RefPtr<CSNGFriend> visited(CSNGFriend::Create(record));
    appApi().CZQGameLayer.getFriend.link([&] { return visited.get(); });
    CZQTimer::getShareLocalizaion()->setMidNightTime(3600);

    CZQPet* inProgress = add({1, 5, 101, 8});
    CZQPet* none = add({2, 5, 101, 8});
    add({3, 5, 102, 6});  // its sub-species takes no favour
    mgr->fnVisitFriendMapGetFavor(false);
    // The friend record already holds five favours, yet both pets are asked: the day's limit
    // applies only on the friend's map, when the argument is true.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_NE(inProgress->getEffectFavorIng(), nullptr);
    EXPECT_EQ(none->getEffectFavorIng(), nullptr);
    EXPECT_FALSE(inProgress->getisFriend());

    // On the friend's map after five favours today: the day's limit clears the marks unasked.
    asked.clear();
    mgr->fnVisitFriendMapGetFavor(true);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(inProgress->getEffectFavorIng(), nullptr);
    EXPECT_TRUE(inProgress->getisFriend());

    // Four favours do not reach the limit.
    record->setFVC(4);
    mgr->fnVisitFriendMapGetFavor(true);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_NE(inProgress->getEffectFavorIng(), nullptr);
    // These hooks refer to locals of this test, so they must not outlive it.
    favours.fnCheckGetFavor.unlink();
    favours.fnFavorCheck.unlink();
    appApi().CZQGameLayer.getFriend.unlink();
}

TEST_F(PetTalkTest, CountInfoNumberGoesThroughTheCheckedPattern)
{
    // After the id and the level range 1 to 99, the last column holds blocks split by "^", each
    // with lowest level, highest level, number and frame. Level 12 misses 1 to 10 and falls in 11
    // to 99, which gives number 9 and frame 3.
    talkTable("72001,1,99,0,1#10#5#2^11#99#9#3\r\n");
    user->getUserData()->setLevel(12);
    CZQPet* pet = talker(1);
    const std::optional<PetTalkChoice> talk = mgr->fnPetTalkSetting();
    ASSERT_TRUE(talk.has_value());
    EXPECT_EQ(talk->pet, pet);
    EXPECT_EQ(talk->text, "9");
    EXPECT_EQ(talk->frame, 3);
}

TEST_F(PetTalkTest, LanguageTextIsNeverUsedAsAFreePattern)
{
    talkTable("72002,1,99,0,1#99#5#2\r\n");
    talker(1);
    const std::optional<PetTalkChoice> talk = mgr->fnPetTalkSetting();
    ASSERT_TRUE(talk.has_value());
    // The text holds %s where a number would go. Formatting it with the 5 would make the formatter
    // read an integer as a string pointer, so the text comes back as it is, while the frame is
    // still taken from the block.
    EXPECT_EQ(talk->text, "Bring %s");
    EXPECT_EQ(talk->frame, 2);
}

TEST_F(PetTalkTest, NoTalkWhileOneIsUnderWayOrNothingFits)
{
    talkTable("72003,1,20,4\r\n");
    CZQPet* pet = talker(1);
    ASSERT_TRUE(mgr->fnPetTalkSetting().has_value());
    // Asking for a talk does not mark one as under way: the second call finds the same talk. Only
    // the pet's talk state, set next, blocks it.
    EXPECT_EQ(mgr->fnPetTalkSetting()->text, "Hello");
    pet->setPetTalkState(PET_TALK_SHOWN);
    EXPECT_FALSE(mgr->fnPetTalkSetting().has_value());
    // Each obstacle is cleared before the next is set, so each empty result has one cause: first
    // the talk state, then level 21 against a row ending at 20, then pet state 0.
    pet->setPetTalkState(PET_TALK_NONE);
    user->getUserData()->setLevel(21);
    EXPECT_FALSE(mgr->fnPetTalkSetting().has_value());
    user->getUserData()->setLevel(5);
    pet->getPetInfo()->setPetState(0);
    EXPECT_FALSE(mgr->fnPetTalkSetting().has_value());
}

} // namespace
