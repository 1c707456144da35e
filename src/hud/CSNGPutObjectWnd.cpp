/*
 * Runs the floating button bar for an object being placed, turning releases on its buttons into
 * calls on the world view, the game layer or the held object. The world view holds the shared
 * state: the held object, the put type, the map mode and the placement flag. setBtnType picks the
 * buttons and saves the pick-up place, setBtnState tints them, and EventPro sends a release to one
 * handler. Sales and whole-cafe purchases first open a yes/no box, whose answer comes back to
 * SellObject, SellOutObject or AllBuyObject. Hiding the bar clears the saved place, so cancel
 * copies it before anything else.
 */
#include "hud/CSNGPutObjectWnd.h"

#include <vector>

#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "hud/CSNGConfirmItemsWnd.h"
#include "hud/CSNGRedsignIconsWnd.h"
#include "hud/HudApi.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGSlotOutObj.h"
#include "pets/PetsApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Object-data types the bar treats apart.
constexpr int kTypePetToy = 2;       // a pet toy or photo zone: a pet may lie on it
// Confirming a bought one opens the whole-cafe purchase prompt instead of putting it down, and
// confirming any other one posts it through the object itself.
constexpr int kTypeFloor = 13;
// Selling, removing and storing are all refused for this type.
constexpr int kTypeMailbox = 20;
// Turning one also flips the effect sprite of the album registered with the map.
constexpr int kTypeAlbum = 52;
constexpr int kTypeAttraction = 73;  // a pet may play on it
// Store swaps it for the default piece, and confirm just lets go of it without a put.
constexpr int kTypeLandmarkSide = 76;
// The one type that keeps its sell and store buttons when moved in exchange mode; in redesign it
// is stored without the wait gauge.
constexpr int kTypeRug = 78;
// Outside production buildings that keep orders.
constexpr int kTypeSmithy = 62;
constexpr int kTypeAlchemy = 68;
constexpr int kTypeToolWorks = 69;
// The landmark side piece the store button puts back.
constexpr int kDefaultSideSubtype = 1;
// Server-wait gauge kinds (the caption frame).
constexpr uint8_t kGaugeBuyAll = 1;
constexpr uint8_t kGaugeSell = 2;
constexpr uint8_t kGaugeStore = 3;
// Currencies of the charge check.
constexpr int kCurrencyCash = 18;
constexpr int kCurrencyGold = 19;
// A cash price counts 20 gold-worth units in a sale; a gold price a tenth.
constexpr int kCashSaleFactor = 20;
// The division is on integers, so the remainder is dropped.
constexpr int kGoldSaleDivisor = 10;
// The prompt buffers of the sale and the buy-all.
constexpr std::size_t kPromptBuffer = 1024;
// Bar types: the world view's placement types.
constexpr uint8_t kBarMove = VAZPanZoomLayer::kPutMove;
constexpr uint8_t kBarBought = VAZPanZoomLayer::kPutBought;
constexpr uint8_t kBarInventory = VAZPanZoomLayer::kPutInventory;
// The icon bar's end button, which the back key presses after a remove or a cancel.
constexpr int kIconBarEnd = 3;
constexpr float kIconBarPulse = 3.0f;

CZQWndControler* windows() { return CZQWndControler::sharedUIController(); }

// Null when there is no view, nothing is held, or the held object is of another class, so callers
// need to test just this one result.
CSNGCatInnerObj* heldInner(VAZPanZoomLayer* view)
{
    return view ? dynamic_cast<CSNGCatInnerObj*>(view->getSelectObject()) : nullptr;
}
CSNGCatOutObj* heldOutside(VAZPanZoomLayer* view)
{
    return view ? dynamic_cast<CSNGCatOutObj*>(view->getSelectOutObject()) : nullptr;
}
// Gives 0 when there is no object or no row, a value that matches none of the type constants
// above, so type tests fail cleanly without a null check.
int rowType(const CSNGCatInnerObj* object)
{
    const ObjData* row = object ? object->getObjData() : nullptr;
    return row ? row->getType() : 0;
}

bool isOneOf(int v, std::initializer_list<int> set)
{
    for (int s : set)
        if (v == s)
            return true;
    return false;
}

