#pragma once
// The shortage popup's ground: goods rows with ingredients in the object table (the local server
// reads the same table), the popup, the detail popup, the favour bubble and the timer gauge from
// their window rows, a charge prompt stand-in, and one machine on map layer 0.
#include "guests/GuestOrderFixture.h"
#include "guests/GuestWindowGround.h"
#include "guests/GuestWindowsFixture.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "hud/CSNGBuildGageWnd.h"
#include "hud/CSNGPopUp_Detail.h"
#include "hud/CSNGPopUp_Lake.h"
#include "guests/VAZReceiptWnd.h"
#include "hud/VAZFavorWnd.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"
#include "hud/CSNGSlot_LakeWnd.h"
#include "hud/HudApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/PlayerApi.h"
#include "outside/OutsideApi.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndTable.h"
#include "ui/UiApi.h"
#include "pets/PetInfo.h"
#include "pets/CZQPetMgr.h"
#include "pets/CZQPet.h"
#include "data/CZQPetData.h"
#include <optional>
#include "server/LocalGameServer.h"

namespace shortagetest {

using P = CSNGPopUp_Lake;
using ordertest::kCafe;

// Goods rows with ingredients: eight groups ahead so that the goods are table group 8.
// Index 1 (a cake) needs 5 of flour (3 ribbons each) and 1 of sugar (7 ribbons); index 4 needs a
// row the table lacks; 2 and 3 are the ingredients; 5 is an order's good at 2 ribbons.
constexpr int kCakeRecipe = 1;
constexpr int kFlour = 2;
constexpr int kSugar = 3;
constexpr int kBroken = 4;
constexpr int kTea = 5;

inline std::string row(std::map<std::string, std::string> cells)
{
    // The header's columns in order; absent cells are 0.
    static const char* kColumns[] = {"groupname", "type",     "index",    "subtype",  "spriteframe", "inven",
                                     "NeedRibon", "IngIndex1", "Amount1", "IngIndex2", "Amount2",    "IngIndex3",
                                     "Amount3",   "IngIndex4", "Amount4",   "BasicQueue", "MaxQueue",   "BuildTime", "gold",
                                     "NameIndex"};
    std::string out;
    for (const char* c : kColumns) {
        if (!out.empty())
            out += ',';
        const auto it = cells.find(c);
        out += it == cells.end() ? (std::string(c) == "groupname" ? "-1" : "0") : it->second;
    }
    return out + "\r\n";
}

class ShortagePopupTest : public ordertest::OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string csv = "groupname,type,index,subtype,spriteframe,inven,NeedRibon,IngIndex1,Amount1,IngIndex2,"
                          "Amount2,IngIndex3,Amount3,IngIndex4,Amount4,BasicQueue,MaxQueue,BuildTime,gold,NameIndex\r\n";
        // The machine (a counter of two slots) is the first group.
        csv += row({{"groupname", "Machine"}, {"type", "4"}, {"index", "1"}, {"subtype", "1"}, {"BasicQueue", "2"},
                    {"MaxQueue", "4"}});
        // A pet toy of 600 s of play is the second.
        csv += row({{"groupname", "Toy"}, {"type", "2"}, {"index", "1"}, {"subtype", "1"}, {"BuildTime", "600"}});
        for (int g = 2; g < 8; ++g)
            csv += row({{"groupname", "G" + std::to_string(g)}, {"type", std::to_string(100 + g)}, {"index", "1"}});
        csv += row({{"groupname", "Goods"}, {"type", "9"}, {"index", "1"}, {"subtype", "20"}, {"inven", "3"},
                    {"IngIndex1", "2"}, {"Amount1", "5"}, {"IngIndex3", "3"}, {"Amount3", "1"}, {"BuildTime", "60"}});
        csv += row({{"type", "9"}, {"index", "2"}, {"subtype", "21"}, {"inven", "2"}, {"NeedRibon", "3"}});
        csv += row({{"type", "9"}, {"index", "3"}, {"subtype", "21"}, {"spriteframe", "1"}, {"inven", "2"}, {"NeedRibon", "7"},
                    {"gold", "45"}});
        csv += row({{"type", "9"}, {"index", "4"}, {"subtype", "20"}, {"spriteframe", "1"}, {"inven", "3"},
                    {"IngIndex1", "2"}, {"Amount1", "1"}, {"IngIndex2", "60"}, {"Amount2", "4"}});
        csv += row({{"type", "9"}, {"index", "5"}, {"subtype", "22"}, {"inven", "3"}, {"NeedRibon", "2"}});
        // A skin of the pet matching house, named by a sample text.
        csv += row({{"groupname", "Skin"}, {"type", "80"}, {"index", "1"}, {"subtype", "2"}, {"NameIndex", "86"}});
        objectTable.reset();
        tableCsv = csv;
        writeTable("Data/ObjectData.csv", csv);
        objectTable = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objectTable->Create("Data/ObjectData.csv"));
        ASSERT_NE(goods(kSugar), nullptr);
        CSNGStorageMgr::deleteDelivery();

        // The rows and links of this subsystem, over the ground's own links.
        installHudApi();
        windows = std::make_unique<guestwindows::GuestWindows>(scene);
        bool made = false;
        for (const WndTableRow& r : CZQWndTable::rows(WndBatch::Game))
            if (r.slot == WndSlot::PopUp_LakeWnd) {
                EXPECT_EQ(r.layout, "Data/UI/PopUp_shortage.UI");
                EXPECT_EQ(r.index, 172);
                windowground::install(windows->ctrl, r.make(), r.slot, r.layout, r.index, 20);
                made = true;
            } else if (r.slot == WndSlot::FavorWnd) {
                EXPECT_EQ(r.layout, "Data/UI/favor.UI");
                EXPECT_EQ(r.index, 231);
                windowground::install(windows->ctrl, r.make(), r.slot, r.layout, r.index, 22);
            } else if (r.slot == WndSlot::PopupDetail) {
                EXPECT_EQ(r.layout, "Data/UI/PopUp_detail_a.UI");
                EXPECT_EQ(r.index, 171);
                windowground::install(windows->ctrl, r.make(), r.slot, r.layout, r.index, 23);
            } else if (r.slot == WndSlot::BuildGageWnd) {
                EXPECT_EQ(r.layout, "Data/UI/Machine_gage.UI");
                windowground::install(windows->ctrl, r.make(), r.slot, r.layout, r.index, 21);
            }
        ASSERT_TRUE(made) << "no window table row for the shortage popup";
        ASSERT_NE(popup(), nullptr);
        ASSERT_NE(CSNGBuildGageWnd::shared(), nullptr) << "no window table row for the timer gauge";
        // The charge prompt's stand-in: it records and, when asked to, accepts at once.
        shopApi().VAZCharge.fnChargeShow.link([this](bool, int kind, int amount, engine::Ref* target,
                                                     engine::SEL_CallFuncND yes, engine::SEL_CallFuncND) {
            charges.push_back({kind, amount});
            if (accept && target && yes)
                (target->*yes)(nullptr, nullptr);
        });
        playerApi().UserData.getTimeCoupon.link([this]() -> long long { return coupons; });
        // The controller's currency check reads the record through the player's link.
        playerApi().UserData.getCash.link([this]() -> long long { return user->getUserData()->getCash(); });
        machine = engine::RefPtr<CSNGCatInnerObj>(new CSNGCatInnerObj());
        machine->release();
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(500);
        info->setObjType(4);
        info->setObjSubType(1);
        machine->CreateInnerObj(info.get());
        layer0 = cafe_layers::of(map->getMapLayer(0), true);
        ASSERT_NE(layer0, nullptr);
        layer0->AddObject(machine.get());
    }
    void TearDown() override
    {
        machine = nullptr;
        cafe_layers::dropAll();
        windows.reset();
        OrderTest::TearDown();
    }

    P* popup() const { return P::shared(); }
    static void store(int index, int count)
    {
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(goods(index), count, true);
    }
    void press(int control) { popup()->EventPro(windowground::ended(control, 1)); }
    std::vector<int> shownSlots() const
    {
        std::vector<int> out;
        for (CSNGSlot_LakeWnd* s : popup()->getSlots())
            if (s->isVisible())
                out.push_back(s->getIndex());
        return out;
    }
    float slotStep() const
    {
        const auto& slots = popup()->getSlots();
        return slots.size() < 2 ? 0 : slots[1]->getPositionX() - slots[0]->getPositionX();
    }
    // Time for a request sent by mistake to reach the server.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }
    void setCash(uint32_t cash) { user->getUserData()->setCash(cash); }
    // A guest order on both sides: the client's slot 1 and the server's.
    void holdTeaOrder(int guest, int count)
    {
        holdOrders({{1, {{"npc_idx", std::to_string(guest)}, {"idx_1", std::to_string(kTea)},
                         {"cnt_n", std::to_string(count)}, {"utime", std::to_string(ordertest::kNow)}}}});
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state);
        state->guestOrders[0].guest = guest;
        state->guestOrders[0].items = {kTea, 0, 0, 0};
        state->guestOrders[0].count = count;
        state->guestOrders[0].time = ordertest::kNow;
        server.setCafeState(kCafe, *state);
    }

    // The object table's rows as written (the client reads them enciphered).
    std::string tableCsv;
    std::unique_ptr<guestwindows::GuestWindows> windows;
    engine::RefPtr<CSNGCatInnerObj> machine;
    CSNGCatInnerObjMgr* layer0 = nullptr;
    std::vector<std::pair<int, int>> charges;
    bool accept = false;
    long long coupons = 0;
};

