// The overlays of an outside object: the main overlay by kind, the favour balloon, the cafe
// sign's label and the tagged builder, completion and portrait effects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/SPRITEINFO.h"
#include "guests/CZQAvataPhoto.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/OutsideApi.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"

namespace {

// The balloon colours are compared by script name, as read back from a sprite by scriptOf.
constexpr const char* kGreen = "eff_favor_green.spr";
constexpr const char* kYellow = "eff_favor_yellow.spr";
constexpr const char* kRed = "eff_favor_red.spr";
constexpr const char* kPurple = "eff_favor_purple.spr";

// A missing sprite, or one without script information, gives "(none)", so a failed comparison
// prints text and does not crash.
std::string scriptOf(const CZQBaseSprite* sprite)
{
    return sprite && sprite->getSpriteInfo() ? sprite->getSpriteInfo()->scriptName : std::string("(none)");
}

// Overlays are tested on objects put together by hand, without CreateOutObj. Hooks into the social
// code answer from `favour` and log their calls into `titles` and `photos`, so a test sets the
// answer, asks for an effect and reads the logs.
class OverlayTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        if (HasFatalFailure())
            return;
        holder = engine::Node::create();
        scene->addChild(holder);
        // Reads the member at each call, so a test may change `favour` at any point after SetUp.
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favour; });
        socialApi().CZQFavorInfoAdmin.setting_TitleImage.link(
            [this](engine::Node* balloon, int title) { titles.push_back({balloon, title}); });
        socialApi().CZQFavorInfoAdmin.fnSetAvataPhoto.link(
            [this](int mode, int id, engine::Node* photo) { photos.push_back({mode, id, photo}); });
    }
    void TearDown() override
    {
        // These hooks hold a pointer to the fixture and have to be unlinked before it is
        // destroyed.
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.unlink();
        socialApi().CZQFavorInfoAdmin.setting_TitleImage.unlink();
        socialApi().CZQFavorInfoAdmin.fnSetAvataPhoto.unlink();
        // Linked only by the pet house test, where it refers to a local variable. Unlinking it
        // here also covers a test that stopped early at an ASSERT.
        outsideApi().VAZCatOut_PetMatchingHouse.getSkinSprite.unlink();
        // The layer gives up the friend before the fixture drops its own reference to the node.
        layer->setisFriendMap(false);
        layer->setFriend(nullptr);
        friendNode = nullptr;
        for (auto& obj : made)
            obj->removeFromParentAndCleanup(true);
        made.clear();
        // Still null when SetUp returned early after a failure in the base class.
        if (holder)
            holder->removeFromParentAndCleanup(true);
        OutsideTest::TearDown();
    }

    // An outside object of a sample row (the smithy's by default: Feed 100), held in the scene.
    CSNGCatOutObj* object(bool mirrored = false, int type = CSNGCatOutObj::kTypeForge, int subtype = 1, int frame = 0)
    {
        auto* obj = new CSNGCatOutObj();
        // The smithy's script is used for any type, so content size and positions stay the same
        // whatever the record says the object is.
        EXPECT_TRUE(obj->AddSpriteScriptInfo("out_smithy.spr"));
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo);
        // Leaves the RefPtr as the only owner until the object is given the record below.
        info->release();
        info->setObjsId(8001);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setMirror(mirrored ? 1 : 0);
        info->setisBuilding(true);
        obj->setVazObjInfo(info.get());
        // The row is the smithy's even when another type was asked for. Only the record's numbers
        // change, and with them the choices made by type, subtype and frame.
        obj->setVazObjData(rows->FindObjData(CSNGCatOutObj::kTypeForge, 1, 0));
        holder->addChild(obj);
        made.emplace_back(obj);
        return obj;
    }
    void visitFriend(int cafeId, const std::string& name)
    {
        // Acts as a visit to another cafe: the friend's id and name become the source for the
        // overlays. A second call replaces the friend.
        auto* info = new FriendInfo();
        info->setCafeId(cafeId);
        info->setName(name);
        friendNode = CSNGFriend::Create(info);
        layer->setFriend(friendNode.get());
        layer->setisFriendMap(true);
    }
    void useSignText(const std::string& pattern)
    {
        // Writes a language table with nothing but text 9079, the pattern of the sign. Other texts
        // are absent after this.
        writeEnciphered("Data/Language_en.csv", "Index,Text\n9079," + pattern + "\n");
        // The texts are held by a shared instance, so it has to be deleted and asked for again
        // before the new file is read.
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQLocalizaion::getShareLocalizaion();
    }
    // Finds direct children only, and counts subclasses of T too because it goes by dynamic_cast.
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* node)
    {
        std::vector<T*> out;
        for (engine::Node* child : node->getChildren())
            if (auto* c = dynamic_cast<T*>(child))
                out.push_back(c);
        return out;
    }

    struct Title {
        engine::Node* balloon;
        int title;
    };
    struct Photo {
        int mode;
        int id;
        engine::Node* photo;
    };
    engine::Node* holder = nullptr;
    std::vector<engine::RefPtr<CSNGCatOutObj>> made;
    engine::RefPtr<CSNGFriend> friendNode;
    // The answer of the favour check. The tests use 1 for a favour that may be taken and a cafe's
    // id for a giver to show.
    int favour = 0;
    std::vector<Title> titles;
    std::vector<Photo> photos;
};

