// The pet actor: its part sprites per motion, facing, looks and dyes, the name label, the idle
// motions, the voice and the draw order of the parts; and the ticks of map, window and speedy
// pets with the welcome of a guest.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PetFixture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "engine/actions/Actions.h"
#include "guests/GuestsApi.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "quests/QuestsApi.h"
#include "support/PartSpriteState.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using pettest::PetTest;
using namespace pettest;

// The length is compared first because the subtraction is unsigned: with a two-letter text and a
// four-letter tail it would wrap to a huge start, and compare throws for a start past the end.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class ActorTest : public PetTest {
protected:
    // The base SetUp clears the sprite records and makes the sprite registry, so the effect pack
    // is read after it. An ASSERT that fails in the base returns from the base alone and this line
    // still runs, but gtest then skips the test body.
    void SetUp() override
    {
        PetTest::SetUp();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    }

    // A pet made by hand: a kind row and a record, no looks worn.
    CZQPet* bare(bool uiPet, PetData* kindRow, PetInfo* info)
    {
        // The pet starts with the reference of new. keep() adds the fixture's own, and only then
        // does release() drop the first; the other way round the pet would be destroyed before
        // anyone held it. From here on the fixture owns it, and TearDown cleans it up.
        auto* pet = new CZQPet(uiPet);
        keep(pet);
        pet->release();
        pet->setPetData(kindRow);
        pet->setPetInfo(info);
        return pet;
    }
};

// The pet is made by hand, without the creator, so the test reads the kind's pack itself and calls
// the build steps in turn. Shadow and name label must come from Create even when no part is worn.
TEST_F(ActorTest, APetWearingNoLooksBuildsNoPartSprite)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker(row(kCatA)->getPack(), false);
    auto info = record();
    CZQPet* pet = bare(false, row(kCatA), info.get());
    pet->initWearLook();
    pet->Create(1);
    // All 45 x 38 = 1710 slots are looked at. ASSERT stops at the first filled one, where EXPECT
    // could print a failure for each slot.
    for (unsigned short motion = 0; motion < 45; ++motion)
        for (unsigned short part = 0; part < 38; ++part)
            ASSERT_EQ(pet->getPartSprite(motion, part), nullptr) << motion << " " << part;
    EXPECT_EQ(pet->getAniTime(), 0);
    ASSERT_NE(pet->getShadow(), nullptr);
    EXPECT_EQ(pet->getShadow()->getParent(), pet);
    ASSERT_NE(pet->getPetNameLabel(), nullptr);
    EXPECT_EQ(pet->getPetNameLabel()->getString(), "Momo");
}

TEST_F(ActorTest, OnlyTheCurrentMotionKeepsItsSprites)
{
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    // shownParts walks the part indices upwards, so an expected list has to be in rising order: 6,
    // 7, 8, 9, 28, 34. The hat, 14, goes between ear and fur once it shows.
    const std::vector<unsigned short> worn{kBody, kTail, kHead, kEar, kFur, kSpot};
    EXPECT_EQ(shownParts(pet, 1), worn);
    // The costume part is built with the motion but waits for a change of motion to show.
    engine::RefPtr<CZQBaseSprite> hat(pet->getPartSprite(1, kHat));
    // The test holds its own reference to the hat, so its parent can still be read after the pet
    // has dropped the sprite from its rows.
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->getParent(), nullptr);

    // The same motion keeps every sprite and leaves the costume detached.
    std::vector<engine::RefPtr<CZQBaseSprite>> before;
    // Holding the old sprites keeps their addresses taken. A rebuilt part therefore cannot land on
    // the same address and pass for the kept one in the pointer comparison.
    for (unsigned short part : worn)
        before.emplace_back(pet->getPartSprite(1, part));
    pet->ChangeMotion(1);
    for (std::size_t i = 0; i < worn.size(); ++i)
        EXPECT_EQ(pet->getPartSprite(1, worn[i]), before[i].get()) << worn[i];
    EXPECT_EQ(hat->getParent(), nullptr);

    // Another motion takes the old one off the pet and its rows and builds the new one, costume included.
    pet->ChangeMotion(5);
    EXPECT_EQ(pet->getCurMotion(), 5);
    // The slots of the left motion are emptied for all parts, including the hat that was built but
    // not shown.
    for (unsigned short part = 0; part < 38; ++part)
        EXPECT_EQ(pet->getPartSprite(1, part), nullptr) << part;
    for (const auto& old : before)
        EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(hat->getParent(), nullptr);
    EXPECT_EQ(shownParts(pet, 5), (std::vector<unsigned short>{kBody, kTail, kHead, kEar, kHat, kFur, kSpot}));
    // The hat now on the pet is another sprite than the one held above: its frame names are those
    // of the walk motion, while the first hat stays without a parent.
    EXPECT_NE(framesOf(pet->getPartSprite(5, kHat)).find("cat_cos_hat_walk_f_hat"), std::string::npos);

    // A motion the catalogue lacks (it ends with the avatar's 45 to 48) changes nothing.
    pet->ChangeMotion(49);
    EXPECT_EQ(pet->getCurMotion(), 5);
    EXPECT_EQ(shownParts(pet, 5).size(), 7u);
}

