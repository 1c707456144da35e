// The result popups of draws and purchases: what each good and each reward cell shows, that a
// dismissed good reaches the player's records exactly once (objects into storage, a billboard to
// the NPC its id names, avatar coupons and dresses), and the pet hotel's eleven-cell result.
#include "app/LoginFixture.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQAvataCosData.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "engine/render/SceneDump.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/GuestWindowGround.h"
#include "petcare/PetHotelRecords.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "shop/VAZPetHotelGachaResult_10.h"
#include "ui/CZQWndTable.h"

namespace {

using R = VAZNewMagicShopResultWnd;
using windowground::frameOf;
using windowground::labelOf;
using windowground::shownIn;

// Sample objects: a round table (appeal 3, inventory kind 1) and flour (material storage).
constexpr int kTable[3] = {10, 1, 1};
// As in the array above, the order is type, subtype and frame, the order in which the object table
// is searched.
constexpr int kFlour[3] = {9, 1, 0};
// The sample costume of part 20, look 1, as the server codes it.
constexpr int kDressCode = 1001;

class ResultPopupTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        user = CSNGUser::create();
        auto* made = new UserData();
        made->setCafeId(4242);
        made->setLevel(14);
        user->setUserData(made);
        // Gives up the creator's reference; the user object holds the record from here on.
        made->release();
        layer->setUser(user.get());

        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        costumes = std::make_unique<CZQAvataCosData>();
        ASSERT_TRUE(costumes->Create("Data/AvataDress.csv"));
        // Starts each test with an empty storage, as the stored counts are compared as absolute
        // numbers.
        CSNGStorageMgr::deleteDelivery();

        install(WndSlot::NewMagicShopResult, "Data/UI/popup_magicresult.UI", 236);
        install(WndSlot::PetHotelGachaRestul10, "Data/UI/pethotel_popup_gacha_result.UI", 304);
        ASSERT_NE(popup(), nullptr);
        ASSERT_NE(grid(), nullptr);
        avata = windowground::install(ctrl, new CSNGAvataWnd(), WndSlot::AvataWnd, "", 0, 0);
        avata->setting_NpcInfo();
        // The billboard tests walk NPCs 1 to 8, so all eight must be there.
        ASSERT_EQ(avata->getNpcList().size(), 8u);

