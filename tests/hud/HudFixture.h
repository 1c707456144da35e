#pragma once
// Ground of the HUD tests: the popups ground (sample data, UI pack, running scene, the real window
// controller, touches in design points), a small "Data/UI/Main_HUD.UI", texts whose formats name
// their id, a player record, and recording stand-ins for the calls the HUD makes into other
// subsystems. The HUD's own 0.5 s timer is stopped: a test steps its tick itself.
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/core/Ref.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/CZQHudInfoLayer.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/../../tests/ui/test_popups_fixture.h"

namespace hudtest {

// The controls the tests use, at the layout font size 16 for the labels. Positions are the
// top-left corners in the 800 x 480 screen.
constexpr const char* kLayout = R"(<?xml version="1.0" encoding="utf-8"?>
<UI>
  <BASEWND IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Name="hud" Index="49" PosX="0" PosY="480" RectW="800" RectH="480">
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="3" PosX="200" PosY="470" RectW="30" RectH="30" FileName="hud_icon.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="4" PosX="300" PosY="470" RectW="30" RectH="30" FileName="hud_icon.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="7" PosX="60" PosY="50" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="11" PosX="232" PosY="470" RectW="60" RectH="30" FixWidth="16" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="12" PosX="332" PosY="470" RectW="60" RectH="30" FixWidth="16" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="16" PosX="10" PosY="50" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="26" PosX="10" PosY="470" RectW="50" RectH="50" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="37" PosX="110" PosY="50" RectW="40" RectH="40" FileName="hud_button.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="45" PosX="10" PosY="400" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <PROGRESS IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="49" PosX="70" PosY="470" RectW="80" RectH="12" FileName="hud_gage.spr" />
    <PROGRESS IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="67" PosX="400" PosY="470" RectW="80" RectH="12" FileName="hud_gage.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="70" PosX="400" PosY="470" RectW="80" RectH="20" FixWidth="12" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="74" PosX="10" PosY="350" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="104" PosX="400" PosY="450" RectW="80" RectH="20" FixWidth="12" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="107" PosX="10" PosY="300" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="121" PosX="70" PosY="450" RectW="30" RectH="20" FixWidth="14" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="124" PosX="60" PosY="400" RectW="30" RectH="30" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="134" PosX="760" PosY="470" RectW="30" RectH="30" FileName="hud_icon.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="135" PosX="160" PosY="50" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="140" PosX="720" PosY="470" RectW="30" RectH="30" FileName="hud_icon.spr" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="141" PosX="640" PosY="430" RectW="100" RectH="40" FileName="hud_panel.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="147" PosX="10" PosY="250" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="177" PosX="750" PosY="300" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="178" PosX="700" PosY="300" RectW="50" RectH="20" FixWidth="10" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="179" PosX="750" PosY="250" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="152" PosX="700" PosY="150" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="153" PosX="700" PosY="150" RectW="40" RectH="40" FileName="drop_icon.spr" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="155" PosX="700" PosY="110" RectW="40" RectH="14" FixWidth="10" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="159" PosX="600" PosY="150" RectW="90" RectH="14" FixWidth="10" />
    <LABELTTF IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="160" PosX="600" PosY="130" RectW="90" RectH="14" FixWidth="10" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="188" PosX="10" PosY="200" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <BUTTON IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="206" PosX="750" PosY="200" RectW="40" RectH="40" FileName="hud_banner.spr" />
    <IMAGE IsEnable="1" Show="1" ScaleX="1" ScaleY="1" Index="230" PosX="600" PosY="200" RectW="100" RectH="40" FileName="hud_panel.spr" />
  </BASEWND>
</UI>
)";

// Formats that name their text id: "D40:%d/%d" is text 40 with two numbers.
constexpr const char* kTexts = "Index,Text\n"
                               "3,D3:%d/%d\n4,H4:%d/%d\n5,M5:%d/%d\n6,S6:%d\n16,S16:%d\n"
                               "40,D40:%d/%d\n41,H41:%d/%d\n42,M42:%d/%d\n50,T50\n85,T85\n"
                               "204,D204:%d/%d\n205,H205:%d/%d\n206,M206:%d/%d\n210,S210:%d\n";