// Two pets of one kind are compared. The first leaves motion 1 and returns to it; the second stays
// in motion 1 as built and serves as the measure of what a new build shows.
TEST_F(ActorTest, ASwitchBackTakesTheLeftSpritesAsIfNewlyBuilt)
{
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    auto otherInfo = record(302);
    CZQPet* fresh = mapPet(kCatA, otherInfo.get());
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(fresh, nullptr);
    const std::vector<unsigned short> worn{kBody, kTail, kHead, kEar, kFur, kSpot};
    ASSERT_EQ(shownParts(pet, 1), worn);
    std::vector<engine::RefPtr<CZQBaseSprite>> left;
    for (unsigned short part : worn)
        left.emplace_back(pet->getPartSprite(1, part));

    // The sprites are altered while they are still in use, so handing them back as they were would
    // show up in the state comparison below. The switch back has to undo the changes.
    for (const auto& s : left)
        testsupport::scuffPartSprite(s.get());
    pet->ChangeMotion(5);
    for (const auto& s : left)
        EXPECT_EQ(s->getParent(), nullptr);
    pet->ChangeMotion(1);

    // A change of motion shows the costume as well.
    ASSERT_EQ(shownParts(pet, 1), (std::vector<unsigned short>{kBody, kTail, kHead, kEar, kHat, kFur, kSpot}));
    // left was filled in the order of worn, so the same i names the same part in both. The hat is
    // not in worn and is checked through shownParts alone.
    for (std::size_t i = 0; i < worn.size(); ++i) {
        CZQBaseSprite* back = pet->getPartSprite(1, worn[i]);
        // The same sprite (no build), showing what a new build shows.
        EXPECT_EQ(back, left[i].get()) << worn[i];
        EXPECT_EQ(back->getParent(), pet);
        EXPECT_EQ(testsupport::partSpriteState(back), testsupport::partSpriteState(fresh->getPartSprite(1, worn[i]))) << worn[i];
    }
    // The dyed parts took their dye again.
    EXPECT_EQ(pet->getPartSprite(1, kFur)->getColor(), fresh->getPartSprite(1, kFur)->getColor());

    // A record that changed while its sprite was kept is built from anew.
    pet->ChangeMotion(5);
    // left[0] is the body, the first entry of worn. Its script name and the kind's pack together
    // find the record that the body sprite was built from.
    const std::string script = left[0]->getSpriteInfo()->scriptName;
    CZQSpriteReadInfo* bodyRecord = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(row(kCatA)->getPack(), script);
    ASSERT_NE(bodyRecord, nullptr);
    // The value written is the one already there. The call of the setter alone has to count as a
    // change of the record, and that is what makes the kept body sprite unusable for the next
    // switch.
    bodyRecord->setAniRepeat(bodyRecord->getAniRepeat());
    pet->ChangeMotion(1);
    ASSERT_NE(pet->getPartSprite(1, kBody), nullptr);
    // The old body is still held in left, so a different address really means a new sprite. The
    // tail's record was not touched, and its old sprite must come back.
    EXPECT_NE(pet->getPartSprite(1, kBody), left[0].get());
    EXPECT_EQ(pet->getPartSprite(1, kTail), left[1].get());
    // Left again with its frames as built, it comes back showing what a new build shows.
    EXPECT_EQ(testsupport::partSpriteState(pet->getPartSprite(1, kTail)),
              testsupport::partSpriteState(fresh->getPartSprite(1, kTail)));
}

// On a running scene, an untouched part sprite comes back with its animation restarted where it
// was (no action churn) and plays on as a new build does; one shown again without a start, as a
// look change does, runs nothing, as a new build.
TEST_F(ActorTest, ASwitchBackOnAShownPetPlaysItsAnimationAsANewBuild)
{
    // The scene runs before the pet is made, so the parts get their animations on a shown pet. The
    // frame of length 0 passes no animation time.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().mainLoop(0);
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    scene->addChild(pet);
    const std::vector<unsigned short> worn{kBody, kTail, kHead, kEar, kFur, kSpot};
    std::vector<engine::RefPtr<CZQBaseSprite>> left;
    for (unsigned short part : worn)
        left.emplace_back(pet->getPartSprite(1, part));
    // Seven frames of 0.1 s bring the animations 0.7 s along. A sprite that resumed where it
    // stopped, instead of starting over, would then differ from the new build.
    for (int i = 0; i < 7; ++i)
        engine::Director::instance().mainLoop(0.1f);

    // One frame passes in motion 5, so the kept sprites spend time off the pet before they are
    // asked for again.
    pet->ChangeMotion(5);
    engine::Director::instance().mainLoop(0.1f);
    pet->ChangeMotion(1);
    // Built now, shown beside it.
    auto otherInfo = record(302);
    // The second pet is made after the switch back with no frame in between, so both pets start
    // their animation at the same moment and can be compared step by step.
    CZQPet* fresh = mapPet(kCatA, otherInfo.get());
    ASSERT_NE(fresh, nullptr);
    scene->addChild(fresh);
    // The comparison comes before the frame, so step 0 compares both pets untouched by time and
    // step 11 compares them after 11 x 0.07 = 0.77 s.
    for (int step = 0; step < 12; ++step) {
        for (std::size_t i = 0; i < worn.size(); ++i) {
            CZQBaseSprite* back = pet->getPartSprite(1, worn[i]);
            ASSERT_EQ(back, left[i].get()) << worn[i];
            // Exactly one action may run: none would mean that the animation was not restarted,
            // two that the old one was left running beside the new one.
            EXPECT_EQ(back->numberOfRunningActions(), 1u) << worn[i];
            EXPECT_EQ(testsupport::partSpriteState(back), testsupport::partSpriteState(fresh->getPartSprite(1, worn[i])))
                << "part " << worn[i] << " after " << step << " frames";
        }
        engine::Director::instance().mainLoop(0.07f);
    }

    // Taken off its pet by hand, rewound and shown without a start: nothing runs, as on a new build.
    CZQBaseSprite* tail = left[1].get();
    // Removing without cleanup leaves the sprite's action in place, and the change of motion does
    // not clear it either, as the count of 1 below confirms. That gives the rewind something to
    // stop.
    tail->removeFromParentAndCleanup(false);
    pet->ChangeMotion(5);
    ASSERT_EQ(tail->numberOfRunningActions(), 1u);
    const SPRITEINFO* built = tail->getSpriteInfo();
    CZQSpriteReadInfo* tailRecord = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(row(kCatA)->getPack(), built->scriptName);
    ASSERT_NE(tailRecord, nullptr);
    // The rewind takes the record the sprite was built from and reports whether it could restore
    // the sprite; the checks after it mean nothing if it refused.
    ASSERT_TRUE(tail->rewindToBuilt(*tailRecord));
    // The sprite is hung on the scene directly, not on the pet, so no code of the pet can start
    // its animation.
    scene->addChild(tail);
    EXPECT_EQ(tail->numberOfRunningActions(), 0u);
    // The pet no longer parents this sprite, so the test takes it off the scene itself, this time
    // with its actions cleaned up.
    tail->removeFromParentAndCleanup(true);
}

