// The expert window as the player sees it: the first tabs with their sub-tabs and points title,
// the groups each sub-tab lists, the header and item rows at each rating, locked subjects, the
// claim by touch and the reward popup that any touch closes.
#include "ExpertFixture.h"

#include <algorithm>

#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/NpcInfo.h"
#include "quests/VAZExpertFourthTypeWnd.h"
#include "quests/VAZExpertThirdTypeWnd.h"

namespace experttest {
namespace {

class ExpertWindowTest : public ExpertTest {
protected:
    void SetUp() override
    {
        ExpertTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked about here before the window is touched.
        if (HasFatalFailure())
            return;
        window()->fnExpertView(false);  // reads the layout, stays hidden
        ASSERT_NE(window()->getPanel(), nullptr);
        ASSERT_NE(window()->getItemList(), nullptr);
    }
    // Chooses a first tab, a sub-tab and a group as the touches do, and shows the window.
    void choose(int tab, int sub, int group = 0)
    {
        // The order follows the narrowing of the choice: first tab, then sub-tab, then group. The
        // two frames after refreshPanel() come before rows() is read, because rows() takes only
        // slots that are visible and attached to the list.
        window()->setVisible(true);
        window()->fnFristTapChoice(tab);
        window()->fnCategoryChoise(sub);
        window()->fnThirdTypeChoise(group);
        window()->refreshPanel();
        frames(2);
    }
    VAZExpertThirdTypeWnd* panel() const { return window()->getPanel(); }
    // Gives the item rows the list holds right now, not every item of the group. A slot counts
    // only if it is a visible row, hangs on the moving window and has an entry. Sorting by index
    // makes the result independent of the order of the slots.
    std::vector<VAZExpertFourthTypeWnd*> rows() const
    {
        std::vector<VAZExpertFourthTypeWnd*> out;
        CZQScrollWnd_Optimization* list = window()->getItemList();
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<VAZExpertFourthTypeWnd*>(slot);
                row && row->isVisible() && row->getParent() == list->getMoveWnd() && row->getEntry())
                out.push_back(row);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getCurrentIndex() < b->getCurrentIndex(); });
        return out;
    }
    // Returns null when no current row holds the item, which can also mean that the list must be
    // scrolled first. The tests look a row up again after the list has changed.
    VAZExpertFourthTypeWnd* rowOf(const MeisterInfo* item) const
    {
        for (VAZExpertFourthTypeWnd* r : rows())
            if (r->getEntry() == item)
                return r;
        return nullptr;
    }
    // True only for a sprite tinted pure black. A missing icon or sprite gives false.
    static bool silhouetted(CZQBaseSpriteWnd* icon)
    {
        const CZQBaseSprite* sprite = icon ? icon->getWndSprite() : nullptr;
        return sprite && sprite->getColor() == engine::Color3B{0, 0, 0};
    }
    // The colour sits on the inner child tagged WND_TAG_IMAGE, not on the label window itself. The
    // fallback {1, 2, 3} matches none of the literal colours the tests expect, so a missing label
    // fails those comparisons.
    static engine::Color3B colourOf(CZQBaseSpriteWnd* label)
    {
        const engine::Node* inner = label ? label->getChildByTag(WND_TAG_IMAGE) : nullptr;
        return inner ? inner->getColor() : engine::Color3B{1, 2, 3};
    }
    static bool shown(CZQBaseSpriteWnd* parent, int index)
    {
        CZQBaseSpriteWnd* w = parent ? parent->WndAtIndex(index) : nullptr;
        return w && w->isVisible();
    }
};

TEST_F(ExpertWindowTest, EachFirstTabShowsItsSubTabsAndItsPoints)
{
    // The rating is kept as low bits on top of 32: 33 (32+1) is rating 1, 35 (32+3) rating 2, 39
    // (32+7) rating 3 and 47 (32+15) the top.
    apply("SMR1=\"47\" SMR2=\"39\" SMR6=\"35\" NOR1=\"33\" PLR8=\"35\"");
    const struct {
        int tab;
        std::vector<int> captions;  // 0: the sub-tab is hidden
        const char* title;
    } cases[] = {
        {VAZExpertWnd::kTabMachines, {491, 492, 493}, "Machine points: 16"},
        {VAZExpertWnd::kTabTown, {494, 495, 0}, "Town points: 4"},
        {VAZExpertWnd::kTabPets, {496, 497, 0}, "Pet points: 3"},
    };
    const int subs[] = {VAZExpertWnd::kSub0, VAZExpertWnd::kSub1, VAZExpertWnd::kSub2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The tab choice alone has to set the title and the captions; no sub-tab choice or
        // refreshPanel() follows.
        window()->fnFristTapChoice(c.tab);
        EXPECT_EQ(labelOf(window(), VAZExpertWnd::kTitle), c.title);
        EXPECT_TRUE(shown(window(), VAZExpertWnd::kTitle));
        for (int n = 0; n < 3; ++n) {
            // The same three images serve all the first tabs, so the third one, shown for
            // machines, must be hidden again for town and pets. Each caption is a child carrying
            // the same index as its image, hence subs[n] is used twice.
            CZQBaseSpriteWnd* image = window()->WndAtIndex(subs[n]);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->isVisible(), c.captions[static_cast<std::size_t>(n)] != 0) << "sub-tab " << n;
            if (c.captions[static_cast<std::size_t>(n)] != 0) {
                EXPECT_EQ(labelOf(image, subs[n]), text(c.captions[static_cast<std::size_t>(n)]));
            }
        }
    }
}

