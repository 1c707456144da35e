// The pets away on a picnic: the list read (building, updating, refusals), the hidden pets on the
// game layer, their removal, the searches and sums over them, and the player's ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/PetData.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "pets/CSNGPicnicPetMgr.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGUser.h"
#include "PetFixture.h"

namespace {

using pettest::kBody;
using pettest::kCatA;
using pettest::kCatB;

// One pet of a hand-made row and record (no sprites), for the searches and sums.
struct Hand {
    // Doubles as the key the manager holds the pet under, so two hands with the same index replace
    // each other instead of adding up.
    int index = 1;
    int kind = 101;
    int qscore = 0;
    // Only whole tenths count in the score sum: level 19 adds 1, level 5 adds 0.
    int level = 0;
    // The kind search takes "1111" as full and "0000" as empty; a mix such as "1011" is neither.
    std::string looks = std::string();
    float picnicTime = 0;
    int picnicIndex = 0;
    int costume = 0;  // worn in the first slot when not 0
};

// Gives each test its own manager and an empty node standing as the shared game layer, so a pet's
// parent shows whether the manager put it there or took it off.
class PicnicPetTest : public pettest::PetTest {
protected:
    void SetUp() override
    {
        PetTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before building on a half-made ground.
        if (HasFatalFailure())
            return;
        layer = engine::RefPtr<engine::Node>(new engine::Node());
        // The RefPtr keeps a count of its own, so the one that came with new is given back and the
        // layer ends with its last holder.
        layer->release();
        // The hook reads the member at each call, so it must be unlinked before the fixture goes
        // away.
        appApi().CZQGameLayer._sm_SharedGameLayer.link([this]() -> engine::Node* { return layer.get(); });
        mgr = std::make_unique<CSNGPicnicPetMgr>();
    }

    void TearDown() override
    {
        // The manager goes first, while the layer is still linked and alive, because its end takes
        // the remaining pets off that layer. The rows go last, after the pets that were built on
        // them.
        mgr.reset();
        appApi().CZQGameLayer._sm_SharedGameLayer.unlink();
        layer.reset();
        rows.clear();
        PetTest::TearDown();
    }

    // A whole server answer around the given elements. The result is passed as text so that a test
    // can send a refusal such as "-1" with an otherwise good list.
    static std::string answer(const std::string& pets, const char* result = "1")
    {
        return std::string("<RSLT Result=\"") + result + "\"><PetData>" + pets + "</PetData></RSLT>";
    }

    // The time is written with six decimals, 5 as "5.000000", and the values used here read back
    // exactly, so the tests may compare floats with ==.
    static std::string element(int petId, int npc, int kind, float walking)
    {
        return "<PetInfo PetId=\"" + std::to_string(petId) + "\" Npc=\"" + std::to_string(npc) + "\" Kind=\"" +
               std::to_string(kind) + "\" WalkingTimer=\"" + std::to_string(walking) + "\"/>";
    }

    // The pet returned is autoreleased: it lasts until the pool drains unless the manager or a
    // RefPtr takes hold of it.
    CZQPet* hand(const Hand& h)
    {
        auto* row = new PetData();
        row->autorelease();
        row->setKind(static_cast<int16_t>(h.kind));
        row->setQscore(h.qscore);
        // This extra hold keeps the row alive for the whole test, even when a test drains the pool
        // and the row's autoreleased count goes with it.
        rows.emplace_back(row);
        auto* info = new PetInfo();
        info->autorelease();
        info->setIndex(h.index);
        info->setKind(static_cast<int16_t>(h.kind));
        info->setLevel(h.level);
        info->setLooks(h.looks);
        info->setPicnicTime(h.picnicTime);
        // The slot is kept in one byte, so a value above 255 would be cut here: 300 would become
        // 44.
        info->setPicnicIndex(static_cast<uint8_t>(h.picnicIndex));
        info->wornCostumes()[0] = h.costume;
        auto* pet = new CZQPet(false);
        pet->autorelease();
        pet->setPetData(row);
        pet->setPetInfo(info);
        return pet;
    }

    // Adds in the order given, which matters only when an index repeats, since the later pet then
    // takes the earlier one's place.
    void addHands(const std::vector<Hand>& hands)
    {
        for (const Hand& h : hands)
            mgr->AddPet(hand(h));
    }