// Create without a motion builds the motions of the pack in one go, unlike Create(1) and
// ChangeMotion. Only the sprites of motion 1 become children of the pet; the others wait in their
// slots.
TEST_F(ActorTest, TheWholeBuildKeepsEveryMotionFromTheBodyPack)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker(row(kCatA)->getPack(), false);
    auto info = record();
    CZQPet* pet = bare(false, row(kCatA), info.get());
    // The hat gets a look as well, so its empty slot below comes from the missing pack and not
    // from a missing look. The looks are set before Create, which builds from them.
    for (unsigned short part : {kBody, kTail, kHat})
        pet->SetLooks(part, 1);
    pet->Create();
    EXPECT_EQ(shownParts(pet, 1), (std::vector<unsigned short>{kBody, kTail}));
    // Other motions are built and kept aside; the costume is not in the body pack.
    ASSERT_NE(pet->getPartSprite(5, kBody), nullptr);
    EXPECT_EQ(pet->getPartSprite(5, kBody)->getParent(), nullptr);
    EXPECT_EQ(pet->getPartSprite(5, kHat), nullptr);
    EXPECT_EQ(pet->getPetNameLabel()->getDimensions().height, 20);
}

TEST_F(ActorTest, LooksOutsideTheCatalogueAreIgnored)
{
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    // The body sprite is remembered because a refused look must not even rebuild it: the pointer
    // has to stay the same through all cases.
    CZQBaseSprite* body = pet->getPartSprite(1, kBody);
    const struct {
        const char* what;
        unsigned short part, look;
        unsigned short worn;  // the look the part keeps
    } cases[] = {
        {"a part past the catalogue (the avatar's cape is its last)", 39, 1, 0},
        {"a part far past it", 60000, 1, 0},
        {"a look past the body's five", kBody, 6, 1},
        {"a look past the hat's two", kHat, 3, 1},
    };
    // Each bad pair goes through all three ways of setting a look. getLook is asked with the same
    // part index, so it too must cope with one past the table, and answers 0 for it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pet->SetLooks(c.part, c.look);
        pet->ChangeLooks(c.part, c.look);
        pet->ChangeLooksCurrentMoiton(c.part, c.look);
        EXPECT_EQ(pet->getLook(c.part), c.worn);
        EXPECT_EQ(pet->getPartSprite(1, kBody), body);
    }
    // A look inside the catalogue rebuilds the part; look 0 takes it off.
    pet->ChangeLooks(kTail, 2);
    // Look 2 of the tail draws from the frames named cat_a_x, which tells it from look 1. The new
    // sprite has to be on the pet at once, without a change of motion.
    EXPECT_EQ(pet->getLook(kTail), 2);
    EXPECT_NE(framesOf(pet->getPartSprite(1, kTail)).find("cat_a_x_stand_f_tail"), std::string::npos);
    EXPECT_EQ(pet->getPartSprite(1, kTail)->getParent(), pet);
    pet->ChangeLooks(kTail, 0);
    EXPECT_EQ(pet->getLook(kTail), 0);
    EXPECT_EQ(pet->getPartSprite(1, kTail), nullptr);
}

// The cases show the rule: directions 1 and 2 use the odd motion of a pair and 0 and 3 the even
// one, while 1 and 3 are mirrored. Turning from 2 to 3 in motion 5 thus gives motion 4, mirrored.
// From 2 to 1 the view stays the same, so motion 13 is kept and only the mirroring changes.
TEST_F(ActorTest, TurningSwapsTheViewAndMirrors)
{
    const struct {
        uint8_t from;
        unsigned short motion;
        uint8_t to;
        unsigned short wantMotion;
        bool mirrored;
    } cases[] = {
        {0, 0, 2, 1, false},
        {2, 5, 3, 4, true},
        {2, 13, 1, 13, true},
        {1, 1, 0, 0, false},
        {2, 11, 0, 10, false},
        {3, 10, 1, 11, true},
        {1, 1, 7, 1, true},  // outside 0..3: stored, nothing else
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " in " + std::to_string(c.motion) + " -> " + std::to_string(c.to));
        auto info = record();
        CZQPet* pet = mapPet(kCatA, info.get());
        ASSERT_NE(pet, nullptr);
        // The start direction is set before the motion, because ChangeMotion mirrors the sprites
        // by the direction it finds. The last case depends on it: the turn to 7 does nothing more
        // than store the value, so its mirroring stems from direction 1 here.
        pet->setDirection(c.from);
        pet->ChangeMotion(c.motion);
        pet->ChangeDirection(c.to);
        EXPECT_EQ(pet->getDirection(), c.to);
        EXPECT_EQ(pet->getCurMotion(), c.wantMotion);
        for (unsigned short part : {kBody, kHead})
            EXPECT_EQ(pet->getPartSprite(c.wantMotion, part)->isFlipX(), c.mirrored) << part;
        // The shadow sits 5 to the side of the pet and changes sides together with the mirroring.
        EXPECT_EQ(pet->getShadow()->getPositionX(), c.mirrored ? -5.0f : 5.0f);
    }
}

