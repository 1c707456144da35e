// The item shop's lists: which table records a category lists, with what the inventory holds of
// them, their order (new, held, by sort key), the new mark behind its badge, the guide pointer
// and the rows' lookup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "engine/render/PngFile.h"
#include "player/CSNGInvenMgr.h"
#include "quests/QuestsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "shop/CSNGShopWnd.h"
#include "ui/../../tests/ui/test_popups_fixture.h"

namespace {

// Category 4/4 (list 3): walls 1 to 4 with sort keys 5, 3, 9 and 7; wall 3 is new; wall 4 is not
// in the shop but kept in the inventory; wall 5 is neither; wall 6 is of category 4/3 (list 4),
// wall 7 of the outside category 12/4.
constexpr const char* kObjects =
    "groupname,type,index,subtype,spriteframe,category,subcategory,inven,gold,cash,reqlevel,newobj,visible,sortindex\n"
    "Wall,12,1,1,0,4,4,1,100,0,1,0,1,5\n"
    ",12,2,2,0,4,4,1,0,4,1,0,1,3\n"
    ",12,3,3,0,4,4,1,100,0,1,1,1,9\n"
    ",12,4,4,0,4,4,1,100,0,1,0,0,7\n"
    ",12,5,5,0,4,4,0,100,0,1,0,0,1\n"
    ",12,6,6,0,4,3,1,100,0,1,0,1,2\n"
    ",12,7,7,0,12,4,1,100,0,1,0,1,2\n";
// Type 12 is tied to Data/Object_W.xml here, the path under which the fixture writes the entries
// below, so a rename has to be made in both places.
constexpr const char* kIndex = R"(<Object><Object_Info Index="12" Type="12" ObJectFile="Data/Object_W.xml"/></Object>)";
// The Index values 1 to 7 are the wall subtypes of the object table above, and each points at the
// same sprite, since the tests compare identities and order, not pictures.
constexpr const char* kEntries =
    R"(<Object><Object_Info Index="1" ObJectFile="w.spr"/><Object_Info Index="2" ObJectFile="w.spr"/>)"
    R"(<Object_Info Index="3" ObJectFile="w.spr"/><Object_Info Index="4" ObJectFile="w.spr"/>)"
    R"(<Object_Info Index="5" ObJectFile="w.spr"/><Object_Info Index="6" ObJectFile="w.spr"/>)"
    R"(<Object_Info Index="7" ObJectFile="w.spr"/></Object>)";

// Runs the shop window on a small hand-written object table and a level 10 player with an empty
// inventory. A test changes the inventory or the shop's state, fills list 3 with SetObjectInfo and
// compares the subtypes it then holds.
class ShopLists : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The same path is written twice: first as an empty resource, then over it as a white,
        // opaque 20 x 20 PNG. The size agrees with the frame size the sprite below declares.
        writeResource("Data/img/w.png", "");
        ASSERT_TRUE(engine::png::writePlain((resourceDir() / "Data/img/w.png").string(), 20, 20, {255, 255, 255, 255}));
        writeResource("w_icon.spr", "<Sprite><Info MakeType=\"0\" SpriteName=\"Data/img/w.png\" FrameWidth=\"20\" "
                                    "FrameHeight=\"20\"/></Sprite><Frames><F FrameNo=\"0\" ScaleX=\"1\" ScaleY=\"1\"/></Frames>");
        // The three tables are written before the Create calls that read them by the same paths.
        writeEnciphered("Data/ObjectData.csv", kObjects);
        writeEnciphered("Data/Object.xml", kIndex);
        writeEnciphered("Data/Object_W.xml", kEntries);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));

        user = CSNGUser::create();
        auto* record = new UserData();
        record->setLevel(10);
        user->setUserData(record);
        // The record was made with one reference of its own. Releasing it here, after the user has
        // taken it, leaves the user as the owner.
        record->release();
        auto* inven = new CSNGInvenMgr();
        user->setInvenMgr(inven);
        // The shop reaches the player through this link. The lambda reads the member at call time
        // and hands out a plain pointer, so the fixture has to outlive the calls.
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });

        shop = new CSNGShopWnd();
        // autorelease balances the reference from new, while the RefPtr member holds its own, so
        // the window lives until TearDown clears the member.
        shop->autorelease();
        // List 3 and category 4/4 are set directly and must agree with each other and with the
        // table, as SetObjectInfo is then called without a tab being chosen.
        shop->setemItemType(static_cast<CSNGShopWnd::ITEM_SUB_TYPE>(3));
        shop->setCategoryGroup(4);
        shop->setCategorySubGroup(4);
    }
    void TearDown() override
    {
        // The window goes first, then the tables in the reverse order of their making, and the
        // base comes last. Pointers from wall() end with `objects`.
        shop = nullptr;
        categories.reset();
        objects.reset();
        PopupTest::TearDown();
    }
    // `count` copies of wall `subtype` in the inventory.
    void hold(int subtype, unsigned count)
    {
        auto* info = new CSNGObjectInfo();
        info->setObjType(12);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(0);
        // The inventory id is derived from the subtype so a test can recognise the record: wall 4
        // gets 900 + 4 = 904.
        info->setObjsId(900 + static_cast<unsigned>(subtype));
        info->setCount(count);
        user->getInvenMgr()->AddObject(info);
        info->release();
    }
    // Gives the subtypes of list 3 in list order, so one comparison checks which walls are in it
    // and how they are sorted.
    std::vector<int> listed() const
    {
        std::vector<int> out;
        for (const auto& e : shop->getList(3))
            out.push_back(e->getItemSubType());
        return out;
    }
    ObjData* wall(int subtype) const { return objects->FindObjData(12, subtype, 0); }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> categories;
    engine::RefPtr<CSNGUser> user;
    engine::RefPtr<CSNGShopWnd> shop;
};