TEST_F(ExpertWindowTest, EachSubTabListsItsGroupsAndLightsItsCaption)
{
    const struct {
        int tab, sub;
        // An entry whose last number is 0 is the group itself; its items have higher numbers, as
        // with flour at 1 and cake at 5 of group 29.
        std::vector<const MeisterInfo*> groups;
    } cases[] = {
        {VAZExpertWnd::kTabMachines, 0, {entry(0, 29, 0)}},
        {VAZExpertWnd::kTabMachines, 1, {}},
        {VAZExpertWnd::kTabTown, 0, {entry(1, 70, 0)}},
        {VAZExpertWnd::kTabTown, 1, {entry(2, 1, 0)}},
        {VAZExpertWnd::kTabTown, 2, {}},
        {VAZExpertWnd::kTabPets, 1, {entry(3, 8, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " sub " << c.sub);
        choose(c.tab, c.sub);
        EXPECT_EQ(std::vector<const MeisterInfo*>(window()->getGroups().begin(), window()->getGroups().end()), c.groups);
        // The strip must follow the group list down to zero, so an empty sub-tab keeps nothing
        // from the one chosen before it.
        EXPECT_EQ(panel()->getStrip()->gettotalItemCount(), c.groups.size());
    }
    // The loop has already chosen the first sub-tab, so its caption must really have been put
    // back, not merely never lit.
    choose(VAZExpertWnd::kTabMachines, 1);
    CZQBaseSpriteWnd* second = window()->WndAtIndex(VAZExpertWnd::kSub1);
    EXPECT_EQ(colourOf(second->WndAtIndex(VAZExpertWnd::kSub1)), (engine::Color3B{145, 245, 70}));
    CZQBaseSpriteWnd* first = window()->WndAtIndex(VAZExpertWnd::kSub0)->WndAtIndex(VAZExpertWnd::kSub0);
    const stWndInfo* layout = first->getWindInfo();
    EXPECT_EQ(colourOf(first), (engine::Color3B{layout->ColorR, layout->ColorG, layout->ColorB})) << "back to its layout";
}

TEST_F(ExpertWindowTest, TheHeaderAndRowsShowRatingProgressAndClaimability)
{
    // The group at the top; flour at the top with 70 of 60; bread at rating 3, whose reward
    // index (9) has no row; cake at rating 1 with 10 of 10.
    apply("SSR29=\"47\" SMR1=\"47\" SMC1=\"70\" SMR4=\"39\" SMC4=\"2\" SMR5=\"33\" SMC5=\"10\"");
    choose(VAZExpertWnd::kTabMachines, 0);
    ASSERT_EQ(panel()->getGroup(), entry(0, 29, 0));
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kProgress), "20 / 20") << "the last hurdle twice at the top";
    EXPECT_FALSE(panel()->isClaimable());
    EXPECT_FALSE(shown(panel(), VAZExpertThirdTypeWnd::kClaim));
    EXPECT_FALSE(shown(panel(), VAZExpertThirdTypeWnd::kRewardCount));
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kNextName), text(599)) << "past the top";

    VAZExpertFourthTypeWnd* flour = rowOf(entry(0, 29, 1));
    ASSERT_NE(flour, nullptr);
    EXPECT_EQ(labelOf(flour, VAZExpertFourthTypeWnd::kProgress), "70 / 60") << "an item shows its real count at the top";
    // Meeting the hurdle is not enough for a claim: 70 is over 60, but at the top there is no
    // further rating to reach.
    EXPECT_FALSE(flour->isClaimable());
    EXPECT_FALSE(shown(flour, VAZExpertFourthTypeWnd::kClaim));
    EXPECT_EQ(labelOf(flour, VAZExpertFourthTypeWnd::kHint), text(235));
    EXPECT_EQ(labelOf(flour, VAZExpertFourthTypeWnd::kReward), text(158)) << "no reward past the top";
    // The rating captions follow one another from text 432 for rating 1, so rating 4 reads 435.
    EXPECT_EQ(labelOf(flour, VAZExpertFourthTypeWnd::kRatingLit), text(435));
    EXPECT_EQ(colourOf(flour->WndAtIndex(VAZExpertFourthTypeWnd::kRatingLit)), (engine::Color3B{255, 55, 255}));

    // rowOf() finds only rows the list currently holds, so the list is moved toward the later
    // items before bread and cake are looked up.
    window()->getItemList()->MoveToPage(3, false, nullptr, nullptr, true);
    frames(2);
    VAZExpertFourthTypeWnd* bread = rowOf(entry(0, 29, 4));
    VAZExpertFourthTypeWnd* cake = rowOf(entry(0, 29, 5));
    ASSERT_NE(bread, nullptr);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(labelOf(bread, VAZExpertFourthTypeWnd::kReward), text(158)) << "reward 9 has no row";
    EXPECT_EQ(labelOf(bread, VAZExpertFourthTypeWnd::kHint), text(681));
    EXPECT_EQ(labelOf(bread, VAZExpertFourthTypeWnd::kProgress), "2 / 60");
    EXPECT_FALSE(bread->isClaimable());
    EXPECT_EQ(labelOf(cake, VAZExpertFourthTypeWnd::kProgress), "10 / 10");
    // Reaching the hurdle exactly is enough: 10 of 10 can be claimed, while bread's 2 of 60
    // cannot.
    EXPECT_TRUE(cake->isClaimable());
    EXPECT_TRUE(shown(cake, VAZExpertFourthTypeWnd::kClaim));
    EXPECT_EQ(labelOf(cake, VAZExpertFourthTypeWnd::kHint), text(505));
    EXPECT_FALSE(shown(cake, VAZExpertFourthTypeWnd::kReward)) << "reward 2 is an object, which the row's text label does not show";
}

