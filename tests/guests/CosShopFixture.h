#pragma once
// Ground of the costume shop and its purchase confirmation: the order tests' stage (local game
// server over real HTTP, the player of cafe 1001 at level 14, gate and village quest recorders)
// with the manager's avatar on the map, a bare window controller holding the message box, the
// profile window (the costume inventory), the shop and the confirmation read from their layouts,
// a costume table and language texts of the test's own, and recorders for the HUD portrait and
// the controller's shortage offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuestOrderFixture.h"
#include "GuestWindowsFixture.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "guests/CSNGAvataCosShopConfirmItemWnd.h"
#include "guests/CSNGAvataCosShopConfirmWnd.h"
#include "guests/CSNGAvataCosShopItemWnd.h"
#include "guests/CSNGAvataCosShopTapWnd.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CZQAvata.h"
#include "hud/HudApi.h"
#include "net/JavaCalls.h"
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

class CosShopTest : public ordertest::OrderTest {
protected:
    using W = CSNGAvataCosShopWnd;
    using C = CSNGAvataCosShopConfirmWnd;

    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        writeTable("Data/Language_en.csv", "Index,Text\n612,Nothing to buy\n613,Pick a costume\n2876,Cannot buy\n"
                                           "640,Off sale\n641,Level too low\n60202,Blue Top\n");
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();
        writeTable("Data/AvataDress.csv", kCostumes);
        costumes = std::make_unique<CZQAvataCosData>();
        ASSERT_TRUE(costumes->Create("Data/AvataDress.csv"));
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
        shopApi().VAZCharge.fnChargeShow.link([this](int kind, int amount) { charges.push_back({kind, amount}); });
        hudApi().CZQHudInfoLayer.fnChangeMyPhoto.link([this] { ++photos; });

        java = testsupport::installConnectedJavaSide(ownPreviousJava);
        mgr->CreateStaff();
        ASSERT_NE(W::realAvata(), nullptr);

        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        ctrl = windows->ctrl;
        auto* box = new CSNGMessageBox();
        box->setUILoadingFileName(CSNGMessageBox::kLayout);
        box->SetIndex(CSNGMessageBox::kIndex);
        ctrl->setWnd(WndSlot::MessageBox, box);
        ctrl->addChild(box, 10);
        box->release();
        box->engine::Node::setVisible(false);
        addWindow(new W(), WndSlot::AvataCosShopWnd, W::kLayout, W::kIndex, 2);
        addWindow(new C(), WndSlot::AvataCosShopConfirmWnd, C::kLayout, C::kIndex, 3);
        ASSERT_NE(shop(), nullptr);
        ASSERT_NE(confirm(), nullptr);
        // Owned: part 24 look 2.
        windows->npcs()->Read_get_avata_inven(ordertest::rslt("1", "<AVI T=\"5000\" L2=\"1\" />").c_str());
        server.setAnswer(kBuy, ordertest::rslt("1"));
    }

    void TearDown() override
    {
        windows.reset();
        ctrl = nullptr;
        costumes.reset();
        if (ownPreviousJava)
            engine::setJavaSide(std::move(ownPreviousJava));
        OrderTest::TearDown();
    }

    void addWindow(CZQBaseSpriteWnd* w, WndSlot slot, const char* layout, int index, int z)
    {
        w->setUILoadingFileName(layout);
        w->SetIndex(index);
        ctrl->setWnd(slot, w);
        ctrl->addChild(w, z);
        w->release();
        w->engine::Node::setVisible(false);
    }

    W* shop() const { return W::shared(); }
    C* confirm() const { return C::shared(); }
    UserData* player() const { return user->getUserData(); }
    CZQAvata* real() const { return W::realAvata(); }

    void open()
    {
        shop()->setshow_AvataCosShopWnd(true, 0);
        engine::Director::instance().mainLoop(0.025f);
    }

    static stWndEventPrc ended(int index)
    {
        stWndEventPrc e{};
        e.message = WND_MSG_ENDED;
        e.index = index;
        return e;
    }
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

    static unsigned frameOf(CZQBaseSpriteWnd* w)
    {
        return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : 999u;
    }
    static bool shownIn(CZQBaseSpriteWnd* wnd, int index)
    {
        CZQBaseSpriteWnd* w = wnd ? wnd->WndAtIndex(index) : nullptr;
        return w && w->isVisible();
    }
    static std::string labelOf(CZQBaseSpriteWnd* wnd, int index)
    {
        CZQLabelTTFWnd* l = wnd ? wnd->label(index) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }

    bool boxShows(int title, int body) const
    {
        CSNGMessageBox* box = ctrl->getMessageBox();
        const std::string dump = engine::SceneDump::running();
        const CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
        return box && box->isVisible() && dump.find(texts->getLocalizationText(title)) != std::string::npos &&
               dump.find(texts->getLocalizationText(body)) != std::string::npos;
    }
    void closeBox()
    {
        if (CSNGMessageBox* box = ctrl->getMessageBox())
            box->engine::Node::setVisible(false);
    }

    // The analytics records that carry worn looks, as written before their upload encoding.
    std::vector<std::string> purchaseLogs() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->callsTo(kEngineHelperClass, "SendPetLog"))
            for (const engine::JavaValue& v : c.args)
                if (const auto* text = std::get_if<std::string>(&v)) {
                    const std::string plain = decoded(*text);
                    if (plain.find("Part:") != std::string::npos)
                        out.push_back(plain);
                }
        return out;
    }
    static std::string decoded(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    }

    std::unique_ptr<guestwindows::GuestWindows> windows;
    engine::RecordingJavaSide* java = nullptr;
    std::unique_ptr<engine::JavaSide> ownPreviousJava;
    CZQWndControler* ctrl = nullptr;
    std::unique_ptr<CZQAvataCosData> costumes;
    std::vector<std::pair<int, int>> charges;
    int photos = 0;
};

} // namespace cosshoptest