// --- the balloon colours ---------------------------------------------------------------------------

TEST_F(OverlayTest, BalloonColoursChangeAtTheirExactBoundaries)
{
    // Both rules share the red and yellow bands. They part at the top, where the favour rule gives
    // purple or nothing (nullptr) from max - 9 on. The lower bands are tested first: with max 7
    // the value 7 - 9 is -2, yet 2 is still yellow and only 5 turns purple. A negative d lies
    // outside the bands and counts as the top.
    struct Case {
        int64_t max;
        int64_t d;
        const char* durability;  // kind 4
        const char* favourOne;   // kind 6 when the favour check gives 1
        const char* favourOther; // kind 6 otherwise
    } cases[] = {
        // max 100: floor(0.6 max) 60, floor(0.2 max) 20, max - 9 is 91.
        {100, -1, kGreen, kPurple, nullptr},
        {100, 0, kRed, kRed, kRed},
        {100, 20, kRed, kRed, kRed},
        {100, 21, kYellow, kYellow, kYellow},
        {100, 60, kYellow, kYellow, kYellow},
        {100, 61, kGreen, kGreen, kGreen},
        {100, 90, kGreen, kGreen, kGreen},
        {100, 91, kGreen, kPurple, nullptr},
        {100, 100, kGreen, kPurple, nullptr},
        // max 7: the floors 4 and 1 cut below the products 4.2 and 1.4.
        {7, 1, kRed, kRed, kRed},
        {7, 2, kYellow, kYellow, kYellow},
        {7, 4, kYellow, kYellow, kYellow},
        {7, 5, kGreen, kPurple, nullptr},
        // No durability at all: the one picture is red.
        {0, 0, kRed, kRed, kRed},
    };
    // Turns "no balloon" into text, since a std::string must not be made from a null pointer.
    const auto name = [](const char* s) { return std::string(s ? s : "(none)"); };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + " d " + std::to_string(c.d));
        EXPECT_EQ(name(CSNGCatOutObj::durabilityBalloon(c.max, c.d)), name(c.durability));
        EXPECT_EQ(name(CSNGCatOutObj::favorBalloon(c.max, c.d, true)), name(c.favourOne));
        EXPECT_EQ(name(CSNGCatOutObj::favorBalloon(c.max, c.d, false)), name(c.favourOther));
    }
}

TEST_F(OverlayTest, TheDurabilityBalloonReadsTheRowsFeedAndTheRecordsWear)
{
    // What is left is the row's Feed of 100 less the wear. Wear 80 leaves 20, red; 79 leaves 21
    // and 40 leaves 60, both yellow; 39 leaves 61, green. Wear 101 leaves -1, which is green again
    // and not red.
    struct Case {
        int16_t drb;
        const char* shown;
    } cases[] = {{80, kRed}, {79, kYellow}, {40, kYellow}, {39, kGreen}, {101, kGreen}};
    // One object goes through all the cases, so the count at the end can show that old balloons
    // were removed.
    CSNGCatOutObj* obj = object();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drb);
        obj->getVazObjInfo()->setDRB(c.drb);
        obj->fnSetObjEffect(kOutEffectDurability);
        EXPECT_EQ(scriptOf(obj->getEffectA()), c.shown);
        EXPECT_EQ(obj->getEffectType(), kOutEffectDurability);
    }
    const engine::Size s = obj->getContentSize();
    EXPECT_EQ(obj->getEffectA()->getPosition(), engine::Point(s.width / 2, s.height - 40));
    EXPECT_EQ(childrenOf<CZQBaseSprite>(obj).size(), 1u) << "each call replaces the balloon";
}