        // The mystery store is not built: its icon rule names the card and coupon pictures here.
        auto& store = shopApi().CSNGNewMagicShopWnd;
        store.fnGachaObjImgFileName.link([](int goods, int, int subtype, int) -> std::string {
            if (goods == MAGIC_GACHA_G_NPC_CARD)
                return "result_card_icon.spr";
            // Both coupons and dresses are avatar goods; a dress comes with subtype 0 and gets no
            // picture name from here.
            if (goods == MAGIC_GACHA_G_AVATA && subtype != 0)
                return "result_coupon_kind.spr";
            return {};
        });
        // The tab is read when the popup asks for it, so a test sets the member before it
        // dismisses a good.
        store.getCurrentTap.link([this] { return storeTab; });
        store.setshow_MagicShop.link([this](bool show) { storeShown.push_back(show); });
        shopApi().CSNGShopWnd.setIndicateObjData.link([this](ObjData* item) { shopItems.push_back(item); });
        shopApi().CSNGShopWnd.SetShow.link([this](bool show) { shopShown.push_back(show); });
    }
    void TearDown() override
    {
        for (WndSlot slot : {WndSlot::NewMagicShopResult, WndSlot::PetHotelGachaRestul10, WndSlot::AvataWnd})
            if (ctrl)
                if (CZQBaseSpriteWnd* w = ctrl->getWnd(slot)) {
                    // The slot is emptied before the window is removed, so the controller never
                    // points at a window that is already gone.
                    ctrl->setWnd(slot, nullptr);
                    w->removeFromParentAndCleanup(true);
                }
        CSNGStorageMgr::deleteDelivery();
        costumes.reset();
        kinds.reset();
        objects.reset();
        CZQObjectTables::DeleteObjTables();
        user = nullptr;
        LoginTest::TearDown();
    }

    // Builds one window from its row in the game's window table and checks that the row still
    // names the layout and index the tests rely on. Only the first row of the slot is used.
    void install(WndSlot slot, const std::string& layout, int index)
    {
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == slot) {
                EXPECT_EQ(row.layout, layout);
                EXPECT_EQ(row.index, index);
                windowground::install(ctrl, row.make(), slot, row.layout, row.index, row.z);
                return;
            }
        // This marks the test as failed but does not stop it; the null checks after the calls in
        // setup do that.
        ADD_FAILURE() << "no window table row for " << layout;
    }

    R* popup() const { return R::shared(); }
    VAZPetHotelGachaResult_10* grid() const { return VAZPetHotelGachaResult_10::shared(); }
    bool isOpen() const { return popup()->isVisible(); }
    bool shows(int index) const { return shownIn(popup(), index); }
    std::string labelText(int index) const { return labelOf(popup(), index); }
    // The one section header shown; 0 when none is.
    int shownHeader() const
    {
        int shown = 0;
        for (int header : {R::kPetHeader, R::kObjHeader, R::kMoneyHeader, R::kCardHeader, R::kCouponHeader})
            if (shows(header)) {
                // Fails when a second header is found, because `shown` then no longer is 0; the
                // sections of the popup exclude one another.
                EXPECT_EQ(shown, 0) << "two sections shown";
                shown = header;
            }
        return shown;
    }
    // Shows a good the way the store does after an answer. The command tells a purchase from a
    // draw, which decides whether a question follows the dismissal; the default is a purchase.
    void showGood(int goods, int type, int subtype, int frame, int count,
                  const char* command = "buy_mystery_store_item")
    {
        popup()->fnMagicShopResult(true, static_cast<MAGIC_GACHA_G_TYPE>(goods), type, subtype, frame, count,
                                   "mystery_store", command);
        frames(1);
    }
    // Taps the close control and lets two frames pass. Tests call it again on a closed popup on
    // purpose, to show that a further tap books nothing.
    void dismiss()
    {
        tapControl(popup(), R::kClose);
        frames(2);
    }
    // The parameter is a reference to an array of exactly three numbers, so a key of another
    // length does not compile.
    int stored(const int (&item)[3]) const
    {
        return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(
            objects->FindObjData(item[0], item[1], item[2]));
    }
    // The expected kind line of a good: its name inside the pattern of text 38, which puts it in
    // parentheses. Reward cells show the bare name instead.
    std::string kindLine(int nameText) const { return "(" + text(nameText) + ")"; }
    UserData* record() const { return user->getUserData(); }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    std::unique_ptr<CZQAvataCosData> costumes;
    CSNGAvataWnd* avata = nullptr;
    int storeTab = 0;
    std::vector<bool> storeShown;
    std::vector<ObjData*> shopItems;
    std::vector<bool> shopShown;
};

// --- what a good shows ----------------------------------------------------------------------------

