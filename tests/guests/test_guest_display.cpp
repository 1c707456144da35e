// What a guest shows above its head: balloons and their lives, the order balloon's icons and
// layout, the satisfaction stars, the friendliness gauge and the name label on a friend's map.
#include "GuestActorFixture.h"
#include "GuestWindowsFixture.h"

#include <cmath>
#include <memory>

#include "data/CZQObjectTables.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"

using namespace guesttest;

namespace {

// Drives one guest at a time through its setters and tick, then reads back the sprites, labels and
// timers it keeps. A balloon's or gauge's life is spent by passing seconds to tick, so the tests
// need no real waiting. Friendliness tests get their guest from vip(), which writes into NPC
// record 1 of a windows object made on first use, while caption tests first swap the language file
// through useTexts(). The teardown drops that object and the shared object tables, so the next
// test starts from fresh ones.
class GuestDisplay : public GuestActorTest {
protected:
    // Windows may already be null here, since many tests never call vip() and the gauge test
    // resets it midway; reset() accepts both.
    void TearDown() override
    {
        windows.reset();
        CZQObjectTables::DeleteObjTables();
        GuestActorTest::TearDown();
    }

    // The order of slot 1 with these items.
    static ODER_INFO order(std::array<int16_t, 4> items, uint8_t count = 2)
    {
        // One count serves the whole order, not one per item. Its default of 2 is why the count
        // labels are expected to read "2".
        ODER_INFO o;
        for (int i = 0; i < 4; ++i)
            o.items[i] = items[i];
        o.count = count;
        o.guestIndex = 3;
        return o;
    }