// Traces the three ordering rules at once. Wall 4 leads although its sort key is 7, wall 3 follows
// although its key 9 is the highest, and walls 2 and 1 close by their keys 3 and 5.
TEST_F(ShopLists, HeldFirstThenTheNewMarkThenTheSortKeys)
{
    hold(4, 2);
    // The badge has to be on before the list is filled. The next test fills without it, and there
    // wall 3 gets no mark and falls to the end.
    shop->setBadgeShown(3, true);
    shop->SetObjectInfo();
    // Wall 4 is held, wall 3 new-marked (sort 9) ahead of sort keys 3 and 5; wall 5 is hidden and
    // not held; wall 6 belongs to another list.
    EXPECT_EQ(listed(), (std::vector<int>{4, 3, 2, 1}));
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(shop->getList(3).size(), 4u);
    const ShopItemInfo& held = *shop->getList(3)[0];
    EXPECT_EQ(held.getInvenNum(), 2);
    EXPECT_EQ(held.getInvenId(), 904);
    EXPECT_EQ(shop->getList(3)[1]->getIconVisible(), ShopItemInfo::kMarkNew);
    EXPECT_EQ(shop->getItemCount(), 4);
}

// With the badge off, the new column of the table has no effect. Held wall 4 still leads, and the
// rest follow by keys 3, 5 and 9, which gives walls 2, 1 and 3.
TEST_F(ShopLists, WithoutItsBadgeANewRecordIsUnmarkedAndSortedByItsKey)
{
    hold(4, 2);
    shop->SetObjectInfo();
    EXPECT_EQ(listed(), (std::vector<int>{4, 2, 1, 3}));
    for (const auto& e : shop->getList(3))
        EXPECT_TRUE(e->unmarked()) << e->getItemSubType();
}

TEST_F(ShopLists, AHiddenObjectIsListedOnlyWhileHeld)
{
    hold(4, 1);
    shop->SetObjectInfo();
    EXPECT_EQ(listed().front(), 4);
    // Only the count drops to 0; the record itself stays in the inventory. The second fill must
    // therefore go by the count, not by whether a record exists.
    user->getInvenMgr()->getObjectInven().front().info->setCount(0);
    shop->SetObjectInfo();
    EXPECT_EQ(listed(), (std::vector<int>{2, 1, 3}));
}

