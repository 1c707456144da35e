#pragma once
// What other subsystems may call on the HUD and the cafe management windows (so far the settings
// window and its popups). Each call names the class and method that answer it and the absent
// default: what the game does before this subsystem holds state.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Link.h"

class CZQBaseSpriteWnd;
class CZQLabelTTFWnd;
class KeptLoginAnswers;
struct tagMAGICCAFEOBJBUFF;
class ObjData;
class PetData;
class UserData;

namespace engine {
class Node;
class Ref;
}

struct HudApi : engine::LinkTable {
    HudApi() : LinkTable("hud") {}

    // CSNGMessageBG's features: the build gauge, the premium shop, tutorial steps and the popups
    // with exceptions answer taps on the message backdrop.
    struct CSNGMessageBGLinks : engine::LinkGroup {
        // A feature takes the tap before any popup is looked for. Absent: false.
        engine::Link<bool()> backdropTapTaken{this, "backdropTapTaken"};
        // The popup may close now. Absent: true.
        engine::Link<bool(CZQBaseSpriteWnd* popup)> backdropMayClose{this, "backdropMayClose",
                                                                    [](CZQBaseSpriteWnd*) { return true; }};
        // The backdrop closed the popup. Absent: nothing happens.
        engine::Link<void(CZQBaseSpriteWnd* popup)> backdropClosed{this, "backdropClosed"};
    } CSNGMessageBG{{this, "CSNGMessageBG"}};

    // CSNGRewardListWnd: the reward list window.
    struct CSNGRewardListWndLinks : engine::LinkGroup {
        // Shows the reward list of a layout file when the table has a row for it (true), or
        // hides the popup. Absent: false, no list opens.
        engine::Link<bool(bool show, const std::string& file)> setShow_RewardList{this, "setShow_RewardList"};
        // The seven-line explanation of the landmark favours, or its hide. Absent: nothing shows.
        engine::Link<void(bool show)> setShow_Explanation_For_LandMarkFavor{this, "setShow_Explanation_For_LandMarkFavor"};
        // The ranking reward panel, the event ranking panel (both event callers), the stamp
        // store's explanation. Absent: nothing shows.
        engine::Link<void(bool show)> setShow_RewardList_For_Ranking{this, "setShow_RewardList_For_Ranking"};
        engine::Link<void(bool show)> setShow_RewardList_For_EventRanking{this, "setShow_RewardList_For_EventRanking"};
        engine::Link<void(bool show)> setShow_RewardList_For_EventRanking_OrderComplete{
            this, "setShow_RewardList_For_EventRanking_OrderComplete"};
        engine::Link<void(bool show)> setShow_Explanation_For_StampStore{this, "setShow_Explanation_For_StampStore"};
    } CSNGRewardListWnd{{this, "CSNGRewardListWnd"}};

    // CSNGPopUp_Detail: the item detail popup the window controller shows over a control.
    struct CSNGPopUp_DetailLinks : engine::LinkGroup {
        // At a touch point: an item (or none, for the caption and text of explanation mode), the
        // running time of its order, the producing facility's used durability and order number.
        // Absent: no popup shows.
        engine::Link<void(ObjData* item, engine::Point point, bool explain, const std::string& caption,
                          const std::string& text, int runningTime, int usedDurability, short order)>
            PopUp_Detail{this, "PopUp_Detail"};
        // The same after a hold of `delay` seconds on `source`, when it is still held. Absent: no
        // popup shows.
        engine::Link<void(engine::Node* source, float delay, ObjData* item, engine::Point point, bool explain,
                          const std::string& caption, const std::string& text, int usedDurability, short order)>
            setDelayPopUp{this, "setDelayPopUp"};
        // Fills and shows the popup; no item and no caption hides it (the controller's hide at
        // every touch end). Absent: nothing happens.
        engine::Link<void(ObjData* item, bool explain, const std::string& caption, const std::string& text,
                          int runningTime, int usedDurability, short order)>
            setShow{this, "setShow"};
        // Refreshes the owned counts of the item shown. Absent: nothing happens.
        engine::Link<void(ObjData* item)> fnDetailPopupCount{this, "fnDetailPopupCount"};
        // The variant of the player's active landmark buff (the record's LMI) at a point; hides
        // without one. Absent: no popup shows.
        engine::Link<void(engine::Point point)> fnDeyailPupupBuff{this, "fnDeyailPupupBuff"};
    } CSNGPopUp_Detail{{this, "CSNGPopUp_Detail"}};

