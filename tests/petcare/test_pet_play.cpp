// The pet care mini-game against the local game server: a scripted rub to the 16th counted tick,
// the rubbing area's edges, a game closed early, a scripted germ game to the boss, the answers
// of pet/play_pet for the care games and the walk, and a play refused at the gate.
#include "PetMenuFixture.h"

#include "data/CZQBaseSprite.h"
#include "engine/render/LabelTTF.h"
#include "petcare/VAZPetWithPlay.h"

namespace petcaretest {
namespace {

using G = VAZPetWithPlay;

// The server's 301 is a grown cat_a with 80 HP; 303 a cat_b with 90.
constexpr int kPet = 301;
// Frames of one 0.2 s tick of the rubbing and germ games.
constexpr int kTickFrames = 8;

class PetPlayTest : public PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        game = new VAZPetWithPlay();
        game->SetIndex(G::kIndex);
        controller->setWnd(WndSlot::PetWithPlay, game);
        controller->addChild(game);
        game->release();
        ASSERT_TRUE(game->ReadScriptInfo(G::kLayout));
        pet = cat(kPet, M::kReady);
        ASSERT_NE(pet, nullptr);
    }

    void send(WND_MSG_TYPE message, int index, engine::Point at = {})
    {
        stWndEventPrc e;
        e.kind = WND_KIND_IMAGE;
        e.message = message;
        e.index = index;
        e.point = at;
        game->EventPro(e);
    }
    // A point of the rubbing area: 20 points inside the backdrop's left edge (the window's x
    // added), 30 below its top.
    engine::Point insideRub() const
    {
        CZQBaseSpriteWnd* backdrop = game->WndAtIndex(G::kBackdrop);
        return {backdrop->getPosition().x + game->getPositionX() + 25, backdrop->getPosition().y - 30};
    }
    float bar() const
    {
        auto* b = dynamic_cast<CZQProgressWnd*>(game->WndAtIndex(G::kBar));
        return b && b->getProgressTimer() ? b->getProgressTimer()->getPercentage() : -1;
    }
    // A tap on the first germ that is alive and no decoy; false when there is none.
    bool tapNormalGerm()
    {
        for (int slot = 0; slot < G::kGermSlots; ++slot) {
            const G::GermSlot& g = game->getGerm(slot);
            if (g.control && g.control->isVisible() && !g.bad && !g.dead) {
                send(WND_MSG_ENDED, G::kGermFirst + slot);
                return true;
            }
        }
        return false;
    }
    std::string fadedText() const
    {
        for (engine::Node* child : controller->getChildren())
            if (auto* l = dynamic_cast<engine::LabelTTF*>(child); l && child->getTag() == CZQWndControler::kOverlayTag)
                return l->getString();
        return {};
    }

    VAZPetWithPlay* game = nullptr;  // owned by the controller
    CZQPet* pet = nullptr;
};

TEST_F(PetPlayTest, TheSixteenthCountedTickWinsAndReportsThePlayOnce)
{
    game->fnShow(true, G::kBath, pet);
    EXPECT_EQ(pet->getParent(), game) << "lifted into the window";
    EXPECT_FLOAT_EQ(pet->getScale(), 1.2f);
    send(WND_MSG_MOVED, G::kBackdrop, insideRub());
    ASSERT_TRUE(game->getRubbing());
    for (int i = 0; i < 40 * kTickFrames && game->getRubCount() < 15; ++i)
        frames(1);
    ASSERT_EQ(game->getRubCount(), 15);
    EXPECT_FLOAT_EQ(bar(), 100) << "full at 15 counts";
    EXPECT_EQ(game->getFinishCount(), 0);
    EXPECT_EQ(sent("pet/play_pet"), 0u);
    ASSERT_TRUE(answeredNext("pet/play_pet"));
    EXPECT_EQ(lastP("pet/play_pet"), "1001,301,1");
    EXPECT_EQ(pet->getPetInfo()->getPT(), static_cast<int32_t>(testsupport::kServedClock));
    EXPECT_TRUE(game->getNetworkCheck());
    // The won game closes 2.2 s after the win, and sends nothing more.
    frames(12 * kTickFrames);
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(pet->getParent(), view) << "back on the map";
    EXPECT_FLOAT_EQ(pet->getScale(), 1.0f);
    EXPECT_EQ(sent("pet/play_pet"), 1u);
}

