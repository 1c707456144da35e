/*
 * Checks whether the cafe map can grow, shows what the next step costs and hands the player's
 * choice to the storage manager. fnNewCafeExtendShow picks the expansion row, the two slot methods
 * fill the material and cash sides and record shortages, and fnChoiceTap ends in fnBtnSetting,
 * which offers the directions the map still allows. That order matters because the buttons are
 * greyed from the shortage flags. EventPro turns touches into tab changes, guide jumps and message
 * boxes, whose Yes-callbacks rely on state kept in the window: the active tab and the pending
 * material.
 */
#include "outside/VAZNewCafeExtendWnd.h"

#include <cmath>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "hud/HudApi.h"
#include "net/SettingsKeys.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr int kBoxYesNo = 1;
constexpr int kCurrencyCash = 18;
// The expansion materials: type 9, subtype 34, frames 0 and 1 (the third is not shown).
constexpr int kGoodsType = 9;
constexpr int kExpandItems = 34;
// The panel frame moves this far for every hidden row of the material tab.
constexpr float kFrameShift = 45.0f;
// The step counter shows the expansions done out of this many.
constexpr int kStepsShown = 20;
// The tutorial pointer on the expansion sign, and the hint it starts.
constexpr int kSignId = -1011;
constexpr int kPointerTag = 201;
constexpr int kSignHint = 5;
constexpr int kHintDone = 2;
constexpr std::size_t kTextCapacity = 128;
const engine::Color3B kRed{255, 0, 0};

UserData* record()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

// Without a user record the level counts as 0, so a row that asks for level 1 or more reads as
// short.
int playerLevel()
{
    const UserData* r = record();
    return r ? r->getLevel() : 0;
}

// Layer 0 of the shown map carries the expansion flag and direction. Null means no map, layer or
// info is there, and callers have to handle it.
CBaseMapInfo* firstLayerInfo()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    return layer ? layer->getMapInfo() : nullptr;
}

// A running countdown, or none running and layer 0 not ready for the next expansion.
bool expansionBusy()
{
    if (appApi().CZQGameLayer.getCountDownExpentTime() > 0)
        return true;
    // Missing map info counts as busy, so the window refuses to open and the direction buttons
    // turn grey instead of acting on a map that is not there.
    const CBaseMapInfo* info = firstLayerInfo();
    return !info || info->getisExpand() == 0;
}

void setDirection(int direction)
{
    if (CBaseMapInfo* info = firstLayerInfo())
        info->setExpandDirection(direction);
}

// k counts from 1 while sprite frames count from 0: k = 1 finds frame 0 and k = 2 finds frame 1.
// The result is null when the object data is not loaded.
ObjData* material(int k)
{
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    return data ? data->FindObjData(kGoodsType, kExpandItems, k - 1) : nullptr;
}

// A null row needs 0 of everything, which hides the material rows and makes askBuy stop. k must be
// at least 1, since k - 1 indexes the row's array.
int materialNeed(const CafeExpandRow* row, int k) { return row ? row->IngredientNo[static_cast<std::size_t>(k - 1)] : 0; }

unsigned frameCount(CZQBaseSpriteWnd* w)
{
    CZQBaseSprite* sprite = w ? w->getWndSprite() : nullptr;
    return sprite ? static_cast<unsigned>(sprite->getBaseFrames().size()) : 0;
}

// Changes the frame if the sprite has it. With a one-frame sprite, a request for frame 1 is
// skipped because 1 > 1 is false, and a control without a sprite counts 0 frames.
void frameIfHas(CZQBaseSpriteWnd* w, unsigned frame)
{
    if (w && frameCount(w) > frame)
        w->ChangeFrame(frame);
}