    // The keys come in the container's own order and the tests compare them with ascending lists,
    // so they check that order as well as the contents.
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const auto& entry : mgr->getPets())
            out.push_back(entry.first);
        return out;
    }

    // Counts direct children only, and by type, so another kind of node on the layer would not
    // disturb the number.
    std::size_t petsOnLayer() const
    {
        std::size_t n = 0;
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<CZQPet*>(child))
                ++n;
        return n;
    }

    static bool ticking(CZQPet* pet) { return pet->isScheduled(engine::schedule_selector(&CZQPet::tick)); }

    // Looks at the current motion only, over the part numbers 0 to 37. A part without a sprite is
    // skipped, so a pet with no sprites at all also gives 0.
    static std::size_t runningParts(CZQPet* pet)
    {
        std::size_t n = 0;
        for (unsigned short part = 0; part < 38; ++part)
            if (CZQBaseSprite* s = pet->getPartSprite(pet->getCurMotion(), part); s && s->numberOfRunningActions() > 0)
                ++n;
        return n;
    }

    engine::RefPtr<engine::Node> layer;
    std::unique_ptr<CSNGPicnicPetMgr> mgr;
    // Holds the rows made by hand() for as long as the test runs.
    std::vector<engine::RefPtr<PetData>> rows;
};

TEST_F(PicnicPetTest, ReadBuildsTheAwayPetsHiddenOnTheGameLayer)
{
    // Four pets, of which two must be dropped: 302 with Npc 0 and 304 with Npc -1. The first
    // carries every attribute checked below, the others only some, so the read also has to cope
    // with missing ones.
    const std::string text = answer(
        "<PetInfo PetId=\"301\" Npc=\"2\" x=\"3.5\" y=\"4\" Kind=\"101\" PetName=\"TW9tbw==\" RunErrand=\"1\""
        " Character=\"3\" Level=\"19\" EXP=\"40\" FavoredFriendId=\"5\" FavoredFriendName=\"QmVl\""
        " Looks=\"1111\" WalkingTimer=\"12.5\"/>"
        "<PetInfo PetId=\"302\" Npc=\"0\" Kind=\"101\" WalkingTimer=\"1\"/>"
        "<PetInfo PetId=\"304\" Npc=\"-1\" Kind=\"101\" WalkingTimer=\"1\"/>" +
        element(303, 1, kCatB, 7));
    // Dropping pets from the list is no refusal, so the read still reports success.
    ASSERT_TRUE(mgr->ReadServerScriptInfo(text.c_str()));

    EXPECT_EQ(keys(), (std::vector<int>{301, 303})) << "pets with Npc 0 or below are not kept";
    CZQPet* pet = mgr->getSearchPetAtIndex(301);
    ASSERT_NE(pet, nullptr);
    const PetInfo* r = pet->getPetInfo();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getMapPos().x, 3.5f);
    EXPECT_EQ(r->getMapPos().y, 4.0f);
    EXPECT_EQ(r->getKind(), kCatA);
    // The pet's own name is decoded on reading, unlike the friend's name further down.
    EXPECT_EQ(r->getUserName(), "Momo");
    EXPECT_TRUE(r->getRunErrand());
    EXPECT_EQ(r->getPetCharacter(), 3);
    EXPECT_EQ(r->getLevel(), 19);
    EXPECT_EQ(r->getEXP(), 40);
    EXPECT_EQ(r->getFavorId(), 5);
    EXPECT_EQ(r->getFavorName(), "QmVl") << "the friend's name is kept as sent";
    EXPECT_EQ(r->getLooks(), "1111");
    EXPECT_EQ(r->getPicnicTime(), 12.5f);
    EXPECT_EQ(r->getPicnicIndex(), 2);
    // The slot search goes by Npc and not by list order: 303 was sent last but sits in slot 1,
    // while 301 holds slot 2 and nobody holds slot 3.
    EXPECT_EQ(mgr->getSearchPetAtPicnicIndex(1), mgr->getSearchPetAtIndex(303));
    EXPECT_EQ(mgr->getSearchPetAtPicnicIndex(3), nullptr);

    for (int key : {301, 303}) {
        SCOPED_TRACE(key);
        CZQPet* p = mgr->getSearchPetAtIndex(key);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParent(), layer.get());
        EXPECT_EQ(p->getZOrder(), 0);
        EXPECT_FALSE(p->isVisible());
        // A pet without sprites would pass the next check for nothing, so the body must be there
        // before the count of running parts means anything.
        ASSERT_NE(p->getPartSprite(p->getCurMotion(), kBody), nullptr);
        EXPECT_EQ(runningParts(p), 0u);
    }
    EXPECT_EQ(petsOnLayer(), 2u);
}