TEST_F(ActorTest, KindTwoFiftyFiveKeepsItsFirstPartUnmirrored)
{
    // Part 1 is a guest's part in the sample catalogue: for this test it borrows the body's name
    // and takes the cat's look as its only one; its own looks come back at the end.
    const std::string pack = row(kCatA)->getPack();
    CZQSprPacker::getPacker()->ReadSprGamePacker(pack, false);
    // The catalogue is one object shared by all tests of the process, so whatever is changed in it
    // here has to be put back.
    CLoadData& catalogue = *CLoadData::getInstance();
    auto& looks = catalogue.m_mmLookSpr;
    std::vector<_PETSPRINFO> ownLooks;
    for (auto [it, end] = looks.equal_range(1); it != end; ++it)
        ownLooks.push_back(it->second);
    // The part's own looks go first, so the borrowed one is its only entry and answers to look 1.
    looks.erase(1);
    looks.emplace(1, _PETSPRINFO{"cat_a", "cat_a", "pet_cat_a"});
    const std::string ownName = catalogue.m_vtPartName[1];
    catalogue.m_vtPartName[1] = "body";
    // The undo runs in a destructor, so it also happens when an ASSERT below leaves the test
    // early. What it captures by reference is declared before it and therefore still lives when it
    // runs.
    struct Restore {
        std::function<void()> undo;
        ~Restore() { undo(); }
    } restore{[&] {
        // The borrowed look is erased before the saved ones return. A multimap puts entries of
        // equal key behind one another, so the looks come back in their old order.
        looks.erase(1);
        for (const _PETSPRINFO& look : ownLooks)
            looks.emplace(1, look);
        catalogue.m_vtPartName[1] = ownName;
    }};

    engine::RefPtr<PetData> special(new PetData());
    special->release();
    special->setKind(255);
    special->setPack(pack);
    auto info = record();
    CZQPet* pet = bare(true, special.get(), info.get());
    // Part 1 and the body take the same look, so both have a sprite in motion 1 and differ only in
    // how the turn treats them.
    pet->SetLooks(1, 1);
    pet->SetLooks(kBody, 1);
    pet->initWearLook();
    pet->CreateLightMotion(1);
    ASSERT_NE(pet->getPartSprite(1, 1), nullptr);
    // Direction 1 is a mirrored one: the body flips and part 1 must not.
    pet->ChangeDirection(1);
    EXPECT_TRUE(pet->getPartSprite(1, kBody)->isFlipX());
    EXPECT_FALSE(pet->getPartSprite(1, 1)->isFlipX());
    // A change of motion applies the mirroring again, even to the same motion, so the exception
    // for part 1 has to hold on this path too.
    pet->ChangeMotion(1);
    EXPECT_FALSE(pet->getPartSprite(1, 1)->isFlipX());
}

// The sprite takes the dye itself and its animation frames take 255 minus each channel: (120, 200,
// 110) gives (135, 55, 145). A dye number that is not in the table counts as black, so its frames
// become white.
TEST_F(ActorTest, DyedPartsShowTheDyeAndTheirFramesItsComplement)
{
    auto info = record();
    info->setType_1_Color(5);     // (120, 200, 110)
    info->setType_2_Color(9999);  // not in the colour table
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    const struct {
        unsigned short part;
        engine::Color3B dye, frames;
    } cases[] = {
        {kFur, {120, 200, 110}, {135, 55, 145}},
        {kSpot, {0, 0, 0}, {255, 255, 255}},
    };
    // The lambda looks at the motion the pet is in, so it also serves after the change to motion
    // 5. An ASSERT in it leaves only the lambda, and the test goes on with the next check.
    auto check = [&](unsigned short part, engine::Color3B dye, engine::Color3B frames) {
        CZQBaseSprite* sprite = pet->getPartSprite(pet->getCurMotion(), part);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getColor(), dye);
        // Without this the loop over the frames would pass on a sprite that has none.
        ASSERT_FALSE(sprite->getAniFrames().empty());
        for (const SpriteFrameEx* frame : sprite->getAniFrames())
            EXPECT_EQ((engine::Color3B{frame->getRGB_R(), frame->getRGB_G(), frame->getRGB_B()}), frames);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        check(c.part, c.dye, c.frames);
    }
    EXPECT_EQ(pet->getPartSprite(1, kBody)->getColor(), (engine::Color3B{255, 255, 255})) << "not a dyed part";
    // A new motion dyes its new sprites; a dye change shows after ChangeColor.
    pet->ChangeMotion(5);
    check(kFur, {120, 200, 110}, {135, 55, 145});
    // The record alone changes nothing on screen; ChangeColor reads it again and dyes the sprites
    // already there. The frames follow: 255 - 240 = 15 and 255 - 90 = 165.
    info->setType_1_Color(2);  // (240, 90, 90)
    pet->ChangeColor();
    check(kFur, {240, 90, 90}, {15, 165, 165});
}

// Both ends of each band are tried: 1 and 5, 6 and 8, 9 and 11. Rarity 12 lies past the last band
// and leaves the label in the colour it is created with, which is why that colour is read from a
// fresh label.
TEST_F(ActorTest, TheNameLabelTakesTheColourOfTheRarity)
{
    const engine::Color3B asCreated = engine::LabelTTF::create("x", "", 16)->getColor();
    const struct {
        int rare;
        engine::Color3B want;
    } cases[] = {
        {0, {255, 255, 255}}, {1, {0, 255, 12}},    {5, {0, 255, 12}},   {6, {0, 245, 255}},
        {8, {0, 245, 255}},   {9, {255, 55, 255}}, {11, {255, 55, 255}}, {12, asCreated},
    };
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rare);
        // This writes into the shared kind row, so the label built next reads the new rarity. The
        // table is made anew for each test, so the change does not reach another one.
        row(kCatA)->setRare(static_cast<uint8_t>(c.rare));
        pet->CreateNameLabel(25);
        engine::LabelTTF* label = pet->getPetNameLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor(), c.want);
        EXPECT_EQ(label->getZOrder(), 1000000);
        EXPECT_EQ(label->getPosition(), (engine::Point{0, 48}));
        int labels = 0;
        for (engine::Node* child : pet->getChildren())
            labels += dynamic_cast<engine::LabelTTF*>(child) == label ? 1 : 0;
        EXPECT_EQ(labels, 1);
    }
}

