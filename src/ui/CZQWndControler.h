#pragma once
// The single window layer of the running game: creates every window once (the window table,
// ui/CZQWndTable.h), owns them for the life of the game layer, routes touches to them topmost
// first, keeps the back-key close stack, and offers the shortcuts feature code opens shared
// popups with.
#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Selectors.h"
#include "engine/input/Layer.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndTable.h"
#include "ui/WndSlot.h"

class CZQBaseSprite;
class ObjData;
class CSNGCatInnerObj;
class CZQImageWnd;
class CSNGMessageBox;
class CSNGMessageBG;
class CSNGImageMessageBox;
class VAZReviewPopupWnd;
namespace engine {
class LabelTTF;
class Sprite;
class Touch;
class TouchEvent;
}

// One close-stack record: the message to fake, the popup, its close control (or -1 to hide).
struct tagCLOSEUIINFO {
    WND_MSG_TYPE msgType = WND_MSG_ENDED;
    CZQBaseSpriteWnd* wnd = nullptr;  // not owned
    int index = -1;
};

// What the edit-mode bar needs to know of the selected map object. The interior or outside
// object class fills it from the object's records.
struct PutObjectSelection {
    int objType = 0;          // object record's type
    int dataType = 0;         // object-data record's type
    bool sellable = false;
    bool inven = false;
    int maxQueue = 0;
    bool effectBoxVisible = false;  // the object owns an effect box and it is shown
};

// The buttons of the edit-mode bar; the bar window's class implements it.
class IPutObjectBar {
public:
    virtual ~IPutObjectBar() = default;
    virtual void setMoveBtnPos(int objectHeight, float scale) = 0;
    virtual void setBtnState(unsigned char state) = 0;
    virtual void setBtnType(unsigned char type) = 0;
    virtual void setRotateBuyBtn(bool on) = 0;
    virtual void setVisible_MoveIcon(bool on) = 0;
};

class CZQWndControler : public engine::Layer {
public:
    // Tag of the controller's overlay nodes (effects, notices) that routing skips.
    static constexpr int kOverlayTag = 100;
    static constexpr int kTouchPriority = -129;

    static CZQWndControler* _sm_SharedUIController;
    static CZQWndControler* sharedUIController() { return _sm_SharedUIController; }

    CZQWndControler();
    ~CZQWndControler() override;
    // False when the layer cannot initialise; fits the layer to the screen, reads the language
    // settings and creates the login batch.
    bool init() override;

    // --- creation -------------------------------------------------------------------------
    void LoginCreateWnd();
    void GameCreateWnd();
    // Loads one registry entry; 1, or 0 when the registry is empty.
    int SetLodingUiList();
    void DeleteLoginWnd();
    void DeleteManagerCreateWnd();
    // Entries still waiting in the layout registry (sizes the game layer's progress steps).
    std::size_t getLodingUiCount() const { return m_registry.size(); }
    const std::vector<CZQBaseSpriteWnd*>& getLoadedWnds() const { return m_loadedWnds; }

    // The window of a slot; null when its class has no row or it was dropped.
    CZQBaseSpriteWnd* getWnd(WndSlot slot) const { return m_wnds[static_cast<std::size_t>(slot)]; }
    void setWnd(WndSlot slot, CZQBaseSpriteWnd* wnd) { m_wnds[static_cast<std::size_t>(slot)] = wnd; }
    template <class T>
    T* getWndAs(WndSlot slot) const { return dynamic_cast<T*>(getWnd(slot)); }
    CSNGMessageBox* getMessageBox() const;
    CSNGMessageBG* getMessageBGWnd() const;
    CSNGImageMessageBox* getImageMessageBox() const;
    VAZReviewPopupWnd* getReviePopupWnd() const;

    // --- flags ------------------------------------------------------------------------------
    virtual bool getCloseUILock() const { return m_closeUILock; }
    virtual void setCloseUILock(bool v) { m_closeUILock = v; }
    virtual bool getMessageOn() const { return m_messageOn; }
    virtual void setMessageOn(bool v) { m_messageOn = v; }
    virtual bool getUITouch() const { return m_uiTouch; }
    virtual void setUITouch(bool v) { m_uiTouch = v; }
    virtual bool getNPCReward() const { return m_npcReward; }
    virtual void setNPCReward(bool v) { m_npcReward = v; }
    bool getTouchActive() const { return m_touchActive; }
    // The control holding a truck drag in the market window; written by that feature.
    void setTruckDragWnd(CZQBaseSpriteWnd* wnd) { m_truckDrag = wnd; }
    CZQBaseSpriteWnd* getTruckDragWnd() const { return m_truckDrag; }

