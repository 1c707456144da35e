// A friend's title badge: the favour manager's balloon badge, made anew on each call, and the
// windows' kept badge, updated in place.
#include <gtest/gtest.h>

#include <string>

#include "app/AppApi.h"
#include "cafe/CafeFixture.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"
#include "guests/TitleBadge.h"
#include "player/CSNGTitleMgr.h"
#include "social/CZQFavorInfoAdmin.h"
#include "social/SocialApi.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"

namespace {

// Compares two ways of drawing a title badge on a node: setting_TitleImage, which adds fresh
// layers on each call, and TitleBadge::draw, which updates the layers it made before. Both build a
// background, an icon, a grade frame and a label. The fixture writes a table of three titles, then
// has the title manager made anew from it. The numbers below serve as child tags by which the
// balloon badge's layers are found.
constexpr int kBackground = 777, kIcon = 778, kFrame = 779, kLabel = 780;

// Sets up sprites, a small title table and a bare node of 200 by 100 that stands in for the
// balloon. The node's size fixes the label positions the tests expect.
class TitleBadgeTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        sprites = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        // The new object starts with a reference of its own. Releasing it leaves the fixture's
        // pointer as the owner, so the reset in TearDown lets the object go.
        sprites->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        // Sort index n gives icon frame n - 1: title 3 (frame 251) opens the second sheet.
        const std::string header =
            "TitleIndex,SortIndex,FirstType,SecondType,ThirdType,ClaHurdle,Link_Type,Link_Buff_Count_1,"
            "Link_Buff_Count_2,Link_Buff_Count_3,Favor_Buff_Type,Favor_Buff_Give_Count,Favor_Buff_Recive_Count,"
            "ExplainIndex_1,ExplainIndex_2,ExplainIndex_3,HaveExplainIndex,TitleNameIndex,TargetIndex,TitleGrade,"
            "TitleGradeTextIndex\n";
        // The three titles differ in sort index and grade. Sort index 6 gives icon frame 5; 252
        // gives frame 251, which is frame 0 of the second sheet. The grades 1, 2 and 0 choose the
        // badge's frame.
        writeResource("Data/TitleData.csv",
                      cafetest::enciphered(header + "1,5,0,1,0,10,0,0,0,0,0,0,0,0,0,0,80101,80001,80201,1,80301\n"
                                                    "2,6,0,1,0,10,0,0,0,0,0,0,0,0,0,0,80101,80001,80201,2,80301\n"
                                                    "3,252,0,1,0,10,0,0,0,0,0,0,0,0,0,0,80101,80001,80201,0,80301\n"));
        // Must follow the writing of the table: an instance left from an earlier test would still
        // hold other titles.
        CSNGTitleMgr::destroyInstance();
        ASSERT_NE(CSNGTitleMgr::getInstance(), nullptr);
        CZQFavorInfoAdmin::destroyShared();
        installSocialFriendsApi();
        node = engine::RefPtr<engine::Node>(engine::Node::create());
        node->setContentSize({200, 100});
    }
    void TearDown() override
    {
        // One test links its own language function. Unlinking it here keeps that language out of
        // later tests.
        appApi().CZQGameLayer.getLanguage.unlink();
        socialApi().CZQFavorInfoAdmin.setting_TitleImage.unlink();
        CZQFavorInfoAdmin::destroyShared();
        CSNGTitleMgr::destroyInstance();
        node.reset();
        // Nodes made by create may still be held by the pool, so it is drained after the node is
        // dropped and before the sprite data is cleared.
        engine::AutoreleasePool::instance().drain();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        sprites.reset();
        DataTest::TearDown();
    }

    int childrenTagged(int tag) const
    {
        int n = 0;
        for (engine::Node* child : node->getChildren())
            n += child->getTag() == tag;
        return n;
    }
    CZQBaseSprite* sprite(int tag) const { return dynamic_cast<CZQBaseSprite*>(node->getChildByTag(tag)); }
    engine::LabelTTF* label() const { return dynamic_cast<engine::LabelTTF*>(node->getChildByTag(kLabel)); }

    engine::RefPtr<engine::Node> node;
    engine::RefPtr<CZQLoadingSpriteMemMgr> sprites;
};