TEST_F(ActorTest, IdleMotionsAreDrawnFromABagFittedToTheSpecies)
{
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    pet->setPetCharacter(3);
    EXPECT_EQ(info->getPetCharacter(), 3);
    // The list holds five entries but the count is 4, so the last 24 is not drawn. If it were, a
    // round of four draws could lack one of the others.
    EXPECT_EQ(pet->getIdleMotions(), (std::vector<int>{15, 14, 13, 24, 24}));
    EXPECT_EQ(pet->getIdleMotionCount(), 4);
    EXPECT_EQ(pet->getIdleFlags(), (std::vector<uint8_t>{1, 1, 1, 1}));
    // Each of the four entries in use comes once before the bag refills.
    for (int round = 0; round < 3; ++round) {
        // A multiset keeps repeats, so a motion drawn twice within a round fails the comparison
        // where a plain set could hide which one was doubled.
        std::multiset<int> drawn;
        for (int i = 0; i < 4; ++i)
            drawn.insert(pet->RandomMotion());
        EXPECT_EQ(drawn, (std::multiset<int>{13, 14, 15, 24})) << round;
    }

    // Kind 255 draws from a fixed five, fitted to the species.
    engine::RefPtr<PetData> special(new PetData());
    special->release();
    special->setKind(255);
    const struct {
        int species;
        std::set<int> want;
    } cases[] = {{2, {6, 7, 13, 14, 15}}, {1, {8, 9, 13, 14, 15}}};
    for (const auto& c : cases) {
        // Both pets share this one row, so the species is set before the pet of the case is made
        // and drawn from.
        special->setSpecies(static_cast<uint8_t>(c.species));
        CZQPet* odd = bare(true, special.get(), info.get());
        std::set<int> seen;
        // The order of the draws is not fixed, so 200 of them are collected to give each of the
        // five motions ample chance to appear.
        for (int i = 0; i < 200; ++i)
            seen.insert(odd->RandomMotion());
        EXPECT_EQ(seen, c.want) << c.species;
    }
}

// The first digit belongs to the tail and the second to the ear: "2000" gives the tail look 2,
// "0200" the ear. The picture becomes 4 as soon as the text asks for a look, even one the list
// lacks; an empty text or "0" leaves it at 1.
TEST_F(ActorTest, TheLooksTextPutsOnRandomLooksAndMarksThePicture)
{
    const struct {
        const char* looks;
        int image;
        unsigned short tail, ear;
    } cases[] = {
        {"", 1, 1, 1},
        {"0", 1, 1, 1},
        {"2000", 4, 2, 1},
        {"0200", 4, 1, 2},
        {"9000", 4, 1, 1},  // no ninth look in the list: nothing changes, the mark stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.looks);
        auto info = record();
        info->setLooks(c.looks);
        CZQPet* pet = mapPet(kCatA, info.get());
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->getPetImage(), c.image);
        EXPECT_EQ(pet->getLook(kTail), c.tail);
        EXPECT_EQ(pet->getLook(kEar), c.ear);
        const std::string tailFrames = framesOf(pet->getPartSprite(1, kTail));
        // The two names cannot be mistaken for each other in a search, since the "_x" sits in the
        // middle: neither contains the other.
        EXPECT_NE(tailFrames.find(c.tail == 2 ? "cat_a_x_stand_f_tail" : "cat_a_stand_f_tail"), std::string::npos);
    }
}

TEST_F(ActorTest, TheVoiceNumberFollowsTheLevel)
{
    engine::SettingsStore::instance().setBool("IsFX", true);
    // The lambda returns the list by value, so each call is a snapshot. Sizes taken before a
    // select() stay as they were, and back() is copied out within its own statement.
    auto played = [] { return engine::AudioEngine::instance().playedEffects(); };

    auto baby = record(301, 1);
    CZQPet* young = mapPet(kCatA, baby.get());
    ASSERT_NE(young, nullptr);
    // At level 1 the voice is 01 each time, so the exact file is checked five times over, along
    // with the count of one sound per select().
    for (int i = 0; i < 5; ++i) {
        const std::size_t before = played().size();
        young->select();
        ASSERT_EQ(played().size(), before + 1);
        EXPECT_TRUE(endsWith(played().back(), "Data/Sound/yarro_win_PSE_cat01.mp3")) << played().back();
    }

    auto grown = record(302, 5);
    CZQPet* older = mapPet(kCatA, grown.get());
    ASSERT_NE(older, nullptr);
    std::set<std::string> numbers;
    // At level 5 the number varies among three, so the test gathers what 60 selections play and
    // compares the whole set. 01 must not be among them.
    for (int i = 0; i < 60; ++i) {
        older->select();
        const std::string file = played().back();
        ASSERT_TRUE(endsWith(file, ".mp3")) << file;
        // The file ends with two digits and ".mp3", six characters in all: from "cat03.mp3" this
        // cuts "03". The ASSERT before it makes sure the ending is there.
        numbers.insert(file.substr(file.size() - 6, 2));
        EXPECT_NE(file.find("yarro_win_PSE_cat0"), std::string::npos) << file;
    }
    EXPECT_EQ(numbers, (std::set<std::string>{"02", "03", "04"}));

    // A look row without a sound plays nothing.
    row(kCatA)->setSound("");
    const std::size_t before = played().size();
    older->select();
    EXPECT_EQ(played().size(), before);
}