// The button members stay null until the layout reader creates them, hence the test.
void setShownIfThere(CZQBaseSpriteWnd* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

std::string language() { return appApi().CZQGameLayer.getLanguage(); }

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// The object's name for the sale prompt; a kind drawn from several sprites adds its category
// entry's title, which tells its pieces apart.
std::string saleName(const ObjData* row)
{
    // With a row named "Table" and an entry named "Left" that has two sprite parts, the result is
    // "Table Left"; with one part, no entry or an empty entry name it is just "Table".
    if (!row)
        return {};
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* entry = files ? files->getObjInfo(row->getType(), row->getSubtype()) : nullptr;
    if (!entry || entry->getSpriteParts().size() < 2 || entry->getName().empty())
        return row->getName();
    // Whole, not cut to a fixed buffer.
    return row->getName() + " " + entry->getName();
}

// The prompt of text `id` with (name, price), or (price, name) in Chinese.
std::string salePrompt(const std::string& name, int price)
{
    const std::string fmt = text(CSNGPutObjectWnd::kTextSellPrompt);
    // The arguments must follow the order of the placeholders in the language's text, since a
    // number read as a string pointer is undefined behaviour. If no text can be formed, the prompt
    // is empty.
    const auto formed = language() == "Language_zh"
                            ? formatChecked(fmt, kPromptBuffer, "sale prompt", price, name.c_str())
                            : formatChecked(fmt, kPromptBuffer, "sale prompt", name.c_str(), price);
    return formed.value_or(std::string());
}

std::string pricePrompt(int textId, int price)
{
    return formatChecked(text(textId), kPromptBuffer, "buy-all prompt", price).value_or(std::string());
}

// The landmark side piece goes back to the default piece through the look change of the chairs
// and tables; the bar does nothing more.
void restoreDefaultSide(VAZPanZoomLayer* view, CSNGCatInnerObj* piece)
{
    CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (!objects || !files)
        return;
    // The old change record is dropped first, and the put type and map mode are set before the new
    // record and piece are handed over, so that change_incafe_chair_table at the end finds the
    // whole request in place.
    objects->setChangeObjInfo(nullptr);
    view->setPutType(kBarMove);
    view->setRedesignMapMode(VAZPanZoomLayer::kModeRedesign);
    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    // Gives up the reference held since creation; the RefPtr keeps its own, so the record lives at
    // least until this function returns.
    record->release();
    record->setObjType(kTypeLandmarkSide);
    record->setObjSubType(kDefaultSideSubtype);
    record->setObjSpriteFrame(0);
    record->setFileName(files->getFilename(kTypeLandmarkSide, kDefaultSideSubtype));
    objects->setChangeObjInfo(record.get());
    objects->setChangeObj(piece);
    view->change_incafe_chair_table();
}

} // namespace

CSNGPutObjectWnd::CSNGPutObjectWnd() = default;
CSNGPutObjectWnd::~CSNGPutObjectWnd() = default;

