// The event gacha's reveal: goods queued by the mailbox, at most 12, laid out in a grid of rows
// of six when the third focus light ends (2.6 s plus its 1 s animation); the first touch
// skips the light show and turns every good over (they show 0.5 s later); the next touch, once
// all show, closes and flies them to the HUD 0.2 s apart. The event gacha of kind 7 is the
// sample "spring_box".
#include "PetInfoFixture.h"

#include <memory>
#include <utility>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelTTF.h"
#include "petcare/CSNGachaEffectWnd.h"
#include "player/ZQBuffData.h"
#include "ui/UiApi.h"

namespace petinfotest {
namespace {

using W = CSNGachaEffectWnd;

int framesFor(float seconds) { return static_cast<int>(seconds / logintest::kDt + 0.5f); }

constexpr int kSpringBox = 7;
constexpr const char* kSpringLine = "1600000000,4000000000,0,7,6,1,100,-,,spring_box,7020,7021,7022,1";
// A server box whose sprite name would be a path: it names no sprite.
constexpr const char* kPathLine = "1600000000,4000000000,0,8,6,1,100,-,,../Data/summer_box,7030,7031,7032,2";
// A good of reward kind 2 (gold): the drop icon's frame 0.
constexpr int kGold = 2;

class GachaRevealTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        buffs->fnClearEventGachaList();
        buffs->fnFromServerEventGachaList(kSpringLine);
        buffs->fnFromServerEventGachaList(kPathLine);
        flights = engine::Node::create();
        uiApi().CZQWndControler.addChild.link([this](engine::Node* node, int z, int tag) {
            // A flight adds its icon and its number sign: one entry per icon and moment.
            if (auto* s = dynamic_cast<CZQBaseSprite*>(node); s && s->getSpriteInfo() &&
                                                               s->getSpriteInfo()->scriptName == "drop_icon.spr") {
                const std::pair<unsigned, int> entry{s->getCurFrame(), tick};
                if (flown.empty() || flown.back() != entry)
                    flown.push_back(entry);
            }
            flights->addChild(node, z, tag);
            return true;
        });
        ASSERT_NE(W::shared(), nullptr);
    }
    void TearDown() override
    {
        flights.reset();
        ZQBuffData::getShareGameBuffData()->fnClearEventGachaList();
        PetInfoTest::TearDown();
    }

    void run(float seconds)
    {
        for (int i = framesFor(seconds); i > 0; --i) {
            frames(1);
            ++tick;
        }
    }
    static void touch(engine::Point at = {5, 5})
    {
        stWndEventPrc e;
        e.kind = 1;
        e.message = WND_MSG_ENDED;
        e.index = W::kClose;
        e.point = at;
        W::shared()->EventPro(e);
    }
    void queueGold(int n)
    {
        for (int i = 0; i < n; ++i)
            petcareApi().CSNGachaEffectWnd.setGachaItemInfo(kGold, 0, 0, 0, 100 + i);
    }
    void open()
    {
        petcareApi().CSNGachaEffectWnd.setShow_GachaEffectWnd(true, kSpringBox);
        run(logintest::kDt);
    }
    static engine::Point at(engine::Node* n) { return n ? n->getPosition() : engine::Point{-1, -1}; }

    engine::RefPtr<engine::Node> flights;
    std::vector<std::pair<unsigned, int>> flown;  // (icon frame, tick when it left)
    int tick = 0;
};