TEST_F(ResultPopupTest, EachGoodShowsItsSectionTitleAndKind)
{
    // Header and icon are control indices in the popup's layout, while title and kind are numbers
    // of name texts. The frames follow different rules: coupon kind 3 shows frame 2, one below its
    // kind, but a card of grade 2 shows frame 2 itself.
    struct Case {
        const char* what;
        int goods, type, subtype, frame, count;
        int header;
        int title;
        int kind;        // name text in the kind line
        int icon;        // control whose frame is checked; 0 none
        unsigned frame_;
    } cases[] = {
        {.what = "an object", .goods = 0, .type = 10, .subtype = 1, .frame = 1, .count = 2, .header = 13,
         .title = 3265, .kind = 2848, .icon = 0, .frame_ = 0},
        {.what = "money of goods type 1", .goods = 1, .type = 0, .subtype = 0, .frame = 0, .count = 50, .header = 21,
         .title = 3267, .kind = 289, .icon = 24, .frame_ = 1},
        {.what = "money of goods type 2", .goods = 2, .type = 0, .subtype = 0, .frame = 0, .count = 700,
         .header = 21, .title = 3267, .kind = 3259, .icon = 24, .frame_ = 0},
        {.what = "an NPC billboard", .goods = 3, .type = 2, .subtype = 2, .frame = 0, .count = 1, .header = 13,
         .title = 3265, .kind = 2848, .icon = 0, .frame_ = 0},
        {.what = "an avatar coupon of kind 3", .goods = 4, .type = 1, .subtype = 3, .frame = 0, .count = 5,
         .header = 32, .title = 3268, .kind = 3269, .icon = 36, .frame_ = 2},
        {.what = "an avatar dress", .goods = 4, .type = kDressCode, .subtype = 0, .frame = 0, .count = 1,
         .header = 3, .title = 3265, .kind = 2858, .icon = 0, .frame_ = 0},
        {.what = "an NPC card of grade 2", .goods = 5, .type = 4, .subtype = 2, .frame = 0, .count = 4,
         .header = 28, .title = 3265, .kind = 2877, .icon = 30, .frame_ = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the calls of the previous case, so that the log count below belongs to this good
        // alone.
        java->clearCalls();
        showGood(c.goods, c.type, c.subtype, c.frame, c.count);
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(shownHeader(), c.header);
        EXPECT_TRUE(shows(R::kPanel));
        EXPECT_FALSE(shows(R::kPetPanel));
        EXPECT_EQ(labelText(R::kTitle), text(c.title));
        EXPECT_EQ(labelText(R::kKind), kindLine(c.kind));
        if (c.icon) {
            EXPECT_EQ(frameOf(popup()->WndAtIndex(c.icon)), c.frame_);
        }
        // Showing a good writes exactly one log entry that names its goods type.
        EXPECT_EQ(windowground::petLogsWith(*java, "eType:" + std::to_string(c.goods)).size(), 1u);
        EXPECT_EQ(popup()->getGoodsType(), c.goods);
        dismiss();
        EXPECT_FALSE(isOpen());
        // -1 means that no good is waiting to be booked.
        EXPECT_EQ(popup()->getGoodsType(), -1);
    }
}

TEST_F(ResultPopupTest, TheSectionsCarryTheGoodsNumbers)
{
    showGood(0, kTable[0], kTable[1], kTable[2], 2);
    EXPECT_TRUE(shows(R::kScoreMark));
    EXPECT_EQ(labelText(R::kScore), "3") << "the round table's appeal";
    dismiss();
    showGood(0, kFlour[0], kFlour[1], kFlour[2], 5);
    EXPECT_FALSE(shows(R::kScoreMark)) << "flour has no appeal";
    EXPECT_FALSE(shows(R::kScore));
    dismiss();

    showGood(1, 0, 0, 0, 50);
    EXPECT_EQ(labelText(R::kMoneyName), kindLine(289));
    EXPECT_EQ(labelText(R::kMoneyAmount), "50");
    dismiss();
    showGood(5, 4, 2, 0, 4);
    EXPECT_EQ(labelText(R::kCardCount), "X 4");
    dismiss();
    showGood(4, kDressCode, 0, 0, 1);
    EXPECT_EQ(labelText(R::kPetExplain), text(60301)) << "the costume's explain text";
    EXPECT_EQ(labelText(R::kPetLine), text(452));
    dismiss();
    // One coupon a result, in the frame of its kind.
    showGood(4, 1, 4, 0, 9);
    // Nine were passed in, yet the popup holds one coupon. The frame passed was 0 and becomes 3,
    // one below kind 4.
    EXPECT_EQ(popup()->getCount(), 1);
    EXPECT_EQ(popup()->getFrame(), 3);
}

// The kind line is made by putting one name into a translated pattern. A printf-style formatter
// given a second %s, a %d or a %n would treat arguments as something they are not, so only a
// pattern with a single text placeholder may be used; any other falls back to the bare name.
TEST_F(ResultPopupTest, AKindPatternThatTakesNoSingleTextShowsTheNameAsItIs)
{
    struct Case {
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"(%s)", "(Gold)"},
        {"%s and %s", "Gold"},
        {"%n", "Gold"},
        {"%d", "Gold"},
        {"Gold is", "Gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The language file is replaced by one with two texts: 38 is the pattern, 3259 the name of
        // goods type 2.
        writeEnciphered("Data/Language_en.csv", std::string("Index,Text\n38,") + c.pattern + "\n3259,Gold\n");
        // The loaded texts are shared and kept; without dropping them the new file would not be
        // read.
        CZQLocalizaion::DeleteShareLocalizaion();
        showGood(2, 0, 0, 0, 10);
        EXPECT_EQ(labelText(R::kKind), c.shown);
        // The money section's name goes through the same pattern as the kind line.
        EXPECT_EQ(labelText(R::kMoneyName), c.shown);
        dismiss();
    }
}

// --- reward cells -----------------------------------------------------------------------------

TEST_F(ResultPopupTest, ARewardCellShowsItsKindAndATapOnlyCloses)
{
    struct Case {
        const char* what;
        // The first number is the cell's kind and the last its count; for an object the three
        // between are type, subtype and frame.
        tagPACKAGECELL cell;
        // Chooses the other presentation: title 3741 in place of 3636, and no panel behind the
        // section.
        bool second;
        int header;    // 0: no section
        int kind;      // name text of the kind line; 0 empty
        int title;
    } cases[] = {
        {.what = "an object", .cell = {0, 10, 1, 1, 2}, .second = false, .header = 13, .kind = 2848, .title = 3636},
        {.what = "kind 1 money", .cell = {1, 0, 0, 0, 30}, .second = false, .header = 21, .kind = 289, .title = 3636},
        {.what = "kind 2 money", .cell = {2, 100, 0, 0, 1}, .second = true, .header = 21, .kind = 3259, .title = 3741},
        {.what = "kind 4 money", .cell = {4, 0, 0, 0, 3}, .second = false, .header = 21, .kind = 6862, .title = 3636},
        {.what = "pet cards", .cell = {8, 0, 0, 0, 6}, .second = false, .header = 28, .kind = 1020, .title = 3636},
        {.what = "an NPC card", .cell = {12, 3, 0, 0, 1}, .second = false, .header = 28, .kind = 2877, .title = 3636},
        {.what = "kind 5", .cell = {5, 0, 0, 0, 2}, .second = false, .header = 0, .kind = 0, .title = 3636},
        {.what = "stamps", .cell = {3, 0, 0, 0, 2}, .second = true, .header = 0, .kind = 0, .title = 3741},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, &c.cell, c.second);
        frames(1);
        ASSERT_TRUE(isOpen());
        // Kinds 3 and 5 have no section and no kind line, but the popup opens all the same.
        EXPECT_EQ(shownHeader(), c.header);
        EXPECT_EQ(shows(R::kPanel), !c.second);
        EXPECT_EQ(frameOf(popup()->WndAtIndex(R::kPanel)), 1u);
        EXPECT_EQ(labelText(R::kTitle), text(c.title));
        EXPECT_EQ(labelText(R::kKind), c.kind ? text(c.kind) : std::string());
        // A cell leaves no good pending, which is why dismissing it has nothing to book.
        EXPECT_EQ(popup()->getGoodsType(), -1);
        dismiss();
        EXPECT_FALSE(isOpen());
    }
    EXPECT_EQ(stored(kTable), 0) << "the cell's object was given by the server's answer";
    // No cell: the popup closes.
    shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, &cases[0].cell, false);
    // The popup was opened again by the call before, so the closed state checked next really comes
    // from the missing cell.
    shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, nullptr, false);
    EXPECT_FALSE(isOpen());
}