CSNGPutObjectWnd* CSNGPutObjectWnd::shared()
{
    CZQWndControler* c = windows();
    return c ? c->getWndAs<CSNGPutObjectWnd>(WndSlot::PutObjectWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGPutObjectWnd::getReadChildWnd(int kind, int index)
{
    // Buttons with an index the bar does not handle are refused here, so no control is made for
    // them.
    if (kind == WND_KIND_BUTTON && !isOneOf(index, {kSell, kRemove, kStore, kRotate, kConfirm, kBuyAll}))
        return nullptr;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    if (kind == WND_KIND_BUTTON) {
        switch (index) {
        case kSell: m_sell = w; break;
        case kRemove: m_remove = w; break;
        case kStore: m_store = w; break;
        case kRotate: m_rotate = w; break;
        case kConfirm: m_confirm = w; break;
        case kBuyAll: m_buyAll = w; break;
        default: break;
        }
    } else if (kind == WND_KIND_IMAGE && index == kMoveHandle) {
        m_moveHandle = w;
    }
    return w;
}

bool CSNGPutObjectWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(2);
    return true;
}

// --- button faces ---------------------------------------------------------------------------

bool CSNGPutObjectWnd::isEnabled(const CZQBaseSpriteWnd* control)
{
    // A missing control counts as disabled. The colour of the face sprite decides when there is
    // one, because tint colours both the button and its face.
    if (!control)
        return false;
    const engine::Node* face = control->getWndSprite();
    return !((face ? face->getColor() : control->getColor()) == kDisabled);
}

void CSNGPutObjectWnd::tint(CZQBaseSpriteWnd* button, bool enabled)
{
    if (!button)
        return;
    const engine::Color3B c = enabled ? kEnabled : kDisabled;
    button->setColor(c);
    if (engine::Node* face = button->getWndSprite())
        face->setColor(c);
}

void CSNGPutObjectWnd::setCheckBtn(bool on) { tint(m_confirm, on); }
void CSNGPutObjectWnd::setAllBuyBtn(bool on) { tint(m_buyAll, on); }
void CSNGPutObjectWnd::setRotateBuyBtn(bool on) { tint(m_rotate, on); }
void CSNGPutObjectWnd::setVisible_MoveIcon(bool on) { setShownIfThere(m_moveHandle, on); }

int CSNGPutObjectWnd::salePrice(const ObjData* row)
{
    // Cash wins when a row has both prices. Cash 5 gives 5 * 20 = 100 whatever the gold; without
    // cash, gold 255 gives 25 and gold 9 gives 0.
    if (!row)
        return 0;
    return row->getCash() != 0 ? row->getCash() * kCashSaleFactor : row->getGold() / kGoldSaleDivisor;
}

void CSNGPutObjectWnd::setBtnType(unsigned char barType)
{
    // The button set is left alone while a finger is down, so a button cannot vanish before its
    // release arrives.
    if (m_touchDown)
        return;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    const int mode = view ? view->getCurrent_MapMode() : 0;
    CSNGCatInnerObj* inner = heldInner(view);
    const int type = rowType(inner);
    // Sell, remove, store, buy-all; -1 leaves a button as it is.
    int sell = 0, remove = 1, storeBtn = 1, buyAll = 0;
    bool buyAllDisabled = false;
    // The cases are tested in order: first where the object came from (shop, then inventory), then
    // the map mode. An inventory object, for example, gets remove and store whatever the mode, and
    // neither sell nor buy-all.
    if (barType == kBarBought) {
        sell = 0;
        remove = 1;
        // No buy-all button here: for a bought floor, confirm opens the purchase prompt itself.
        if (inner && (type == kTypeFloor || type == kTypeRug)) {
            storeBtn = 1;
            buyAll = 0;
        } else if (mode == VAZPanZoomLayer::kModeRedesign) {
            storeBtn = 1;
            buyAll = 0;
        } else if (inner && mode == VAZPanZoomLayer::kModeExchange) {
            storeBtn = 0;
            buyAll = 1;
        } else {
            // Outside the two cases above, buy-all is still shown but tinted off, so EventPro
            // ignores a release on it.
            storeBtn = 0;
            buyAll = 1;
            buyAllDisabled = true;
        }
    } else if (barType == kBarInventory) {
        sell = 0;
        remove = 1;
        storeBtn = 1;
        buyAll = 0;
    } else if (mode == VAZPanZoomLayer::kModeRedesign || (mode == VAZPanZoomLayer::kModeExchange && inner && type == kTypeRug)) {
        sell = 1;
        remove = 0;
    } else if (mode == VAZPanZoomLayer::kModeExchange) {
        sell = 0;
        remove = 1;
    } else {
        // For a plain move in any other mode, sell and remove keep the visibility they already
        // had; store is shown and buy-all hidden.
        sell = -1;
        remove = -1;
    }
    if (sell >= 0)
        setShownIfThere(m_sell, sell == 1);
    if (remove >= 0)
        setShownIfThere(m_remove, remove == 1);
    setShownIfThere(m_store, storeBtn == 1);
    setShownIfThere(m_buyAll, buyAll == 1);
    if (buyAllDisabled)
        setAllBuyBtn(false);

    // Read from the control and not from the local value, because -1 may have left the button in
    // its earlier state.
    const bool removeShown = m_remove && m_remove->isVisible();
    if (CZQWndControler* c = windows())
        c->fnADDCLoseUIInfo(this, removeShown ? kBackRemove : kBackCancel, WND_MSG_ENDED);
    // The back key was just set to cancel, which needs a place to return to. With the remove
    // button shown, back takes the object away and no place is needed.
    if (!removeShown)
        savePlace(view);
}

void CSNGPutObjectWnd::savePlace(VAZPanZoomLayer* view)
{
    // A default point means "not saved yet". Each field is filled only while it still holds that
    // value, so later calls during the same placement keep the first place and do not overwrite it
    // with a dragged one.
    const engine::Point none;
    if (CSNGCatOutObj* out = heldOutside(view)) {
        if (m_savedOutPos == none) {
            m_savedOutPos = out->getPosition();
            if (CSNGOutObjectInfo* r = out->getVazObjInfo())
                m_savedOutMirror = r->getMirror();
        }
        if (m_savedOutTile == none)
            if (CSNGOutObjectInfo* r = out->getVazObjInfo())
                m_savedOutTile = r->getMapPos();
    }
    if (CSNGCatInnerObj* in = heldInner(view)) {
        // The mirror flag is saved along with the tile, so the pair describes the same moment.
        if (m_savedTile == none)
            if (CSNGObjectInfo* r = in->getObjInfo()) {
                m_savedTile = r->getMapPos();
                m_savedMirror = r->getMirror();
            }
        if (m_savedPos == none)
            m_savedPos = in->getPosition();
    }
}

void CSNGPutObjectWnd::clearSaved()
{
    // The mirror flags are left as they are; savePlace writes them again together with the next
    // saved place.
    m_savedTile = m_savedPos = m_savedOutTile = m_savedOutPos = engine::Point();
}

void CSNGPutObjectWnd::setBtnState(unsigned char state)
{
    // States 1 to 5 only tint buttons off and 6 tints sell, store and rotate back on, so effects
    // add up: state 2 followed by 3 leaves both sell and rotate off until a 6 arrives.
    switch (state) {
    case 6:
        tint(m_sell, true);
        tint(m_store, true);
        tint(m_rotate, true);
        break;
    case 1:
        tint(m_sell, false);
        tint(m_store, false);
        break;
    case 2: tint(m_sell, false); break;
    case 3: tint(m_rotate, false); break;
    case 4:
        // Selling is blocked by this state just in redesign; in other modes the sell tint is
        // untouched.
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current(); view && view->getReDesign())
            tint(m_sell, false);
        break;
    case 5: tint(m_store, false); break;
    default: break;
    }
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view)
        return;
    const uint8_t put = view->getPutType();
    const int mode = view->getCurrent_MapMode();
    // Applied after every state, so it has the last word on the store button: even state 6 leaves
    // it off for a bought or inventory object and in exchange mode. A rug being moved in exchange
    // mode is the exception and is tinted on, even after state 1 or 5.
    if (put == kBarBought || put == kBarInventory || mode == VAZPanZoomLayer::kModeExchange) {
        tint(m_store, false);
        if (put == kBarMove && mode == VAZPanZoomLayer::kModeExchange && rowType(heldInner(view)) == kTypeRug)
            tint(m_store, true);
    }
}