    // Language texts of the test's own in place of the sample ones.
    void useTexts(const std::string& rows)
    {
        const std::string csv = "Index,Text\n" + rows;
        // The game reads its tables encoded, so the plain rows are packed before they are written.
        // The shared localisation is dropped last, once the file and the language setting are in
        // place, so that texts are read anew from them.
        auto packed =
            CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(csv.data()), csv.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/Language_en.csv", std::string(packed->begin(), packed->end()));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    // A VIP guest whose NPC record has this friendliness and level.
    CZQGuest* vip(int friendliness, int level)
    {
        if (!windows)
            windows = std::make_unique<guestwindows::GuestWindows>(nullptr);
        // Guests made by vip() share record 1: a second call overwrites the friendliness and level
        // the first guest was given. Finish the checks on one guest before asking for the next.
        NpcInfo& record = windows->npc(1);
        record.friendlyExp = static_cast<uint32_t>(friendliness);
        record.friendlyLevel = static_cast<uint8_t>(level);
        CZQGuest* g = guest(kVip21, 21);
        g->setVipNumber(1);
        return g;
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
};

TEST_F(GuestDisplay, TheSpeechBalloonLivesItsSecondsAndIgnoresASecondOne)
{
    CZQGuest* g = guest(kGuest1);
    g->setBalloon(false, 2, "One bread, please");
    CZQBaseSprite* balloon = g->getTalkBalloon();
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(g->getTalkLabel(), nullptr);
    EXPECT_EQ(g->getTalkLabel()->getString(), "One bread, please");
    EXPECT_EQ(balloon->getPosition(), engine::Point(0, 180));

    // Other text and a longer time are passed on purpose: the sprite, the line and the 2 seconds
    // must stay as the first call set them.
    g->setBalloon(true, 9, "Another line");
    EXPECT_EQ(g->getTalkBalloon(), balloon) << "a shown balloon is kept";
    EXPECT_EQ(g->getTalkLabel()->getString(), "One bread, please");
    EXPECT_EQ(g->getTalkBalloonTime(), 2);

    // Loading not ended yet: the tick does nothing.
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    // Five seconds would outlast the balloon's two, so an unchanged time shows that the tick was
    // skipped whole and not merely shortened.
    g->tick(5);
    EXPECT_EQ(g->getTalkBalloonTime(), 2);
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);

    // 2 - 1.5 leaves 0.5 and the balloon stays; the next 0.6 takes the time below 0, and the
    // balloon is detached from its parent as well as forgotten by the guest.
    g->tick(1.5f);
    EXPECT_FLOAT_EQ(g->getTalkBalloonTime(), 0.5f);
    EXPECT_EQ(g->getTalkBalloon(), balloon);
    g->tick(0.6f);
    EXPECT_EQ(g->getTalkBalloon(), nullptr);
    EXPECT_EQ(balloon->getParent(), nullptr);

    // The lasting balloon: an empty line only hides it, and a new line shows it again.
    g->setBalloon_continue(0, "Welcome!");
    CZQBaseSprite* lasting = g->getTalkBalloon();
    ASSERT_NE(lasting, nullptr);
    EXPECT_EQ(lasting->getZOrder(), 100000);
    // Thirty seconds is far beyond the life of a speech balloon, so still finding the same sprite
    // means that ticks do not count this one down.
    g->tick(30);
    EXPECT_EQ(g->getTalkBalloon(), lasting) << "no life of its own";
    g->setBalloon_continue(0, "");
    EXPECT_EQ(g->getTalkBalloon(), lasting);
    EXPECT_FALSE(lasting->isVisible());
    g->setBalloon_continue(0, "Again");
    EXPECT_TRUE(lasting->isVisible());
    EXPECT_EQ(g->getTalkLabel()->getString(), "Again");
}

TEST_F(GuestDisplay, TheOrderBalloonShowsAnIconPerItemAndLaysThemOut)
{
    struct Case {
        const char* name;
        std::array<int16_t, 4> items;
        std::vector<int> icons;   // item slots with an icon
        std::vector<int> labels;  // item slots with a count label
        float balloonScaleX;
    };
    // Item 0 means different things by slot: in slot 0 it is an advertisement with an icon and no
    // count, in a later slot it is an empty place. An item below 0 shows nothing even in slot 0,
    // so {-1, 5, 0, 6} fills slots 1 and 3. The balloon's width follows the number of icons, not
    // the slots they sit in: two icons give 1.0 in either arrangement.
    const std::vector<Case> cases = {
        {"one bread", {4, 0, 0, 0}, {0}, {0}, 0.7f},
        {"an advertisement order", {0, 0, 0, 0}, {0}, {}, 0.7f},
        {"two products", {4, 5, 0, 0}, {0, 1}, {0, 1}, 1.0f},
        {"an ad then a cake", {0, 5, 0, 0}, {0, 1}, {1}, 1.0f},
        {"three products", {4, 5, 6, 0}, {0, 1, 2}, {0, 1, 2}, 1.5f},
        {"a first item below 0", {-1, 5, 0, 6}, {1, 3}, {1, 3}, 1.0f},
        {"four products", {4, 5, 6, 4}, {0, 1, 2, 3}, {0, 1, 2, 3}, 1.8f},
        {"nothing to show", {-1, 0, 0, 0}, {}, {}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A balloon on show ignores a further order, so each case needs a guest that has none yet.
        CZQGuest* g = guest(kGuest1);
        g->setOrderBalloon(order(c.items));
        ASSERT_NE(g->getOrderBalloon(), nullptr);
        EXPECT_EQ(g->getOrderBalloonTime(), 7);
        EXPECT_FLOAT_EQ(g->getOrderBalloon()->getScaleX(), c.balloonScaleX);
        std::vector<int> icons, labels;
        for (int i = 0; i < 4; ++i) {
            if (g->getOrderItemIcons()[i])
                icons.push_back(i);
            if (engine::LabelTTF* label = g->getOrderCountLabels()[i]) {
                labels.push_back(i);
                EXPECT_EQ(label->getString(), "2");
            }
        }
        EXPECT_EQ(icons, c.icons);
        EXPECT_EQ(labels, c.labels);
        // With no icons, icons[0] and the index icons.size() - 1 below would both be out of range,
        // so the layout is checked for one icon or more.
        if (icons.empty())
            continue;
        // The first icon by the count of icons, each next one its own width - 7 further on.
        const float w1 = g->getOrderItemIcons()[icons[0]]->getContentSize().width;
        // Worked for three icons 40 wide: the first stands at -40 - 5 = -45, the next at -45 + 33
        // = -12 and the last at 21, with their labels 27 further right at -18, 15 and 48.
        const float firstX[] = {-5, -w1 / 2 - 5, -w1 - 5, -1.5f * w1 - 5};
        float x = firstX[icons.size() - 1];
        for (std::size_t k = 0; k < icons.size(); ++k) {
            CZQBaseSprite* icon = g->getOrderItemIcons()[icons[k]];
            // The width added belongs to the icon being placed, not to the one before it; this
            // matters once products have icons of different widths.
            if (k > 0)
                x += icon->getContentSize().width - 7;
            EXPECT_FLOAT_EQ(icon->getPositionX(), x) << k;
            EXPECT_FLOAT_EQ(icon->getPositionY(), 190);
            if (engine::LabelTTF* label = g->getOrderCountLabels()[icons[k]]) {
                EXPECT_EQ(label->getPosition(), engine::Point(x + 27, 193));
            }
        }
    }

    // The goods icon shows the product's frame; after 7 seconds the balloon and its parts go.
    CZQGuest* g = guest(kGuest1);
    g->setOrderBalloon(order({4, 5, 0, 0}));
    EXPECT_EQ(g->getOrderItemIcons()[1]->getCurFrame(), objects->FindObjData(9, 5)->getSpriteframe());
    // This order has nothing for slot 1, so finding item 5 still there proves that the first order
    // was left alone.
    g->setOrderBalloon(order({6, 0, 0, 0}));
    EXPECT_EQ(g->getOrderItemIcons()[1]->getCurFrame(), objects->FindObjData(9, 5)->getSpriteframe())
        << "a second order balloon is ignored while one shows";
    CZQBaseSprite* icon = g->getOrderItemIcons()[0];
    // 6.9 seconds falls just short of the balloon's 7 and the next 0.2 passes it, which pins the
    // life from both sides.
    g->tick(6.9f);
    EXPECT_NE(g->getOrderBalloon(), nullptr);
    g->tick(0.2f);
    EXPECT_EQ(g->getOrderBalloon(), nullptr);
    EXPECT_EQ(g->getOrderItemIcons()[0], nullptr);
    EXPECT_EQ(g->getOrderCountLabels()[0], nullptr);
    EXPECT_EQ(icon->getParent(), nullptr);
}

TEST_F(GuestDisplay, StarsShowTheCountClampedToFive)
{
    struct Case {
        int asked;
        int shown;
    };
    // Both ends are covered: 7 is cut to 5, and -2 is raised to 0 so that no star gets an action.
    for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{5, 5}, Case{7, 5}, Case{-2, 0}}) {
        SCOPED_TRACE(c.asked);
        CZQGuest* g = guest(kGuest1);
        const auto& stars = g->getStars();
        ASSERT_NE(stars[0], nullptr);
        g->fnSatisfactionStarView(c.asked);
        const float s = stars[0]->getContentSize().width / 2 + 20;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(stars[i]->getOpacity(), 0) << "every star starts unseen";
            // The shown stars are centred over the guest: with three, the first stands at -s, then
            // 0 and s. The hidden ones carry on the same row at 2s and 3s. With none shown the
            // formula still holds and starts at s / 2.
            EXPECT_FLOAT_EQ(stars[i]->getPositionX(), s * i - s * (c.shown - 1) / 2.0f);
            EXPECT_FLOAT_EQ(stars[i]->getPositionY(), 130);
            EXPECT_EQ(stars[i]->getZOrder(), 10000000);
            // Opacity is still 0 for the whole row right after the call, so a running action is
            // what tells a star that will appear from one that will not.
            EXPECT_EQ(stars[i]->numberOfRunningActions() > 0, i < c.shown);
        }
    }
}