// Depths are taken from the catalogue by motion and frame, and set again only when the shown frame
// differs from the last one handled. Between frames 0 and 3 just the tail (0 to 7) and the body (7
// to 6) change places.
TEST_F(ActorTest, PartsTakeTheCataloguesDepthOnANewFrame)
{
    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    pet->ChangeMotion(5);
    // The sample table of motion 5: frame 0 draws the tail first, frame 3 puts it above the body.
    pet->reorderPartsForFrame();
    const struct {
        unsigned short part;
        int frame0, frame3;
    } cases[] = {{kTail, 0, 7}, {kBody, 7, 6}, {kFur, 9, 9}, {kSpot, 15, 15}, {kHead, 19, 19}, {kEar, 20, 20}, {kHat, 25, 25}};
    for (const auto& c : cases)
        EXPECT_EQ(pet->getPartSprite(5, c.part)->getZOrder(), c.frame0) << c.part;

    // No new frame, no new depth.
    pet->reorderChild(pet->getPartSprite(5, kBody), 99);
    pet->reorderPartsForFrame();
    EXPECT_EQ(pet->getPartSprite(5, kBody)->getZOrder(), 99);

    // All parts are moved to frame 3 by hand, with no time passing, so whichever part the pet
    // reads its frame from, it finds a new one.
    for (const auto& c : cases)
        pet->getPartSprite(5, c.part)->getAnimation()->setDisplayFrame(3);
    pet->reorderPartsForFrame();
    for (const auto& c : cases)
        EXPECT_EQ(pet->getPartSprite(5, c.part)->getZOrder(), c.frame3) << c.part;
}

// The step is the whole part of the division: 3600 / 3 = 1200 and 3600 / 7 = 514. With 0 steps the
// result is 0 and no division takes place.
TEST_F(ActorTest, ABabysCareStepIsItsBabyTimeOverItsSteps)
{
    const struct {
        unsigned steps;
        float want;
    } cases[] = {{3, 1200}, {7, 514}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // The number of steps goes into the row before the pet is made from it. Level 0 in the
        // record is what makes the pet a baby, seen in state 5.
        row(kDogA)->setNumber(static_cast<uint16_t>(c.steps));
        auto info = record(302, 0);
        CZQPet* pet = mapPet(kDogA, info.get());
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(info->getPetState(), 5);
        EXPECT_FLOAT_EQ(pet->getBabyCareStep(), c.want);
    }
    // A grown pet is no baby.
    auto grown = record(301, 5);
    CZQPet* pet = mapPet(kCatA, grown.get());
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(grown->getPetState(), 0);
    EXPECT_FLOAT_EQ(pet->getBabyCareStep(), 0);
}

TEST_F(ActorTest, ANewPetGetsItsFirstRecordValues)
{
    // The list of first names has to be loaded before a nameless pet is made, as the name it gets
    // comes from there.
    table->ReadPetInitName("Data/PetInitName.xml");
    ASSERT_FALSE(table->getPetInitNameList().empty());
    auto onMap = record(301, 0, "");
    // Duration 50 and care state 4 are put in so that a reset can be seen. The map build sets both
    // to 1, while the window build further down leaves them alone.
    onMap->setDurationTime(50);
    onMap->setCareState(4);
    ASSERT_NE(mapPet(kDogA, onMap.get()), nullptr);
    EXPECT_FALSE(onMap->getUserName().empty());
    EXPECT_EQ(onMap->getLevel(), 0);
    EXPECT_FLOAT_EQ(onMap->getBreedTime(), static_cast<float>(row(kDogA)->getBreedTimer()));
    EXPECT_EQ(onMap->getDurationTime(), 1);
    EXPECT_EQ(onMap->getCareState(), 1);
    EXPECT_EQ(onMap->getKind(), kDogA);
    // Skill, grace and charm below 1 take the kind's basic values.
    EXPECT_EQ(onMap->getSkill(), static_cast<int>(row(kDogA)->getBasicSkill()));

    auto inWindow = record(302, 0, "");
    inWindow->setDurationTime(50);
    inWindow->setCareState(4);
    ASSERT_NE(windowPet(kDogA, inWindow.get()), nullptr);
    EXPECT_FALSE(inWindow->getUserName().empty());
    // The same level 0 stays 0 on the map, where the pet is a baby, but is raised to 1 in a
    // window.
    EXPECT_EQ(inWindow->getLevel(), 1);
    EXPECT_EQ(inWindow->getDurationTime(), 50);
    EXPECT_EQ(inWindow->getCareState(), 4);
}

// ---- ticks ----

TEST_F(ActorTest, AWindowPetIdlesAndComesBackToStanding)
{
    auto info = record();
    CZQPet* pet = keep(CZQPetCreator::getInstance()->PetCreateStandard(kCatA, info.get()));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(pet->getCurMotion(), 1);
    pet->tick_for_Ani(6.9f);
    EXPECT_EQ(pet->getCurMotion(), 1) << "never before 7 s";
    // The total is now 26.9 s, long enough for the idle motion to start whatever wait was drawn.
    // The motion must be one of the four in the cat's bag.
    pet->tick_for_Ani(20.0f);
    const unsigned short idle = pet->getCurMotion();
    EXPECT_TRUE(idle == 13 || idle == 14 || idle == 15 || idle == 24) << idle;
    EXPECT_EQ(pet->getIdleTimer(), 0);
    // The idle motion runs for twice its animation time, which is given in milliseconds: 800 would
    // make 1.6 s. The idle timer was set to 0 when the motion began, so this is counted from
    // there.
    const float back = 2 * 0.001f * static_cast<float>(pet->getAniTime());
    // The next tick is 0.1 s shorter than this time, so it has to be long enough to leave a
    // positive step.
    ASSERT_GT(back, 0.2f);
    pet->tick_for_Ani(back - 0.1f);
    EXPECT_EQ(pet->getCurMotion(), idle);
    pet->tick_for_Ani(0.2f);
    EXPECT_EQ(pet->getCurMotion(), 1);

    // A locked pet, and the light build, keep their motion.
    pet->setSellLock(true);
    pet->tick_for_Ani(30.0f);
    EXPECT_EQ(pet->getCurMotion(), 1);
    auto other = record(302);
    CZQPet* light = windowPet(kCatA, other.get());
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->getTickForAniZOrder());
    light->tick_for_Ani(30.0f);
    EXPECT_EQ(light->getCurMotion(), 1);
}

