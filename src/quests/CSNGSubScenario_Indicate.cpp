/*
 * Runs a pointer step from its XML attributes to the arrow on screen. Direct_Scenario gets an
 * arrow from the quest manager, hands it to the layer that owns the target, then moves the map
 * through focus and fills the quest record through standBy. Touches are counted apart from this by
 * checkComplet, and initSN clears that count. The kind and the quest type have to be set from
 * outside first: the reader rejects a step of another kind, and the quest type selects both the
 * arrow and the record.
 */
#include "quests/CSNGSubScenario_Indicate.h"

#include <cstdlib>
#include <cstring>

#include "data/CZQBaseSprite.h"
#include "data/XmlAttr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "guests/CZQGuestMgr.h"
#include "outside/OutsideLayers.h"
#include "pets/CZQPetMgr.h"
#include "quests/CSNGNew_QuestMgr.h"
#include "quests/CurrentQuestInfo.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kMarketDelivery = "Data/UI/market_delivery.UI";
constexpr const char* kHud = "Data/UI/Main_HUD.UI";
// The HUD's shop button: the step opens the shop itself and passes.
constexpr int kHudShopControl = 16;
// The focused point comes to the screen centre this far below it.
constexpr float kBelowCentre = 130;
constexpr float kFocusTime = 1.0f;
// Extra lift of the focus for tall map objects.
constexpr int kTallTarget = 42;
constexpr float kTallLift = 70;
constexpr int kTallerTargets[] = {56, 7};
constexpr float kTallerLift = 90;
const engine::Point kScreenCentre{400, 240};

// Turns a missing attribute into an empty string, since a std::string must not be built from a
// null pointer.
std::string attrText(rapidxml::xml_node<char>* node, const char* name)
{
    const char* v = first_attributeChar(node, name);
    return v ? v : "";
}

} // namespace

// setKind(kPointer) must come before this call, or the step is dropped. Only the node and the kind
// can fail it; the attribute values are taken as they come.
bool CSNGSubScenario_Indicate::setSubScenario(rapidxml::xml_node<char>* node)
{
    if (!node || m_kind != kPointer)
        return false;
    m_npcIndex = attributeAs<int>(node, "NPCIndex");
    m_petIndex = attributeAs<int>(node, "PETIndex");
    m_rbIndex = attributeAs<int>(node, "RBindex");
    m_textIndex = attributeAs<int>(node, "TextIndex");
    m_sdX = static_cast<float>(first_attributeVal(node, "SDPosX"));
    m_sdY = static_cast<float>(first_attributeVal(node, "SDPosY"));
    m_target = attributeAs<int>(node, "Target");
    m_uiName = attrText(node, "UIName");
    m_tgType = attributeAs<int>(node, "TgType");
    setTargetIndexSubArray(first_attributeChar(node, "TgSubType"));
    m_repetCount = attributeAs<int>(node, "RepetCount");
    m_isFocus = attributeAs<int>(node, "IsFocus");
    m_fScale = static_cast<float>(first_attributeVal(node, "FScale"));
    m_fx = static_cast<float>(first_attributeVal(node, "FX"));
    m_fy = static_cast<float>(first_attributeVal(node, "FY"));
    m_sdCenter = attributeAs<uint8_t>(node, "SDCenter");
    return true;
}

void CSNGSubScenario_Indicate::setTargetIndexSubArray(const char* text)
{
    if (!text)
        return;
    // Numbers are parted by commas or spaces, and reading stops at the first thing that is no
    // number: "3, 7,12" gives 3, 7, 12, while "4,x" gives just 4. Values are appended to the ones
    // already held.
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
            break;
        m_subTypes.push_back(static_cast<int>(v));
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
    }
}

// Asking has a side effect: a call that returns false counts one repetition. With RepetCount 2 the
// first two calls return false and the third returns true; with 0 the first call passes. Use
// isComplet to look without counting.
bool CSNGSubScenario_Indicate::checkComplet()
{
    if (m_repetitions >= m_repetCount)
        return true;
    ++m_repetitions;
    return false;
}

// Only a window control step can be skipped, and only once every counted repetition has been made.
// With RepetCount 0 the counts match from the start, so the window's visibility alone decides.
bool CSNGSubScenario_Indicate::checkSkip()
{
    if (m_target != kTargetControl)
        return false;
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    return ctrl && ctrl->isVisible_Wnd(m_uiName.c_str(), m_subTypes) && m_repetitions == m_repetCount;
}