void CSNGPutObjectWnd::setPosition(const engine::Point& p)
{
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // A hidden bar can be moved at any time. A visible one under a finger moves only while the
    // view's handle drag is on, a flag EventPro sets when the move handle is pressed.
    if (m_touchDown && isVisible() && !(view && view->getObjectBtnMove()))
        return;
    CZQBaseSpriteWnd::setPosition(p);
}

void CSNGPutObjectWnd::setIsBegan(bool began)
{
    CZQBaseSpriteWnd::setIsBegan(began);
    if (!began)
        m_touchDown = false;
}

void CSNGPutObjectWnd::setMoveBtnPos(int objectHeight, float scale)
{
    if (!m_moveHandle)
        return;
    const engine::Size bar = getContentSize();
    const engine::Size handle = m_moveHandle->getContentSize();
    // Centres the handle across the bar and lowers it by the scaled object height plus its own
    // height. With a 400 x 100 bar, a 60 x 40 handle, object height 80 and scale 0.5, x is 200 -
    // 30 = 170 and y is 100 - 40 - 40 = 20.
    m_moveHandle->setPosition(engine::Point(bar.width / 2 - handle.width / 2,
                                            bar.height - static_cast<float>(objectHeight) * scale - handle.height));
}

void CSNGPutObjectWnd::setVisible(bool visible)
{
    CZQBaseSpriteWnd::setVisible(visible);
    // Every way of hiding the bar passes here, so a saved place never carries over to the next
    // object.
    if (!visible)
        clearSaved();
    // Until the game layer reports its start-up as done, only the bar's own visibility and the
    // saved place change; the other windows are not touched.
    if (!appApi().CZQGameLayer.getbInitEnd())
        return;
    CZQWndControler* c = windows();
    // The HUD layer stops taking input while the bar is up. It is disabled only if it is visible
    // at that moment, and hiding the bar enables it again if it is found disabled.
    if (CZQBaseSpriteWnd* hud = c ? c->getWnd(WndSlot::HudInfoLayer) : nullptr) {
        if (visible && hud->isVisible())
            hud->setIsEnable(false);
        else if (!visible && !hud->getIsEnable())
            hud->setIsEnable(true);
    }
    // Outside redesign, the icons of the objects on every map layer are hidden while the bar shows
    // and brought back when it goes.
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (view && !view->getReDesign())
        if (CSNGBaseMapMgr* map = view->getMapMgr())
            for (const auto& [index, layer] : map->getLayers())
                cafeApi().CSNGCatInnerObjMgr.setObj_IconVisible(layer, !visible);
    auto& toyInfo = hudApi().CSNGPettoyInfoWnd;
    if (visible && toyInfo.isVisible())
        toyInfo.setShow_PettoyInfo(false, nullptr);
    CSNGRedsignIconsWnd* icons = CSNGRedsignIconsWnd::shared();
    if (icons && icons->isVisible())
        icons->Action_ScaleBtn(!visible, kIconBarPulse);
}

// --- touches --------------------------------------------------------------------------------

bool CSNGPutObjectWnd::petOnHeld(VAZPanZoomLayer* view) const
{
    // Only pet toys and attractions can carry a pet. For these, the record's crop object id is
    // used to look the pet up, and a hit means the object is occupied.
    CSNGCatInnerObj* inner = heldInner(view);
    if (!inner || !isOneOf(rowType(inner), {kTypePetToy, kTypeAttraction}))
        return false;
    const CSNGObjectInfo* record = inner->getObjInfo();
    return record && petsApi().CZQPetMgr.getSearchPetAtIndex(record->getCropObjId()) != nullptr;
}

void CSNGPutObjectWnd::refuse(int title, int body) { CZQWndControler::messageBox(title, body); }

void CSNGPutObjectWnd::hideAndReset(VAZPanZoomLayer* view)
{
    // Hiding comes through setVisible and so also drops the saved place and frees the HUD; that
    // part works without a view.
    setVisible(false);
    if (view)
        view->setPutType(VAZPanZoomLayer::kPutNone);
}