TEST_F(PicnicPetTest, AddingStopsTheAnimationsOfABuiltPet)
{
    // This pet comes from the map path of the base fixture, with sprites and running animations,
    // and not from the manager's own reading.
    CZQPet* pet = mapPet(kCatA, record(301).get());
    ASSERT_NE(pet, nullptr);
    ASSERT_GT(runningParts(pet), 0u) << "a map pet animates once built";
    mgr->AddPet(pet);
    EXPECT_EQ(runningParts(pet), 0u);
    EXPECT_FALSE(pet->isVisible());
    EXPECT_EQ(pet->getParent(), layer.get());
}

TEST_F(PicnicPetTest, ASecondReadOfTheSamePetOnlyUpdatesItsTime)
{
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 2, kCatA, 5)).c_str()));
    // Kept as a bare pointer for comparing: the second read must leave this very object in place.
    CZQPet* first = mgr->getSearchPetAtIndex(301);
    ASSERT_NE(first, nullptr);

    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 2, kCatA, 90)).c_str()));
    EXPECT_EQ(mgr->getSearchPetAtIndex(301), first) << "no second pet is built";
    // The sent time replaces the old one: 90, not 5 + 90 = 95.
    EXPECT_EQ(first->getPetInfo()->getPicnicTime(), 90.0f);
    EXPECT_EQ(petsOnLayer(), 1u);
    EXPECT_EQ(first->getParent(), layer.get());
}

TEST_F(PicnicPetTest, AReplacedPetLeavesTheGameLayerAndStopsTicking)
{
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 1, kCatA, 5)).c_str()));
    // The hold keeps the replaced pet alive for the checks below. It also keeps its address from
    // being used again, without which the comparison with the new pet could fail by chance.
    engine::RefPtr<CZQPet> old(mgr->getSearchPetAtIndex(301));
    ASSERT_NE(old, nullptr);
    // Ticking has to be on beforehand, or finding it off after the replacement would show nothing.
    ASSERT_TRUE(ticking(old.get()));

    // Another slot for the same pet: a new walk, a new pet.
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 3, kCatA, 8)).c_str()));
    CZQPet* now = mgr->getSearchPetAtIndex(301);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old.get());
    EXPECT_EQ(now->getPetInfo()->getPicnicIndex(), 3);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_FALSE(ticking(old.get()));
    // One pet on the layer means the old one left and the new one came; two would mean the old one
    // stayed behind, hidden.
    EXPECT_EQ(petsOnLayer(), 1u);
    EXPECT_EQ(keys(), (std::vector<int>{301}));
}

TEST_F(PicnicPetTest, ASlotPastAByteStillFindsThePetAgain)
{
    // A slot of 300 does not fit the byte it is kept in. If the number as sent were compared with
    // the byte as kept, the two would never agree and every read would build the pet anew.
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 300, kCatA, 5)).c_str()));
    CZQPet* first = mgr->getSearchPetAtIndex(301);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getPetInfo()->getPicnicIndex(), 0) << "an away pet never reads as home";
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 300, kCatA, 6)).c_str()));
    // The same object after the second read shows that the slot was recognised as unchanged, and
    // the new time that the update was still applied.
    EXPECT_EQ(mgr->getSearchPetAtIndex(301), first);
    EXPECT_EQ(first->getPetInfo()->getPicnicTime(), 6.0f);
}

TEST_F(PicnicPetTest, AnUnknownKindIsNotKept)
{
    // The unknown kind 555 stands first on purpose: the read has to pass over it and still keep
    // the pet that follows.
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 1, 555, 5) + element(303, 1, kCatB, 5)).c_str()));
    EXPECT_EQ(mgr->getSearchPetAtIndex(301), nullptr);
    EXPECT_EQ(keys(), (std::vector<int>{303}));
    EXPECT_EQ(petsOnLayer(), 1u);
}