TEST_F(GuestDisplay, TheGaugeFillsBetweenLevelsAndStaysFullAtTheTop)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    ASSERT_NE(tables, nullptr);
    // These are the experience thresholds of levels 2 and 3. The bar shows the way between them,
    // so they must differ for the percentage below to mean anything.
    const int e2 = tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(2);
    const int e3 = tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(3);
    ASSERT_GT(e3, e2);

    CZQGuest* g = vip(e2 + 10, 2);
    g->set_friendlinessGage_Action(0, 30);
    ASSERT_NE(g->getGaugeBack(), nullptr);
    ASSERT_NE(g->getGaugeBar(), nullptr);
    EXPECT_EQ(g->getChildByTag(CZQGuest::kTagGaugeBack), g->getGaugeBack());
    EXPECT_FLOAT_EQ(g->getGaugeSpeed(), 10);
    // The target is the record's e2 + 10 plus the 30 gained.
    EXPECT_FLOAT_EQ(g->getGaugeTarget(), e2 + 40.0f);
    // Shown by hand first, so that finding it hidden after the target means the gauge hid itself.
    g->getGaugeBack()->setVisible(true);
    g->tick(0.75f);
    EXPECT_FLOAT_EQ(g->getGaugeValue(), e2 + 15.0f);
    // The percentage counts from the level's own threshold, not from 0: 15 points into a step of
    // 100 would be 15 %.
    EXPECT_NEAR(g->getGaugeBar()->getPercentage(), 15.0f / (e3 - e2) * 100, 1e-3);
    EXPECT_EQ(g->getGaugeLabel()->getString(), "Lv.2");
    g->tick(4);
    EXPECT_FALSE(g->getGaugeBack()->isVisible()) << "past the target the gauge hides";
    EXPECT_EQ(g->getGaugeSpeed(), 0);

    // The top level has no next step: the bar is full instead of a division by nothing.
    int top = 1;
    // Climbs while the next threshold is higher. The loop ends because the table stops rising past
    // its last level: thresholds 0, 100, 300, 300 would give level 3.
    while (tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(top + 1) > tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(top))
        ++top;
    const int eTop = tables->getUserInfo_ChangeFriendlyNowExp_AtLevel(top);
    CZQGuest* topGuest = vip(eTop + 5, top);
    topGuest->setPetIntimate(30);
    topGuest->getGaugeBack()->setVisible(true);
    topGuest->tick(0.5f);
    const float percent = topGuest->getGaugeBar()->getPercentage();
    // A step of size 0 would turn the division into infinity or NaN, so finiteness is checked
    // apart from the value.
    EXPECT_TRUE(std::isfinite(percent));
    EXPECT_FLOAT_EQ(percent, 100);
    EXPECT_EQ(topGuest->getGaugeLabel()->getString(), "Lv." + std::to_string(top));

    // An ordinary guest, a VIP number the records do not hold, or any VIP once the profile
    // window is gone gets no gauge.
    CZQGuest* plain = guest(kGuest1);
    plain->setPetIntimate(30);
    EXPECT_EQ(plain->getGaugeBack(), nullptr);
    CZQGuest* unknown = vip(0, 1);
    // vip() sets a valid number first; this replaces it with one past the last, so the record
    // lookup has nothing to find.
    unknown->setVipNumber(CSNGAvataWnd::kVipCount + 1);
    unknown->setPetIntimate(30);
    EXPECT_EQ(unknown->getGaugeBack(), nullptr);
    // The guest must be made before the reset, because vip() would build the windows again.
    CZQGuest* noWindow = vip(e2 + 10, 2);
    windows.reset();
    noWindow->setPetIntimate(30);
    EXPECT_EQ(noWindow->getGaugeBack(), nullptr);

    // StopLightEff takes the gauge away whole.
    g->StopLightEff();
    // Reaching the target merely hid the gauge and kept its parts. Here the child is removed and
    // the bar and target are cleared too, with the windows already gone.
    EXPECT_EQ(g->getGaugeBack(), nullptr);
    EXPECT_EQ(g->getChildByTag(CZQGuest::kTagGaugeBack), nullptr);
    EXPECT_EQ(g->getGaugeBar(), nullptr);
    EXPECT_EQ(g->getGaugeTarget(), 0);
}