void CSNGPutObjectWnd::endEditMode()
{
    CSNGRedsignIconsWnd* icons = CSNGRedsignIconsWnd::shared();
    if (!icons)
        return;
    // Builds a finished touch by hand and passes it to the icon bar, so leaving edit mode takes
    // the same path as a tap on its end button.
    stWndEventPrc press;
    press.kind = 0;
    press.message = WND_MSG_ENDED;
    press.index = kIconBarEnd;
    press.point = engine::Point();
    icons->EventPro(press);
}

bool CSNGPutObjectWnd::MessageProc(int message, const engine::Point& point)
{
    if (!IsTouch(point))
        return false;
    // The children are copied into counted references first, because a handler may change the
    // child list, or drop a child, while the loop is still running.
    std::vector<engine::RefPtr<CZQBaseSpriteWnd>> children;
    for (CZQBaseSpriteWnd* child : childWindows())
        children.emplace_back(child);
    // Goes from the last child to the first and stops at the first that takes the touch. If none
    // does, false is returned and the touch stays free for the map.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->isVisible() && (*it)->getIsEnable() && (*it)->MessageProc(message, point))
            return true;
    return false;
}

int CSNGPutObjectWnd::EventPro(stWndEventPrc event)
{
    // An event carrying the bar's own index comes from no button and is just reported as handled.
    if (event.index == getIndex())
        return 1;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (event.message == WND_MSG_BEGAN) {
        // From here until the release, setBtnType and setPosition hold the bar still under the
        // finger.
        m_touchDown = true;
        if (CZQBaseSpriteWnd* hint = WndAtIndex(kHint); hint && hint->isVisible())
            hint->setVisible(false);
        // Turning on the view's handle drag also lifts the hold in setPosition, so the bar can
        // follow the object while it is dragged.
        if (event.index == kMoveHandle && view) {
            if (CZQWndControler* c = windows())
                c->setUITouch(false);
            view->setObjectBtnMove(true);
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // While a message box is up, releases do nothing, so no second action can start under an open
    // prompt.
    if (CZQWndControler* c = windows())
        if (CSNGMessageBox* box = c->getMessageBox(); box && box->isVisible())
            return 1;
    m_touchDown = false;
    if (event.index > 0) {
        CZQBaseSpriteWnd* control = WndAtIndex(event.index);
        if (control && !isEnabled(control))
            return 1;
    }
    // The handlers below use the view without testing it, so this check must stay ahead of the
    // switch.
    if (!view)
        return 1;
    switch (event.index) {
    case kSell:
    case kRemove:
    case kBackRemove: sellOrRemove(view, event.index); break;
    case kStore: store(view); break;
    case kRotate: rotate(view); break;
    case kConfirm: confirm(view); break;
    case kBackCancel: cancel(view); break;
    case kMoveHandle:
        if (!petOnHeld(view))
            view->setObjectBtnMove(false);
        break;
    case kBuyAll: buyAll(view); break;
    default: break;
    }
    return 1;
}

// --- sell or remove -------------------------------------------------------------------------

void CSNGPutObjectWnd::sellOrRemove(VAZPanZoomLayer* view, int index)
{
    CSNGCatInnerObj* inner = heldInner(view);
    CSNGCatOutObj* outside = heldOutside(view);
    const int type = rowType(inner);
    // The mailbox and pet refusals also end the placement, so the check near the end hides the
    // bar. An unsellable object is refused without that, and stays held if its placement was
    // active.
    if (inner && type == kTypeMailbox) {
        refuse(kTextRefusedTitle, kTextMailbox);
        view->setPlacementActive(false);
    } else if (index == kSell && inner && inner->getObjData() && inner->getObjData()->getSellable() == 0) {
        refuse(kTextRefusedTitle, kTextNotAllowed);
    } else if (petOnHeld(view)) {
        refuse(kTextRefusedTitle, kTextPetOnIt);
        view->setPlacementActive(false);
    } else {
        view->SetMapOpacity(255);
        if (!view->getReDesign())
            view->AllPetStateChange(true, 1);
        // Which button is visible decides between selling and removing, not the index that came
        // in; that is how the back key's release can share this path.
        const bool sellShown = m_sell && m_sell->isVisible();
        // An object taken from the inventory is never sold here; it falls through to the remove
        // case.
        if (inner && sellShown && view->getPutType() != kBarInventory) {
            sell(view, false);
        } else if (outside && !inner && sellShown && view->getPutType() != kBarInventory) {
            sell(view, true);
        } else if (m_remove && m_remove->isVisible()) {
            if (inner) {
                // Type, subtype and frame are read from the held object, so this has to run before
                // the object is deleted.
                if (type == kTypeFloor)
                    if (CSNGBaseMapMgr* map = view->getMapMgr())
                        if (CSNGBaseMapLayer* first = map->getMapLayer(0))
                            if (const ObjData* row = inner->getObjData())
                                first->ChangeTileReview(row->getType(), row->getSubtype(), row->getSpriteframe(), false);
                // Holds a reference so that the object outlives both delete calls, even if the
                // first one drops the view's reference.
                engine::RefPtr<CSNGCatInnerObj> keep(inner);
                view->DeleteObject(inner);
                view->DeleteObject();
            }
            if (outside) {
                engine::RefPtr<CSNGCatOutObj> keep(outside);
                view->DeleteOutObject(outside);
                hideAndReset(view);
                view->setPlacementActive(false);
                return;
            }
            if (!inner)
                view->DeleteObject();
        }
    }
    // Reached after refusals and sale prompts as well: the bar stays up as long as the placement
    // is still active.
    if (!view->getPlacementActive())
        hideAndReset(view);
    if (index == kBackRemove)
        endEditMode();
}

void CSNGPutObjectWnd::sell(VAZPanZoomLayer* view, bool outside)
{
    // With group selection on, the whole selection goes to the confirmation list in place of a
    // single prompt, and this bar steps aside. An empty selection gets a refusal.
    if (view->getAllObjsStroke()) {
        const auto& selection = view->getSelectObjs();
        CSNGConfirmItemsWnd* list = CSNGConfirmItemsWnd::shared();
        if (selection.empty() || !list) {
            refuse(kTextRefusedTitle, kTextNoSelection);
            return;
        }
        list->setShow(&selection, CSNGConfirmItemsWnd::kModeSell);
        setVisible(false);
        return;
    }
    CZQWndControler* c = windows();
    if (!c)
        return;
    if (outside) {
        CSNGCatOutObj* object = heldOutside(view);
        const ObjData* row = object ? object->getVazObjData() : nullptr;
        if (!row)
            return;
        // A smithy, alchemy or tool works building is not sold while it has running orders or
        // uncollected products. Other outside buildings skip the check.
        if (auto* building = dynamic_cast<CSNGSlotOutObj*>(object);
            building && isOneOf(row->getType(), {kTypeSmithy, kTypeAlchemy, kTypeToolWorks}) &&
            (!building->getOrders().empty() || !building->getProductItems().empty())) {
            refuse(kTextOrdersTitle, kTextHoldsOrders);
            return;
        }
        // Nothing is sold yet; the yes/no box calls SellOutObject with the answer.
        const std::string prompt = salePrompt(saleName(row), salePrice(row));
        c->VAZMessageBox(text(kTextSellTitle).c_str(), prompt.c_str(), MSGBOX_YESNO, this,
                         engine::callfuncND_selector(&CSNGPutObjectWnd::SellOutObject), 0, 0, nullptr, nullptr, nullptr);
        return;
    }
    const ObjData* row = heldInner(view) ? heldInner(view)->getObjData() : nullptr;
    if (!row)
        return;
    const std::string prompt = salePrompt(saleName(row), salePrice(row));
    c->VAZMessageBox(text(kTextSellTitle).c_str(), prompt.c_str(), MSGBOX_YESNO, this,
                     engine::callfuncND_selector(&CSNGPutObjectWnd::SellObject), 0, 0, nullptr, nullptr, nullptr);
}

void CSNGPutObjectWnd::SellObject(engine::Node* node, void* data)
{
    (void)node;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // The object is looked up afresh, since the answer comes later than the prompt and it may no
    // longer be held. A found object also proves the view non-null, because heldInner returns null
    // without one.
    CSNGCatInnerObj* object = heldInner(view);
    if (!data || !object)
        return;
    // The gauge gets the object and its sale call before the view deletes its held object, since
    // the pointer is taken from the view.
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
        kGaugeSell, object, engine::callfunc_selector(&CSNGCatInnerObj::ServerPostSellObject), false);
    view->DeleteObject();
    hideAndReset(view);
}

void CSNGPutObjectWnd::SellOutObject(engine::Node* node, void* data)
{
    (void)node;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // Same steps as SellObject, with the outside object's own sale call.
    CSNGCatOutObj* object = heldOutside(view);
    if (!data || !object)
        return;
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
        kGaugeSell, object, engine::callfunc_selector(&CSNGCatOutObj::ServerPostSellObject), false);
    view->DeleteObject();
    hideAndReset(view);
}