TEST_F(PicnicPetTest, RefusedOrForeignTextsChangeNothing)
{
    ASSERT_TRUE(mgr->ReadServerScriptInfo(answer(element(301, 1, kCatA, 5)).c_str()));
    CZQPet* held = mgr->getSearchPetAtIndex(301);
    ASSERT_NE(held, nullptr);

    // Were it accepted, this list would show in two ways: the time of 301 would go from 5 to 77,
    // and 303 would appear.
    const std::string update = element(301, 1, kCatA, 77) + element(303, 1, kCatB, 1);
    struct Case {
        const char* name;
        std::string text;
    };
    // The first two are well formed but refused by their Result, the third has the list without
    // its root element, and the last cannot be parsed.
    const std::vector<Case> cases = {
        {"Result -1", answer(update, "-1")},
        {"Result -7", answer(update, "-7")},
        {"no RSLT", "<PetData>" + update + "</PetData>"},
        {"not XML", "<<<"},
    };
    // All cases run against the same manager, so each one also relies on the earlier ones having
    // left it untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(mgr->ReadServerScriptInfo(c.text.c_str()));
        EXPECT_EQ(keys(), (std::vector<int>{301}));
        EXPECT_EQ(mgr->getSearchPetAtIndex(301), held);
        EXPECT_EQ(held->getPetInfo()->getPicnicTime(), 5.0f);
        EXPECT_EQ(petsOnLayer(), 1u);
    }
    EXPECT_FALSE(mgr->ReadServerScriptInfo(nullptr));

    // An answer without a list is read and holds no pets.
    EXPECT_TRUE(mgr->ReadServerScriptInfo("<RSLT Result=\"1\"/>"));
    // An empty answer does not clear the manager: 301 stays although the answer does not name it.
    EXPECT_EQ(keys(), (std::vector<int>{301}));
}

TEST_F(PicnicPetTest, RemovingTakesPetsOffTheGameLayer)
{
    addHands({{.index = 11}, {.index = 12}, {.index = 13}});
    // Held here so that the pet can still be asked for its parent once the manager has let go of
    // it.
    engine::RefPtr<CZQPet> gone(mgr->getSearchPetAtIndex(12));
    ASSERT_EQ(petsOnLayer(), 3u);

    mgr->removePet(12);
    // No pet has the key 99, so this call must pass without effect.
    mgr->removePet(99);
    EXPECT_EQ(keys(), (std::vector<int>{11, 13}));
    EXPECT_EQ(mgr->getSearchPetAtIndex(12), nullptr);
    EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_EQ(petsOnLayer(), 2u);

    // Both pets are held before the manager is emptied, for the same reason as the one above.
    std::vector<engine::RefPtr<CZQPet>> rest{mgr->getSearchPetAtIndex(11), mgr->getSearchPetAtIndex(13)};
    mgr->removeAllPet();
    EXPECT_TRUE(mgr->getPets().empty());
    EXPECT_EQ(mgr->getSearchPetAtIndex(11), nullptr);
    EXPECT_EQ(mgr->getSearchPetAtIndex(13), nullptr);
    for (auto& pet : rest)
        EXPECT_EQ(pet->getParent(), nullptr);
    EXPECT_EQ(petsOnLayer(), 0u);

    // The dictionary was the pets' last holder once the pool drains.
    addHands({{.index = 21}});
    // Until the drain the pool still has a count on the pet, which would hide a removal that goes
    // on using the pet after letting go of it.
    engine::AutoreleasePool::instance().drain();
    mgr->removePet(21);
    EXPECT_TRUE(mgr->getPets().empty());
}

TEST_F(PicnicPetTest, AddingUnderAHeldKeyReplacesThatPet)
{
    addHands({{.index = 11, .qscore = 1}});
    // Without this hold the old pet could be gone by the time its parent is checked.
    engine::RefPtr<CZQPet> old(mgr->getSearchPetAtIndex(11));
    CZQPet* next = hand({.index = 11, .qscore = 2});
    mgr->AddPet(next);
    EXPECT_EQ(mgr->getSearchPetAtIndex(11), next);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(petsOnLayer(), 1u);
    // The same pet again stays where it is.
    mgr->AddPet(next);
    // Here the held pet and the added pet are one. Treating it as a replacement and taking the old
    // one off last would leave the pet without a parent.
    EXPECT_EQ(next->getParent(), layer.get());
    EXPECT_EQ(mgr->getPets().size(), 1u);
}