    // --- touch routing, z-order, close stack -------------------------------------------------
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void touchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
    bool TouchEventMsg(WND_MSG_TYPE msg, const engine::Point& point);
    // A touch that began on `taker` closes the obstacle clearing popup when it is another window.
    void closeClearingPopupFor(CZQBaseSpriteWnd* taker);
    int TouchEventMoveMsg(WND_MSG_TYPE msg, const engine::Point& point);
    void reorderChildUI(CZQBaseSpriteWnd* wnd);
    bool isMessageType_Visible();
    CZQBaseSpriteWnd* getMessageBG() const { return getWnd(WndSlot::MessageBG); }

    void fnADDCLoseUIInfo(CZQBaseSpriteWnd* wnd, int index, WND_MSG_TYPE msg);
    void fnDeleteCloseUIInfo(CZQBaseSpriteWnd* wnd, int index);
    void fnDeleteCloseUiInfo_VisibleFalse();
    // The back key: closes the top popup, or asks the Java side to exit when none is open.
    void fnDeleteCloseUIInfo_ForBackSpace();
    void fnUIClose(const tagCLOSEUIINFO* info);
    // The stack, bottom first (read-only view for the game layer and tests).
    std::vector<tagCLOSEUIINFO> getCloseStack() const;

    // --- services ---------------------------------------------------------------------------
    // Forwarded unchanged to the message box (makeType: SNGMESSABEBOX_MAKETYPE, kind: MESSAGE_KIND).
    void VAZMessageBox(const char* title, const char* text, int makeType, engine::Ref* target,
                       engine::SEL_CallFuncND yes, int kind, int value, engine::SEL_CallFuncND no,
                       const char* str1, const char* str2);
    // The running controller's message box with two language texts (box type 0: one OK button),
    // or with the texts already formed; nothing opens without a controller.
    static void messageBox(int titleText, int bodyText, engine::Ref* target = nullptr,
                           engine::SEL_CallFuncND yes = nullptr, int boxType = 0);
    static void messageBoxText(const std::string& title, const std::string& body, engine::Ref* target = nullptr,
                               engine::SEL_CallFuncND yes = nullptr, int boxType = 0);
    // Declared for the popup classes; defined when those classes land.
    void VAZImageMessageBox(int kind, const char* text, engine::Ref* target, engine::SEL_CallFuncND callback);
    void fnSetPresent(int cash, int gold, int stamp, int token, int coupon, int tap);
    void fnReviePopup(bool show);
    // A request failed on its way: the network-delay window tells the player.
    void fnPopUpGameServerConnectFail();
    void SalePopUpConFirm(char*, char*, int, int) {}
    // Message-box callback of the configuration's notice: the login choice opens.
    void CBStartLogin(engine::Node* node, void* data);
    // The HUD is disabled while an object's information shows in the own cafe (state unused).
    void ChangeStateObjectInfoWnd(CSNGCatInnerObj* object, int state);