// The HUD as the window table makes it: under the controller at its slot and z, read from its
// layout, with its tick stopped so that a test steps it by hand. Null after a failed read.
inline CZQHudInfoLayer* installHud(CZQWndControler* controller)
{
    // The new object starts with the creator's reference. The release below gives that up after
    // addChild, so the controller's tree keeps the HUD alive and the returned pointer is borrowed.
    auto* hud = new CZQHudInfoLayer();
    hud->SetIndex(CZQHudInfoLayer::kIndex);
    controller->setWnd(WndSlot::HudInfoLayer, hud);
    controller->addChild(hud, CZQHudInfoLayer::kZ);
    hud->release();
    // EXPECT rather than ASSERT, since a function that returns a value cannot use ASSERT. A failed
    // read is recorded as a nonfatal failure and the HUD pointer is still returned, so the caller
    // has to check for failures.
    EXPECT_TRUE(hud->ReadScriptInfo(CZQHudInfoLayer::kLayout));
    hud->unschedule(engine::schedule_selector(&CZQHudInfoLayer::tick));
    return hud;
}

// Base of the HUD tests. A test changes the fields or the record, steps the HUD or taps a control,
// then compares labels, bars, visibility or the recorded calls.
class HudTest : public popuptest::PopupTest {
protected:
    void SetUp() override
    {
        // Must come first: the controller and the file writer used below belong to the base
        // fixture.
        PopupTest::SetUp();
        // Drops the shared text table an earlier test may have left, so that these tests get the
        // texts written below.
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        writeEnciphered("Data/Language_en.csv", kTexts);
        // The first name is the path the HUD reads; the second is the XML text defined in this
        // header. It has to be on disk before installHud.
        writeEnciphered(CZQHudInfoLayer::kLayout, kLayout);
        user = CSNGUser::create();
        // The record is handed to the user, then the creator's reference is released. From there
        // the member is a plain pointer that stays valid while the user holds the record.
        record = new UserData();
        record->setLevel(10);
        record->setGold(1000);
        record->setRealGold(1000);
        record->setCash(50);
        record->setRealCash(50);
        user->setUserData(record);
        record->release();
        // Linked before the HUD exists, so that a getter called during the install already finds
        // its answer.
        linkStandIns();
        hud = installHud(controller());
        // HasFailure also sees the nonfatal failure from installHud, which HasFatalFailure would
        // miss.
        if (HasFailure())
            return;
        // Forgets anything recorded during the install, so a test can compare the whole list with
        // its own actions.
        calls.clear();
    }
    void TearDown() override
    {
        // The text table is shared by the whole process, so these short texts are dropped before
        // another test could meet them.
        CZQLocalizaion::DeleteShareLocalizaion();
        PopupTest::TearDown();
    }

    // The lambdas hold a pointer to this fixture and read its fields when called. Setting
    // friendMap to true in a test changes the next answer without linking again.
    void linkStandIns()
    {
        auto& game = appApi().CZQGameLayer;
        game.getUser.link([this] { return user.get(); });
        game.getLanguage.link([this] { return language; });
        game.getisFriendMap.link([this] { return friendMap; });
        // The argument is ignored: whichever value is asked for, the answer is the one number in
        // quest.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return quest; });
        guestsApi().CZQGuestMgr.getAvata.link([this]() -> engine::Node* { return avatar.get(); });
        // Each lambda below copies note, and the copy carries the fixture pointer, so the links
        // outlive this local variable.
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        // The tab number becomes part of the entry, so tab 2 is recorded as "premium shop tab 2";
        // both flags are dropped.
        shopApi().VAZInAppUINew.fnShowInApp.link(
            [note](bool, int tab, bool) { note("premium shop tab " + std::to_string(tab)); });
        // The flag is not recorded here or in the similar links below, so a call with false leaves
        // the same entry as one with true.
        socialApi().CSNGNewFriendWnd.setshow_Friends.link([note](bool) { note("friends"); });
        shopApi().CSNGShopWnd.SetShow.link([note](bool) { note("shop"); });
        questsApi().VAZExpertWnd.fnExpertView.link([note](bool) { note("experts"); });
        questsApi().VAZDailyMissionWnd.fnSetShow.link([note](bool) { note("daily missions"); });
        shopApi().VAZMagicCard.fnSetShow.link([note](bool) { note("magic cards"); });
        shopApi().CSNGInAppBonusWnd.setShow_InAppBonus.link([note](bool, bool) { note("in-app bonus"); });
        shopApi().VAZTimeSaleWnd.fnTimeSaleShow.link([note](bool, bool) { note("time sale"); });
        outsideApi().VAZLabPopupWnd.fnLabPopupShow.link([note](bool) { note("laboratory"); });
        petcareApi().VAZNextPetInfo.setShow_NextPet.link([note](bool) { note("next pet"); });
        shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show.link([note](bool, bool) { note("pendant shop"); });
        eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent.link(
            [note](bool, int tab) { note("monthly event tab " + std::to_string(tab)); });
    }