// A met requirement gets the layout's own colour back. The label is reused on later fills, so
// without that step it would stay red after the shortage is gone.
void paintOwned(CZQLabelTTFWnd* l, bool isShort)
{
    if (!l)
        return;
    if (isShort) {
        l->setLableColor(kRed.r, kRed.g, kRed.b, false);
    } else if (const stWndInfo* info = l->getWindInfo()) {
        l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
}

// A failed format gives an empty label text. Inputs 15 and 11 give "15 X 11".
std::string sizeText(int a, int b)
{
    return formatChecked("%d X %d", kTextCapacity, "expansion size", a, b).value_or(std::string());
}

// The controls of material row k (1 or 2).
struct MaterialControls {
    int row, picture, owned, need, check, buy, price, guide, guideIcon, guideCaption;
};
// Entry k - 1 belongs to material k. The fields are all plain ints, so a swapped pair would still
// compile and drive the wrong control; keep the order of the struct above.
constexpr MaterialControls kMaterials[2] = {
    {VAZNewCafeExtendWnd::kMaterial1Row, VAZNewCafeExtendWnd::kMaterial1Picture, VAZNewCafeExtendWnd::kMaterial1Owned,
     VAZNewCafeExtendWnd::kMaterial1Need, VAZNewCafeExtendWnd::kMaterial1Check, VAZNewCafeExtendWnd::kMaterial1Buy,
     VAZNewCafeExtendWnd::kMaterial1Price, VAZNewCafeExtendWnd::kMaterial1Guide,
     VAZNewCafeExtendWnd::kMaterial1GuideIcon, VAZNewCafeExtendWnd::kMaterial1GuideCaption},
    {VAZNewCafeExtendWnd::kMaterial2Row, VAZNewCafeExtendWnd::kMaterial2Picture, VAZNewCafeExtendWnd::kMaterial2Owned,
     VAZNewCafeExtendWnd::kMaterial2Need, VAZNewCafeExtendWnd::kMaterial2Check, VAZNewCafeExtendWnd::kMaterial2Buy,
     VAZNewCafeExtendWnd::kMaterial2Price, VAZNewCafeExtendWnd::kMaterial2Guide,
     VAZNewCafeExtendWnd::kMaterial2GuideIcon, VAZNewCafeExtendWnd::kMaterial2GuideCaption},
};

} // namespace

VAZNewCafeExtendWnd::VAZNewCafeExtendWnd() = default;
VAZNewCafeExtendWnd::~VAZNewCafeExtendWnd() = default;

VAZNewCafeExtendWnd* VAZNewCafeExtendWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZNewCafeExtendWnd>(WndSlot::NewCafeExtendWnd) : nullptr;
}