// --- store ----------------------------------------------------------------------------------

void CSNGPutObjectWnd::store(VAZPanZoomLayer* view)
{
    if (!m_store || m_store->getOpacity() != 255)
        return;
    view->SetMapOpacity(255);
    CSNGCatInnerObj* inner = heldInner(view);
    const int type = rowType(inner);
    // These refusals return at once and leave the object held and the bar up, unlike sellOrRemove,
    // where the mailbox and pet cases end the placement.
    if (inner) {
        const ObjData* row = inner->getObjData();
        if (type == kTypeMailbox) {
            refuse(kTextRefusedTitle, kTextMailbox);
            return;
        }
        if (row && row->getInven() == 0) {
            refuse(kTextRefusedTitle, kTextNotAllowed);
            return;
        }
        // The piece is replaced and not stored, so it leaves before any gauge starts and before
        // the held object is deleted.
        if (type == kTypeLandmarkSide) {
            restoreDefaultSide(view, inner);
            return;
        }
        if (petOnHeld(view)) {
            refuse(kTextRefusedTitle, kTextStorePetOnIt);
            return;
        }
    }
    // Tested after the checks on the single held object, so a held mailbox or occupied toy stops a
    // group store too.
    if (view->getAllObjsStroke()) {
        const auto& selection = view->getSelectObjs();
        CSNGConfirmItemsWnd* list = CSNGConfirmItemsWnd::shared();
        if (selection.empty() || !list) {
            refuse(kTextRefusedTitle, kTextNoSelection);
            return;
        }
        list->setShow(&selection, CSNGConfirmItemsWnd::kModeStore);
        setVisible(false);
        return;
    }
    ZQSeverLodingBar* gauge = ZQSeverLodingBar::getSeverLodingBar();
    // In redesign, an object that is bought but not paid for, has no record or has object id 0
    // sends no request; it is just taken off the map below. A rug calls its store operation
    // directly, and the rest go through the gauge.
    if (inner && view->getReDesign()) {
        const CSNGObjectInfo* record = inner->getObjInfo();
        if (view->getPutType() == kBarBought || !record || record->getObjsId() == 0) {
            // A shop object not bought yet has nothing to store.
        } else if (type == kTypeRug) {
            inner->InInvenObject_FromRedesign();
        } else {
            gauge->setLodingBar(kGaugeStore, inner, engine::callfunc_selector(&CSNGCatInnerObj::InInvenObject_FromRedesign),
                                true);
        }
    } else if (inner) {
        // An inventory object that is still being placed only leaves the map, with no store
        // request from here; a shop object goes through the gauge to its own store call.
        if (view->getPutType() == kBarInventory) {
            view->AllPetStateChange(true, 1);
            engine::RefPtr<CSNGCatInnerObj> keep(inner);
            view->DeleteObject(inner);
        } else if (view->getPutType() == kBarBought) {
            gauge->setLodingBar(kGaugeStore, inner, engine::callfunc_selector(&CSNGCatInnerObj::InInvenObject_FromShop), true);
        }
    } else if (CSNGCatOutObj* outside = heldOutside(view)) {
        gauge->setLodingBar(kGaugeStore, outside, engine::callfunc_selector(&CSNGCatOutObj::InInvenOutObjectAfterGauge), true);
    } else {
        // Nothing is held, so the clean-up below is skipped and the bar stays as it was.
        return;
    }
    view->DeleteObject();
    hideAndReset(view);
}