// Places of the grid by the number of goods, read after the light show ends by itself.
TEST_F(GachaRevealTest, GoodsStandInRowsOfSixByTheirNumber)
{
    struct Place {
        std::size_t slot;
        float x, y;
    };
    const struct {
        const char* what;
        int goods;
        std::vector<Place> places;
    } cases[] = {
        {"one good at the centre", 1, {{0, 400, 240}}},
        {"seven goods: a row of six from 130, the seventh below",
         7,
         {{0, 130, 240}, {1, 240, 240}, {2, 350, 240}, {3, 460, 240}, {4, 570, 240}, {5, 680, 240}, {6, 130, 90}}},
        {"ten goods: rows at 320 and 170", 10, {{0, 130, 320}, {5, 680, 320}, {6, 130, 170}, {9, 460, 170}}},
        {"three goods start at 350", 3, {{0, 350, 240}, {2, 570, 240}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        queueGold(c.goods);
        open();
        W* w = W::shared();
        ASSERT_TRUE(w->isVisible());
        ASSERT_NE(w->getBackdrop(), nullptr);
        run(3.4f);
        EXPECT_NE(w->getPhase(), 2) << "the goods wait for the third focus light";
        EXPECT_TRUE(w->getBackdrop()->isVisible());
        run(0.3f);
        EXPECT_EQ(w->getPhase(), 2);
        EXPECT_FALSE(w->getBackdrop()->isVisible());
        for (const Place& p : c.places) {
            SCOPED_TRACE(p.slot);
            ASSERT_NE(w->getGood(p.slot), nullptr);
            EXPECT_EQ(at(w->getGood(p.slot)), (engine::Point{p.x, p.y}));
            ASSERT_NE(w->getSlotFrame(p.slot), nullptr);
            EXPECT_TRUE(w->getSlotFrame(p.slot)->isVisible()) << "face down";
            EXPECT_FALSE(w->getGood(p.slot)->isVisible());
            EXPECT_EQ(at(w->getName(p.slot)), (engine::Point{p.x, p.y - 45}));
            EXPECT_EQ(at(w->getCount(p.slot)), (engine::Point{p.x, p.y - 75}));
        }
        EXPECT_EQ(w->getGood(static_cast<std::size_t>(c.goods)), nullptr);
        EXPECT_FALSE(w->getSlotFrame(static_cast<std::size_t>(c.goods))->isVisible()) << "an unused frame stays hidden";
        w->setShow_GachaEffectWnd(false, 0);
        EXPECT_TRUE(w->getQueue().empty());
    }
}

TEST_F(GachaRevealTest, AThirteenthGoodIsDropped)
{
    queueGold(13);
    EXPECT_EQ(W::shared()->getQueue().size(), 12u);
    EXPECT_EQ(W::shared()->getQueue().back().count, 111) << "the twelfth, not the thirteenth";
}

// The first touch during the light show skips it: lights gone, every good turns over together and
// shows 0.5 s later; a touch before then does not close; the next one closes and the goods leave
// for the HUD 0.2 s apart, each once.
TEST_F(GachaRevealTest, FirstTouchRevealsAllAndTheNextFliesThemApart)
{
    petcareApi().CSNGachaEffectWnd.setGachaItemInfo(1, 0, 0, 0, 5);      // drop icon frame 8
    petcareApi().CSNGachaEffectWnd.setGachaItemInfo(kGold, 0, 0, 0, 300);  // frame 0
    petcareApi().CSNGachaEffectWnd.setGachaItemInfo(0, 0, 0, 0, 7);       // frame 20
    open();
    W* w = W::shared();
    run(1.0f);
    ASSERT_NE(w->getPhase(), 2);
    touch();
    EXPECT_TRUE(w->getSkip());
    EXPECT_EQ(w->getPhase(), 2) << "laid out at once";
    EXPECT_FALSE(w->getBackdrop()->isVisible());
    run(0.3f);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(w->getGood(i)->isVisible()) << i;
    touch();
    EXPECT_TRUE(w->isVisible()) << "a touch before the goods show does not close";
    run(0.5f);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(w->getGood(i), nullptr);
        EXPECT_TRUE(w->getGood(i)->isVisible()) << i;
        EXPECT_FLOAT_EQ(w->getGood(i)->getScaleX(), 1.0f) << i;
    }
    EXPECT_EQ(flown.size(), 0u);
    const int closedAt = tick;
    touch();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->getQueue().empty());
    EXPECT_EQ(w->getGood(0), nullptr);
    run(1.0f);
    ASSERT_EQ(flown.size(), 3u);
    EXPECT_EQ(flown[0].first, 8u);
    EXPECT_EQ(flown[1].first, 0u);
    EXPECT_EQ(flown[2].first, 20u);
    EXPECT_EQ(flown[0].second, closedAt);
    EXPECT_NEAR((flown[1].second - closedAt) * logintest::kDt, 0.2f, 0.05f);
    EXPECT_NEAR((flown[2].second - closedAt) * logintest::kDt, 0.4f, 0.05f);
    run(2.0f);
    EXPECT_EQ(flown.size(), 3u);
}