TEST_F(PicnicPetTest, ScoresSumPerPet)
{
    struct Case {
        const char* name;
        std::vector<Hand> pets;
        int qscore;
    };
    // One pet gives 30 + 19 / 10 = 31. Two pets of level 5 give 2 + 0 + 4 + 0 = 6, where a tenth
    // of the summed levels would give 7.
    const std::vector<Case> cases = {
        {"none", {}, 0},
        {"one pet", {{.index = 1, .qscore = 30, .level = 19}}, 31},
        // A tenth of each level, not of their sum.
        {"tenths per pet", {{.index = 1, .qscore = 2, .level = 5}, {.index = 2, .qscore = 4, .level = 5}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager and reuse the index 1, so pets left from the case before
        // would be counted or replaced.
        mgr->removeAllPet();
        addHands(c.pets);
        EXPECT_EQ(mgr->GetPetQScoreSum(), c.qscore);
    }

    // Costumes have no score of their own: a costumed pet adds nothing of its kind's score.
    mgr->removeAllPet();
    // The first pet wears a costume and has a score of 30, so a sum that took the kind's score for
    // the costume's would not be 0.
    addHands({{.index = 1, .qscore = 30, .level = 19, .costume = 7}, {.index = 2, .qscore = 4}});
    EXPECT_EQ(mgr->GetCosQscoreSum(), 0.0f);
}

TEST_F(PicnicPetTest, KindSearchMatchesTheFullOrEmptyLooks)
{
    // One pet with full looks, one with empty looks and one in between, each of its own kind so
    // that a search can only meet that one.
    addHands({{.index = 1, .kind = 101, .looks = "1111"}, {.index = 2, .kind = 102, .looks = "0000"},
              {.index = 3, .kind = 201, .looks = "1011"}});
    struct Case {
        int kind;
        bool full;
        bool found;
    };
    // Kind 201 is found neither as full nor as empty, because a mixed look matches neither
    // question; 999 belongs to no pet.
    for (const Case& c : std::vector<Case>{{101, true, true},
                                            {101, false, false},
                                            {102, false, true},
                                            {102, true, false},
                                            {201, true, false},
                                            {201, false, false},
                                            {999, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.full ? " full" : " empty"));
        EXPECT_EQ(mgr->getSherchPetAtKind(c.kind, c.full), c.found);
    }
}

TEST_F(PicnicPetTest, TimeAwayGrowsForEveryPet)
{
    addHands({{.index = 1, .picnicTime = 10}, {.index = 2}});
    mgr->set_SpendTime_AddPicnic(2.5f);
    mgr->set_SpendTime_AddPicnic(1.0f);
    // Both calls add up: 10 + 2.5 + 1 = 13.5, and 3.5 for the pet that started at 0. These values
    // are exact in binary, so == holds.
    EXPECT_EQ(mgr->getSearchPetAtIndex(1)->getPetInfo()->getPicnicTime(), 13.5f);
    EXPECT_EQ(mgr->getSearchPetAtIndex(2)->getPetInfo()->getPicnicTime(), 3.5f);
}

TEST_F(PicnicPetTest, ThePlayerOwnsOneManagerThatTakesItsPetsAlong)
{
    EXPECT_EQ(CSNGPicnicPetMgr::forUser(nullptr), nullptr);
    engine::RefPtr<CSNGUser> user(CSNGUser::create());
    // A new player has no manager yet; the first forUser call makes it, and later calls hand back
    // the same one.
    EXPECT_EQ(user->getPicnicPetMgr(), nullptr);
    CSNGPicnicPetMgr* owned = CSNGPicnicPetMgr::forUser(user.get());
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(CSNGPicnicPetMgr::forUser(user.get()), owned);
    EXPECT_EQ(user->getPicnicPetMgr(), owned);

    ASSERT_TRUE(owned->ReadServerScriptInfo(answer(element(301, 1, kCatA, 5)).c_str()));
    // This hold lets the pet outlast its player, so that its parent and its tick can still be
    // checked at the end.
    engine::RefPtr<CZQPet> pet(owned->getSearchPetAtIndex(301));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(pet->getParent(), layer.get());

    user.reset();
    // Dropping the test's hold may leave a count in the pool; the drain gives that back too, so
    // the player and its manager really end here.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(pet->getParent(), nullptr) << "the player's manager leaves no pet behind";
    EXPECT_FALSE(ticking(pet.get()));
}

} // namespace