TEST_F(OverlayTest, OnTheMapOfCafeOneTheDurabilityBalloonIsRed)
{
    CSNGCatOutObj* obj = object();
    // No wear leaves the full 100, which is green by the normal rule. The red on the map of cafe 1
    // can then only come from the cafe's id.
    obj->getVazObjInfo()->setDRB(0);
    visitFriend(2, "Ana");
    obj->fnSetObjEffect(kOutEffectDurability);
    EXPECT_EQ(scriptOf(obj->getEffectA()), kGreen);
    visitFriend(1, "Shop");
    obj->fnSetObjEffect(kOutEffectDurability);
    EXPECT_EQ(scriptOf(obj->getEffectA()), kRed);
}

// --- kinds and slots -------------------------------------------------------------------------------

TEST_F(OverlayTest, EachKindPutsItsPictureWhereItBelongs)
{
    CSNGCatOutObj* obj = object();
    const engine::Size s = obj->getContentSize();
    // Building and built share one script and one place here; they differ in the picture frame,
    // which the builder test checks.
    struct Where {
        eOUTOBJEFFECT kind;
        const char* script;
        engine::Point at;
    } cases[] = {
        {kOutEffectTreeShadow, "tree_shadow.spr", {s.width / 2, s.height / 2}},
        {kOutEffectBuilding, "building_construct.spr", {200, 0}},
        {kOutEffectBuilt, "building_construct.spr", {200, 0}},
        {kOutEffectFriendProfile, "profile_balloon.spr", {s.width / 2, s.height - 40}},
        {kOutEffectMission, "Indicator_mission.spr", {s.width / 2, s.height + 40}},
    };
    for (const Where& c : cases) {
        SCOPED_TRACE(c.script);
        obj->fnSetObjEffect(c.kind);
        ASSERT_NE(obj->getEffectA(), nullptr);
        EXPECT_EQ(scriptOf(obj->getEffectA()), c.script);
        EXPECT_EQ(obj->getEffectA()->getPosition(), c.at);
    }
    // The shadow is the one overlay here also checked for its own scale and anchor: doubled in
    // width and standing on the middle of its lower edge.
    obj->fnSetObjEffect(kOutEffectTreeShadow);
    EXPECT_EQ(obj->getEffectA()->getScaleX(), 2.0f);
    EXPECT_EQ(obj->getEffectA()->getAnchorPoint(), engine::Point(0.5f, 0));
    // A number without a picture still clears the main overlay and is still kept as the effect
    // type.
    obj->fnSetObjEffect(static_cast<eOUTOBJEFFECT>(12));
    EXPECT_EQ(obj->getEffectA(), nullptr);
    EXPECT_EQ(obj->getEffectType(), 12);
}

TEST_F(OverlayTest, KindZeroRemovesOnlyTheMainOverlay)
{
    CSNGCatOutObj* obj = object();
    obj->fnSetObjEffect(kOutEffectFavor); // no durability behind a plain object: red
    obj->fnSetObjEffect(kOutEffectSign);
    // By now all three places are filled: the main overlay in A, the favour balloon in B and the
    // sign's label. Each has to be removable without the others.
    obj->fnSetObjEffect(kOutEffectMission);
    ASSERT_NE(obj->getEffectA(), nullptr);
    ASSERT_EQ(scriptOf(obj->getEffectB()), kRed);
    ASSERT_NE(obj->getSignLabel(), nullptr);

    obj->fnSetObjEffect(kOutEffectNone);
    EXPECT_EQ(obj->getEffectA(), nullptr);
    EXPECT_EQ(obj->getEffectType(), kOutEffectNone);
    EXPECT_NE(obj->getEffectB(), nullptr);
    // Checks the parent as well, because a pointer could be kept for a balloon already taken off
    // the object.
    EXPECT_EQ(obj->getEffectB()->getParent(), obj);
    EXPECT_NE(obj->getSignLabel(), nullptr);

    obj->fnSetObjEffect(kOutEffectFavorOff);
    EXPECT_EQ(obj->getEffectB(), nullptr);
    EXPECT_NE(obj->getSignLabel(), nullptr);
    // The sign's label is still a child but not a CZQBaseSprite, so it is not counted here.
    EXPECT_EQ(childrenOf<CZQBaseSprite>(obj).size(), 0u);
}

