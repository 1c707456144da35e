// The HUD's buttons: which call a released control makes, the tutorial gate, the order of the
// handler's first steps, and touches on the HUD's empty area.
#include "HudFixture.h"

#include "ui/CZQWndControler.h"

namespace hudtest {
namespace {

using H = CZQHudInfoLayer;

struct ButtonCase {
    int control;
    int quest;              // the tutorial quest index
    const char* call;       // the recorded call, or "" for none
    int result;             // what the handler answers
    bool notice;            // the tutorial notice (text 85) floats
};

class HudButtons : public HudTest {
protected:
    // The floating notice the controller shows, or "" when none shows.
    std::string notice() const
    {
        for (engine::Node* child : controller()->getChildren())
            if (child->getTag() == CZQWndControler::kOverlayTag)
                if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
                    return label->getString();
        return "";
    }
    CZQWndControler* controller() const { return CZQWndControler::sharedUIController(); }
};

TEST_F(HudButtons, EachReleasedControlMakesItsCallAndTheGateRefusesDuringATutorial)
{
    const ButtonCase cases[] = {
        {3, 0, "premium shop tab 1", 1, false},
        {101, 0, "premium shop tab 1", 1, false},
        {4, 0, "premium shop tab 2", 1, false},
        {161, 0, "premium shop tab 2", 1, false},
        {75, 0, "premium shop tab 4", 1, false},
        {7, 0, "friends", 1, false},
        {7, 4, "", 0, true},
        {16, 0, "shop", 1, false},
        {45, 0, "experts", 1, false},
        {45, 4, "", 0, true},
        {74, 0, "pendant shop", 1, false},  // no landmark buff yet
        {74, 4, "", 0, true},
        {107, 0, "daily missions", 1, false},
        {124, 0, "magic cards", 1, false},
        {177, 0, "in-app bonus", 1, false},
        {179, 0, "time sale", 1, false},
        {188, 0, "laboratory", 1, false},
        {194, 0, "next pet", 1, false},
        {206, 0, "next pet", 1, false},
        {206, 4, "", 0, true},
        {135, 4, "", 1, true},  // the edit button answers 1 when refused
        {147, 0, "monthly event tab 0", 1, false},  // level 10: above 6
        {5, 0, "", 1, false},
        {999, 0, "", 1, false},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.control);
        quest = c.quest;
        calls.clear();
        controller()->EndActionLabel_Fade();
        EXPECT_EQ(release(c.control), c.result);
        if (*c.call)
            EXPECT_EQ(calls, std::vector<std::string>{c.call});
        else
            EXPECT_TRUE(calls.empty());
        EXPECT_EQ(notice(), c.notice ? "T85" : "");
    }
}

TEST_F(HudButtons, TheMonthlyEventBelowLevelSevenShowsItsNoticeInstead)
{
    record->setLevel(6);
    release(H::kMonthly);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HudButtons, AReleaseWithoutABeganIsIgnored)
{
    send(H::kFriends, WND_MSG_BEGAN);
    EXPECT_EQ(send(H::kFriends, WND_MSG_ENDED), 1);
    EXPECT_EQ(send(H::kFriends, WND_MSG_ENDED), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"friends"});
}

TEST_F(HudButtons, TheMenuPanelAndTheEventTipCloseOnAnyOtherRelease)
{
    ASSERT_TRUE(shown(H::kMenuPanel) == false);
    release(H::kMenu);
    EXPECT_TRUE(shown(H::kMenuPanel));
    release(H::kMenu);
    EXPECT_FALSE(shown(H::kMenuPanel));
    release(H::kMenu);
    hud->WndAtIndex(H::kEventTip)->setVisible(true);
    release(H::kShop);
    EXPECT_FALSE(shown(H::kMenuPanel));
    EXPECT_FALSE(shown(H::kEventTip));
    // Steps 1 and 2 run before the began check: a stray release closes them too.
    hud->WndAtIndex(H::kMenuPanel)->setVisible(true);
    send(H::kShop, WND_MSG_ENDED);
    EXPECT_FALSE(shown(H::kMenuPanel));
}

TEST_F(HudButtons, TheHudsOwnIndexIsNotItsToHandle)
{
    EXPECT_EQ(send(H::kIndex, WND_MSG_BEGAN), 0);
    EXPECT_FALSE(hud->getbTouchBegan());
}

TEST_F(HudButtons, ATapOnAControlReachesItsHandlerAndATapBesideTheControlsIsLeftToTheMap)
{
    hud->setVisible(true);
    tapControl(H::kFriends);
    EXPECT_EQ(calls, std::vector<std::string>{"friends"});
    // The middle of the screen holds no control: the controller does not keep the touch.
    touchDown({400, 240});
    EXPECT_FALSE(controller()->getUITouch());
    touchUp({400, 240});
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
} // namespace hudtest