// W drops the fraction while H keeps it: a map of 25 by 31 gives W = 12 and H = 15.5. The limits
// follow from that: W > 15 needs a width of at least 32, and H > 20 is already met by a height of
// 41.
VAZNewCafeExtendWnd::MapTerms VAZNewCafeExtendWnd::mapTerms()
{
    const engine::Size size = worldApi().VAZPanZoomLayer.getCurMapSize();
    MapTerms t;
    t.W = static_cast<int>(size.width / 2);
    t.H = size.height / 2;
    return t;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZNewCafeExtendWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZNewCafeExtendWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the show steps: this may run inside the first setVisible.
    CZQBaseSpriteWnd::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void VAZNewCafeExtendWnd::close()
{
    // Clearing the row makes later slot fills return early, and clearing the purchase makes a
    // Yes-callback that still arrives do nothing.
    m_row = nullptr;
    m_buyItem = nullptr;
    m_buyMissing = 0;
    setVisible(false);
}

// A request to show passes three gates in turn: the map is not full, no expansion is busy, and the
// tables have a next row. A full map is tested first, so the player is told that instead of being
// told to wait.
void VAZNewCafeExtendWnd::fnNewCafeExtendShow(bool show)
{
    writeSetting(settings_keys::keMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL, playerLevel());
    if (!show) {
        close();
        return;
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (mapTerms().full()) {
        CZQWndControler::messageBoxText("", text(kTextFull));
        return;
    }
    if (expansionBusy()) {
        CZQWndControler::messageBox(kTextTitle, kTextRunning);
        return;
    }
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    m_row = tables ? tables->fnGetExpandData() : nullptr;
    if (!m_row)
        return;
    // The layout is read at the first show: the controls exist only after it.
    if (!getPreLoad() && !getWindInfo()) {
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    // Both slot methods must run before fnChoiceTap, because the button setup at its end reads the
    // two shortage flags they compute. The window opens on the material tab each time.
    fnLeftSlotSetting();
    fnRightSlotSetting();
    fnChoiceTap(true);

    auto& hints = questsApi().CSNGCheckQuestMgr;
    // The count test keeps index 5 within the list. The hint starts when the sign still carries
    // its pointer; removing the pointer first means that a later opening finds no child and does
    // not start it again.
    if (hints.getCheckQuestCount() > kSignHint && hints.getCheckQuest_State(kSignHint) < kHintDone)
        if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
            if (CSNGCatInnerObj* sign = objects->getObjects().get(kSignId); sign && sign->getChildByTag(kPointerTag)) {
                sign->removeChildByTag(kPointerTag, true);
                hints.startTutorial(kSignHint);
            }

    setLabel(kTitle, kTextTitle);
    setLabel(kMaterialCaption, kTextMaterials);
    setLabel(kCashCaption, kTextCash);
    setLabel(kDirectionText, kTextDirection);
    setLabel(kCashText, kTextCashHint);
    // tables cannot be null here, since a null one leaves m_row null and returns above. A
    // calculated size of 5 is shown as "4 / 20".
    if (CZQLabelTTFWnd* l = label(kSteps))
        l->setString(formatChecked("%d / %d", kTextCapacity, "expansion steps", tables->fnExpentSizeCalcul(0) - 1,
                                   kStepsShown)
                         .value_or(std::string())
                         .c_str());
    // Registers the same control and message that EventPro turns into a close, so closing from
    // outside takes the same path as the button.
    if (ctrl)
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    CZQBaseSpriteWnd::setVisible(true);
}

// --- the material tab -----------------------------------------------------------------------

void VAZNewCafeExtendWnd::fnLeftSlotSetting()
{
    // The flag is reset here and then only raised, by the level, the gold or either material, so
    // one unmet requirement is enough to mark the whole tab short.
    m_materialShort = false;
    if (!m_row)
        return;
    int hiddenRows = 0;
    // The level row.
    if (CZQLabelTTFWnd* l = label(kLevelText)) {
        l->setString(formatChecked(text(kTextLevel), kTextCapacity, "text 74", m_row->CafeLevel)
                         .value_or(std::string())
                         .c_str());
        const bool isShort = playerLevel() < m_row->CafeLevel;
        paintOwned(l, isShort);
        setShown(kLevelCheck, !isShort);
        if (isShort)
            m_materialShort = true;
    }
    // The gold row.
    const UserData* r = record();
    // Without a user record the gold counts as 0. The comparison below uses this wide value; the
    // int conversion is for the label.
    const long long gold = r ? static_cast<long long>(r->getGold()) : 0;
    if (CZQLabelTTFWnd* l = label(kGoldNeed))
        l->setIntX(m_row->Gold, "/", true);
    if (CZQLabelTTFWnd* l = label(kGoldOwned)) {
        l->setInt(static_cast<int>(gold));
        const bool isShort = gold < m_row->Gold;
        paintOwned(l, isShort);
        setShown(kGoldCheck, !isShort);
        if (isShort)
            m_materialShort = true;
    }
    // fillMaterial decides whether its row is visible, so it has to run before the row is counted
    // as hidden.
    for (int k = 1; k <= 2; ++k) {
        fillMaterial(k);
        if (CZQBaseSpriteWnd* row = WndAtIndex(kMaterials[k - 1].row); row && !row->isVisible())
            ++hiddenRows;
    }
    // The x position starts from the layout value, not from the current one, so repeated fills do
    // not add up. Two hidden rows always give PosX + 90, and none puts the frame back. The y
    // position is left as it is.
    if (CZQBaseSpriteWnd* frame = WndAtIndex(kFrame); frame && frame->getWindInfo()) {
        const stWndInfo* info = frame->getWindInfo();
        frame->setPosition({info->PosX + kFrameShift * static_cast<float>(hiddenRows), frame->getPosition().y});
    }
}

// Fills the row of material k, or hides it when none is needed or the object is unknown. It can
// raise m_materialShort but never clears it, which is left to fnLeftSlotSetting.
void VAZNewCafeExtendWnd::fillMaterial(int k)
{
    const MaterialControls& c = kMaterials[k - 1];
    ObjData* item = material(k);
    const int need = materialNeed(m_row, k);
    if (need <= 0 || !item) {
        setShown(c.row, false);
        return;
    }
    setShown(c.row, true);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(c.picture); picture && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
        if (!file.empty())
            picture->setWndImage(file.c_str(), item->getSpriteframe(), true);
    }
    // Counts what the storage holds now. askBuy counts again at the touch, so a change in between
    // does not lead to buying a stale amount.
    const int owned = CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item);
    if (CZQLabelTTFWnd* l = label(c.need))
        l->setInt(need);
    CZQLabelTTFWnd* ownedLabel = label(c.owned);
    if (ownedLabel)
        ownedLabel->setInt(owned);
    const bool isShort = owned < need;
    paintOwned(ownedLabel, isShort);
    setShown(c.check, !isShort);
    setShown(c.buy, isShort);
    // The bookmark type is looked up only for a shortage. For a met requirement it becomes 0,
    // which hides the guide button, icon and caption together.
    const int guide = isShort ? questsApi().CSNGIndicatorMgr.getBookMarkType_At_Index(item->getIndex()) : 0;
    setShown(c.guide, guide != 0);
    setShown(c.guideIcon, guide != 0);
    setShown(c.guideCaption, guide != 0);
    if (!isShort)
        return;
    m_materialShort = true;
    // The price covers the missing part, not the full need: 10 needed, 7 owned and 3 ribbons each
    // give (10 - 7) * 3 = 9. askBuy uses the same formula, and the two must stay equal or the
    // player is checked against another price than the one shown.
    if (CZQLabelTTFWnd* l = label(c.price))
        l->setInt((need - owned) * item->getNeedRibbon());
    if (guide == 0)
        return;
    // Bookmark types start at 1 and button frames at 0, so type 1 shows frame 0. The return for
    // type 0 above keeps the subtraction from going below zero.
    if (CZQBaseSpriteWnd* button = WndAtIndex(c.guide))
        button->ChangeFrame(static_cast<unsigned>(guide - 1));
    const std::string sprite = questsApi().CSNGIndicatorMgr.getSpriteName_At_Index(item->getIndex());
    if (CZQBaseSpriteWnd* icon = WndAtIndex(c.guideIcon); icon && !sprite.empty())
        icon->setWndImage(sprite.c_str(),
                          static_cast<unsigned>(questsApi().CSNGIndicatorMgr.getSpriteFrame_At_Index(item->getIndex())),
                          true);
    setLabel(c.guideCaption, questsApi().CSNGIndicatorMgr.getIconName_At_Index(item->getIndex()));
}

// --- the cash tab ---------------------------------------------------------------------------

void VAZNewCafeExtendWnd::fnRightSlotSetting()
{
    // The cash side has a flag of its own, so the player can be short of materials and still find
    // the direction buttons coloured on the cash tab.
    m_cashShort = false;
    if (!m_row)
        return;
    const UserData* r = record();
    const long long cash = r ? static_cast<long long>(r->getCash()) : 0;
    if (CZQLabelTTFWnd* l = label(kCashNeed))
        l->setInt(m_row->Cash);
    if (CZQLabelTTFWnd* l = label(kCashOwned)) {
        l->setInt(static_cast<int>(cash));
        m_cashShort = cash < m_row->Cash;
        paintOwned(l, m_cashShort);
    }
    setShown(kCashCheck, !m_cashShort);
}

// --- tabs and direction buttons -------------------------------------------------------------

void VAZNewCafeExtendWnd::fnChoiceTap(bool materialTab)
{
    // The tab is stored first because fnBtnSetting, called at the end, uses it to choose the
    // shortage flag, and expand later uses it to choose how to pay.
    m_materialTab = materialTab;
    for (int index : {kLevelRow, kGoldRow, kFrame})
        setShown(index, materialTab);
    // Repeats the condition of fillMaterial. Showing both rows with the tab would bring back a row
    // that was hidden because its material is not needed.
    for (int k = 1; k <= 2; ++k)
        setShown(kMaterials[k - 1].row, materialTab && materialNeed(m_row, k) > 0 && material(k));
    setShown(kCashPanel, !materialTab);
    setShown(kTabMaterialOn, materialTab);
    setShown(kTabCashOn, !materialTab);
    if (materialTab) {
        frameIfHas(WndAtIndex(kTabCash), 0);
        frameIfHas(WndAtIndex(kTabMaterialMark), 1);
        frameIfHas(WndAtIndex(kTabMaterial), 1);
        frameIfHas(WndAtIndex(kTabCashMark), 0);
    } else {
        frameIfHas(WndAtIndex(kTabMaterial), 0);
        frameIfHas(WndAtIndex(kTabCash), 1);
        frameIfHas(WndAtIndex(kTabMaterialMark), 0);
        frameIfHas(WndAtIndex(kTabCashMark), 1);
    }
    fnBtnSetting();
}

// Chooses the directions on offer from the map's size: both below the limits, one when the other
// side has reached its limit. It runs on each tab change, so it first undoes what the last run did
// to positions and grey state.
void VAZNewCafeExtendWnd::fnBtnSetting()
{
    CZQBaseSpriteWnd* single = WndAtIndex(kSingle);
    CZQBaseSpriteWnd* left = WndAtIndex(kLeft);
    CZQBaseSpriteWnd* right = WndAtIndex(kRight);
    // A lone button is moved to the place of kSingle further down. Without this reset it would
    // stay there when both buttons are shown again. kSingle is reset too, as its position is the
    // target of that move.
    for (CZQBaseSpriteWnd* b : {single, left, right})
        if (b && b->getWindInfo())
            b->setPosition({b->getWindInfo()->PosX, b->getWindInfo()->PosY});
    for (CZQBaseSpriteWnd* b : {left, right})
        if (b)
            b->setGray(false, true);
    const MapTerms t = mapTerms();
    if (t.full()) {
        CZQWndControler::messageBoxText("", text(kTextFull));
        return;
    }
    const int wholeH = static_cast<int>(t.H);
    auto takeSinglePlace = [single](CZQBaseSpriteWnd* b) {
        if (b && single)
            b->setPosition(single->getPosition());
    };
    if (single)
        single->setVisible(false);
    // Both sides can still grow. With W = 12 and H = 15 the left label reads "15 X 11" and the
    // right one "14 X 12". No direction is stored yet; expand does that once the player has
    // chosen.
    if (t.W < 16 && t.H <= 20.0f) {
        if (left)
            left->setVisible(true);
        if (right)
            right->setVisible(true);
        setLabel(kLeftSize, sizeText(wholeH, t.W - 1));
        setLabel(kRightSize, sizeText(wholeH - 1, t.W));
    } else if (t.W < 16) {
        // H is above 20 here and W still below 16, so direction 0 is the one left and is stored at
        // once.
        setDirection(0);
        if (left)
            left->setVisible(false);
        if (right)
            right->setVisible(true);
        takeSinglePlace(right);
        setLabel(kRightSize, sizeText(wholeH - 1, t.W));
    } else {
        // W is 16 or more. A full map has returned above, so H is at most 20 and direction 1
        // remains.
        setDirection(1);
        if (right)
            right->setVisible(false);
        if (left)
            left->setVisible(true);
        takeSinglePlace(left);
        setLabel(kLeftSize, sizeText(wholeH, t.W - 1));
    }
    // Only the shortage of the active tab counts, which is why switching tabs has to run this
    // method again.
    const bool isShort = m_materialTab ? m_materialShort : m_cashShort;
    const bool busy = expansionBusy();
    // Greying is the look only: the release still asks, and the storage manager checks.
    for (CZQBaseSpriteWnd* b : {left, right})
        if (b && b->isVisible())
            b->setGray(isShort || busy, true);
}

// --- touches --------------------------------------------------------------------------------

int VAZNewCafeExtendWnd::EventPro(stWndEventPrc event)
{
    // Acts on the release alone. Every path returns 1, including messages and controls that have
    // no action here.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kMaterialTabHit:
    case kFrame:
    case kMaterial1Row:
    case kMaterial2Row:
    case kLevelRow:
    case kMaterial1Picture:
    case kMaterial2Picture:
    case kLevelIcon:
    case kGoldRow:
    case kGoldIcon:
    case kTabMaterial: fnChoiceTap(true); break;
    case kCashTabHit:
    case kCashPanel:
    case kCashIcon:
    case kTabCash: fnChoiceTap(false); break;
    case kClose: fnNewCafeExtendShow(false); break;
    case kMaterial1Buy: askBuy(1); break;
    case kMaterial2Buy: askBuy(2); break;
    case kLeft:
    case kRight:
        // The box comes first for both buttons, and nothing is requested until Yes. The two
        // callbacks differ only in the direction they pass: left gives 1, right gives 0.
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZMessageBox(text(kTextConfirmTitle).c_str(), text(kTextConfirmBody).c_str(), kBoxYesNo, this,
                             event.index == kLeft
                                 ? engine::callfuncND_selector(&VAZNewCafeExtendWnd::fnExtendSuccessLeft)
                                 : engine::callfuncND_selector(&VAZNewCafeExtendWnd::fnExtendSuccessRight),
                             0, 0, nullptr, nullptr, nullptr);
        break;
    case kMaterial1Guide: guideJump(1); break;
    case kMaterial2Guide: guideJump(2); break;
    default: break;
    }
    return 1;
}