    // CSNGOptionWnd: the settings window (found through the window controller on every call).
    struct CSNGOptionWndLinks : engine::LinkGroup {
        // The login answers the window keeps. Absent: null, no settings window.
        engine::Link<KeptLoginAnswers*()> getKeptAnswers{this, "getKeptAnswers"};
        // The zoom switch. Absent: false.
        engine::Link<bool()> getZoom{this, "getZoom"};
        // The account withdrawal, when data is set (the player said yes). Absent: nothing happens.
        engine::Link<void(engine::Node* node, void* data)> AcountOutGame{this, "AcountOutGame"};
    } CSNGOptionWnd{{this, "CSNGOptionWnd"}};

    // CZQHudInfoLayer: the HUD's counters and buttons.
    struct CZQHudInfoLayerLinks : engine::LinkGroup {
        // The pet hotel button's state. Absent: nothing happens.
        engine::Link<void(bool login)> fnPetHotelBtnAction{this, "fnPetHotelBtnAction"};
        // Shows or hides the dot of the minimap button. Absent: nothing happens.
        engine::Link<void(bool on)> fnMinimapDot{this, "fnMinimapDot"};
        // The pulse of the billboard button (some NPC can be opened now). Absent: nothing happens.
        engine::Link<void(bool on)> setScaleAction_OnOff{this, "setScaleAction_OnOff"};
        // (called by CSNGAvataWndPage.cpp) Shows or hides the HUD's avatar-upgrade mark. Absent:
        // nothing happens.
        engine::Link<void(bool visible)> setVisible_AvataUpgradeIcon{this, "setVisible_AvataUpgradeIcon"};
        // A control of the HUD layer by tag (173: the collection book's dot). Absent: null (no
        // HUD).
        engine::Link<engine::Node*(int tag)> getChildByTag{this, "getChildByTag"};
        // Shows or hides the HUD. Absent: nothing happens.
        engine::Link<void(bool visible)> setVisible{this, "setVisible"};
        // Starts or stops the daily mission button's pulse (a mission can be claimed). Absent:
        // nothing pulses.
        engine::Link<void(bool on)> fnCompleteDailyMission{this, "fnCompleteDailyMission"};
        // The map-mode button's frame (0 plain, 1 without the HUD, 2 dimmed), animated when asked.
        // Absent: nothing happens.
        engine::Link<void(int icon, bool animate)> setViewIcon{this, "setViewIcon"};
        // The player's picture and the in-app banner. Absent: nothing happens.
        engine::Link<void()> fnChangeMyPhoto{this, "fnChangeMyPhoto"};
        engine::Link<void()> fnInAppBannerChange{this, "fnInAppBannerChange"};
        // Shows or hides the payment-bonus banner (never during the tutorial). Absent: nothing
        // happens.
        engine::Link<void(bool show)> Banner_Controll{this, "Banner_Controll"};
        // Shows a player record's level, experience, gold, ribbons and favour requests. Absent:
        // nothing happens.
        engine::Link<void(UserData* record)> setUserdata{this, "setUserdata"};
        // The roll-up of the shown gold and ribbons to the record's true values: the time it has
        // run (2.5 makes the next tick show the true values at once), then its start. Absent: the
        // player record shows the true values at once.
        engine::Link<void(float seconds)> setfDelayTime{this, "setfDelayTime"};
        engine::Link<void(bool on)> setbAction{this, "setbAction"};
        // The visited friend's info. Absent: nothing happens.
        engine::Link<void(bool on)> setFriendInfo{this, "setFriendInfo"};
        // The cafe name label. Absent: null (no HUD).
        engine::Link<CZQLabelTTFWnd*()> getText_CafeName{this, "getText_CafeName"};
        // The control of a layout index (the counters reward effects fly to); not built. Absent:
        // null, so an effect's target stays (0,0).
        engine::Link<engine::Node*(int index)> WndAtIndex{this, "WndAtIndex"};
        // The shop button's "new" badge and its counter label. Absent: null (no HUD).
        engine::Link<engine::Node*()> getShopNewBtn{this, "getShopNewBtn"};
        engine::Link<CZQLabelTTFWnd*()> getShopNewBtnCount{this, "getShopNewBtnCount"};
        // The node that holds the quest icon list's rows; its first child is the row of the
        // list's first item after every rebuild. Absent: null (no HUD).
        engine::Link<engine::Node*()> getQuestScrollWnd{this, "getQuestScrollWnd"};
        // (called by CZQLaboratoryData) Whether the HUD is shown. Absent: false (no HUD).
        engine::Link<bool()> isVisible{this, "isVisible"};
        // (called by CZQLaboratoryData) The laboratory timer group and its label. Absent: null
        // (no HUD).
        engine::Link<engine::Node*()> getLabGroupImg{this, "getLabGroupImg"};
        engine::Link<CZQLabelTTFWnd*()> getLabTimerLB{this, "getLabTimerLB"};
    } CZQHudInfoLayer{{this, "CZQHudInfoLayer"}};