TEST_F(OverlayTest, TheBuilderFollowsTheScaffoldAndTheMirror)
{
    CSNGCatOutObj* obj = object();
    obj->fnSetObjEffect(kOutEffectBuilding);
    auto* builder = dynamic_cast<CZQBaseSprite*>(obj->getChildByTag(kOutTagBuilder));
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(scriptOf(builder), "buildeff_a.spr");
    EXPECT_EQ(builder->getPosition(), engine::Point(110, 110));
    EXPECT_EQ(obj->getEffectA()->getCurFrame(), 0);
    EXPECT_FALSE(obj->getEffectA()->isFlipX());

    // The finished state uses the same scaffold script on frame 1 and sends the builder away.
    obj->fnSetObjEffect(kOutEffectBuilt);
    EXPECT_EQ(obj->getChildByTag(kOutTagBuilder), nullptr);
    EXPECT_EQ(obj->getEffectA()->getCurFrame(), 1);

    CSNGCatOutObj* mirrored = object(true);
    mirrored->fnSetObjEffect(kOutEffectBuilding);
    auto* flipped = dynamic_cast<CZQBaseSprite*>(mirrored->getChildByTag(kOutTagBuilder));
    ASSERT_NE(flipped, nullptr);
    // The mirrored builder has a place of its own: y changes too, from 110 to 100, so it is more
    // than a flip across the middle.
    EXPECT_EQ(flipped->getPosition(), engine::Point(290, 100));
    EXPECT_TRUE(flipped->isFlipX());
    EXPECT_TRUE(mirrored->getEffectA()->isFlipX());
    // Asking twice leaves one builder.
    mirrored->fnSetObjEffectStartTag(kOutTagBuilder, false);
    // Counted by hand, since getChildByTag would return one builder and hide a second.
    int builders = 0;
    for (engine::Node* child : mirrored->getChildren())
        builders += child->getTag() == kOutTagBuilder;
    EXPECT_EQ(builders, 1);
}

TEST_F(OverlayTest, TheMissionMarkOfADressedPetHouseStandsOnItsSkin)
{
    engine::RefPtr<engine::Sprite> skin(engine::Sprite::create());
    // A height unlike the house's own, so a mark placed on the skin can be told from one placed by
    // the house.
    skin->setContentSize({50, 230});
    outsideApi().VAZCatOut_PetMatchingHouse.getSkinSprite.link([&](engine::Node*) { return skin.get(); });
    struct Case {
        int subtype, frame;
        // Both numbers have to match: only subtype 2 with frame 2 uses the skin, although the hook
        // would offer it to every house.
        bool onSkin;
    } cases[] = {{2, 2, true}, {1, 2, false}, {2, 1, false}};
    for (const Case& c : cases) {
        CSNGCatOutObj* house = object(false, CSNGCatOutObj::kTypePetHouse, c.subtype, c.frame);
        house->fnSetObjEffect(kOutEffectMission);
        ASSERT_NE(house->getEffectA(), nullptr);
        const engine::Size s = house->getContentSize();
        // On a skin the mark stands at the skin's height, 230, and 20 to the right of the middle.
        // Otherwise it floats 40 above the house like any other mission mark.
        EXPECT_EQ(house->getEffectA()->getPosition(),
                  c.onSkin ? engine::Point(s.width / 2 + 20, 230) : engine::Point(s.width / 2, s.height + 40))
            << c.subtype << "/" << c.frame;
    }
}

// --- the friend's profile balloon --------------------------------------------------------------------