TEST_F(TitleBadgeTest, TheBalloonBadgeShowsTheTitlesSheetFrameAndGradeOrNoTitle)
{
    struct Case {
        const char* what;
        int title;
        const char* iconScript;  // null: no icon layer
        unsigned iconFrame;
        unsigned gradeFrame;
        bool titled;
    };
    // Without a title the grade frame is 3, one past the grades 0 to 2 used in the table. Number
    // 10000 lies beyond the last title and is treated like 0.
    const Case cases[] = {
        {"no title", 0, nullptr, 0, 3, false},
        {"past the last title", 10000, nullptr, 0, 3, false},
        {"icon frame 5", 2, "avata_title_icon.spr", 5, 2, true},
        {"icon frame 251", 3, "avata_title_icon_b.spr", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed because this badge adds layers on each call; sprites left from the previous case
        // would be found first by their tag.
        node->removeAllChildren();
        socialApi().CZQFavorInfoAdmin.setting_TitleImage(node.get(), c.title);
        // The background is missing altogether without a title, whereas the grade frame and the
        // label are present in each case.
        EXPECT_EQ(childrenTagged(kBackground), c.titled ? 1 : 0);
        ASSERT_NE(sprite(kFrame), nullptr);
        EXPECT_EQ(sprite(kFrame)->getCurFrame(), c.gradeFrame);
        EXPECT_TRUE(sprite(kFrame)->isVisible());
        ASSERT_NE(label(), nullptr);
        if (c.titled)
            EXPECT_NE(label()->getString(), "No Title");
        else
            EXPECT_EQ(label()->getString(), "No Title");
        // Above the target's profile balloon: the node's middle - 21 + 110.
        EXPECT_EQ(label()->getPosition(), (engine::Point{100, 139}));
        if (!c.iconScript) {
            EXPECT_EQ(childrenTagged(kIcon), 0);
            continue;
        }
        ASSERT_NE(sprite(kIcon), nullptr);
        EXPECT_EQ(sprite(kIcon)->getSpriteInfo()->scriptName, c.iconScript);
        EXPECT_EQ(sprite(kIcon)->getCurFrame(), c.iconFrame);
    }
}

TEST_F(TitleBadgeTest, TheLabelTakesTheSystemFontOnlyInChinese)
{
    for (const char* language : {"Language_zh", "Language_en"}) {
        SCOPED_TRACE(language);
        // The language is captured by value and linked before the badge is drawn, since the font
        // is chosen during the call.
        appApi().CZQGameLayer.getLanguage.link([language] { return std::string(language); });
        node->removeAllChildren();
        socialApi().CZQFavorInfoAdmin.setting_TitleImage(node.get(), 1);
        ASSERT_NE(label(), nullptr);
        EXPECT_EQ(label()->getFontName(), std::string(language) == "Language_zh" ? "" : "Data/Font/NotoSans-Bold.ttf");
    }
}

TEST_F(TitleBadgeTest, TheBalloonBadgeAddsNewLayersEachCallTheKeptBadgeOnePerLayer)
{
    socialApi().CZQFavorInfoAdmin.setting_TitleImage(node.get(), 1);
    socialApi().CZQFavorInfoAdmin.setting_TitleImage(node.get(), 2);
    // Two calls leave two children under each tag, so a caller that wants a single badge has to
    // clear the old layers itself.
    for (int tag : {kBackground, kIcon, kFrame, kLabel})
        EXPECT_EQ(childrenTagged(tag), 2) << tag;

    // The kept badge of a window or row: updated in place, and a switch to no title hides the
    // background and the icon and shows frame 3.
    engine::RefPtr<engine::Node> host(engine::Node::create());
    host->setContentSize({200, 100});
    TitleBadge badge;
    badge.draw(host.get(), 1);
    // Remembers the first background node; the comparison after the second draw shows that the
    // node itself was kept, not replaced by an equal one.
    CZQBaseSprite* background = badge.background;
    badge.draw(host.get(), 2);
    EXPECT_EQ(host->getChildrenCount(), 4u);
    EXPECT_EQ(badge.background, background);
    ASSERT_NE(badge.frame, nullptr);
    // Title 2 has grade 2 in the table, so the kept frame has moved on from title 1's grade.
    EXPECT_EQ(badge.frame->getCurFrame(), 2u);
    badge.draw(host.get(), 10000);
    // The count stays at 4 because layers that are not needed are hidden and not removed, which
    // leaves them ready for a later title.
    EXPECT_EQ(host->getChildrenCount(), 4u);
    ASSERT_NE(badge.icon, nullptr);
    EXPECT_FALSE(badge.background->isVisible());
    EXPECT_FALSE(badge.icon->isVisible());
    EXPECT_EQ(badge.frame->getCurFrame(), 3u);
    ASSERT_NE(badge.label, nullptr);
    EXPECT_EQ(badge.label->getString(), "No Title");

    // The kept badge's label sits at the host's middle, without the balloon's lift.
    EXPECT_EQ(badge.label->getPosition(), (engine::Point{100, 29}));
}

} // namespace