// --- rotate, confirm, cancel ----------------------------------------------------------------

void CSNGPutObjectWnd::rotate(VAZPanZoomLayer* view)
{
    if (petOnHeld(view)) {
        refuse(kTextRefusedTitle, kTextTurnPetOnIt);
        return;
    }
    // Group selection has no single object to turn, so the press is ignored.
    if (view->getAllObjsStroke())
        return;
    appApi().CZQGameLayer.SetObjectRotate();
    // Runs after the turn, so the record already carries the new mirror flag and the effect is set
    // to match it, not toggled.
    CSNGCatInnerObj* inner = heldInner(view);
    if (inner && rowType(inner) == kTypeAlbum)
        if (CSNGBaseMapMgr* map = view->getMapMgr())
            if (const auto album = map->getAlbum())
                if (auto* placed = dynamic_cast<CSNGCatInnerObj*>(album->node))
                    if (CZQBaseSprite* effect = placed->getEffect())
                        if (const CSNGObjectInfo* record = inner->getObjInfo())
                            effect->setFlipX(record->getMirror() != 0);
}

void CSNGPutObjectWnd::confirm(VAZPanZoomLayer* view)
{
    if (petOnHeld(view)) {
        refuse(kTextRefusedTitle, kTextTurnPetOnIt);
        return;
    }
    playEffect(kSound);
    CSNGCatInnerObj* inner = heldInner(view);
    const int type = rowType(inner);
    // Without an interior object, what is held can only be an outside one, and the game layer puts
    // it down.
    if (!inner) {
        appApi().CZQGameLayer.SetObjectPut();
    } else if (type == kTypeLandmarkSide) {
        // The look change has already been made elsewhere, so letting go of the piece is enough;
        // the inactive placement makes confirmTail hide the bar.
        view->setSelectObject(nullptr);
        view->setPlacementActive(false);
    } else if (type == kTypeFloor && view->getPutType() == kBarBought) {
        const ObjData* row = inner->getObjData();
        // Gold is quoted when the row has a gold price, otherwise cash; a missing row gives a cash
        // price of 0.
        const int gold = row ? row->getGold() : 0;
        const std::string prompt = gold != 0 ? pricePrompt(kTextGoldPrice, gold)
                                             : pricePrompt(kTextCashPrice, row ? row->getCash() : 0);
        if (CZQWndControler* c = windows())
            c->VAZMessageBox(text(kTextBuyAllTitle).c_str(), prompt.c_str(), MSGBOX_YESNO, this,
                             engine::callfuncND_selector(&CSNGPutObjectWnd::AllBuyObject), 0, 0, nullptr, nullptr,
                             nullptr);
    } else if (type == kTypeFloor) {
        inner->ServerPostOutInvenObject();
    } else {
        appApi().CZQGameLayer.SetObjectPut();
    }
    confirmTail(view);
}