// Clears the progress of a run and keeps the parsed attributes, so the step can be run again
// without reading the XML.
void CSNGSubScenario_Indicate::initSN()
{
    m_done = false;
    m_repetitions = 0;
}

void CSNGSubScenario_Indicate::Direct_Scenario()
{
    CSNGNew_QuestMgr* mgr = CSNGNew_QuestMgr::getInstance();
    CZQBaseSprite* arrow = mgr->Create_Indicator(m_questType);
    if (!arrow)
        return;
    switch (m_target) {
    case kTargetControl:
        if (m_uiName == kMarketDelivery)
            arrow->setRotation(180);
        // This one control ends the step at once: the arrow goes back to the manager with the move
        // to the next step, so neither focus nor standBy may run after it.
        if (m_uiName == kHud && firstSubType() == kHudShopControl) {
            shopApi().CSNGShopWnd.SetShow(true);
            mgr->setNextScenario(arrow);
            return;
        }
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->setNew_SystemNavi(m_uiName.c_str(), m_subTypes, arrow);
        break;
    case kTargetPet:
        if (CZQPetMgr* pets = CZQPetMgr::shown())
            pets->setSystemNavi(m_tgType, -1, arrow, false);
        break;
    case kTargetMapObject: worldApi().VAZPanZoomLayer.setSystemNavi(m_tgType, firstSubType(), arrow, 0); break;
    case kTargetGuest:
        if (CZQGuestMgr* guests = CZQGuestMgr::shared())
            guests->setSystemNavi(arrow, m_tgType);
        break;
    case kTargetOutside:
        if (CSNGCatOutObjMgr* outside = outside_layers::shown(0))
            outside->setSystemNavi(m_tgType, firstSubType(), arrow, secondSubType());
        break;
    default: break;
    }
    if (!focus(arrow))
        return;
    standBy(arrow);
}

float CSNGSubScenario_Indicate::focusLift() const
{
    if (m_target != kTargetMapObject)
        return 0;
    if (m_tgType == kTallTarget)
        return kTallLift;
    for (int t : kTallerTargets)
        if (m_tgType == t)
            return kTallerLift;
    return 0;
}

bool CSNGSubScenario_Indicate::focus(engine::Node* arrow)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return true;
    const engine::Size win = engine::Director::instance().getWinSize();
    // The delta takes a screen point to the middle, 130 lower. In an 800 by 480 window a point at
    // (500, 300) gives (-100, -190), which ends at (400, 110).
    auto moveTo = [&](engine::Point screen, float duration) {
        const engine::Point delta{win.width / 2 - screen.x, win.height / 2 - screen.y - kBelowCentre};
        view->MoveMap(duration, delta);
    };
    // A parent means that a layer has taken the arrow. The scale is set before any point is
    // converted, because the conversion depends on it.
    if (arrow->getParent()) {
        if (m_isFocus == 1) {
            view->setScale(m_fScale);
            moveTo(view->convertToWorldSpace({m_fx, m_fy}), m_target == 0 ? 0.0f : kFocusTime);
        } else if (m_isFocus == 2) {
            view->setScale(m_fScale);
            if (m_target != kTargetControl && arrow->isVisible()) {
                engine::Point at = arrow->getParent()->convertToWorldSpace(arrow->getParent()->getAnchorPointInPoints());
                // Lifting the aimed point leaves the object itself lower on screen: with a lift of
                // 90 it ends 220 below the centre instead of 130.
                at.y += focusLift();
                moveTo(at, kFocusTime);
            }
        }
        return true;
    }
    // The arrow has no parent yet. A zero scale means no zoom here, and the step goes on to
    // standBy.
    if (m_isFocus == 1 && m_fScale != 0) {
        view->MapMoveAction_SubCare({m_fx, m_fy}, m_fScale, 1);
        return false;
    }
    if (m_isFocus == 2 && m_fScale != 0)
        view->runAction(engine::ScaleTo::create(kFocusTime, m_fScale));
    return true;
}

void CSNGSubScenario_Indicate::standBy(engine::Node* arrow)
{
    CurrentQuestInfo* record = CSNGNew_QuestMgr::getInstance()->getCurrentQuestInfo(m_questType);
    if (!record)
        return;
    engine::Point at{m_sdX, m_sdY};
    // A position of exactly (0, 0) counts as not given, so the screen centre is used and the
    // SDCenter flag is dropped with it.
    if (at.x == 0 && at.y == 0) {
        at = kScreenCentre;
        m_sdCenter = 0;
    }
    record->standIn(m_npcIndex, m_petIndex, at, m_textIndex, arrow->getParent() && arrow->isVisible());
}
