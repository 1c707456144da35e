#pragma once
// Ground of the costume shop and its purchase confirmation: the costume shop ground with the
// manager's avatar on the map and the confirmation read from its layout, costumes and language
// texts of the test's own, and recorders for the HUD portrait and the controller's shortage
// offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CosShopGround.h"
#include "GuestWindowGround.h"
#include "data/CZQLocalizaion.h"
#include "guests/CSNGAvataCosShopConfirmItemWnd.h"
#include "guests/CSNGAvataCosShopConfirmWnd.h"
#include "guests/CSNGAvataCosShopItemWnd.h"
#include "guests/CSNGAvataCosShopTapWnd.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CZQAvata.h"
#include "hud/HudApi.h"
#include "player/PlayerApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace cosshoptest {

constexpr const char* kBuy = "cafe/buy_avata_item";
constexpr const char* kInven = "cafe/get_avata_inven";

// Part 20: looks 1 (worn), 2 gold 600, 3 cash 40, 4 off sale, 5 above the player's level 14;
// part 21: 2 cash 30; part 24: 2 owned; part 25: 2 gold 250. Parts 22, 23 and 26 have one look.
inline const char* kCostumes =
    "Parts,Looks,ReqLv,Skill,Stamina,IsCash,Price,NameIndex,IsShopVisible,SortIndex\n"
    "20,1,1,0,0,0,100,60201,1,1\n"
    "20,2,1,3,0,0,600,60202,1,2\n"
    "20,3,1,0,5,1,40,60203,1,3\n"
    "20,4,1,0,0,0,100,60204,0,4\n"
    "20,5,30,0,0,0,500,60205,1,5\n"
    "21,1,1,0,0,0,100,60211,1,1\n"
    "21,2,1,0,0,1,30,60212,1,2\n"
    "22,1,1,0,0,0,100,60221,1,1\n"
    "23,1,1,0,0,0,100,60231,1,1\n"
    "24,1,1,0,0,0,100,60241,1,1\n"
    "24,2,1,0,0,0,700,60242,1,2\n"
    "25,1,1,0,0,0,100,60251,1,1\n"
    "25,2,1,0,0,0,250,60252,1,2\n"
    "26,1,1,0,0,0,100,60261,1,1\n";

class CosShopTest : public cosshopground::CosShopGround {
protected:
    using C = CSNGAvataCosShopConfirmWnd;

    void SetUp() override
    {
        CosShopGround::SetUp();
        if (HasFatalFailure())
            return;
        useTexts("612,Nothing to buy\n613,Pick a costume\n2876,Cannot buy\n640,Off sale\n641,Level too low\n"
                 "60202,Blue Top\n");
        ASSERT_NO_FATAL_FAILURE(readCostumes(kCostumes));
        ASSERT_NE(costumes->getAvataCosData(25, 2), nullptr);

        player()->setGold(5000);
        player()->setCash(500);
        player()->setRealGold(4000);
        player()->setRealCash(400);
        playerApi().UserData.getGold.link([this] { return static_cast<long long>(player()->getGold()); });
        // The analytics record describes the player from the record.
        playerApi().UserData.exists.link([] { return true; });
        playerApi().UserData.getCafeId.link([this] { return player()->getCafeId(); });
        playerApi().UserData.getCash.link([this] { return static_cast<long long>(player()->getCash()); });
        shopApi().VAZCharge.fnChargeShow.link([this](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charges.push_back({kind, amount}); });
        hudApi().CZQHudInfoLayer.fnChangeMyPhoto.link([this] { ++photos; });

        recordJavaCalls();
        mgr->CreateStaff();
        ASSERT_NE(W::realAvata(), nullptr);

        ASSERT_NO_FATAL_FAILURE(makeWindows());
        windowground::install(ctrl, new C(), WndSlot::AvataCosShopConfirmWnd, C::kLayout, C::kIndex, 3);
        ASSERT_NE(shop(), nullptr);
        ASSERT_NE(confirm(), nullptr);
        // Owned: part 24 look 2.
        windows->npcs()->Read_get_avata_inven(ordertest::rslt("1", "<AVI T=\"5000\" L2=\"1\" />").c_str());
        server.setAnswer(kBuy, ordertest::rslt("1"));
    }

    C* confirm() const { return C::shared(); }
    CZQAvata* real() const { return W::realAvata(); }

    void pressShop(int index) { shop()->EventPro(ended(index)); }
    void pressConfirm(int index) { confirm()->EventPro(ended(index)); }

    // The bound costume row of a look of the shop's current part, or null.
    CSNGAvataCosShopItemWnd* costumeRow(uint16_t look) const
    {
        CZQScrollWnd_Optimization* list = shop()->getCosList();
        if (!list)
            return nullptr;
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<CSNGAvataCosShopItemWnd*>(slot);
                row && row->getCosData() && row->getCosData()->getItemLooks() == look)
                return row;
        return nullptr;
    }
    // Touches the tab of a part, as the player does.
    void selectPart(uint16_t part)
    {
        CZQScrollWnd_Optimization* tabs = shop()->getTabList();
        ASSERT_NE(tabs, nullptr);
        for (CZQBaseSpriteWnd* slot : tabs->getSlots())
            if (auto* tab = dynamic_cast<CSNGAvataCosShopTapWnd*>(slot); tab && tab->getPart() == part) {
                tab->EventPro(ended(CSNGAvataCosShopTapWnd::kPicture));
                return;
            }
        ADD_FAILURE() << "no tab of part " << part;
    }
    // Selects a part and touches the row of a look, as the player does.
    void tryOn(uint16_t part, uint16_t look)
    {
        selectPart(part);
        CSNGAvataCosShopItemWnd* row = costumeRow(look);
        ASSERT_NE(row, nullptr) << "no row of part " << part << " look " << look;
        row->EventPro(ended(0));
    }
    CSNGAvataCosShopConfirmItemWnd* confirmRow(uint16_t part) const
    {
        if (!confirm()->getList())
            return nullptr;
        for (CZQBaseSpriteWnd* slot : confirm()->getList()->getSlots())
            if (auto* row = dynamic_cast<CSNGAvataCosShopConfirmItemWnd*>(slot);
                row && row->isVisible() && row->getCosData() && row->getCosData()->getItemParts() == part)
                return row;
        return nullptr;
    }
    std::vector<int> listedParts() const
    {
        std::vector<int> out;
        for (const auto& item : confirm()->getItems())
            out.push_back(item->getItemParts());
        return out;
    }
    void untick(uint16_t part)
    {
        CSNGAvataCosShopConfirmItemWnd* row = confirmRow(part);
        ASSERT_NE(row, nullptr) << "part " << part << " is not listed";
        row->EventPro(ended(CSNGAvataCosShopConfirmItemWnd::kCheck));
    }

    std::vector<uint16_t> realLooks() const
    {
        std::vector<uint16_t> out;
        for (uint16_t part = 20; part <= 26; ++part)
            out.push_back(real()->getLooks(part));
        return out;
    }

    static unsigned frameOf(CZQBaseSpriteWnd* w) { return windowground::frameOf(w); }
    static bool shownIn(CZQBaseSpriteWnd* wnd, int index) { return windowground::shownIn(wnd, index); }
    static std::string labelOf(CZQBaseSpriteWnd* wnd, int index) { return windowground::labelOf(wnd, index); }

    // The analytics records that carry worn looks, as written before their upload encoding.
    std::vector<std::string> purchaseLogs() const { return windowground::petLogsWith(*java, "Part:"); }

    std::vector<std::pair<int, int>> charges;
    int photos = 0;
};

} // namespace cosshoptest