TEST_F(ShopLists, PricesAndCurrencyComeFromTheRecord)
{
    shop->SetObjectInfo();
    // Pins the positions the price checks rely on: entry 0 is wall 2 with 4 cash and no gold,
    // entry 1 is wall 1 with 100 gold and no cash.
    ASSERT_EQ(listed(), (std::vector<int>{2, 1, 3}));
    const auto& list = shop->getList(3);
    EXPECT_EQ(list[0]->getType(), ShopItemInfo::kCash);
    EXPECT_EQ(list[0]->getPrice(), 4u);
    EXPECT_EQ(list[1]->getType(), ShopItemInfo::kGold);
    EXPECT_EQ(list[1]->getPrice(), 100u);
    EXPECT_EQ(list[1]->getItemLevel(), 1);
}

TEST_F(ShopLists, TheRowLookupAndTheListsOutsideTheRange)
{
    shop->SetObjectInfo();
    ASSERT_EQ(shop->getList(3).size(), 3u);
    EXPECT_EQ(shop->getCurrentShopInfo(0), shop->getList(3)[0].get());
    // With three entries the valid rows are 0 to 2, so -1 and 3 are the first values outside on
    // either side. Both must give null.
    EXPECT_EQ(shop->getCurrentShopInfo(-1), nullptr);
    EXPECT_EQ(shop->getCurrentShopInfo(3), nullptr);
    EXPECT_TRUE(shop->getList(22).empty());
    // A category without records gives an empty list.
    shop->setCategorySubGroup(6);
    shop->SetObjectInfo();
    EXPECT_TRUE(shop->getList(3).empty());
    EXPECT_EQ(shop->getItemCount(), 0);
}

// Fills the list twice with wall 3 pointed at. The scroll position is the same both times, but the
// entry keeps its pointer mark only when the indicate view is on.
TEST_F(ShopLists, ThePointedObjectIsScrolledToAndKeepsItsPointerOnlyInTheIndicateView)
{
    struct Case {
        bool indicateView;
        uint8_t kept;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.indicateView);
        shop->setisIndicateView(c.indicateView);
        shop->setIndicateObjData(wall(3));
        shop->SetObjectInfo();
        ASSERT_EQ(listed(), (std::vector<int>{2, 1, 3}));
        // Wall 3 has the highest sort key, 9, of the three listed walls, so it sits at position 2.
        EXPECT_EQ(shop->getScrollTarget(), 2) << "the pointed entry's position";
        EXPECT_EQ(shop->getList(3)[2]->getIndicate(), c.kept);
    }
}

TEST_F(ShopLists, TheIndicateSetterMarksTheFirstEntryOfItsIdentity)
{
    shop->SetObjectInfo();
    // Two calls that must change nothing: the first names a list outside the range, the second a
    // wall subtype 9 that the table does not have.
    shop->setShopItemInfo_Indicate(22, 12, 1, 0);
    shop->setShopItemInfo_Indicate(3, 12, 9, 0);
    for (const auto& e : shop->getList(3))
        EXPECT_EQ(e->getIndicate(), 0) << e->getItemSubType();
    // The order is 2, 1, 3, so wall 1 is found at position 1.
    shop->setShopItemInfo_Indicate(3, 12, 1, 0);
    EXPECT_EQ(shop->getList(3)[1]->getIndicate(), 1);
}

// One selection and the four values expected after it. The page is often the id itself, but
// sub-tabs 150 and 158 keep the page of their tabs, 71 and 69.
struct TabCase {
    const char* what;
    bool subTab;  // through SetCatergory, else ShowRadioBtnWnd
    int id;
    int group, subgroup, page, list;
};