TEST_F(OverlayTest, TheProfileBalloonCarriesNameTitleAndPortrait)
{
    CSNGCatOutObj* obj = object();
    // Fills the favour slot first, so that its removal by the profile balloon can be seen.
    obj->fnSetObjEffect(kOutEffectFavor);
    ASSERT_NE(obj->getEffectB(), nullptr);
    obj->getVazObjInfo()->setFavorName("Bob");
    // The title is set on the player's own record and the giver's id below is that same cafe, so 4
    // has to be looked up by id. The name comes from the object's record.
    record()->setTitleIndex(4);
    favour = static_cast<int>(outsidetest::kCafe); // the giver is a cafe whose title is known
    obj->fnSetObjEffect(kOutEffectFriendProfile);
    CZQBaseSprite* balloon = obj->getEffectA();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(obj->getEffectB(), nullptr) << "the favour balloon goes";
    const auto labels = childrenOf<engine::LabelTTF>(balloon);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "Bob");
    const engine::Size b = balloon->getContentSize();
    EXPECT_EQ(labels[0]->getPosition(), engine::Point(b.width / 2, b.height + 11));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].balloon, balloon);
    EXPECT_EQ(titles[0].title, 4);

    auto* back = balloon->getChildByTag(kOutTagPortraitBack);
    ASSERT_NE(back, nullptr);
    // The picture is scaled to a width of 60 whatever its own size, so the product is compared and
    // not the scale.
    EXPECT_FLOAT_EQ(back->getContentSize().width * back->getScaleX(), 60);
    auto* portrait = dynamic_cast<CZQAvataPhoto*>(balloon->getChildByTag(kOutTagPortrait));
    ASSERT_NE(portrait, nullptr);
    EXPECT_FLOAT_EQ(portrait->getScaleX(), 0.6976744f);
    EXPECT_EQ(portrait->getPosition(), engine::Point(43, -40));
    EXPECT_TRUE(portrait->getClipping());
    ASSERT_EQ(photos.size(), 1u);
    // The photo is asked for with the giver's id and put into the portrait node inside the
    // balloon.
    EXPECT_EQ(photos[0].id, static_cast<int>(outsidetest::kCafe));
    EXPECT_EQ(photos[0].photo, portrait);
}

TEST_F(OverlayTest, AnEmptyFavourNameGivesABalloonWithoutLabelOrTitle)
{
    CSNGCatOutObj* obj = object();
    favour = 1; // may take a favour: no giver to show
    obj->fnSetObjEffect(kOutEffectFriendProfile);
    ASSERT_NE(obj->getEffectA(), nullptr);
    EXPECT_TRUE(childrenOf<engine::LabelTTF>(obj->getEffectA()).empty());
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(photos.empty());
    // The portrait node is made even without a giver; only the request for a photo is left out.
    EXPECT_NE(obj->getEffectA()->getChildByTag(kOutTagPortrait), nullptr);
}

// --- the cafe sign -------------------------------------------------------------------------------

TEST_F(OverlayTest, TheSignNamesTheCafesOwnerAndShrinksToItsBoardNeverGrowing)
{
    CSNGCatOutObj* obj = object();
    obj->fnSetObjEffect(kOutEffectSign);
    engine::LabelTTF* label = obj->getSignLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Mina's cafe");
    // Makes sure the sample name really fits the board's 175; otherwise the unscaled check below
    // would prove nothing.
    ASSERT_LT(label->getContentSize().width, 175);
    EXPECT_EQ(label->getScaleX(), 1.0f) << "a short name keeps its size";
    EXPECT_EQ(label->getPosition(), engine::Point(260, 150));
    EXPECT_EQ(label->getSkewY(), 29.0f);

    record()->setName("Bartholomew Featherstonehaugh the Third of Wrenfield");
    obj->fnSetObjEffect(kOutEffectSign);
    // The label is made anew on each call, so the old pointer must not be used after it.
    label = obj->getSignLabel();
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 175);
    // The label shrinks by board width over text width. A text 350 wide would get 0.5.
    const float sx = 175 / width;
    EXPECT_FLOAT_EQ(label->getScaleX(), sx);
    // The slant shrinks with the text and is rounded away from zero: at 0.5 the 14.5 becomes 15
    // here, and -14.5 becomes -15 on the mirrored sign.
    EXPECT_EQ(label->getSkewY(), std::ceil(29 * sx));
    int signs = 0;
    for (engine::Node* child : obj->getChildren())
        signs += dynamic_cast<engine::LabelTTF*>(child) != nullptr;
    EXPECT_EQ(signs, 1) << "the old label goes";

    // The long name is still set, so the mirrored label shrinks by the same `sx`.
    CSNGCatOutObj* mirrored = object(true);
    mirrored->fnSetObjEffect(kOutEffectSign);
    EXPECT_EQ(mirrored->getSignLabel()->getPosition(), engine::Point(123, 149));
    EXPECT_EQ(mirrored->getSignLabel()->getSkewY(), std::floor(-29 * sx));

    // On a friend's map the name comes from the friend, although the player's record still holds
    // the long one.
    visitFriend(7, "Ana");
    obj->fnSetObjEffect(kOutEffectSign);
    EXPECT_EQ(obj->getSignLabel()->getString(), "Ana's cafe");
}