// The timer starts over at each switch and has to go past 7 s: 7.0 keeps the cute motion, a
// further 0.1 ends it, and then a single tick of 7.1 brings it back.
TEST_F(ActorTest, TheSpeedyPetSwitchesBetweenCuteAndStanding)
{
    auto info = record();
    CZQPet* pet = keep(CZQPetCreator::getInstance()->PetCreate_Speedy(kCatA, info.get()));
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(pet->getCurMotion(), 14);
    pet->tick_for_Ani_Speedy(7.0f);
    EXPECT_EQ(pet->getCurMotion(), 14) << "exactly 7 s is not past";
    pet->tick_for_Ani_Speedy(0.1f);
    EXPECT_EQ(pet->getCurMotion(), 1);
    pet->tick_for_Ani_Speedy(7.1f);
    EXPECT_EQ(pet->getCurMotion(), 14);
    // These three motions are outside the exchange: the tick leaves the pet in them however long
    // it lasts.
    for (unsigned short run : {43, 44, 24}) {
        pet->ChangeMotion(run);
        pet->tick_for_Ani_Speedy(30.0f);
        EXPECT_EQ(pet->getCurMotion(), run);
    }
}

TEST_F(ActorTest, TheMapTickSendsThePetToStandbyOnceWhenTheTutorialEnds)
{
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    // The link below reads this variable by reference, so the test moves the tutorial on by
    // assigning to it: 3 and 2 are within the tutorial, 0 is past it.
    int quest = 3;
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([&quest](int) { return quest; });
    auto info = record();
    info->setPetState(2);  // active: a pet of state 0 would be sent to rest
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);

    // Away on an errand the pet does not tick.
    info->setRunErrand(true);
    pet->tick(0.025f);
    EXPECT_FALSE(pet->getTutorialFlag());
    info->setRunErrand(false);

    pet->tick(0.025f);
    EXPECT_TRUE(pet->getTutorialFlag());
    // The pet is put into another state first, so that the change to standby can only come from
    // the tick that sees the tutorial end.
    pet->getStateMachine()->changeState(PET_FS_STOP);
    quest = 0;
    pet->tick(0.025f);
    EXPECT_EQ(pet->getState(), PET_FS_STANDBY);
    EXPECT_FALSE(pet->getTutorialFlag());
    // Stopped again with the quest still 0: the flag was lowered by the tick before, so there is
    // no end of the tutorial left to react to.
    pet->getStateMachine()->changeState(PET_FS_STOP);
    pet->tick(0.025f);
    EXPECT_EQ(pet->getState(), PET_FS_STOP) << "only once";

    // Before the loading has ended nothing ticks.
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    // The quest is back in the tutorial, which would raise the flag if the tick got that far.
    quest = 2;
    pet->tick(0.025f);
    EXPECT_FALSE(pet->getTutorialFlag());
    // The link refers to a local variable of this test and must be gone before that variable is.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.unlink();
}

TEST_F(ActorTest, AWelcomeHoldsThePetAndLetsTheGuestGoAfterFourSeconds)
{
    // The guest's side, as the guests subsystem answers it.
    struct GuestCalls {
        // The links below write down what the pet asks of the guest, in order, so plain nodes can
        // take the guest's place.
        std::vector<int> directions, motions;
        std::vector<bool> effect;
    } calls;
    auto& guest = guestsApi().CZQGuest;
    guest.getMapPos.link([](engine::Node*) { return engine::Point{4, 6}; });
    guest.ChangeDirection.link([&calls](engine::Node*, int d) { calls.directions.push_back(d); });
    guest.ChangeMotion.link([&calls](engine::Node*, int m) { calls.motions.push_back(m); });
    guest.setOrderCompleteEffect.link([&calls](engine::Node*, bool on) { calls.effect.push_back(on); });
    engine::RefPtr<engine::Node> visitor(engine::Node::create());
    engine::RefPtr<engine::Node> second(engine::Node::create());

    auto info = record();
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    // The guest stands at (4, 6) and the pet is put on the next tile, (4, 7). The two then face
    // each other, the pet in direction 1 and the guest in 2.
    ASSERT_TRUE(pet->fnPetWelcome(visitor.get()));
    EXPECT_TRUE(pet->getSellLock());
    EXPECT_TRUE(pet->getWelcome());
    EXPECT_EQ(pet->getWelcomNPC(), visitor.get());
    EXPECT_EQ(info->getMapPos(), (engine::Point{4, 7}));
    EXPECT_EQ(pet->getDirection(), 1);
    EXPECT_EQ(pet->getState(), PET_FS_CHANGEMOTION);
    EXPECT_EQ(calls.directions, std::vector<int>{2});
    EXPECT_EQ(calls.motions, std::vector<int>{21});
    EXPECT_EQ(calls.effect, std::vector<bool>{true});

    // A second guest is refused while the first is welcomed.
    EXPECT_FALSE(pet->fnPetWelcome(second.get()));
    EXPECT_EQ(pet->getWelcomNPC(), visitor.get());
    EXPECT_EQ(calls.motions.size(), 1u);

    // 0.5 is exact in binary, so eight ticks add up to exactly 4 s and the limit itself is tested.
    // The ninth tick, at 4.5 s, ends the welcome.
    for (int i = 0; i < 8; ++i)
        pet->fnWelcomeTick(0.5f);
    EXPECT_TRUE(pet->getWelcome()) << "4 s is not past";
    pet->fnWelcomeTick(0.5f);
    EXPECT_FALSE(pet->getWelcome());
    EXPECT_FALSE(pet->getSellLock());
    EXPECT_EQ(pet->getWelcomNPC(), nullptr);
    EXPECT_EQ(calls.effect, (std::vector<bool>{true, false}));

    // The next guest is welcomed; a pet without a kind never is.
    EXPECT_TRUE(pet->fnPetWelcome(second.get()));
    // The second welcome is ended first. Otherwise the refusal below could come from the welcome
    // still going on and not from the kind being 0.
    pet->fnCB_StopWelcome(pet, nullptr);
    info->setKind(0);
    EXPECT_FALSE(pet->fnPetWelcome(visitor.get()));
    EXPECT_FALSE(pet->getWelcome());
    // The links capture the local call lists by reference, so they are removed before the test
    // returns.
    guestsApi().unlinkAll();
}

} // namespace

