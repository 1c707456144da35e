#pragma once
// The item shop: objects of the object tables by category, with what the inventory holds of
// each. Its lists are rebuilt from the tables on every selection and never stored.
//
// Files: CSNGShopWnd.cpp (opening, closing, inven_objs/get_inven_objs), CSNGShopWndLists.cpp
// (building, ordering and pointing at the entries of a list).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "shop/ShopItemInfo.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "world/MapObjectView.h"

class CSNGObjectInfo;
class CSNGShopScrollItemWnd;
class ObjData;
class AsyncHttpClient;
class AsyncHttpResponse;

class CSNGShopWnd : public CZQBaseSpriteWnd {
public:
    // The lists (emItemType). 8, 9, 10 and 13 are never selected.
    enum ITEM_SUB_TYPE {
        kListPets = 0,        // pet table
        kListTrucks = 1,      // category 3
        kListFurniture = 2,   // category 1
        kListDecoration = 3,  // category 4 / 4
        kListDoors = 4,       // category 4 / 3
        kListCount = 22,
    };
    // Texts.
    enum Text {
        kTextQuestRefusal = 85,  // the shop is closed during this scenario quest
    };
    // Controls of "Data/UI/Shop_new.UI".
    enum Ctrl {
        kRowTemplate = 3,       // row of the scroll list
        kExpansion = 31,        // button: closes the shop and opens the cafe expansion
        kFurnishingTotal = 54,  // image: the furnishing tab's total badge (frame 1 shown)
        kFurnishingTotalCount = 55,  // label: its count
        kGardenTotal = 104,     // image: the garden tab's total badge
        kGardenTotalCount = 105,     // label: its count
        kSideSwitch = 114,      // button: interior and exterior side; frame 1 interior, 0 exterior
        kTruckInfo = 125,       // panel: the truck tab's two texts
        kTruckInfoTitle = 126,  // label: its first text
        kTruckInfoText = 127,   // label: its second text
        kScrollList = 200,      // list: the selected list's rows
    };
    // Sides (ExteriorOrInterior).
    static constexpr int kInterior = 0;
    static constexpr int kExterior = 7;
    static constexpr const char* kLayout = "Data/UI/Shop_new.UI";
    static constexpr int kIndex = 85;

    using List = std::vector<engine::RefPtr<ShopItemInfo>>;

    CSNGShopWnd();
    ~CSNGShopWnd() override;

    static CSNGShopWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- opening and closing (CSNGShopWnd.cpp) ---
    // Opens after the inventory is read (no read during scenario quests 3 and 20; none other
    // than those opens it); closing zeroes the seen badges and sets the HUD's shop badge.
    void SetShow(bool show);
    // The level-up's reset: the badges of lists 0 to 8 and the furnishing total go.
    void hideNewBadges();
    // Reads the inventory anew without opening.
    void ServerGetInvenObjs();

    // --- tabs (CSNGShopWndTabs.cpp) ---
    // Shows the bars of the side ExteriorOrInterior names.
    void fnChangeShop();
    // A tab, a sub-tab: the category, the list and the bars; the list is rebuilt.
    void ShowRadioBtnWnd(int id);
    void SetCatergory(int id);
    // The page of an opening: by the scenario quest's demand, the guide quest, IndicateObjData
    // (cleared after), else the last page and the jump to new items.
    void InitShopWnd();
    // The first category with new items; never the pets.
    void GoNewIcon();

    // --- purchases (CSNGShopWndBuying.cpp) ---
    // The entry being bought.
    void setChoiceItemInfo(ShopItemInfo* entry);
    ShopItemInfo* getChoiceItemInfo() const { return m_choice.get(); }
    // The confirmation of the selected list, then the purchase. Message-box callbacks.
    void SetBuyItem(engine::Node* node, void* data);
    void BuyPet(engine::Node* node, void* data);
    void BuyInterior(engine::Node* node, void* data);
    void BuyOutObject(engine::Node* node, void* data);
    void BuyChangeObject(engine::Node* node, void* data);
    void BuyTruck(engine::Node* node, void* data);
    // A new interior record of an entry, as placement takes it.
    engine::RefPtr<CSNGObjectInfo> recordOf(const ShopItemInfo& entry) const;