// Offers to buy the missing part of material k. A null row gives a need of 0, so the count test
// returns before a price is worked out.
void VAZNewCafeExtendWnd::askBuy(int k)
{
    ObjData* item = material(k);
    const int need = materialNeed(m_row, k);
    if (!item)
        return;
    const int owned = CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item);
    if (owned >= need)
        return;
    const int price = (need - owned) * item->getNeedRibbon();
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // The player's balance is checked before the question is asked; a refusal leaves no purchase
    // pending.
    if (!c || !c->fnCheckCashGold(kCurrencyCash, price))
        return;
    // The message box gets no data for the callback, so the item and the amount wait in the
    // window. Each new question overwrites both.
    m_buyItem = item;
    m_buyMissing = need - owned;
    c->VAZMessageBox(text(kTextBuyTitle).c_str(), text(kTextBuyBody).c_str(), kBoxYesNo, this,
                     engine::callfuncND_selector(&VAZNewCafeExtendWnd::fnExtendItemCharge), 0, 0, nullptr, nullptr,
                     nullptr);
}

void VAZNewCafeExtendWnd::fnExtendItemCharge(engine::Node*, void*)
{
    ObjData* item = m_buyItem;
    const int missing = m_buyMissing;
    // Both fields are emptied before the request goes out, so a second call of this callback finds
    // no item and cannot send the same purchase twice.
    m_buyItem = nullptr;
    m_buyMissing = 0;
    if (item)
        CSNGStorageMgr::getStorageMgr()->expand_cafe_map_with_ribbon(item, missing, 0);
}