// A good whose icon cannot be resolved stops the row: it and the goods after it get no sprite,
// are never shown and do not hold the window open; only the first flies.
TEST_F(GachaRevealTest, AGoodWithoutAnIconEndsTheRow)
{
    petcareApi().CSNGachaEffectWnd.setGachaItemInfo(kGold, 0, 0, 0, 300);
    petcareApi().CSNGachaEffectWnd.setGachaItemInfo(999, 0, 0, 0, 1);
    petcareApi().CSNGachaEffectWnd.setGachaItemInfo(kGold, 0, 0, 0, 50);
    open();
    W* w = W::shared();
    ASSERT_NE(w->getGood(0), nullptr);
    EXPECT_EQ(w->getGood(1), nullptr);
    EXPECT_EQ(w->getGood(2), nullptr);
    touch();
    run(0.8f);
    touch();
    EXPECT_FALSE(w->isVisible());
    run(1.0f);
    EXPECT_EQ(flown.size(), 1u);
}

// A gacha kind the list does not name builds no picture and no cards: the goods still turn over at
// the first touch and the next one closes.
TEST_F(GachaRevealTest, WithoutTheGachasPictureTheGoodsStillTurnOver)
{
    queueGold(2);
    petcareApi().CSNGachaEffectWnd.setShow_GachaEffectWnd(true, 99);
    run(logintest::kDt);
    W* w = W::shared();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->getBackdrop(), nullptr);
    EXPECT_EQ(w->getSlotFrame(0), nullptr);
    touch();
    run(0.6f);
    ASSERT_NE(w->getGood(1), nullptr);
    EXPECT_TRUE(w->getGood(0)->isVisible());
    EXPECT_TRUE(w->getGood(1)->isVisible());
    touch();
    EXPECT_FALSE(w->isVisible());
    run(0.5f);
    EXPECT_EQ(flown.size(), 2u);
}

// The icon and name of a good by its reward kind.
TEST_F(GachaRevealTest, GoodsLookByTheirKind)
{
    auto categories = std::make_unique<CZQObjectInfo>();
    ASSERT_TRUE(categories->ReadScriptInfo("Data/Object.xml"));
    const struct {
        const char* what;
        GachaItemInfo good;
        const char* file;
        int frame;
        const char* name;
    } cases[] = {
        {"kind 0 type 0", {.kind = 0, .type = 0, .subtype = 0, .frame = 0, .count = 3}, "drop_icon.spr", 20, "Bonus"},
        {"ribbons", {.kind = 1, .type = 0, .subtype = 0, .frame = 0, .count = 3}, "drop_icon.spr", 8, "Ribbons"},
        {"gold", {.kind = 2, .type = 0, .subtype = 0, .frame = 0, .count = 3}, "drop_icon.spr", 0, "Gold"},
        {"an object of type 9 keeps its category file",
         {.kind = 0, .type = 9, .subtype = 35, .frame = 3, .count = 2}, "goods_elixir.spr", 3, nullptr},
        {"the event gacha of kind 7", {.kind = 6, .type = 7, .subtype = 0, .frame = 0, .count = 1}, "spring_box.spr", 0,
         nullptr},
        {"a box whose sprite is a path", {.kind = 6, .type = 8, .subtype = 0, .frame = 0, .count = 1}, "", 0, ""},
        {"billboard 203 grade 2", {.kind = 203, .type = 0, .subtype = 0, .frame = 2, .count = 1},
         "npc_billboard0003.spr", 1, "Billboard"},
        {"costume look 0", {.kind = 400, .type = 1000, .subtype = 0, .frame = 0, .count = 1}, "", 0, ""},
        {"costume look past the end", {.kind = 400, .type = 1999, .subtype = 0, .frame = 0, .count = 1}, "", 0, ""},
        {"an unknown kind", {.kind = 77, .type = 1, .subtype = 0, .frame = 0, .count = 1}, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const W::Look look = W::lookOf(c.good);
        EXPECT_EQ(look.file, c.file);
        EXPECT_EQ(look.frame, c.frame);
        if (c.name) {
            EXPECT_EQ(look.name, c.name);
        }
    }
}

} // namespace
} // namespace petinfotest