TEST_F(ExpertWindowTest, ALockedNpcIsASilhouetteAndAPetNever)
{
    apply("NTR1=\"32\" NKR1=\"32\" NOR1=\"32\" PTR8=\"32\" PLR8=\"32\"");
    CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    ASSERT_NE(avatar, nullptr);
    avatar->setting_NpcInfo();
    avatar->ReadServerData_NpcData("<RSLT Result=\"1\"><NpcInfo NE1=\"0\" NO1=\"0\" /></RSLT>");
    // Checked before the window is filled, since the silhouette and the replaced name below depend
    // on this NPC being locked.
    ASSERT_NE(avatar->fnBillBoardMountCheck(1), 0) << "NPC 1 is not met";
    choose(VAZExpertWnd::kTabTown, 1);
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kName), text(720));
    EXPECT_TRUE(silhouetted(panel()->WndAtIndex(VAZExpertThirdTypeWnd::kIcon)));
    // Without this the loop would pass on an empty list.
    ASSERT_FALSE(rows().empty());
    for (VAZExpertFourthTypeWnd* row : rows())
        EXPECT_EQ(labelOf(row, VAZExpertFourthTypeWnd::kName), text(720));

    choose(VAZExpertWnd::kTabPets, 1);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this text.
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kName).rfind(text(70001), 0), 0u) << "the pet kind's name first";
    ASSERT_FALSE(rows().empty());
    for (VAZExpertFourthTypeWnd* row : rows()) {
        EXPECT_EQ(labelOf(row, VAZExpertFourthTypeWnd::kName), text(70001));
        EXPECT_FALSE(silhouetted(row->WndAtIndex(VAZExpertFourthTypeWnd::kIcon)));
    }
}

