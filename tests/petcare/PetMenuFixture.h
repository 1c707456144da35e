#pragma once
// Ground of the pet menu tests: the pet request ground (sample pet table and packs, world view in
// a running scene, the local game server over HTTP, a player of cafe 1001 at level 10), the UI
// pack, the real window controller with the menu read from the sample "Data/UI/Pet_status.UI",
// the object table with cat_a's food (good 10), texts whose formats name their ids, a pet manager
// for the view, and recorders for the windows the menu opens elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../pets/PetServerFixture.h"
#include "data/CZQObjectData.h"
#include "data/CZQSprPacker.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "player/CSNGStorageMgr.h"
#include "shop/ShopApi.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "engine/render/ProgressTimer.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"

namespace petcaretest {

using pettest::kCatA;
using pettest::kDogA;
using pettest::kDt;
using M = CSNGPetMenuWnd;

// cat_a eats good 10 and brings good 2 (milk) from errands.
constexpr int kFoodIndex = 10;
constexpr int kFoodSubtype = 24;
constexpr int kFoodFrame = 3;

// Formats that name their text id: "M5:%d/%d" is text 5 with two numbers.
constexpr const char* kTexts = "3,D3:%d/%d\r\n4,H4:%d/%d\r\n5,M5:%d/%d\r\n6,S6:%d\r\n3272,L%d\r\n12600,T12600\r\n";

inline bool has(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
// `run` appears in the list as consecutive entries (other hooks may come before or after).
inline bool follows(const std::vector<int>& list, const std::vector<int>& run)
{
    return std::search(list.begin(), list.end(), run.begin(), run.end()) != list.end();
}

class PetMenuTest : public pettest::PetServerTest {
protected:
    void SetUp() override
    {
        PetServerTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        writeResource("Data/Language_en.csv", cafetest::enciphered(std::string("Index,Text\r\n") + kTexts));
        writeResource("Data/Language_fa.csv", cafetest::enciphered(std::string("Index,Text\r\n") + kTexts));
        CZQLocalizaion::DeleteShareLocalizaion();
        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        csv += cafetest::csvRow({"-1", 9, kFoodIndex, kFoodSubtype, kFoodFrame});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        CSNGStorageMgr::deleteDelivery();

        java = testsupport::installConnectedJavaSide(ownJava);
        controller = new CZQWndControler();
        controller->init();
        scene->addChild(controller);
        menu = new CSNGPetMenuWnd();
        menu->SetIndex(M::kIndex);
        controller->setWnd(WndSlot::PetMenuWnd, menu);
        controller->addChild(menu);
        menu->release();
        ASSERT_TRUE(menu->ReadScriptInfo(M::kLayout));

        petMgr = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(petMgr);
        ASSERT_EQ(CZQPetMgr::shown(), petMgr.get());
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return quest; });
        linkRecorders();
    }

    void TearDown() override
    {
        if (view)
            view->setPetMgr(nullptr);
        petMgr.reset();
        CSNGStorageMgr::deleteDelivery();
        if (ownJava)
            engine::setJavaSide(std::move(ownJava));
        CZQLocalizaion::DeleteShareLocalizaion();
        PetServerTest::TearDown();
    }

    void linkRecorders()
    {
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        uiApi().CZQWndControler.CheckLake_At_OneObj.link([this, note](engine::Node* target, ObjData* item, int count, int kind) {
            note("shortage " + std::to_string(item ? item->getIndex() : -1) + " x" + std::to_string(count) + " mode " +
                 std::to_string(kind) + (target == shortageTarget ? " for the pet" : ""));
        });
        petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet.link(
            [note](bool, int type, int subtype, engine::Node*, bool, int, bool) {
                note("recovery " + std::to_string(type) + "/" + std::to_string(subtype));
            });
        petcareApi().VAZPopupRecovery.isVisible.link([this] { return recoveryShown; });
        petcareApi().VAZPetWithPlay.fnShow.link(
            [note](bool show, int kind, engine::Node*) { note(std::string(show ? "game " : "no game ") + std::to_string(kind)); });
        petcareApi().CZQWndControler.setShow_PetBabyCareWnd.link(
            [note](engine::Node*, bool, bool) { note("baby care"); });
        petcareApi().CSNGNew_PetInfo.setShow.link([note](engine::Node*) { note("info"); });
        eventsApi().CZQMonthEventAdmin.fnPointFromAction.link(
            [note](int action, engine::Point, int points, int, bool) {
                note("points " + std::to_string(action) + ":" + std::to_string(points));
            });
    }

    // A cat_a of the shown cafe's manager, on a tile, in a life state.
    CZQPet* cat(int index, uint8_t state, engine::Point tile = {6, 9})
    {
        CZQPet* pet = placePet(kCatA, tile, index);
        if (!pet)
            return nullptr;
        pet->getPetInfo()->setPetState(state);
        pet->getPetInfo()->setHP_Current(50);
        pet->getPetInfo()->setHP_Max(100);
        petMgr->AddObject(pet);
        shortageTarget = pet;
        return pet;
    }
    // Puts the pet where its screen position is `screen` (800 x 480 points, y up).
    void putOnScreen(CZQPet* pet, engine::Point screen) { pet->setPosition(view->convertToNodeSpace(screen)); }

    void open(CZQPet* pet)
    {
        menu->setShow_PetMenu(true, pet, false);
        frames(1);
    }
    // A tap as the player's finger: a press and a release of a control of the menu.
    void tap(int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_BEGAN;
        menu->EventPro(e);
        e.message = WND_MSG_ENDED;
        menu->EventPro(e);
    }
    int frameOf(int index) const
    {
        CZQBaseSpriteWnd* w = menu->WndAtIndex(index);
        return w && w->getWndSprite() ? w->getWndSprite()->getCurFrame() : -1;
    }
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = menu->WndAtIndex(index);
        return w && w->isVisible();
    }
    std::string labelOf(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(menu->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    float percentOf(int index) const
    {
        auto* bar = dynamic_cast<CZQProgressWnd*>(menu->WndAtIndex(index));
        return bar && bar->getProgressTimer() ? bar->getProgressTimer()->getPercentage() : -1;
    }
    // The menu's centre on screen.
    engine::Point menuCentre() const
    {
        const engine::Size size = menu->getContentSize();
        const engine::Point corner = menu->getParent()->convertToWorldSpace(menu->getPosition());
        return {corner.x + size.width / 2, corner.y - size.height / 2};
    }
    ObjData* food() const { return table->FindObjData(9, kFoodIndex); }
    void storeFood(int units) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(food(), units, false); }
    int storedFood() const { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(food()); }
    // Analytics records sent so far, as the Java side saw them.
    std::size_t logsSent() const
    {
        std::size_t n = 0;
        for (const auto& call : java->calls())
            n += call.method.name == "SendPetLog" ? 1 : 0;
        return n;
    }
    bool called(const std::string& what) const
    {
        for (const std::string& c : calls)
            if (c == what)
                return true;
        return false;
    }

    std::unique_ptr<engine::JavaSide> ownJava;
    engine::RecordingJavaSide* java = nullptr;
    CZQWndControler* controller = nullptr;  // owned by the scene
    CSNGPetMenuWnd* menu = nullptr;          // owned by the controller
    std::shared_ptr<CZQPetMgr> petMgr;
    engine::Node* shortageTarget = nullptr;
    std::vector<std::string> calls;
    int quest = 0;
    bool recoveryShown = false;
};

} // namespace petcaretest