    // --- lists (CSNGShopWndLists.cpp) ---
    // Rebuilds the selected list from the object table for (CategoryGroup, CategorySubGroup).
    void SetObjectInfo();
    // Rebuilds the selected list from the pet table: common pets shown in the shop.
    void SetPet();
    void SortShopInfo();
    // Shown entries of the selected list (UIType 0).
    int getItemCount() const;
    // The entry of a row: at that position, else the first shown entry whose Sort is `row`.
    ShopItemInfo* getCurrentShopInfo(int row) const;
    // Hands the count to the scroll list and scrolls to the last pointed entry.
    void SetScrollItemWnd();
    // The position the last refresh scrolled to; 0 for none.
    int getScrollTarget() const { return m_scrollTarget; }
    void setShopItemInfo_Indicate(int list, int type, int subtype, int frame);
    // Caches the shown cafe's one-of-a-kind objects.
    void SetOnly_One_Oject();
    bool CheckOnly_One_Object(int type, int subtype, int frame) const;

    const List& getList(int list) const;
    ITEM_SUB_TYPE getemItemType() const { return m_emItemType; }
    void setemItemType(ITEM_SUB_TYPE v) { m_emItemType = v; }
    int getCategoryGroup() const { return m_categoryGroup; }
    void setCategoryGroup(int v) { m_categoryGroup = v; }
    int getCategorySubGroup() const { return m_categorySubGroup; }
    void setCategorySubGroup(int v) { m_categorySubGroup = v; }
    int getCategoryPage() const { return m_categoryPage; }
    int getNewItemCount(int list) const;
    void setNewItemCount(int list, int count);
    bool getNewItemUnseen(int list) const;
    void setNewItemUnseen(int list, bool unseen);
    // A list's new badge shows (set on opening, cleared on closing for lists looked at).
    bool isBadgeShown(int list) const;
    void setBadgeShown(int list, bool shown);
    ObjData* getIndicateObjData() const { return m_indicateObjData; }
    void setIndicateObjData(ObjData* item) { m_indicateObjData = item; }
    bool getisIndicateView() const { return m_isIndicateView; }
    void setisIndicateView(bool v) { m_isIndicateView = v; }
    bool getisAnimateRows() const { return m_isAnimateRows; }
    // false hides the held panel of every row.
    void SetShowInvenOp(bool show);
    // The shown row of a list position; null when that row is not shown.
    CSNGShopScrollItemWnd* rowAt(int position);
    bool getbFirst() const { return m_bFirst; }
    void setbFirst(bool v) { m_bFirst = v; }
    int getExteriorOrInterior() const { return m_exteriorOrInterior; }
    void setExteriorOrInterior(int v) { m_exteriorOrInterior = v; }
    const std::optional<MapObjectView>& getDoor() const { return m_door; }

    std::string_view kindName() const override { return "CSNGShopWnd"; }

private:
    bool inList(int list) const { return list >= 0 && list < kListCount; }
    List& selected() { return m_lists[static_cast<std::size_t>(m_emItemType)]; }
    const List& selected() const { return m_lists[static_cast<std::size_t>(m_emItemType)]; }
    // The list whose badge decides an object-data record's new mark; -1 for none.
    static int newBadgeList(const ObjData& row);
    bool pointedByQuest(const ObjData& row) const;
    void showOpened();
    void confirm(int title, int body, void (CSNGShopWnd::*yes)(engine::Node*, void*));
    // Every list's badge control shows its flag and count; the two totals sum their groups.
    void showBadges();
    // Panel 125: 0 hidden, 1 texts 121 and 860 at its place, 2 texts 120 and 861 raised.
    void showTruckInfo(int mode);
    // Checks each tab or sub-tab on its bar.
    void markTabs(const std::vector<int>& ids);
    void recive_get_inven_objs(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_inventory_read(AsyncHttpClient* client, AsyncHttpResponse* response);

    std::array<List, kListCount> m_lists;
    std::array<int16_t, kListCount> m_newItemCount{};
    std::array<bool, kListCount> m_newItemUnseen{};
    std::array<bool, kListCount> m_badgeShown{};
    ITEM_SUB_TYPE m_emItemType = kListFurniture;
    int m_categoryGroup = 1;
    int m_categorySubGroup = 1;
    int m_categoryPage = 19;
    int m_itemCounter = 0;
    int m_scrollTarget = 0;
    bool m_isAnimateRows = true;
    bool m_bFirst = false;
    bool m_isIndicateView = false;
    int m_exteriorOrInterior = 0;
    ObjData* m_indicateObjData = nullptr;  // a table row, not owned
    // The one-of-a-kind objects of the shown cafe.
    std::optional<MapObjectView> m_counter, m_fridge, m_mixer, m_snackBooth, m_oven, m_door;
    engine::RefPtr<ShopItemInfo> m_choice;
    // A read of the inventory is in flight, for an opening or on its own.
    bool m_opening = false;
    bool m_reading = false;
};