TEST_F(GuestDisplay, TheLevelCaptionIsFormattedOnlyWhenItHoldsOneNumber)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // A caption is formatted when it has exactly one %d and no other conversion; otherwise the
    // bare level is shown. With printf rules %s would take the number for a pointer, %n would
    // write through it, and a second %d would read an argument that was not passed.
    for (const Case& c : {Case{"Level %d", "Level 2"}, Case{"Level %s", "2"}, Case{"Lv.%d %d", "2"},
                          Case{"Level %n", "2"}, Case{"Level", "2"}}) {
        SCOPED_TRACE(c.text);
        // The text has to be in place before the guest makes its gauge label, and each round uses
        // a new guest so that no label from the last caption is reused.
        useTexts(std::string("3272,") + c.text + "\n");
        CZQGuest* g = vip(300, 2);
        g->setPetIntimate(10);
        ASSERT_NE(g->getGaugeLabel(), nullptr);
        EXPECT_EQ(g->getGaugeLabel()->getString(), c.shown);
    }
}

TEST_F(GuestDisplay, NameLabelsFollowTheFavourToggleOnAFriendsMap)
{
    bool friendMap = false;
    bool toggle = true;
    // The links capture the two flags by reference, so assigning to them later changes what the
    // guest is told without linking again.
    appApi().CZQGameLayer.getisFriendMap.link([&] { return friendMap; });
    appApi().CZQGameLayer.getFavorToggle.link([&] { return toggle; });
    CZQGuest* g = guest(kVip21, 21);
    g->setName("Rosa", false);
    engine::LabelTTF* label = g->getNameLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), engine::Point(0, 178));
    EXPECT_TRUE(label->isVisible());
    g->setName("Other", false);
    EXPECT_EQ(g->getNameLabel(), label) << "made once";

    friendMap = true;
    toggle = false;
    // On a friend's map the tick itself copies the toggle to the label, in both directions.
    g->tick(0.1f);
    EXPECT_FALSE(label->isVisible());
    toggle = true;
    g->tick(0.1f);
    EXPECT_TRUE(label->isVisible());
    toggle = false;
    g->setNameVisible(true);
    EXPECT_FALSE(label->isVisible()) << "a request to show becomes the toggle";

    // The toggle is still false here, yet the label shows: away from a friend's map the request is
    // taken as it is.
    friendMap = false;
    g->setNameVisible(true);
    EXPECT_TRUE(label->isVisible());
    // Sitting lowers the label to 160. Standing again puts it at 175, not back at the 178 it had
    // when it was made.
    g->setNamePos_Sit(true);
    EXPECT_EQ(label->getPosition(), engine::Point(0, 160));
    g->setNamePos_Sit(false);
    EXPECT_EQ(label->getPosition(), engine::Point(0, 175));
}