    // CSNGQuestIconItem: one icon of the HUD's quest list.
    struct CSNGQuestIconItemLinks : engine::LinkGroup {
        // The icon carries a quest (the order icon carries none). Absent: true, the icon is left
        // as it is.
        engine::Link<bool(engine::Node* icon)> getQuestMainData{this, "getQuestMainData",
                                                                [](engine::Node*) { return true; }};
        // The icon's NPC picture (a sprite script; frame 1 is the highlighted look). Absent: null.
        engine::Link<engine::Node*(engine::Node* icon)> getNpcImage{this, "getNpcImage"};
    } CSNGQuestIconItem{{this, "CSNGQuestIconItem"}};

    // CSNGCongratulationWnd_LevelUp: the level-up congratulation window.
    struct CSNGCongratulationWnd_LevelUpLinks : engine::LinkGroup {
        // Adds an unlock entry of an object row to a list the caller keeps (entries of the same
        // type and subtype give way) and counts it in the shop's new items. Absent: nothing is
        // listed.
        engine::Link<void(ObjData* row, std::vector<engine::RefPtr<engine::Ref>>& list)> addUnlockListObj{
            this, "addUnlockListObj"};
        // (called by VAZReceiptWnd and the player record) Opens the congratulation for a reached
        // level; 0 closes it. Absent: nothing opens.
        engine::Link<void(int level)> setShow{this, "setShow"};
    } CSNGCongratulationWnd_LevelUp{{this, "CSNGCongratulationWnd_LevelUp"}};

    // CSNGCongratulationWnd_NewPet: the popup of a pet look new to the collection.
    struct CSNGCongratulationWnd_NewPetLinks : engine::LinkGroup {
        // Opens the popup for a pet record with the caller's text; none closes it. Absent:
        // nothing opens.
        engine::Link<void(PetData* pet, const std::string& text)> setShow{this, "setShow"};
    } CSNGCongratulationWnd_NewPet{{this, "CSNGCongratulationWnd_NewPet"}};