TEST_F(PetPlayTest, OnlyTicksWhileRubbingInsideTheAreaCount)
{
    game->fnShow(true, G::kBrush, pet);
    CZQBaseSpriteWnd* backdrop = game->WndAtIndex(G::kBackdrop);
    const float scale = backdrop->getWndSprite()->getScale();
    const float left = backdrop->getPosition().x + game->getPositionX() + 20;
    const float right = left + backdrop->getContentSize().width * scale - 40;
    const float top = backdrop->getPosition().y - 20;
    const float bottom = top - (backdrop->getContentSize().height * scale - 70);
    const struct {
        const char* what;
        engine::Point at;
        bool rubs;
    } points[] = {
        {"inside", {left + 1, top - 1}, true},
        {"on the left edge", {left, top - 1}, false},
        {"on the right edge", {right, top - 1}, false},
        {"on the top edge", {left + 1, top}, false},
        {"just above the bottom edge", {left + 1, bottom + 1}, true},
        {"on the bottom edge", {left + 1, bottom}, false},
        {"the window's y is not added", {left + 1, top - 1 + game->getPositionY()}, false},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.what);
        send(WND_MSG_MOVED, G::kBackdrop, p.at);
        EXPECT_EQ(game->getRubbing(), p.rubs);
    }
    send(WND_MSG_MOVED, G::kBackdrop, insideRub());
    frames(2 * kTickFrames);
    const int counted = game->getRubCount();
    EXPECT_EQ(counted, 2);
    send(WND_MSG_MOVED, G::kTitle, insideRub());
    EXPECT_FALSE(game->getRubbing()) << "a move on another control";
    frames(2 * kTickFrames);
    send(WND_MSG_MOVED, G::kBackdrop, insideRub());
    send(WND_MSG_ENDED, G::kBackdrop);
    EXPECT_FALSE(game->getRubbing()) << "a release";
    frames(2 * kTickFrames);
    EXPECT_EQ(game->getRubCount(), counted);
}

TEST_F(PetPlayTest, EachRubbingGameShowsItsToolsWhichFollowTheFingerAndHideAtTheWin)
{
    const struct {
        int kind;
        std::vector<int> tools;  // shown on opening
        int follows;
    } games[] = {
        {G::kBath, {G::kToolBath, G::kToolSoap, G::kToolBubbles}, G::kToolSoap},
        {G::kSleep, {G::kToolHand}, G::kToolHand},
        {G::kBrush, {G::kToolBrush}, G::kToolBrush},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.kind);
        game->fnShow(true, g.kind, pet);
        for (int slot = 0; slot < G::kTools; ++slot) {
            const bool wanted = std::find(g.tools.begin(), g.tools.end(), slot) != g.tools.end();
            CZQBaseSprite* tool = game->getTool(slot);
            if (wanted) {
                ASSERT_NE(tool, nullptr) << slot;
                EXPECT_TRUE(tool->isVisible()) << slot;
            } else if (tool) {
                EXPECT_FALSE(tool->isVisible()) << slot;
            }
        }
        const engine::Point at = insideRub();
        send(WND_MSG_MOVED, G::kBackdrop, at);
        frames(1);
        const engine::Point tool = game->getTool(g.follows)->getPosition();
        EXPECT_FLOAT_EQ(tool.x, at.x - 153);
        EXPECT_FLOAT_EQ(tool.y, at.y);
        // The bath itself bubbles while rubbed.
        if (g.kind == G::kBath) {
            EXPECT_GT(game->getTool(G::kToolBath)->numberOfRunningActions(), 0u);
        }
        frames(17 * kTickFrames);
        ASSERT_GE(game->getFinishCount(), 1);
        for (int slot : g.tools)
            EXPECT_FALSE(game->getTool(slot)->isVisible()) << slot;
        CZQBaseSprite* kept = game->getTool(g.follows);
        game->fnShow(false, 0, nullptr);
        game->fnShow(true, g.kind, pet);
        EXPECT_EQ(game->getTool(g.follows), kept) << "made once, kept for later games";
        EXPECT_TRUE(kept->isVisible());
        game->fnShow(false, 0, nullptr);
        frames(kTickFrames);
    }
}

TEST_F(PetPlayTest, AGameClosedBeforeItsWinSendsNothing)
{
    game->fnShow(true, G::kSleep, pet);
    send(WND_MSG_MOVED, G::kBackdrop, insideRub());
    frames(10 * kTickFrames);
    send(WND_MSG_ENDED, G::kClose);
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(pet->getParent(), view);
    frames(10 * kTickFrames);
    EXPECT_EQ(sent("pet/play_pet"), 0u);
    EXPECT_EQ(pet->getPetInfo()->getPT(), 0);
}