TEST_F(ExpertWindowTest, TouchingAClaimableRowClaimsItAndAnyTouchClosesThePopup)
{
    // The server and the client start from the same record, so the claim is judged on both sides
    // from rating 1 with 10 counted.
    serverHolds("SMR5=\"33\" SMC5=\"10\"");
    apply("SMR5=\"33\" SMC5=\"10\"");
    choose(VAZExpertWnd::kTabMachines, 0);
    window()->getItemList()->MoveToPage(3, false, nullptr, nullptr, true);
    frames(2);
    VAZExpertFourthTypeWnd* cake = rowOf(entry(0, 29, 5));
    ASSERT_NE(cake, nullptr);
    ASSERT_TRUE(cake->isClaimable());
    tapControl(cake, VAZExpertFourthTypeWnd::kClaim);
    ASSERT_TRUE(answered("cafe/reward_cafe_expert"));
    // The middle numbers 0,29,5 are those given to entry(); a claim for the whole group sends 0 in
    // place of the item.
    EXPECT_EQ(server.requestsFor("cafe/reward_cafe_expert")[0].P, "4343,0,29,5,0");
    // 33 becomes 35: the bit of rating 2 is added and the earlier one stays.
    EXPECT_EQ(maskOf(entry(0, 29, 5)), 35u);
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(labelOf(popup(), VAZExpertReward::kBefore), text(432));
    EXPECT_EQ(labelOf(popup(), VAZExpertReward::kAfter), text(433));
    EXPECT_EQ(labelOf(popup(), VAZExpertReward::kRewardCount), "x 5") << "reward 2: five flour";
    EXPECT_GT(popup()->getZOrder(), window()->getZOrder());
    frames(2);
    // The row is looked up afresh, because the claim may have rebuilt the list and left the
    // earlier pointer on another item.
    cake = rowOf(entry(0, 29, 5));
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(labelOf(cake, VAZExpertFourthTypeWnd::kRatingLit), text(433)) << "the row shows the new rating";
    EXPECT_FALSE(cake->isClaimable());

    // The touch lands on an ordinary child of the popup, not on a closing button, and must not
    // close the expert window beneath.
    tapControl(popup(), VAZExpertReward::kNameEcho);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(window()->isVisible());
}

TEST_F(ExpertWindowTest, TouchingAClaimableHeaderClaimsTheGroup)
{
    // Bread and cake at rating 2 make the bakery's 6 points, its second hurdle.
    serverHolds("SSR29=\"33\" SMR4=\"35\" SMR5=\"35\"");
    apply("SSR29=\"33\" SMR4=\"35\" SMR5=\"35\"");
    choose(VAZExpertWnd::kTabMachines, 0);
    ASSERT_TRUE(panel()->isClaimable());
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kProgress), "6 / 6");
    EXPECT_TRUE(shown(panel(), VAZExpertThirdTypeWnd::kClaim));
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kRewardCount), "x 5") << "reward 2 of rating 1";
    tapControl(panel(), VAZExpertThirdTypeWnd::kClaim);
    ASSERT_TRUE(answered("cafe/reward_cafe_expert"));
    EXPECT_EQ(server.requestsFor("cafe/reward_cafe_expert")[0].P, "4343,0,29,0,0");
    EXPECT_EQ(maskOf(entry(0, 29, 0)), 35u);
    EXPECT_FALSE(panel()->isClaimable()) << "6 of 10 now";
    // A claim raises the rating but spends no points: the 6 stay and only the hurdle moves on,
    // from 6 to 10.
    EXPECT_EQ(labelOf(panel(), VAZExpertThirdTypeWnd::kProgress), "6 / 10");
}

TEST_F(ExpertWindowTest, TextsWithConversionsTheyAreNotGivenShowNothing)
{
    // The points title takes one number and the step reward text one number; these ask for more.
    writeEnciphered("Data/Language_en.csv", "Index,Text\r\n624,Town points: %d\r\n625,Machine %s points\r\n"
                                            "579,%s at rating %d\r\n");
    // The shared texts are dropped after the file is written, so that the next lookup reads the
    // new file.
    CZQLocalizaion::DeleteShareLocalizaion();
    apply("SMR1=\"39\" SMC1=\"1\"");
    window()->fnFristTapChoice(VAZExpertWnd::kTabTown);
    // The counterpart that works: one %d for one number is filled in as usual.
    EXPECT_EQ(labelOf(window(), VAZExpertWnd::kTitle), "Town points: 0");
    choose(VAZExpertWnd::kTabMachines, 0);
    // The title passes a number where this text asks for a string. Formatting that would read the
    // number as a pointer, so the whole text is left out.
    EXPECT_EQ(labelOf(window(), VAZExpertWnd::kTitle), "");
    // Flour at rating 3 shows reward 4, a step text.
    VAZExpertFourthTypeWnd* flour = rowOf(entry(0, 29, 1));
    ASSERT_NE(flour, nullptr);
    // Here the text has two conversions for a single number, and the result is again empty, not
    // partly filled.
    EXPECT_EQ(labelOf(flour, VAZExpertFourthTypeWnd::kReward), "");
    // Drops the altered texts so that they do not stay in the shared object for later tests.
    CZQLocalizaion::DeleteShareLocalizaion();
}

} // namespace
} // namespace experttest