void CSNGPutObjectWnd::confirmTail(VAZPanZoomLayer* view)
{
    // An active placement keeps the bar up, for instance when the put did not end it.
    if (!view->getPlacementActive())
        setVisible(false);
    // A bought object keeps its put type, as does a run of continued placing, so the next step
    // still knows where the object came from. Everything else returns to none.
    if (view->getPutType() != kBarBought && !view->getcontinuePlace())
        view->setPutType(VAZPanZoomLayer::kPutNone);
    view->setAllZSort(true);
}

void CSNGPutObjectWnd::cancel(VAZPanZoomLayer* view)
{
    // Copied up front so the calls below cannot change the values: hiding the bar, for one, clears
    // the saved points.
    const engine::Point tile = m_savedTile, pos = m_savedPos, outTile = m_savedOutTile, outPos = m_savedOutPos;
    const uint8_t mirror = m_savedMirror, outMirror = m_savedOutMirror;
    if (CSNGCatOutObj* out = heldOutside(view)) {
        out->setPosition(outPos);
        if (CSNGOutObjectInfo* r = out->getVazObjInfo()) {
            // Tile and position go back first, then the mirror is compared. With a saved mirror of
            // 0 and a current one of 1, a single turn restores it; when they match, none is made.
            r->setMapPos(outTile);
            if (r->getMirror() != outMirror)
                appApi().CZQGameLayer.SetObjectRotate();
        }
    }
    if (CSNGCatInnerObj* in = heldInner(view)) {
        if (CSNGObjectInfo* r = in->getObjInfo()) {
            r->setMapPos(tile);
            in->setPosition(pos);
            if (r->getMirror() != mirror)
                appApi().CZQGameLayer.SetObjectRotate();
        }
    }
    clearSaved();
    playEffect(kSound);
    // The object is put down again at the restored place through the same game-layer call as a
    // normal confirm, and only then is edit mode closed.
    appApi().CZQGameLayer.SetObjectPut();
    confirmTail(view);
    endEditMode();
}

// --- buy all --------------------------------------------------------------------------------

void CSNGPutObjectWnd::buyAll(VAZPanZoomLayer* view)
{
    bool isCash = false;
    // The call fills isCash as well as returning the price, so the flag means nothing before it.
    const int price = view->getAllbuy_Price(isCash);
    CZQWndControler* c = windows();
    if (!c)
        return;
    // A price of 0 or less means there is nothing to buy, so a notice is shown and no question
    // asked.
    if (price <= 0) {
        refuse(kTextBuyAllTitle, kTextNothingDiffers);
        return;
    }
    const std::string prompt = pricePrompt(isCash ? kTextCashPrice : kTextGoldPrice, price);
    c->VAZMessageBox(text(kTextBuyAllTitle).c_str(), prompt.c_str(), MSGBOX_YESNO, this,
                     engine::callfuncND_selector(&CSNGPutObjectWnd::AllBuyObject), 0, 0, nullptr, nullptr, nullptr);
}

void CSNGPutObjectWnd::AllBuyObject(engine::Node* node, void* data)
{
    (void)node;
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CSNGCatInnerObj* inner = heldInner(view);
    // Also answers the prompt that confirm opens for a bought floor. A "no", or an object no
    // longer held, ends it with nothing charged.
    if (!data || !view || !inner)
        return;
    bool isCash = false;
    // The price is worked out again at the answer and not carried over from the prompt, so the
    // balance check uses the current state of the map.
    const int price = view->getAllbuy_Price(isCash);
    const UserData* record = playerRecord();
    const int held = record ? (isCash ? record->getCash() : record->getGold()) : 0;
    // With a price of 300 gold and 250 held, the controller's currency check opens the shortage
    // path and no request is sent; exactly 300 held is enough. Without a user record the balance
    // counts as 0.
    if (price > held) {
        if (CZQWndControler* c = windows())
            c->fnCheckCashGold(isCash ? kCurrencyCash : kCurrencyGold, price);
        return;
    }
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
        kGaugeBuyAll, inner, engine::callfunc_selector(&CSNGCatInnerObj::ServerPostAllBuy), false);
    // As in confirmTail, the bar goes only once the placement has ended; the put type is left
    // alone here.
    if (!view->getPlacementActive())
        setVisible(false);
}