namespace {

TEST_F(ActorTest, TheLowerLayersReadAndSetThePetThroughItsLinks)
{
    // Lower layers know a pet just as a node, and these links are their way to it. The test writes
    // through a link and reads from the pet or its record, and the other way round, so that both
    // sides are seen to mean the same value.
    installActorLinks(petsApi());
    auto& links = petsApi().CZQPet;
    auto info = record(301, 5);
    // The worn skin belongs to the dog kind. getSpecies must follow the skin and give 2, while
    // getKind still answers with the cat's own kind.
    info->setSkinKindIndex(kDogA);
    CZQPet* pet = mapPet(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    engine::RefPtr<engine::Node> stranger(engine::Node::create());

    EXPECT_EQ(links.getIndex(pet), 301);
    EXPECT_EQ(links.getKind(pet), kCatA);
    EXPECT_EQ(links.getSpecies(pet), 2) << "the species of the worn skin";
    links.setLevel(pet, 7);
    links.setLoyal(pet, 80);
    links.setBonusStat(pet, 3);
    EXPECT_EQ(info->getLevel(), 7);
    EXPECT_EQ(links.getLevel(pet), 7);
    EXPECT_EQ(links.getLoyal(pet), 80);
    EXPECT_EQ(links.getBonusStat(pet), 3);
    links.setSleeping(pet, true);
    links.setSellLock(pet, true);
    links.setPetToyPlayStartTime(pet, 12345u);
    links.setNotOpenPetMenu(pet, true);
    links.setPettoyUse(pet, true);
    links.setPetToyPlayTime_During(pet, 40);
    EXPECT_TRUE(info->getSleeping());
    EXPECT_TRUE(pet->getSellLock());
    EXPECT_EQ(info->getPetToyPlayStartTime(), 12345u);
    EXPECT_TRUE(pet->getNotOpenPetMenu());
    EXPECT_TRUE(pet->getPettoyUse());
    EXPECT_EQ(pet->getPetToyPlayTime_During(), 40);
    pet->setPickup(true);
    pet->setPettoyUsing(true);
    EXPECT_TRUE(links.getPickup(pet));
    EXPECT_TRUE(links.getPettoyUsing(pet));
    EXPECT_EQ(links.getEffErrand(pet), pet->getEffErrand());
    // The link answers whether the pet holds such an object, so it is asked both before and after
    // one is handed over.
    EXPECT_FALSE(links.getComeBackPetSofa(pet));
    pet->setComeBackPetSofa(std::make_unique<tagCOMEBACKPETSOFA>());
    EXPECT_TRUE(links.getComeBackPetSofa(pet));

    // A node that is not a pet answers as before the pets exist.
    EXPECT_EQ(links.getIndex(stranger.get()), 0);
    EXPECT_EQ(links.getSpecies(stranger.get()), -1);
    EXPECT_FALSE(links.getPickup(stranger.get()));
    EXPECT_EQ(links.getEffAttrMatch(stranger.get()), nullptr);
    // Setting through a node that is no pet has to be ignored; the record of the real pet keeps
    // the 7 given above.
    links.setLevel(stranger.get(), 9);
    EXPECT_EQ(info->getLevel(), 7);
    petsApi().unlinkAll();
}

} // namespace

namespace {

TEST_F(ActorTest, ASoldPetFadesAndLeavesTheShownManagerUnlessFavoured)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::RefPtr<VAZPanZoomLayer> view(VAZPanZoomLayer::create());
    ASSERT_TRUE(view);
    scene->addChild(view.get());
    auto manager = std::make_shared<CZQPetMgr>(view.get());
    // This is what makes the manager the shown one, through which a sold pet finds the list it has
    // to leave.
    view->setPetMgr(manager);
    ASSERT_EQ(CZQPetMgr::shown(), manager.get());

    auto sold = record(301);
    auto favoured = record(302);
    // A favour id other than 0 in the record is the one difference that matters here: it keeps the
    // pet in the manager.
    favoured->setFavorId(5);
    CZQPet* leaving = mapPet(kCatA, sold.get());
    CZQPet* staying = mapPet(kCatA, favoured.get());
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(staying, nullptr);
    manager->AddObject(leaving);
    manager->AddObject(staying);
    ASSERT_EQ(manager->getSearchPetAtIndex(301), leaving);

    engine::RefPtr<CZQBaseSprite> body(leaving->getPartSprite(1, kBody));
    // No frame runs between this call and the check, so the pet leaves the manager within the
    // call. The fixture still holds a reference, which is why the pet and its record can be read
    // afterwards.
    leaving->AnimateExpSprite(view.get(), {0, 0}, 0);
    EXPECT_EQ(manager->getSearchPetAtIndex(301), nullptr);
    EXPECT_EQ(leaving->getPetInfo(), sold.get()) << "the pet outlives its removal";

    staying->AnimateExpSprite(view.get(), {0, 0}, 0);
    EXPECT_EQ(manager->getSearchPetAtIndex(302), staying);
    EXPECT_EQ(staying->getPartSprite(1, kBody)->numberOfRunningActions(), 1u) << "only its own animation";

    // The callback acts only with data.
    manager->AddObject(leaving);
    leaving->HideExpSprite(leaving, nullptr);
    EXPECT_EQ(manager->getSearchPetAtIndex(301), leaving);
    // The view gives up the manager before it is taken off the scene, so no shown manager is left
    // behind for a later test.
    view->setPetMgr(nullptr);
    view->removeFromParentAndCleanup(true);
}

} // namespace