TEST_F(OverlayTest, AnEmptySignIsNotDividedByAndABadPatternShowsTheBareName)
{
    CSNGCatOutObj* obj = object();
    // A pattern of only the name, with an empty name, gives a label of width 0. Dividing 175 by it
    // would give an infinite scale, so scale and slant have to stay at their full values.
    useSignText("%s");
    record()->setName("");
    obj->fnSetObjEffect(kOutEffectSign);
    engine::LabelTTF* label = obj->getSignLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize().width, 0);
    EXPECT_EQ(label->getScaleX(), 1.0f);
    EXPECT_EQ(label->getScaleY(), 1.0f);
    EXPECT_EQ(label->getSkewY(), 29.0f);

    // A text that asks for a number or a second name is never handed the one name.
    record()->setName("Mina");
    // Formatting any of these with a single string would read arguments that were not passed. The
    // pattern is dropped as a whole and the name stands alone.
    for (const char* pattern : {"%s has %d", "%c%s", "%s and %s"}) {
        useSignText(pattern);
        obj->fnSetObjEffect(kOutEffectSign);
        ASSERT_NE(obj->getSignLabel(), nullptr);
        EXPECT_EQ(obj->getSignLabel()->getString(), "Mina") << pattern;
    }
}

// --- the completion jump -----------------------------------------------------------------------

TEST_F(OverlayTest, TheCompletionJumpOpensTheBuildingAndTakesItsEffectAway)
{
    CSNGCatOutObj* obj = object();
    // Sets up a building whose time is over but which is still closed: not built, invisible and
    // under its finished scaffold.
    obj->getVazObjInfo()->setisBuilding(false);
    obj->setObjOpacity(0, false);
    obj->fnSetObjEffect(kOutEffectBuilt);
    // Remembered because the jump moves and squeezes the building, and it must land exactly where
    // it stood.
    const engine::Point at = obj->getPosition();
    obj->fnSetObjEffectStartTag(kOutTagComplete, false);
    auto* burst = dynamic_cast<CZQBaseSprite*>(obj->getChildByTag(kOutTagComplete));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(scriptOf(burst), "buildeff_b.spr");
    EXPECT_EQ(burst->getPosition(), engine::Point(180, -400));
    // The length comes from the loaded animation, so the waits below follow the script and hold no
    // fixed number of frames.
    const float total = burst->getAniFrameTotalTime();
    EXPECT_EQ(obj->getOpacity(), 0);

    // Until d - 0.7 s the building stays closed.
    if (total > 0.8f) {
        // Stops 0.1 s before the opening is due. With a total of 1.5 s the opening falls at 0.8 s
        // and this check at 0.7 s. Shorter animations leave no such moment, so the check is
        // skipped.
        frames(static_cast<int>((total - 0.8f) / logintest::kDt));
        EXPECT_EQ(obj->getOpacity(), 0);
    }
    // The delay before the opening is cut off at 0 for short animations, then the 0.5, 0.3 and 0.2
    // s of the jump follow, plus 4 frames for rounding. For 1.5 s that is 1.8 s, counted anew from
    // here, so the frames already run are extra margin.
    frames(static_cast<int>((std::max(0.0f, total - 0.7f) + 0.5f + 0.3f + 0.2f) / logintest::kDt) + 4);
    EXPECT_EQ(obj->getChildByTag(kOutTagComplete), nullptr);
    EXPECT_EQ(obj->getOpacity(), 255);
    // The opening clears the scaffold and the effect type along with showing the building; a
    // scaffold left behind would cover it.
    EXPECT_EQ(obj->getEffectType(), kOutEffectNone);
    EXPECT_EQ(obj->getEffectA(), nullptr);
    EXPECT_EQ(obj->getPosition(), at);
    EXPECT_FLOAT_EQ(obj->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(obj->getScaleY(), 1.0f);
}

} // namespace