    // CSNGStorageGageWnd: the storage fill gauge that items fly into.
    struct CSNGStorageGageWndLinks : engine::LinkGroup {
        // The gauge window (its world position, anchor and z-order). Absent: null, no gauge; an
        // effect's target stays (0,0).
        engine::Link<engine::Node*()> getWnd{this, "getWnd"};
        // The window was preloaded. Absent: false.
        engine::Link<bool()> getPreLoad{this, "getPreLoad"};
        // Capacity and shown count, and the needle's target. Absent: nothing happens.
        engine::Link<void(int capacity, int count)> initGage{this, "initGage"};
        // Shows (with its label and tick) or hides the gauge. Absent: nothing happens.
        engine::Link<void(bool show)> setShow{this, "setShow"};
        // Raises the shown count without redrawing the label (ignored 3 s after a show). Absent:
        // nothing happens.
        engine::Link<void(float count)> addShownCount{this, "addShownCount"};
        // The needle turns to the shown count and the label is rewritten. Absent: nothing happens.
        engine::Link<void()> NeedleMoveAction{this, "NeedleMoveAction"};
    } CSNGStorageGageWnd{{this, "CSNGStorageGageWnd"}};

    // CSNGStroageWnd: the storage window and the popups that show storage.
    struct CSNGStroageWndLinks : engine::LinkGroup {
        // Refreshes the window, opens it for a storage object (none hides it), counts a grown
        // capacity up after an upgrade's answer. Absent: nothing.
        engine::Link<void()> updateWnd{this, "updateWnd"};
        engine::Link<void(engine::Ref* obj)> setShow_StroageWnd{this, "setShow_StroageWnd"};
        engine::Link<void()> updateGage{this, "updateGage"};
        // The first visible storage popup refreshes its slots. Absent: nothing happens.
        engine::Link<void()> fnUpdatePopups{this, "fnUpdatePopups"};
        // The storage window is shown. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // The gauge inside the storage window. Absent: null.
        engine::Link<engine::Node*()> getGage{this, "getGage"};
    } CSNGStroageWnd{{this, "CSNGStroageWnd"}};

    // CZQWndControler: the cafe windows the controller opens.
    struct CZQWndControlerLinks : engine::LinkGroup {
        // The put-object bar is shown. Absent: false.
        engine::Link<bool()> getPutObjectWnd{this, "getPutObjectWnd"};
        // The pet info window of a pet at a point. Absent: nothing happens.
        engine::Link<void(engine::Node* pet, engine::Point point)> ChangeStatePetinfoWnd{this, "ChangeStatePetinfoWnd"};
        // The controller takes touches again. Absent: nothing happens.
        engine::Link<void()> setTouchEnable{this, "setTouchEnable"};
        // The game-update notice popup, made once and shown on a page. Absent: nothing shows.
        engine::Link<void(int page)> fnPopupUpdateInit{this, "fnPopupUpdateInit"};
    } CZQWndControler{{this, "CZQWndControler"}};

    // CSNGPutObjectWnd: the placement bar of edit mode.
    struct CSNGPutObjectWndLinks : engine::LinkGroup {
        // Enables (true) or greys the bar's confirm button. Absent: nothing happens.
        engine::Link<void(bool enable)> setCheckBtn{this, "setCheckBtn"};
        // Enables (true) or greys the bar's rotate button. Absent: nothing happens.
        engine::Link<void(bool enable)> setRotateBuyBtn{this, "setRotateBuyBtn"};
        // Enables or greys the bar's buy-all button (a floor or wall look for the whole cafe).
        // Absent: nothing happens.
        engine::Link<void(bool enable)> setAllBuyBtn{this, "setAllBuyBtn"};
        // The bar's buttons for a placement type, again while the object is dragged. Absent:
        // nothing happens.
        engine::Link<void(uint8_t putType)> setBtnType{this, "setBtnType"};
    } CSNGPutObjectWnd{{this, "CSNGPutObjectWnd"}};

