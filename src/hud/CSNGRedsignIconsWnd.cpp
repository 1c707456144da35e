/*
 * Runs the icon bar of the edit mode: it turns touches on its buttons into calls on the map view,
 * the object managers and the shop. MessageProc hands a touch to a child control, and EventPro
 * receives the finished press. Each accepted press first goes through endObjectChange, which drops
 * pending object changes and can refuse the press; only then does the button's own action run. The
 * bar keeps no state of its own and asks for the current view whenever it needs it, so a missing
 * view has to be expected everywhere.
 */
#include "hud/CSNGRedsignIconsWnd.h"

#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideLayers.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The outside indicator each button takes off: the pet matching house's (79), or any.
constexpr int kOutIndicatorMatching = 79;
constexpr int kOutIndicatorAny = 0;
// The landmark's default side piece keeps the chooser's picture.
constexpr int kTypeLandmarkSide = 76;
constexpr int kDefaultSideSubtype = 1;
constexpr engine::Color3B kCaptionColour{255, 255, 255};
// The end button's pulse grows it this much on each axis.
constexpr float kPulseGrow = 0.2f;
constexpr float kPulseUnused = 3.0f;

CZQWndControler* windows() { return CZQWndControler::sharedUIController(); }

} // namespace

CSNGRedsignIconsWnd::CSNGRedsignIconsWnd() = default;
CSNGRedsignIconsWnd::~CSNGRedsignIconsWnd() = default;