    // True when the player can pay `need` of `currency` (19 gold, 18 cash, 72 time coupons).
    bool fnCheckCashGold(int currency, int need);
    // The manager lacks HP: with the delivery window made, the recovery popup opens for the
    // manager (returning to the delivery window when it shows), titled text 145 in red.
    void fnLackAvataHP();
    // A pet lacks HP: during a tutorial step a message box (556, 145); otherwise the recovery
    // popup opens for the pet (returning to the pet menu when it shows), titled text 145 in red,
    // and the pet menu closes. The text id the callers pass is not shown.
    void fnLackPetHP(int text, engine::Node* pet);
    // The item detail popup at a point: an item, or without one the caption and text of
    // explanation mode; the running time of its order, the producing facility's used durability
    // and order number. Without an item or caption it hides.
    void PopUp_Detail(ObjData* item, engine::Point point, bool explain = false, const std::string& caption = {},
                      const std::string& text = {}, int runningTime = 0, int usedDurability = 0, short order = 0);
    // The same after a hold of `delay` seconds, when `control` is still held.
    void PopUp_Detail_Delay(CZQBaseSpriteWnd* control, float delay, ObjData* item, engine::Point point,
                            bool explain = false, const std::string& caption = {}, const std::string& text = {},
                            int usedDurability = 0, short order = 0);
    // The active landmark buff's variant of the popup at a point.
    void fnDeyailPupupBuffWND(engine::Point point);
    // Refreshes the owned counts of the item the popup shows.
    void fnPopup_Detail_Count_Update(ObjData* item);
    // The help window for a window's layout file.
    void showWndController_HelpWnd(bool show, const char* layout);
    // The premium shop on its cash or gold tab (also message-box callbacks).
    void CB_InAppCashOpen();
    void CB_InAppGoldOpen();
    void ShowMent_GetPushAlram();

    void setActionLabel_Fade(int fontSize, const char* text, const engine::Color3B& colour);
    void EndActionLabel_Fade();
    // A duration in its largest two units, from the language texts 3 to 6.
    std::string getTimeText(int seconds) const;
    // The attention pulse of a control; needs no controller state.
    static void Action_ScaleBtn(CZQBaseSpriteWnd* wnd, bool on, float unused, float grow);
    void fnPlumpAction(CZQBaseSpriteWnd* image, bool on);

    // Addressing windows by layout file.
    CZQBaseSpriteWnd* getUIPointer(const char* file, const std::vector<int>& path, CZQBaseSprite* unused);
    bool isVisible_Wnd(const char* file, const std::vector<int>& path);
    void TouchedUI_atIndex(const char* file, const std::vector<int>& path);
    void setNew_SystemNavi(const char* file, const std::vector<int>& path, engine::Sprite* pointer);

    // Visibility switches.
    void Wnd_All_VisibleControll(engine::Node* keep, bool hide);
    // True while the windows hide the game views; the map's status effects stay hidden then.
    bool getHide() const { return m_hide; }
    void setHide(bool hide) { m_hide = hide; }
    void setOff_UI();
    void addShineWnd(CZQBaseSpriteWnd* wnd);
    void ShineWndsVisible(bool visible);
    void setOnoffShine(bool visible);
    const std::vector<CZQBaseSpriteWnd*>& getShineWnds() const { return m_shineWnds; }

    // --- edit-mode bar ------------------------------------------------------------------------
    void SetPutObjectWnd(bool show, engine::Point pos, engine::Node* object, unsigned char btnType, bool outside);
    void SetPutObjectWndMove(engine::Point pos, engine::Node* object, bool outside);

    std::string_view kindName() const override { return "CZQWndControler"; }

private:
    CZQBaseSpriteWnd* makeRowWnd(const WndTableRow& row);
    // Children from the topmost down to the first empty slot.
    std::vector<engine::Node*> childrenTopDown() const;
    int overlayCount() const;
    bool anyPopupOpen() const;
    CZQBaseSpriteWnd* firstWndOfFile(const char* file, bool visibleOnly) const;

    bool m_closeUILock = false;
    bool m_hide = false;
    bool m_messageOn = false;
    bool m_uiTouch = false;
    std::array<CZQBaseSpriteWnd*, static_cast<std::size_t>(WndSlot::Count)> m_wnds{};
    std::vector<CZQBaseSpriteWnd*> m_shineWnds;
    bool m_npcReward = false;

    bool m_touchActive = false;
    std::list<std::unique_ptr<tagCLOSEUIINFO>> m_closeStack;  // bottom first
    std::map<std::string, CZQBaseSpriteWnd*> m_registry;       // layout file -> window (byte order)
    std::vector<CZQBaseSpriteWnd*> m_loadedWnds;
    std::vector<engine::Node*> m_hiddenNodes;  // by the all-windows switch
    std::vector<engine::Node*> m_shineNodes;   // retained; see setOnoffShine
    engine::LabelTTF* m_fadeLabel = nullptr;
    engine::LabelTTF* m_fadeShadow = nullptr;
    uint32_t m_lastExitAdTime = 0;
    CZQBaseSpriteWnd* m_truckDrag = nullptr;
};