    // CSNGRedsignIconsWnd: the icon bar of edit mode.
    struct CSNGRedsignIconsWndLinks : engine::LinkGroup {
        // Opens (true) or closes the bar's view of an object look. Absent: nothing happens.
        engine::Link<void(bool show, int type, int subtype, int frame)> fnChoiseObjView{this, "fnChoiseObjView"};
        // The bar's icon of the redesign mode (0: the plain redesign, 1: floors, walls and rugs).
        // Absent: nothing happens.
        engine::Link<void(int mode)> setRedisignModeIcon{this, "setRedisignModeIcon"};
        // Shows or hides the bar. Absent: nothing happens.
        engine::Link<void(bool visible)> setVisible{this, "setVisible"};
        // Puts the bar's edit-mode icons back to their start. Absent: nothing happens.
        engine::Link<void()> clearEditMode{this, "clearEditMode"};
        // The bar is shown. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Starts or stops the bar's attention pulse. Absent: nothing happens.
        engine::Link<void(bool on, float duration)> Action_ScaleBtn{this, "Action_ScaleBtn"};
    } CSNGRedsignIconsWnd{{this, "CSNGRedsignIconsWnd"}};

    // CSNGBuildGageWnd: the timer gauges over an object (build, pet toy, map expansion, an outside
    // building, the pet matching house).
    struct CSNGBuildGageWndLinks : engine::LinkGroup {
        // The build gauge of an object under construction, with an optional text. Absent:
        // nothing shows.
        engine::Link<void(engine::Node* object, const std::string& text, bool show)> ShowBuildGage{this, "ShowBuildGage"};
        // The pet toy's time gauge. Absent: nothing shows.
        engine::Link<void(engine::Node* toy, bool show)> ShowPetToyGage{this, "ShowPetToyGage"};
        // The map expansion's countdown gauge over its construction site. Absent: nothing shows.
        engine::Link<void(engine::Node* site, bool show)> ShowExpentGage{this, "ShowExpentGage"};
        // The construction gauge over an outside building with time left. Absent: nothing shows.
        engine::Link<void(bool show, engine::Node* building)> ShowOutObjBuildGage{this, "ShowOutObjBuildGage"};
        // The cool-time gauge over the pet matching house. Absent: nothing shows.
        engine::Link<void(bool show, engine::Node* house)> VAZCatOut_PetMatchingHouseShow{
            this, "VAZCatOut_PetMatchingHouseShow"};
    } CSNGBuildGageWnd{{this, "CSNGBuildGageWnd"}};

    // VAZFavorWnd: the favour bubble of a visit.
    struct VAZFavorWndLinks : engine::LinkGroup {
        // The bubble over a friend's object, or over an NPC billboard. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* object)> fnShow_Favor_IncafeObj{this, "fnShow_Favor_IncafeObj"};
        engine::Link<void(bool show, engine::Node* billboard)> fnShow_Favor_Npc{this, "fnShow_Favor_Npc"};
        // The favour slots around a friend's pet. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* pet)> fnShow_Favor_Pet{this, "fnShow_Favor_Pet"};
        // The favour slots around a touched outside object of a friend's map. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* object)> fnShow_Favor_OutcafeObj{this, "fnShow_Favor_OutcafeObj"};
    } VAZFavorWnd{{this, "VAZFavorWnd"}};

    // VAZPetToyStatus: the status bubble over a tapped pet toy or pet sofa, or over the pet
    // matching house.
    struct VAZPetToyStatusLinks : engine::LinkGroup {
        // Opens or closes the bubble for a toy. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* toy)> fnSetShow{this, "fnSetShow"};
        // Opens or closes the bubble for the pet matching house (its reward and cool time).
        // Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* house)> fnPetMatchingObjShow{this, "fnPetMatchingObjShow"};
        // The bubble is shown, and its open check: 1 just opened, 2 the next touch end on the
        // map closes it. Absent: false and 0, no bubble.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<int()> getOpenCheck{this, "getOpenCheck"};
        engine::Link<void(int check)> setOpenCheck{this, "setOpenCheck"};
    } VAZPetToyStatus{{this, "VAZPetToyStatus"}};