TEST_F(GuestDisplay, PetToyExperienceWaitsForTheMatchMotion)
{
    CZQGuest* g = guest(kVip21, 21);
    g->setPetToy_Exp(5);
    // A gain of 0 is not queued, so the list holds 5 and 7 in the order they came.
    g->setPetToy_Exp(0);
    g->setPetToy_Exp(7);
    EXPECT_EQ(g->getPendingToyExp(), (std::vector<int>{5, 7}));

    // Only a seated or eating guest plays the match; the start flies the queue out.
    static int start = 1;
    // The second argument chooses the phase: a pointer starts the match and null ends it. This
    // guest is not seated yet, so its motion and its queue stay as they were.
    g->PetToy_Match_Animation(g, &start);
    EXPECT_EQ(g->getCurMotion(), CZQGuest::kMotionStandFront);
    EXPECT_EQ(g->getPendingToyExp().size(), 2u);
    g->setState(GUEST_SEATED);
    g->PetToy_Match_Animation(g, &start);
    EXPECT_EQ(g->getCurMotion(), CZQGuest::kMotionPetToy);
    EXPECT_TRUE(g->getPendingToyExp().empty());
    EXPECT_TRUE(g->getPetToy_Match());
    g->setPetToy_Exp(3);
    EXPECT_TRUE(g->getPendingToyExp().empty()) << "during the match motion it flies out at once";

    // The end seats the guest again, facing as its chair does.
    g->PetToy_Match_Animation(g, nullptr);
    EXPECT_EQ(g->getCurMotion(), CZQGuest::kMotionSitFront);
    EXPECT_FALSE(g->getPetToy_Match());
    // With no chair the guest ended up facing front. This chair, made with 1, turns it to the back
    // and makes the back rest visible.
    g->setSitChair(chair({4, 4}, 1));
    g->PetToy_Match_Animation(g, nullptr);
    EXPECT_EQ(g->getCurMotion(), CZQGuest::kMotionSitBack);
    EXPECT_TRUE(g->getBackRest()->isVisible());
}

} // namespace