TEST_F(PetPlayTest, AScriptedGermGameReachesTheBossAndWins)
{
    game->fnShow(true, G::kGerms, pet);
    const int progressAfter[] = {10, 20, 30, 40, 50, 55, 60, 65, 70, 75, 80};
    int before = 0;
    for (int expected : progressAfter) {
        SCOPED_TRACE(expected);
        // A decoy may stand in the way for a moment: the next normal germ, within 5 s.
        bool tapped = false;
        for (int i = 0; i < 200 && !(tapped = tapNormalGerm()); ++i)
            frames(1);
        ASSERT_TRUE(tapped);
        // The kill counts once its burst has played and the germ has faded out.
        EXPECT_EQ(game->getGermProgress(), before);
        frames(40);
        EXPECT_EQ(game->getGermProgress(), expected);
        before = expected;
    }
    EXPECT_EQ(game->getGermScore(), 11);
    const G::GermSlot& boss = game->getGerm(0);
    ASSERT_TRUE(boss.boss) << "the boss appears at score 11";
    EXPECT_EQ(boss.hits, 5);
    // In boss mode a tap on another germ control is ignored.
    for (int slot = 1; slot < G::kGermSlots; ++slot)
        if (game->getGerm(slot).control)
            send(WND_MSG_ENDED, G::kGermFirst + slot);
    EXPECT_EQ(game->getGermProgress(), 80);
    for (int expected : {84, 88, 92, 96}) {
        send(WND_MSG_ENDED, G::kGermFirst);
        EXPECT_EQ(game->getGermProgress(), expected);
    }
    EXPECT_EQ(sent("pet/play_pet"), 0u);
    send(WND_MSG_ENDED, G::kGermFirst);
    EXPECT_EQ(game->getGermProgress(), 100);
    // The boss shakes for 1.3 s and fades out over 0.5 s; then the pet wakes and the play goes.
    ASSERT_TRUE(answeredNext("pet/play_pet"));
    EXPECT_EQ(lastP("pet/play_pet"), "1001,301,4");
    EXPECT_GE(game->getFinishCount(), 1);
}

TEST_F(PetPlayTest, AGermFindsAPlaceEvenWhenNoneIsFree)
{
    game->fnShow(true, G::kGerms, pet);
    const G::GermSlot& first = game->getGerm(0);
    const G::GermSlot& second = game->getGerm(1);
    ASSERT_NE(first.control, nullptr);
    ASSERT_NE(second.control, nullptr);
    // The second germ covers the whole window: every place overlaps it.
    second.control->setPosition(0, 0);
    second.control->setContentSize({2000, 2000});
    game->fnRandomVirusPos(first.control, 0);
    const engine::Point at = first.control->getPosition();
    EXPECT_TRUE((at.x >= 20 && at.x < 145) || (at.x >= 280 && at.x < 405)) << at.x;
    EXPECT_TRUE(at.y >= 100 && at.y < 290) << at.y;
}

struct CareRewardCase {
    int kind;
    int exp, bonus, hp;
};

TEST_F(PetPlayTest, CareAnswersRewardByKind)
{
    PetInfo* info = pet->getPetInfo();
    info->setHP_Current(80);
    // The sample server: kind 1 pays gold (R 1), 2 experience and a stat point (R 2), 3 HP (R 3).
    const CareRewardCase cases[] = {{1, 0, 0, 0}, {2, 20, 1, 0}, {3, 0, 0, 5}};
    for (const CareRewardCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const int exp = info->getEXP();
        const int bonus = info->getBonusStat();
        const int hp = info->getHP_Current();
        village.clear();
        game->fnShow(true, c.kind, pet);
        game->fnplay_pet();
        ASSERT_TRUE(answeredNext("pet/play_pet"));
        EXPECT_EQ(info->getEXP(), exp + c.exp);
        EXPECT_EQ(info->getBonusStat(), bonus + c.bonus);
        EXPECT_EQ(info->getHP_Current(), hp + c.hp);
        EXPECT_EQ(info->getPT(), static_cast<int32_t>(testsupport::kServedClock));
        EXPECT_TRUE(follows(village, {19, 63}));
        game->fnShow(false, 0, nullptr);
    }
}

TEST_F(PetPlayTest, WalkAnswersStampTheWalkLessTheCharmBonusAndSetTheHp)
{
    PetInfo* info = pet->getPetInfo();
    // Charm level 4: 30 s for every two levels, 60 s off the walk wait.
    info->setCharming_Level(4);
    const int hpAfter[] = {70, 60, 50};
    for (int hp : hpAfter) {
        SCOPED_TRACE(hp);
        village.clear();
        game->fnShow(true, G::kWalk, pet);
        game->fnplay_pet();
        ASSERT_TRUE(answeredNext("pet/play_pet"));
        EXPECT_EQ(info->getWT(), static_cast<int32_t>(testsupport::kServedClock) - 60);
        EXPECT_EQ(info->getHP_Current(), hp);
        EXPECT_TRUE(follows(village, {18, 62}));
        game->fnShow(false, 0, nullptr);
    }
    EXPECT_EQ(lastP("pet/play_pet"), "1001,301,0");
}

TEST_F(PetPlayTest, APlayRefusedAtTheGateTellsThePlayerAndStampsNothing)
{
    gateOpen = false;
    game->fnShow(true, G::kBath, pet);
    game->fnplay_pet();
    frames(4);
    EXPECT_EQ(sent("pet/play_pet"), 0u);
    EXPECT_EQ(fadedText(), "T12600");
    EXPECT_EQ(pet->getPetInfo()->getPT(), 0);
    EXPECT_FALSE(game->getNetworkCheck());
}

} // namespace
} // namespace petcaretest