    // VAZPetToyTip: the tip bubble over a placed pet toy or attraction.
    struct VAZPetToyTipLinks : engine::LinkGroup {
        // Opens or closes the tip for a toy. Absent: nothing opens.
        engine::Link<void(bool show, engine::Node* toy)> fnSetShow{this, "fnSetShow"};
        // The tip is shown, and its open check as the status bubble's. Absent: false and 0.
        engine::Link<bool()> isVisible{this, "isVisible"};
        engine::Link<int()> getOpenCheck{this, "getOpenCheck"};
        engine::Link<void(int check)> setOpenCheck{this, "setOpenCheck"};
    } VAZPetToyTip{{this, "VAZPetToyTip"}};

    // CSNGPettoyInfoWnd: the timed-object info popup (a magic-cafe buff object, a pet matching
    // item).
    struct CSNGPettoyInfoWndLinks : engine::LinkGroup {
        // The popup is shown. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Only the hide is asked: show false closes the popup. Absent: nothing happens.
        engine::Link<void(bool show, engine::Node* toy)> setShow_PettoyInfo{this, "setShow_PettoyInfo"};
        // Its open check as the status bubble's. Absent: 0.
        engine::Link<int()> getOpenCheck{this, "getOpenCheck"};
        engine::Link<void(int check)> setOpenCheck{this, "setOpenCheck"};
        // The popup for a magic-cafe object's running buff; either missing hides it. Absent:
        // nothing opens.
        engine::Link<void(ObjData* item, const tagMAGICCAFEOBJBUFF* buff)> setShow_MagicCafe{this, "setShow_MagicCafe"};
        // The popup for a pet matching item; none hides it. Absent: nothing opens.
        engine::Link<void(ObjData* item)> setShow_PetMatchingObj{this, "setShow_PetMatchingObj"};
    } CSNGPettoyInfoWnd{{this, "CSNGPettoyInfoWnd"}};

    // CSNGPopUp_Lake: the shortage popup, which offers what an action lacks for ribbons.
    struct CSNGPopUp_LakeLinks : engine::LinkGroup {
        // A random friend's visit ended (its cafe id): a popup for that friend closes. Absent:
        // nothing happens.
        engine::Link<void(uint32_t cafeId)> fnRandomFriendCheck{this, "fnRandomFriendCheck"};
        // Offers the clearing tools an obstacle lacks for ribbons (the obstacle, its tool's row).
        // Absent: nothing opens.
        engine::Link<void(engine::Node* obstacle, ObjData* tool)> fnDummyObjDeleteRepairitem{
            this, "fnDummyObjDeleteRepairitem"};
        // Offers what an outside building lacks for a product; true when the popup opened.
        // Absent: false, nothing is short.
        engine::Link<bool(engine::Node* building, ObjData* product)> OutObjCheckLake{this, "OutObjCheckLake"};
        // Offers the item a visiting random friend asks for (its row, the count, the avatar).
        // Absent: nothing opens.
        engine::Link<void(ObjData* item, int need, engine::Node* avatar)> fnRandomFriendOrderlake{
            this, "fnRandomFriendOrderlake"};
    } CSNGPopUp_Lake{{this, "CSNGPopUp_Lake"}};
};

HudApi& hudApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installHudApi();
// The HUD's own calls (installHudApi calls it).
void installHudInfoLayerLinks();
// The pet toy and timed-object popups' calls (installHudApi calls it).
void installPetToyPopupLinks();
// The quest icon rows' calls (installHudInfoLayerLinks calls it).
void installQuestIconLinks();
// The storage window's and the storage fill gauge's calls (installHudApi calls it).
void installStorageLinks();
// The edit-mode bars' calls and window rows (installHudApi calls it).
void installEditBarLinks();
// The congratulation windows' calls and window rows (installHudApi calls it).
void installCongratulationLinks();
// The reward list popup's calls and window row (installHudApi calls it).
void installRewardListLinks();
// The message backdrop's tap rule as the features shape it (installHudApi calls it).
void installBackdropLinks();