TEST_F(ShopLists, ATabOrSubTabChoosesTheCategoryPageAndList)
{
    const TabCase cases[] = {
        {.what = "furniture tab", .subTab = false, .id = 19, .group = 1, .subgroup = 1, .page = 19, .list = 2},
        {.what = "third furniture sub-tab", .subTab = false, .id = 138, .group = 1, .subgroup = 3, .page = 138, .list = 2},
        {.what = "second truck sub-tab", .subTab = false, .id = 121, .group = 3, .subgroup = 2, .page = 121, .list = 1},
        {.what = "outside tab 72", .subTab = false, .id = 72, .group = 12, .subgroup = 1, .page = 72, .list = 14},
        {.what = "door sub-tab 28", .subTab = true, .id = 28, .group = 12, .subgroup = 3, .page = 28, .list = 4},
        {.what = "sub-tab 79", .subTab = true, .id = 79, .group = 12, .subgroup = 4, .page = 79, .list = 17},
        {.what = "sub-tab 150", .subTab = true, .id = 150, .group = 13, .subgroup = 3, .page = 71, .list = 18},
        {.what = "building sub-tab 158", .subTab = true, .id = 158, .group = 10, .subgroup = 2, .page = 69, .list = 20},
    };
    // The cases share one window, so each starts from the selection the case before it left.
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.subTab)
            shop->SetCatergory(c.id);
        else
            shop->ShowRadioBtnWnd(c.id);
        EXPECT_EQ(shop->getCategoryGroup(), c.group);
        EXPECT_EQ(shop->getCategorySubGroup(), c.subgroup);
        EXPECT_EQ(shop->getCategoryPage(), c.page);
        EXPECT_EQ(static_cast<int>(shop->getemItemType()), c.list);
    }
    // Tab 70 is no tab: nothing changes.
    shop->ShowRadioBtnWnd(70);
    // 20 is the list left by the last case, sub-tab 158. A case added after it would change this
    // number.
    EXPECT_EQ(static_cast<int>(shop->getemItemType()), 20);
}

TEST_F(ShopLists, ASubTabClearsItsListsUnseenFlagAndFillsItFromItsCategory)
{
    // List 3 belongs to one sub-tab, while list 13 holds a total over several, so the two flags
    // are cleared by different selections: sub-tab 29 for the first, tab 72 for the second.
    shop->setNewItemUnseen(3, true);
    shop->setNewItemUnseen(13, true);
    shop->ShowRadioBtnWnd(22);
    shop->SetCatergory(29);
    EXPECT_FALSE(shop->getNewItemUnseen(3));
    EXPECT_EQ(listed(), (std::vector<int>{2, 1, 3})) << "category 4/4";
    shop->ShowRadioBtnWnd(72);
    EXPECT_FALSE(shop->getNewItemUnseen(13)) << "tab 72 clears the total of its sub-tabs";
}

TEST_F(ShopLists, AnOpeningOnAnOutsideObjectTakesItsSubTabThenForgetsIt)
{
    // Wall 7 is of category 12/4, which belongs to sub-tab 79 and list 17. InitShopWnd must find
    // that page from the record alone, then drop the record so it does not steer the next opening.
    shop->setIndicateObjData(wall(7));
    shop->InitShopWnd();
    EXPECT_EQ(shop->getCategoryPage(), 79);
    EXPECT_EQ(static_cast<int>(shop->getemItemType()), 17);
    EXPECT_EQ(shop->getExteriorOrInterior(), CSNGShopWnd::kExterior);
    EXPECT_EQ(shop->getIndicateObjData(), nullptr);
    ASSERT_EQ(shop->getList(17).size(), 1u);
    // Without a record the next opening keeps the page.
    shop->InitShopWnd();
    EXPECT_EQ(shop->getCategoryPage(), 79);
}

TEST_F(ShopLists, TheNewItemJumpSkipsThePetsAndOpensTheFirstListWithNews)
{
    shop->ShowRadioBtnWnd(19);
    shop->setNewItemCount(0, 3);
    shop->GoNewIcon();
    EXPECT_EQ(shop->getCategoryPage(), 19) << "pets never jump";
    // List 7 gets its news before list 3, yet list 3 is the one opened, so the order of the setter
    // calls does not decide. Page 29 is its sub-tab.
    shop->setNewItemCount(7, 1);
    shop->setNewItemCount(3, 2);
    shop->GoNewIcon();
    EXPECT_EQ(shop->getCategoryPage(), 29);
    EXPECT_EQ(static_cast<int>(shop->getemItemType()), 3);
}

TEST_F(ShopLists, TheSideSwitchOpensTheOtherSidesFirstTab)
{
    // Hands the window the event of a button whose touch has ended, without going through real
    // touch input.
    const auto press = [this](int id) {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = id;
        e.message = WND_MSG_ENDED;
        shop->EventPro(e);
    };
    press(CSNGShopWnd::kSideSwitch);
    EXPECT_EQ(shop->getExteriorOrInterior(), CSNGShopWnd::kExterior);
    EXPECT_EQ(static_cast<int>(shop->getemItemType()), 11);
    press(CSNGShopWnd::kSideSwitch);
    EXPECT_EQ(shop->getExteriorOrInterior(), CSNGShopWnd::kInterior);
    EXPECT_EQ(static_cast<int>(shop->getemItemType()), 2);
    // During scenario quest 3 the buttons refuse.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int line) { return line == 0 ? 3 : 0; });
    press(CSNGShopWnd::kSideSwitch);
    EXPECT_EQ(shop->getExteriorOrInterior(), CSNGShopWnd::kInterior);
}