// --- the good reaches the records once ----------------------------------------------------------

TEST_F(ResultPopupTest, ADismissedObjectIsStoredExactlyOnce)
{
    struct Case {
        const char* what;
        const char* command;
        // How the popup is left in this case; the functions run on the fixture, after the table
        // has been shown and found not yet stored.
        std::function<void()> dismissal;
        int table, flour;  // stored afterwards
    } cases[] = {
        {.what = "a tap, another tap and the back key",
         .command = "buy_mystery_store_item",
         .dismissal =
             [this] {
                 dismiss();
                 // A second tap and then the back key reach a popup that is already closed; the
                 // count must stay at 2 and not grow to 4 or 6.
                 tapControl(popup(), R::kClose);
                 ctrl->fnDeleteCloseUIInfo_ForBackSpace();
                 frames(2);
             },
         .table = 2,
         .flour = 0},
        {.what = "the back key",
         .command = "buy_mystery_store_item",
         .dismissal =
             [this] {
                 ctrl->fnDeleteCloseUIInfo_ForBackSpace();
                 frames(2);
             },
         .table = 2,
         .flour = 0},
        {.what = "a draw asks to go to the object and is stored behind the question",
         .command = "gacha_mystery_store_item",
         .dismissal =
             [this] {
                 dismiss();
                 EXPECT_TRUE(windowground::boxShows(ctrl, 133, 3678));
                 // The object does not wait for the answer to the question, so it is in storage
                 // whatever the player chooses.
                 EXPECT_EQ(stored(kTable), 2) << "stored while the question is open";
                 answerBox(true);
             },
         .table = 2,
         .flour = 0},
        {.what = "another good shown before the first was dismissed",
         .command = "buy_mystery_store_item",
         .dismissal =
             [this] {
                 // Showing the flour first books the two tables still on display, as otherwise
                 // they would be overwritten and lost.
                 showGood(0, kFlour[0], kFlour[1], kFlour[2], 7);
                 dismiss();
                 // The seven pieces were booked by the first dismissal; booking them again would
                 // make 14.
                 dismiss();
             },
         .table = 2,
         .flour = 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with an empty storage, so the expected numbers do not depend on the
        // cases before.
        CSNGStorageMgr::deleteDelivery();
        showGood(0, kTable[0], kTable[1], kTable[2], 2, c.command);
        EXPECT_EQ(stored(kTable), 0) << "not before the dismissal";
        c.dismissal();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(stored(kTable), c.table);
        EXPECT_EQ(stored(kFlour), c.flour);
        // A question left open by this case would cover the popup of the next one.
        windowground::closeBox(ctrl);
    }
}

TEST_F(ResultPopupTest, APurchaseOnTheShopsPageAsksToSeeItThere)
{
    // Tab 5 offers every inventory kind; tab 6 only kinds 1 and 4; other tabs ask nothing.
    struct Case {
        const char* what;
        int tab;
        // Points to the first of the three numbers of an item key, since the cases share the two
        // sample objects.
        const int* item;
        bool asked;
    } cases[] = {
        {.what = "a table on tab 5", .tab = 5, .item = kTable, .asked = true},
        {.what = "a table on tab 6", .tab = 6, .item = kTable, .asked = true},
        {.what = "flour on tab 5", .tab = 5, .item = kFlour, .asked = true},
        {.what = "flour on tab 6", .tab = 6, .item = kFlour, .asked = false},
        {.what = "a table on the card tab", .tab = 1, .item = kTable, .asked = false},
        {.what = "a table on tab 2", .tab = 2, .item = kTable, .asked = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeTab = c.tab;
        // The linked windows add to these lists on every call, so they are emptied for the count
        // and the comparison below.
        shopItems.clear();
        storeShown.clear();
        showGood(0, c.item[0], c.item[1], c.item[2], 1);
        dismiss();
        EXPECT_EQ(windowground::boxShows(ctrl, 12220, 12219), c.asked);
        // Without a question there is no box to answer and nothing has been recorded.
        if (!c.asked)
            continue;
        answerBox(true);
        ASSERT_EQ(shopItems.size(), 1u);
        // The shop is handed the very record of the object table, not a copy, so the pointers are
        // compared.
        EXPECT_EQ(shopItems[0], objects->FindObjData(c.item[0], c.item[1], c.item[2]));
        EXPECT_EQ(shopShown.back(), true);
        EXPECT_EQ(storeShown, std::vector<bool>{false}) << "the store closes";
    }
}

TEST_F(ResultPopupTest, ABillboardCountsOnceForTheNpcOfItsId)
{
    // For a billboard the type is the NPC, here 3, and the subtype is the level, here 2.
    showGood(3, 3, 2, 0, 1);
    for (int vip = 1; vip <= 8; ++vip)
        EXPECT_EQ(avata->fnGetNPCBillBoardCount(vip, -1), 0) << "not before the dismissal; VIP " << vip;
    dismiss();
    dismiss();
    // Levels count from 1 in the good and from 0 in the guest window, so level 2 is found at index
    // 1. The second dismissal has not raised it to 2.
    EXPECT_EQ(avata->fnGetNPCBillBoardCount(3, 1), 1) << "NPC 3, level 2";
    // The total of each NPC shows that no other one was given the billboard.
    for (int vip = 1; vip <= 8; ++vip)
        EXPECT_EQ(avata->fnGetNPCBillBoardCount(vip, -1), vip == 3 ? 1 : 0) << "VIP " << vip;
}

TEST_F(ResultPopupTest, ACouponCountsOnceAndOnlyForAKindTheRecordKeeps)
{
    struct Case {
        const char* what;
        int subtype;
        // The record keeps kinds 1 to 6, so a kind outside that range is expected to change none
        // of them.
        int raised;  // the kind counted; 0 none
    } cases[] = {
        {"kind 2", 2, 2},
        {"kind 6", 6, 6},
        {"kind 7, past the six", 7, 0},
        {"a negative kind", -1, 0},
        {"kind 300", 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back to 10 for each case, so a raised count always reads 11.
        for (int k = 1; k <= 6; ++k)
            record()->setAvataCouponCount(k, 10);
        showGood(4, 1, c.subtype, 0, 3);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(record()->getAvataCouponCount(k), 10) << "not at display; kind " << k;
        dismiss();
        dismiss();
        // The good was shown with a count of 3, but a result is worth one coupon: 10 becomes 11,
        // not 13. All six kinds are compared, so a kind out of range that spilled into another
        // would be noticed.
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(record()->getAvataCouponCount(k), k == c.raised ? 11 : 10) << "kind " << k;
    }
}

TEST_F(ResultPopupTest, ADressIsOwnedOnceWhenTheCostumeExists)
{
    // Asks for the size anew at each call, so the same lambda serves before and after a dismissal.
    const auto owned = [this] { return avata->getAvataInven().size(); };
    const std::size_t before = owned();
    showGood(4, kDressCode, 0, 0, 1);
    EXPECT_EQ(owned(), before) << "not at display";
    dismiss();
    dismiss();
    // Stops the test when nothing was added; the last element is read next, and an empty list has
    // none.
    ASSERT_EQ(owned(), before + 1);
    // The code 1001 has been resolved through the costume table to part 20, look 1.
    EXPECT_EQ(avata->getAvataInven().back().part, 20);
    EXPECT_EQ(avata->getAvataInven().back().look, 1);
    // Codes without a costume in the table still show a popup that can be dismissed, but they must
    // not add an entry to the inventory.
    for (int code : {1999, 0, 300000}) {
        SCOPED_TRACE(code);
        showGood(4, code, 0, 0, 1);
        dismiss();
        EXPECT_EQ(owned(), before + 1) << "no such costume";
    }
}

TEST_F(ResultPopupTest, ADismissedCurrencyFliesItsDropIconsToTheHud)
{
    // The drop icons are drawn from this pack, which the shared setup does not load.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    // Counts the flying icons by searching the text dump of the running scene for their picture.
    // The search goes on one character after each hit and ends when nothing more is found.
    const auto drops = [] {
        const std::string dump = engine::SceneDump::running();
        std::size_t n = 0;
        for (std::size_t at = 0; (at = dump.find("Data/Effect/drop_icon.png", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    showGood(1, 0, 0, 0, 50);
    EXPECT_EQ(drops(), 0u) << "nothing flies while the popup shows";
    dismiss();
    EXPECT_GT(drops(), 0u);
    // A reward cell's currency came with the answer's record: its popup only closes.
    for (int i = 0; i < 200 && drops() > 0; ++i)
        frames(1);
    ASSERT_EQ(drops(), 0u);
    const tagPACKAGECELL gold{2, 0, 0, 0, 30};
    shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, &gold, false);
    frames(1);
    dismiss();
    EXPECT_EQ(drops(), 0u);
}

// --- the pet hotel ------------------------------------------------------------------------------

TEST_F(ResultPopupTest, APetHotelResultShowsThePetAndATapOnlyCloses)
{
    // A good left undismissed is the player's before the hotel's result takes the popup.
    showGood(0, kFlour[0], kFlour[1], kFlour[2], 4);
    const HotelGachaItemInfo cards{.kind = HotelGachaItemInfo::kKindPetCards, .value = 3, .nameText = 1020,
                                   .explainText = 0};
    shopApi().VAZNewMagicShopResultWnd.setShow_HotelGachaResult(true, &cards);
    frames(1);
    // The hotel's result takes over the same popup, so the waiting flour is booked at that moment
    // and not at the dismissal.
    EXPECT_EQ(stored(kFlour), 4);
    EXPECT_EQ(popup()->getGoodsType(), -1) << "nothing left to acquire";
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(shownHeader(), R::kPetHeader);
    EXPECT_FALSE(shows(R::kPanel));
    EXPECT_TRUE(shows(R::kPetPanel));
    EXPECT_EQ(labelText(R::kKind), text(1021));
    EXPECT_EQ(labelText(R::kTitle), text(1014));
    EXPECT_EQ(labelText(R::kPetName), text(1020));
    // The explain text number is 0 and gives no text; the label is set to a single blank instead.
    EXPECT_EQ(labelText(R::kPetLine), " ") << "an empty text keeps its line";
    dismiss();
    EXPECT_FALSE(isOpen());
    // Still 4: dismissing the hotel's result does not book the flour a second time.
    EXPECT_EQ(stored(kFlour), 4);

    const HotelPetBuyInfo offer{.petKind = 101};
    shopApi().VAZNewMagicShopResultWnd.setShow_HotelCouponBuyResult(true, &offer);
    frames(1);
    EXPECT_EQ(labelText(R::kTitle), text(1035));
    EXPECT_EQ(labelText(R::kPetLine), text(1019));
    dismiss();
    EXPECT_FALSE(isOpen());
}

// Fills the grid three times without resetting it, so the later parts also show what a shorter
// list leaves standing. The popup kind is set before each showing and decides the question that
// follows: kind 0 asks nothing, 1 opens text 3657 and 2 opens text 3658.
TEST_F(ResultPopupTest, AMultiDrawFillsOneCellAResult)
{
    using G = VAZPetHotelGachaResult_10;
    const HotelGachaItemInfo pet{.kind = HotelGachaItemInfo::kKindPet, .value = 101, .nameText = 0, .explainText = 0};
    const HotelGachaItemInfo cards{.kind = HotelGachaItemInfo::kKindPetCards, .value = 3, .nameText = 0,
                                   .explainText = 0};
    // The cells' layout indices.
    const std::array<int, 11> icons{34, 46, 50, 54, 58, 62, 66, 70, 74, 78, 82};
    // Counts start at 44 and go up by 4. Icons do the same from 46, except that the first cell has
    // 34. Cell 3 therefore has icon 54, count 56 and badge 86 + 3 = 89.
    const std::array<int, 11> counts{44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84};
    for (int i = 0; i < G::kCells; ++i) {
        EXPECT_EQ(G::iconIndex(i), icons[static_cast<std::size_t>(i)]);
        EXPECT_EQ(G::countIndex(i), counts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(G::badgeIndex(i), 86 + i);
    }
    std::vector<const HotelGachaItemInfo*> eleven;
    // Pets go to the even cells and cards to the odd ones, so neighbours differ and a shifted
    // index would show. All entries point to the same two records.
    for (int i = 0; i < G::kCells; ++i)
        eleven.push_back(i % 2 ? &cards : &pet);
    shopApi().VAZPetHotelGachaResult_10.setPopupKind(0);
    shopApi().VAZPetHotelGachaResult_10.fnPetHotelGachaResult10_Show(true, eleven);
    frames(1);
    ASSERT_TRUE(grid()->isVisible());
    for (int i = 0; i < G::kCells; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shownIn(grid(), icons[static_cast<std::size_t>(i)]));
        EXPECT_EQ(shownIn(grid(), 86 + i), i % 2 == 0) << "a pet's badge";
        // Cards show their value as a count, while a pet leaves the label empty.
        EXPECT_EQ(labelOf(grid(), counts[static_cast<std::size_t>(i)]), i % 2 ? "x 3" : "");
    }
    EXPECT_FALSE(windowground::boxOpen(ctrl));

    // Three results, the second empty: the cells after them stay as they were.
    shopApi().VAZPetHotelGachaResult_10.setPopupKind(1);
    shopApi().VAZPetHotelGachaResult_10.fnPetHotelGachaResult10_Show(true, {&cards, nullptr, &cards});
    frames(1);
    EXPECT_EQ(labelOf(grid(), 44), "x 3");
    // The empty second result hides the icon of cell 1 but does not move the third result forward:
    // it still lands in cell 2, at count 52.
    EXPECT_FALSE(shownIn(grid(), 46));
    EXPECT_EQ(labelOf(grid(), 52), "x 3");
    // Index 88 is the badge of cell 2, which held a pet before and holds cards now, so the badge
    // has to be hidden again.
    EXPECT_FALSE(shownIn(grid(), 88));
    // Index 58 is the icon of cell 4 and 90 its badge; the list of three ends before it, so both
    // remain from the first filling.
    EXPECT_TRUE(shownIn(grid(), 58)) << "cell 4 as the eleven left it";
    EXPECT_TRUE(shownIn(grid(), 90));
    EXPECT_TRUE(windowground::boxShows(ctrl, 133, 3657)) << "the pets do not fit, rooms can be bought";
    windowground::closeBox(ctrl);

    shopApi().VAZPetHotelGachaResult_10.setPopupKind(2);
    shopApi().VAZPetHotelGachaResult_10.fnPetHotelGachaResult10_Show(true, {&pet});
    frames(1);
    EXPECT_TRUE(windowground::boxShows(ctrl, 133, 3658));
    // The question is closed first so that the tap below reaches the grid's own close control.
    windowground::closeBox(ctrl);
    tapControl(grid(), G::kClose);
    EXPECT_FALSE(grid()->isVisible());
}

} // namespace
