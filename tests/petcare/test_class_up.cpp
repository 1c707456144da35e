// The class-up offer over the sample pet table and salon growth: the rating text and the skill
// and ability levels by rating, the kitten's three columns (kind 611, its next and top class 612),
// a pet at the top of its line, the level gate on the button, and what the two buttons run.
#include "PetInfoFixture.h"

#include "engine/core/Ref.h"
#include "petcare/VAZPetClassUp.h"

namespace petinfotest {
namespace {

using C = VAZPetClassUp;

// The opener's confirmation: counts its runs.
struct Confirm : engine::Ref {
    int runs = 0;
    void run() { ++runs; }
};

class ClassUpTest : public PetInfoTest {
protected:
    C* popup() const { return C::shared(); }
    std::string labelOf(int index) const
    {
        CZQLabelTTFWnd* l = popup()->label(index);
        return l ? l->getString() : std::string("(none)");
    }
    int frameOf(int index) const
    {
        CZQBaseSpriteWnd* w = popup()->WndAtIndex(index);
        return w && w->getWndSprite() ? static_cast<int>(w->getWndSprite()->getCurFrame()) : -1;
    }
    bool greyed(int index) const
    {
        CZQBaseSpriteWnd* w = popup()->WndAtIndex(index);
        return w && w->getWndSprite() && w->getWndSprite()->isGray();
    }
    void open(CZQPet* pet, engine::Ref* target = nullptr, engine::SEL_CallFunc callback = nullptr)
    {
        petcareApi().VAZPetClassUp.fnPetClassUpShow(true, pet, target, callback);
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(popup()->isVisible());
    }
    void release(int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_ENDED;
        popup()->EventPro(e);
    }
    std::vector<std::string> column(std::initializer_list<int> indices) const
    {
        std::vector<std::string> out;
        for (int i : indices)
            out.push_back(labelOf(i));
        return out;
    }
    std::vector<std::string> current() const
    {
        return column({C::kNowRating, C::kNowLevel, C::kNowStat, C::kNowHP, C::kNowSkill, C::kNowAbility});
    }
    std::vector<std::string> next() const
    {
        return column({C::kNextRating, C::kNextLevel, C::kNextStat, C::kNextHP, C::kNextSkill, C::kNextAbility});
    }
    std::vector<std::string> top() const
    {
        return column({C::kTopRating, C::kTopLevel, C::kTopStat, C::kTopHP, C::kTopSkill, C::kTopAbility});
    }
};

TEST_F(ClassUpTest, RatingTextsAndSkillAndAbilityLevelsByRating)
{
    // Sample texts: 466 Common, 52 Rare, 472 Super Rare, 53 Legend, 478 Mythic.
    const struct {
        int g;
        const char* rating;
        int skill;
        int ability;
    } cases[] = {
        {0, "Common", 0, 0},       {1, "Common", 0, 0},       {2, "Rare1", 1, 0},       {6, "Rare5", 1, 0},
        {7, "Super Rare1", 1, 1},  {8, "Super Rare2", 2, 1},  {9, "Super Rare3", 2, 2}, {10, "Legend1", 2, 3},
        {11, "Legend2", 3, 3},     {12, "Legend3", 3, 4},     {13, "Mythic", 3, 4},     {14, "", 3, 4},
        {30, "", 3, 4},
    };
    auto& rating = petcareApi().VAZPetClassUp.fnPetRatingText;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.g);
        EXPECT_EQ(rating(kitten->getPetData(), c.g), c.rating);
        EXPECT_EQ(C::skillLevel(c.g), c.skill);
        EXPECT_EQ(C::abilityLevel(c.g), c.ability);
    }
}

TEST_F(ClassUpTest, TheKittensColumnsCompareItsClassWithTheNextAndTheTopOfItsLine)
{
    // Kind 611 (rarity 0, level value 5, stamina 100, cost 100 in currency 2); 612 is both its
    // next class and the top of its line (612 is a multiple of 12). Salon rows: grade 1 stamina
    // 10, stat 50; grade 2 15, 70; grade 12 65, 240.
    open(kitten.get());
    EXPECT_EQ(current(), (std::vector<std::string>{"Common", "Lv.5", "50", "110", "Lv.0", "Lv.0"}));
    EXPECT_EQ(next(), (std::vector<std::string>{"Rare1", "Lv.8", "70", "115", "Lv.1", "Lv.0"}));
    EXPECT_EQ(labelOf(C::kPlusLevel), "(+3)");
    EXPECT_EQ(labelOf(C::kPlusStat), "(+20)");
    EXPECT_EQ(labelOf(C::kPlusHP), "(+5)");
    EXPECT_EQ(top(), (std::vector<std::string>{"Rare1", "Lv.8", "240", "165", "Lv.3", "Lv.4"}));
    EXPECT_EQ(labelOf(C::kCost), "100");
    EXPECT_EQ(frameOf(C::kCostIcon), 1) << "currency 2";
}

TEST_F(ClassUpTest, APetAtTheTopOfItsLineRepeatsItsClassAndKeepsTheIncreases)
{
    open(kitten.get());
    auto top612 = makePet(612, [](PetInfo& r) {
        r.setIndex(307);
        r.setLevel(8);
    });
    ASSERT_NE(top612, nullptr);
    open(top612.get());
    const std::vector<std::string> own{"Rare1", "Lv.8", "70", "115", "Lv.1", "Lv.0"};
    EXPECT_EQ(current(), own);
    EXPECT_EQ(next(), own);
    EXPECT_EQ(top(), own);
    EXPECT_EQ(labelOf(C::kPlusLevel), "(+3)") << "the kitten's increases stay";
    EXPECT_EQ(labelOf(C::kCost), "300");
}

TEST_F(ClassUpTest, TheButtonShowsTheLevelGateAndConfirmsOnTheNextFrame)
{
    const struct {
        int level;
        int frame;
        bool grey;
    } gates[] = {{5, 0, false}, {6, 0, false}, {4, 1, true}};
    for (const auto& g : gates) {
        SCOPED_TRACE(g.level);
        record().setLevel(g.level);
        open(kitten.get());
        EXPECT_EQ(frameOf(C::kClassUp), g.frame);
        EXPECT_EQ(greyed(C::kCostIcon), g.grey);
    }

    engine::RefPtr<Confirm> confirm(new Confirm());
    confirm->release();
    open(kitten.get(), confirm.get(), engine::callfunc_selector(&Confirm::run));
    release(C::kClassUp);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(confirm->runs, 0) << "the confirmation waits for the next frame";
    frames(2);
    EXPECT_EQ(confirm->runs, 1);

    // Without a callback the button only hides; the close button hides too.
    open(kitten.get());
    release(C::kClassUp);
    EXPECT_FALSE(popup()->isVisible());
    open(kitten.get(), confirm.get(), engine::callfunc_selector(&Confirm::run));
    release(C::kClose);
    frames(2);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(confirm->runs, 1);
}

} // namespace
} // namespace petinfotest