void VAZNewCafeExtendWnd::guideJump(int k)
{
    ObjData* item = material(k);
    // A jump is ignored while the window is animating, or when the object is unknown.
    if (!item || isAnimating())
        return;
    questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(item->getIndex());
    // The guide leads away: this window and the ones under it close.
    fnNewCafeExtendShow(false);
    hudApi().CSNGStroageWnd.setShow_StroageWnd(nullptr);
    tradeApi().CSNGMachineWnd.setShow(nullptr);
    // exists is tested first, so visibility is asked only of a factory window that is there.
    if (outsideApi().CSNGOutFactoryWnd.exists() && outsideApi().CSNGOutFactoryWnd.isVisible())
        outsideApi().CSNGOutFactoryWnd.fnOutFactoryShow(false, nullptr);
}

// The tab is read before the window closes, and it decides the payment: the material tab sends the
// ordinary request, the cash tab the cash one. The direction is then stored on layer 0, which
// matters when both buttons were on offer and fnBtnSetting stored none.
void VAZNewCafeExtendWnd::expand(int direction)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (m_materialTab)
        storage->expand_cafe_map(direction);
    else
        storage->expand_cafe_map_with_cash(direction);
    setDirection(direction);
    fnNewCafeExtendShow(false);
}

void VAZNewCafeExtendWnd::fnExtendSuccessLeft(engine::Node*, void*) { expand(1); }
void VAZNewCafeExtendWnd::fnExtendSuccessRight(engine::Node*, void*) { expand(0); }

// --- the expansion answer -------------------------------------------------------------------

void VAZNewCafeExtendWnd::fnExpendCafeMapComplete()
{
    // Setting the flag to 0 keeps expansionBusy true even after the countdown has run out, until
    // the flag is set again elsewhere. A new expansion therefore cannot be opened on top of one
    // that still has to be finished.
    if (CBaseMapInfo* info = firstLayerInfo())
        info->setisExpand(0);
    appApi().CZQGameLayer.fnExpentTimeStart(false);
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
        view->OutObject_controller(false);
        view->SetBackGround();
    }
}