// The pet table: kinds 101 and 104 are common and shown (sort keys 2 and 1, gold 500 and 5
// ribbons), 102 is rare and 103 hidden.
constexpr const char* kPets = "Species,Kind,SubSpecies,isRare,Gold,Cash,ReqLevel,Visible,NewPet,SortIndex,FrameNumber\n"
                              "1,101,1,0,500,0,1,1,0,2,0\n"
                              "1,102,2,1,500,0,1,1,0,3,0\n"
                              "1,103,3,0,500,0,1,0,0,4,0\n"
                              "1,104,4,0,0,5,3,1,0,1,0\n";

// Adds a pet table to the wall fixture, so the pet tab can be filled from it. The inherited
// player, inventory and window are used unchanged.
class ShopPets : public ShopLists {
protected:
    void SetUp() override
    {
        ShopLists::SetUp();
        // A failed ASSERT in the base leaves only the base's function. Without this check the
        // set-up would go on with parts that were not made.
        if (HasFatalFailure())
            return;
        // Icons are written for the two pets the tests expect in the list; their numbers agree
        // with the SubSpecies values 1 and 4.
        for (const char* icon : {"peticon0001.spr", "peticon0004.spr"})
            writeResource(icon, "<Sprite><Info MakeType=\"0\" SpriteName=\"Data/img/w.png\" FrameWidth=\"20\" "
                                "FrameHeight=\"20\"/></Sprite><Frames><F FrameNo=\"0\" ScaleX=\"1\" ScaleY=\"1\"/></Frames>");
        writeEnciphered("Data/PetData.csv", kPets);
        pets = std::make_unique<CZQPetData>();
        ASSERT_TRUE(pets->Create("Data/PetData.csv"));
    }
    void TearDown() override
    {
        pets.reset();
        ShopLists::TearDown();
    }
    // For pets the kind is carried in the entry's item type, where the wall tests read the
    // subtype.
    std::vector<int> kinds() const
    {
        std::vector<int> out;
        for (const auto& e : shop->getList(0))
            out.push_back(e->getItemType());
        return out;
    }
    std::unique_ptr<CZQPetData> pets;
};

TEST_F(ShopPets, ThePetTabListsTheCommonShownPetsByTheirSortKeysHeldFirst)
{
    shop->ShowRadioBtnWnd(20);
    ASSERT_EQ(static_cast<int>(shop->getemItemType()), 0);
    // Kind 104 has sort key 1 and kind 101 has key 2. The rare 102 and the hidden 103 are left
    // out.
    EXPECT_EQ(kinds(), (std::vector<int>{104, 101}));
    ASSERT_EQ(shop->getList(0).size(), 2u);
    EXPECT_EQ(shop->getList(0)[0]->getType(), ShopItemInfo::kCash);
    EXPECT_EQ(shop->getList(0)[0]->getPrice(), 5u);
    EXPECT_EQ(shop->getList(0)[0]->getItemLevel(), 3);
    EXPECT_EQ(shop->getList(0)[1]->getType(), ShopItemInfo::kGold);
    EXPECT_EQ(shop->getList(0)[1]->getPrice(), 500u);

    auto* held = new InvenPet();
    held->setPetKind(101);
    held->setPetCount(1);
    held->setPetInveId(77);
    user->getInvenMgr()->AddPet(held);
    held->release();
    // Choosing the tab that is already open fills its list again. Kind 101 is now held, so it
    // moves ahead of 104 despite its higher key.
    shop->ShowRadioBtnWnd(20);
    EXPECT_EQ(kinds(), (std::vector<int>{101, 104}));
    EXPECT_EQ(shop->getList(0)[0]->getInvenNum(), 1);
    EXPECT_EQ(shop->getList(0)[0]->getInvenId(), 77);
}

} // namespace