    // A tap on a control's centre through the window controller, as the player's finger.
    void tapControl(int index)
    {
        CZQBaseSpriteWnd* control = hud->WndAtIndex(index);
        // ASSERT leaves this helper but not the test that called it, which runs on with the
        // failure recorded.
        ASSERT_NE(control, nullptr) << index;
        // The box is in the HUD's coordinates, hence the conversion through the HUD. For button 3,
        // which is 30 by 30, the centre lies 15 in from each edge.
        const engine::Rect box = control->boundingBox();
        const engine::Point centre = hud->convertToWorldSpace(engine::Point(box.midX(), box.midY()));
        // Down and up land on the same point, so there is no movement between them.
        touchDown(centre);
        touchUp(centre);
    }
    // One message of a control straight to the HUD's handler.
    int send(int index, WND_MSG_TYPE message)
    {
        // No touch position is involved, so this reaches the handler even for a control that a
        // finger could not hit. The kind is a button whatever the index belongs to.
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.message = message;
        e.index = index;
        return hud->EventPro(e);
    }
    // Sends the press first, as a real tap would, but returns the handler's result for the ended
    // message alone.
    int release(int index)
    {
        send(index, WND_MSG_BEGAN);
        return send(index, WND_MSG_ENDED);
    }
    // A missing index or a control of another type gives a marker text, which a test can tell from
    // a label that is empty.
    std::string labelText(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(hud->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    // Gives -1 when there is no such label or it has no text node yet; label 11 starts from the
    // layout's size 16.
    float fontSize(int index) const
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(hud->WndAtIndex(index));
        return l && l->getLabelTTF() ? l->getLabelTTF()->getFontSize() : -1;
    }
    // Gives -1, outside the 0 to 100 of a real bar, when the control is missing or is no progress
    // bar.
    float percent(int index) const
    {
        auto* bar = dynamic_cast<CZQProgressWnd*>(hud->WndAtIndex(index));
        return bar && bar->getProgressTimer() ? bar->getProgressTimer()->getPercentage() : -1;
    }
    // A missing control also reads as not shown, so a check for false passes on a mistyped index
    // too.
    bool shown(int index) const
    {
        CZQBaseSpriteWnd* w = hud->WndAtIndex(index);
        return w && w->isVisible();
    }

    // This reference keeps the user alive, and through it the record, while getUser hands out the
    // plain pointer.
    engine::RefPtr<CSNGUser> user;
    UserData* record = nullptr;  // held by the user
    CZQHudInfoLayer* hud = nullptr;  // held by the controller
    engine::RefPtr<engine::Node> avatar;
    // Answers the game layer's getLanguage only. The stored InGameLanguage setting is written
    // separately in SetUp, so a test that switches language has to change both.
    std::string language = "Language_en";
    bool friendMap = false;
    int quest = 0;
    // Entries stand in the order the calls came, and repeated calls are kept as repeated entries.
    std::vector<std::string> calls;
};

} // namespace hudtest