// Null while there is no controller, so callers must check the result.
CSNGRedsignIconsWnd* CSNGRedsignIconsWnd::shared()
{
    CZQWndControler* c = windows();
    return c ? c->getWndAs<CSNGRedsignIconsWnd>(WndSlot::RedsignIconsWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGRedsignIconsWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The chooser panel is a base element that holds its picture and labels.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGRedsignIconsWnd::ReadScriptInfo(const char* path)
{
    // The base class creates the controls, so their first visibility can be set only after it
    // succeeds.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(1);
    setShown(kShop, true);
    setShown(kMark, false);
    return true;
}

std::string CSNGRedsignIconsWnd::iconName(const std::string& sprite)
{
    if (sprite.find("_icon") != std::string::npos)
        return sprite;
    // "chair.spr" becomes "chair_icon.spr". A name without ".spr" is kept whole, because substr
    // with npos takes everything, and gets the ending added.
    return sprite.substr(0, sprite.find(".spr")) + "_icon.spr";
}

// --- touches --------------------------------------------------------------------------------

bool CSNGRedsignIconsWnd::endObjectChange(int index)
{
    // The indicators, the stroke and the chooser are cleared before the check for a held object,
    // so a refused press has cleared them too.
    if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
        objects->fnObjindicator(0, 0, 0, true);
    if (CSNGCatOutObjMgr* outside = outside_layers::shown(0)) {
        // The mode toggle passes 0, which covers any indicator; the other buttons name only the
        // matching house's.
        outside->fnObjIndecator(kOutEffectNone, false, index == kModeToggle ? kOutIndicatorAny : kOutIndicatorMatching,
                                -1, -1);
        outside->setChangeOutObjInfo(nullptr);
    }
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (view)
        view->RemoveStroke();
    fnChoiseObjView(false, 0, 0, 0);
    // Only something taken from the inventory blocks the buttons. Without a view nothing can be
    // held.
    if (!view || view->getPutType() != VAZPanZoomLayer::kPutInventory)
        return true;
    const bool pet = view->getSelectPet() != nullptr;
    if (!pet && !view->getSelectObject() && !view->getSelectOutObject())
        return true;
    // A held pet decides the text even if an object is selected as well.
    CZQWndControler::messageBox(kTextHeldTitle, pet ? kTextHeldPet : kTextHeldObject);
    return false;
}

bool CSNGRedsignIconsWnd::MessageProc(int message, const engine::Point& point)
{
    if (!IsTouch(point))
        return false;
    // Touches go to a copy of the list that holds references, so a handler that changes the
    // children neither breaks the loop nor frees a control still in use.
    std::vector<engine::RefPtr<CZQBaseSpriteWnd>> children;
    for (CZQBaseSpriteWnd* child : childWindows())
        children.emplace_back(child);
    // Walks from the last child to the first, so of two overlapping controls the later one gets
    // the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isVisible() && (*it)->getIsEnable() && (*it)->MessageProc(message, point))
            return true;
    return false;
}

int CSNGRedsignIconsWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The four buttons have the indices 1 to 4; marks and chooser parts lie above that and are
    // ignored.
    if (event.index < kClear || event.index > kModeToggle)
        return 1;
    if (!endObjectChange(event.index))
        return 1;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    switch (event.index) {
    case kClear: clearEditMode(); break;
    case kShop:
        // The selection mark and the strokes go before the shop opens over the map.
        clearEditMode();
        shopApi().CSNGShopWnd.SetShow(true);
        break;
    case kEnd: endEdit(); break;
    case kModeToggle: {
        if (!view)
            break;
        const int mode = view->getCurrent_MapMode();
        if (mode == VAZPanZoomLayer::kModeRedesign) {
            clearEditMode();
            view->setMapMode(VAZPanZoomLayer::kModeExchange);
        } else if (mode == VAZPanZoomLayer::kModeExchange) {
            clearEditMode();
            view->setMapMode(VAZPanZoomLayer::kModeRedesign);
        } else {
            // In any mode but the two edit modes the current mode is set again, so the toggle
            // never leads into edit mode from outside.
            view->setMapMode(mode);
        }
        break;
    }
    default: break;
    }
    return 1;
}

// Leaves edit mode unless the object at the counter is in use; then a message appears and
// everything stays as it was. The quest call comes last, once the view has left the mode.
void CSNGRedsignIconsWnd::endEdit()
{
    if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
        if (const auto counter = map->getCounter())
            if (auto* object = dynamic_cast<CSNGCatInnerObj*>(counter->node); object && object->getUseAttr()) {
                CZQWndControler::messageBox(kTextHeldTitle, kTextCounterBusy);
                return;
            }
    CZQPathFinder::getInstance()->setting_Map_Area(false);
    clearEditMode();
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->EndRedesignMode();
    questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
}

// --- the bar's state ------------------------------------------------------------------------

void CSNGRedsignIconsWnd::setRedisignModeIcon(unsigned char frame)
{
    CZQBaseSpriteWnd* toggle = WndAtIndex(kModeToggle);
    // Without the toggle the method ends here, so the back key is not registered either.
    if (!toggle)
        return;
    toggle->ChangeFrame(frame);
    if (CZQWndControler* c = windows())
        c->fnADDCLoseUIInfo(this, kEnd, WND_MSG_ENDED);
}

// Hides the mark and removes the stroke from all objects. The map mode itself is not changed,
// which is why the toggle can call it before switching.
void CSNGRedsignIconsWnd::clearEditMode()
{
    setShown(kMark, false);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->setAllObjsStroke(false);
}

void CSNGRedsignIconsWnd::fnChoiseObjView(bool show, int type, int subtype, int frame)
{
    if (!show) {
        setShown(kChooser, false);
        return;
    }
    setShown(kChooser, true);
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = files ? files->getObjInfo(type, subtype) : nullptr;
    // The picture changes only if the category is known and is not type 76, subtype 1; in other
    // cases the panel still opens with the picture it had.
    if (entry && !(type == kTypeLandmarkSide && subtype == kDefaultSideSubtype))
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kChooserImage))
            picture->setWndImage(iconName(entry->getFileName()).c_str(), static_cast<unsigned>(frame), true);
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* row = table ? table->FindObjData(type, subtype, frame) : nullptr;
    // An object missing from the table gets an empty name, so the name of the previous one does
    // not remain.
    setLabel(kChooserName, row ? row->getName() : std::string());
    setLabel(kChooserCaption, kTextChooserCaption);
    if (CZQLabelTTFWnd* caption = label(kChooserCaption))
        caption->setLableColor(kCaptionColour.r, kCaptionColour.g, kCaptionColour.b, true);
}

void CSNGRedsignIconsWnd::Action_ScaleBtn(bool show, float duration)
{
    (void)duration;
    // The clear button is not in this list and keeps its state.
    for (int index : {kEnd, kModeToggle, kShop})
        setShown(index, show);
    CZQWndControler::Action_ScaleBtn(WndAtIndex(kEnd), show, kPulseUnused, kPulseGrow);
}
