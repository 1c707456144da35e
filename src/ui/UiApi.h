#pragma once
// What other subsystems may call on the window framework (base window, controls, window controller,
// message boxes). Each call names the class and method that answer it and the absent default: what
// the game does before this subsystem holds state.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"
#include "engine/core/Selectors.h"

class CSNGCatInnerObj;
class ObjData;

namespace engine {
class Node;
}

struct UiApi : engine::LinkTable {
    UiApi() : LinkTable("ui") {}

    // CZQWndControler: the shared window controller.
    struct CZQWndControlerLinks : engine::LinkGroup {
        // The shared controller exists. Absent: false.
        engine::Link<bool()> exists{this, "exists"};
        // Opens the game-server connection failure popup (the network-delay window). Absent:
        // nothing opens.
        engine::Link<void()> fnPopUpGameServerConnectFail{this, "fnPopUpGameServerConnectFail"};
        // The dim backdrop shown behind message boxes (the session-end box shows it first).
        // Absent: null.
        engine::Link<engine::Node*()> getMessageBG{this, "getMessageBG"};
        // Opens a message box (title, text, box type) whose close calls closed on target (when
        // set). Absent: nothing opens.
        engine::Link<void(const std::string& title, const std::string& text, int makeType, engine::Ref* target,
                          engine::SEL_CallFuncND closed)>
            VAZMessageBox{this, "VAZMessageBox"};
        // Checks a machine's ingredients for a recipe and opens the shortage popup
        // when some are missing; true when short. Absent: false, the server judges the order.
        engine::Link<bool(engine::Node* machine, ObjData* recipe)> check_Lake{this, "check_Lake"};
        // The shortage popup that offers `count` of one item for a target (a pet's milk).
        // Absent: nothing opens.
        engine::Link<void(engine::Node* target, ObjData* item, int count, int kind)> CheckLake_At_OneObj{
            this, "CheckLake_At_OneObj"};
        // An object's information is shown (an object) or closed (null): the HUD is disabled
        // while one shows in the own cafe. Absent: the HUD stays as it is.
        engine::Link<void(CSNGCatInnerObj* object, int state)> ChangeStateObjectInfoWnd{this,
                                                                                        "ChangeStateObjectInfoWnd"};
        // Shows the sell stand of the cafe shown (a friend's cafe has stood up). Absent: nothing
        // shows.
        engine::Link<void()> SellStand_visibel{this, "SellStand_visibel"};
        // Login begins (the configuration's notice box was closed): the login choice opens.
        // Absent: nothing happens.
        engine::Link<void(engine::Node* node, void* data)> CBStartLogin{this, "CBStartLogin"};
        // Adds an overlay node (an effect) to the controller's layer at a z-order and tag; false
        // when there is no controller. Absent: false, the node is not added.
        engine::Link<bool(engine::Node* node, int zOrder, int tag)> addChild{this, "addChild"};
        // (called by CSNGPopUp_Lake and the delivery windows) The manager's HP shortage: the
        // controller's own fnLackAvataHP. Absent: nothing opens.
        engine::Link<void()> fnLackAvataHP{this, "fnLackAvataHP"};
        // (called by VAZInAppUINew_Special) After billboards of an NPC were bought: asks whether to
        // open that NPC's stand popup. Absent: nothing is asked.
        engine::Link<void(int vip)> fnGetStandPopOpenPopupWnd{this, "fnGetStandPopOpenPopupWnd"};
    } CZQWndControler{{this, "CZQWndControler"}};

    // CZQBaseSpriteWnd: the base window.
    struct CZQBaseSpriteWndLinks : engine::LinkGroup {
        // The node is a window (a sprite inside a window is never culled); asked for every drawn
        // sprite, so it is a type test only. Absent: false.
        engine::Link<bool(const engine::Node* node)> isWindow{this, "isWindow"};
    } CZQBaseSpriteWnd{{this, "CZQBaseSpriteWnd"}};
};

UiApi& uiApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installUiApi();