class TimerGaugeTest : public ShortagePopupTest {
protected:
    CSNGBuildGageWnd* gauge() const { return CSNGBuildGageWnd::shared(); }
    // The machine as a build of `seconds` that started `ago` seconds before now.
    void building(int seconds, int ago)
    {
        machine->getObjData()->setBuildTime(seconds);
        machine->getObjInfo()->setBuildTime(static_cast<uint32_t>(ordertest::kNow - ago));
    }
};

// A shortage fixture with one cat of the sample pets (kind 101, level 5) in the shown cafe.
class ShortagePetTest : public ShortagePopupTest {
protected:
    static constexpr int kCat = 101;

    void placeCat(int index, int skill, int hp, std::optional<engine::Point> tile = std::nullopt)
    {
        petTable = std::make_unique<CZQPetData>();
        ASSERT_TRUE(petTable->Create("Data/PetData.csv"));
        petMgr = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(petMgr);
        ASSERT_EQ(CZQPetMgr::shown(), petMgr.get());
        record = engine::RefPtr<PetInfo>(new PetInfo());
        record->release();
        record->setIndex(index);
        record->setKind(kCat);
        record->setLevel(5);
        record->setSkill_Level(skill);
        record->setHP_Current(hp);
        if (tile)
            record->setMapPos(*tile);
        pet = engine::RefPtr<CZQPet>(new CZQPet(false));
        pet->release();
        pet->setPetInfo(record.get());
        pet->setPetData(petTable->getPetData(kCat));
        ASSERT_NE(pet->getPetData(), nullptr);
        view->addChild(pet.get());
        petMgr->AddObject(pet.get());
    }
    void TearDown() override
    {
        if (view)
            view->setPetMgr(nullptr);
        petMgr.reset();
        if (pet)
            pet->removeFromParentAndCleanup(true);
        pet = nullptr;
        record = nullptr;
        petTable.reset();
        ShortagePopupTest::TearDown();
    }

    std::unique_ptr<CZQPetData> petTable;
    std::shared_ptr<CZQPetMgr> petMgr;
    engine::RefPtr<PetInfo> record;
    engine::RefPtr<CZQPet> pet;
};

} // namespace shortagetest
