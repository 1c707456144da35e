#include "outside/CSNGPopUp_Extend.h"

#include <algorithm>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/CSNGExtend_ReqObj.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

constexpr int kKindFridge = 2;
constexpr int kKindBooth = 3;
// The storage materials: type 9, subtype 32 (fridge) or 33 (snack booth), frames 0 to 2.
constexpr int kGoodsType = 9;
constexpr int kFridgeItems = 32;
constexpr int kBoothItems = 33;
constexpr int kStorageItems = 3;
// The first upgrade of a young cafe hands in no materials.
constexpr int kFreeLevel = 2;
constexpr int kYoungCafeLevel = 10;
// One or three landmark requirements sit this far right of their layout places.
constexpr float kLandmarkShift = 50.0f;
// The gold slot and a lone item slot keep this step per slot position from the others.
constexpr float kGoldStep = 25.0f;
constexpr std::size_t kTextCapacity = 256;
constexpr int kBoxYesNo = 1;

constexpr const char* kBedsGate = "CSNGPopUp_Extend:1846";
constexpr const char* kTreeGate = "CSNGPopUp_Extend:1935";
constexpr const char* kCategory = "cafe";
constexpr const char* kBedsCommand = "expand_landmark_beds";
constexpr const char* kTreeCommand = "expand_landmark_tree";

UserData* record()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int playerLevel()
{
    const UserData* r = record();
    return r ? r->getLevel() : 0;
}

long long playerGold()
{
    const UserData* r = record();
    return r ? static_cast<long long>(r->getGold()) : 0;
}

int storageLevel(int kind)
{
    const UserData* r = record();
    if (!r)
        return 0;
    return kind == kKindFridge ? r->getRefri_UpgradeCount() : r->getSnackBooth_UpgradeCount();
}

ObjData* findObj(int type, int subtype, int frame)
{
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    return data ? data->FindObjData(type, subtype, frame) : nullptr;
}

CZQLabelTTFWnd* labelAt(CZQBaseSpriteWnd* w, int index) { return dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(index)); }

void showAt(CZQBaseSpriteWnd* w, int index, bool on)
{
    if (CZQBaseSpriteWnd* c = w->WndAtIndex(index))
        c->setVisible(on);
}

void greyAt(CZQBaseSpriteWnd* w, int index, bool grey)
{
    if (CZQBaseSpriteWnd* c = w->WndAtIndex(index))
        c->setGray(grey, true);
}

} // namespace

CSNGPopUp_Extend::CSNGPopUp_Extend() = default;
CSNGPopUp_Extend::~CSNGPopUp_Extend() = default;

CSNGPopUp_Extend* CSNGPopUp_Extend::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPopUp_Extend>(WndSlot::PopUp_Extend) : nullptr;
}

CSNGExtend_ReqObj* CSNGPopUp_Extend::slotAt(int position) const
{
    return position >= 0 && position < static_cast<int>(m_slots.size()) ? m_slots[static_cast<std::size_t>(position)]
                                                                         : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGPopUp_Extend::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_IMAGE &&
        (index == CSNGExtend_ReqObj::kSlot0 || index == CSNGExtend_ReqObj::kSlot1 ||
         index == CSNGExtend_ReqObj::kSlot2 || index == CSNGExtend_ReqObj::kGoldSlot)) {
        auto* slot = new CSNGExtend_ReqObj();
        slot->setWindType(WND_KIND_IMAGE);
        m_slots.push_back(slot);
        return slot;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPopUp_Extend::ReadScriptInfo(const char* path)
{
    m_slots.clear();
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the show steps: this may run inside the first setVisible.
    CZQBaseSpriteWnd::setVisible(false);
    setType(WND_TYPE_POPUP);
    // In layout order the slots are positions 0, 1, 2 and the gold slot 3.
    std::sort(m_slots.begin(), m_slots.end(),
              [](const CSNGExtend_ReqObj* a, const CSNGExtend_ReqObj* b) { return a->getIndex() < b->getIndex(); });
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i]->initSlot(m_slots[i]->getIndex() == CSNGExtend_ReqObj::kGoldSlot ? 3 : static_cast<int>(i));
    // The description is drawn just above the building's picture.
    CZQBaseSpriteWnd* picture = WndAtIndex(kPicture);
    CZQBaseSpriteWnd* description = WndAtIndex(kDescription);
    if (picture && description)
        reorderChild(description, picture->getZOrder() + 1);
    return true;
}

void CSNGPopUp_Extend::registerClose()
{
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// --- closing --------------------------------------------------------------------------------

void CSNGPopUp_Extend::runCallback()
{
    // Cleared before the call: a callback runs once per opening, whatever it does.
    engine::RefPtr<engine::Ref> target = std::move(m_target);
    const engine::SEL_CallFunc callback = m_callback;
    m_target.reset();
    m_callback = nullptr;
    if (target && callback)
        (target.get()->*callback)();
}

void CSNGPopUp_Extend::setVisible(bool visible)
{
    CZQBaseSpriteWnd::setVisible(visible);
    if (visible || !m_callback)
        return;
    runCallback();
    setShow_Lake(0, nullptr, nullptr, false);
}

void CSNGPopUp_Extend::close()
{
    m_target.reset();
    m_callback = nullptr;
    CZQBaseSpriteWnd::setVisible(false);
    questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
    if (m_arranged) {
        m_arranged = false;
        for (int i = 0; i < 3; ++i)
            if (CSNGExtend_ReqObj* s = slotAt(i))
                s->restorePosition();
    }
    m_kind = 0;
}

// --- the storage upgrade --------------------------------------------------------------------

void CSNGPopUp_Extend::setShow_Lake(int kind, engine::Ref* target, engine::SEL_CallFunc callback, bool withName)
{
    // A refused ribbon purchase offered the premium shop: the next show or hide is swallowed.
    if (m_inAppLock) {
        m_inAppLock = false;
        return;
    }
    if (kind <= 0) {
        close();
        return;
    }
    if (kind != kKindFridge && kind != kKindBooth)
        return;
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const std::optional<MapObjectView> building =
        map ? (kind == kKindFridge ? map->getFridge() : map->getSnackBooth()) : std::nullopt;
    // No storage building on the map: nothing to upgrade, the popup stays closed.
    if (!building)
        return;
    if (!getPreLoad() && !getWindInfo()) {
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    m_kind = static_cast<uint8_t>(kind);
    m_target.reset(target);
    m_callback = callback;
    m_somePopup = kModeStorage;
    showAt(this, kExpand, true);
    showAt(this, kHiddenA, false);
    showAt(this, kHiddenB, false);

    const int next = storageLevel(kind) + 1;
    const int capacity = CZQObjectTables::getObjTables()->getCapacity(next, kind == kKindFridge ? 1 : 0);
    const ObjData* row = building->data;
    const std::string name = row ? row->getName() : std::string();
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture); picture && row && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(row->getType(), row->getSubtype());
        if (!file.empty())
            picture->setWndImage(file.c_str(), row->getSpriteframe(), true);
        picture->setAnchorPoint({0.5f, 0.0f});
    }
    if (CZQLabelTTFWnd* l = labelAt(this, kName))
        l->setString(name.c_str());
    if (CZQLabelTTFWnd* l = labelAt(this, kDescription)) {
        const std::optional<std::string> line =
            withName ? formatChecked(text(kTextWithName), kTextCapacity, "text 8", name.c_str(), capacity)
                     : formatChecked(text(kTextCapacity), kTextCapacity, "text 25", capacity);
        l->setString(line.value_or(std::string()).c_str());
    }
    if (CZQLabelTTFWnd* l = labelAt(this, kTitle))
        l->setString(text(kind == kKindFridge ? kTextFridge : kTextBooth).c_str());

    CZQBaseSpriteWnd::setVisible(true);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    registerClose();
    check_ExtendBtn(false);
    fnIconSort();
}

void CSNGPopUp_Extend::check_ExtendBtn(bool flag)
{
    (void)flag;
    if (!isVisible() || m_somePopup != kModeStorage || (m_kind != kKindFridge && m_kind != kKindBooth))
        return;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const int next = storageLevel(m_kind) + 1;
    const int subtype = m_kind == kKindFridge ? kFridgeItems : kBoothItems;
    const bool free = next == kFreeLevel && playerLevel() <= kYoungCafeLevel;
    for (CSNGExtend_ReqObj* s : m_slots)
        s->setVisible(false);
    bool isShort = false;
    int position = 0;
    // All three materials the upgrade takes are shown (and checked by the storage manager).
    for (int i = 0; i < kStorageItems; ++i) {
        const int need = tables->getIngredientNo(next, i);
        if (need <= 0)
            continue;
        CSNGExtend_ReqObj* slot = slotAt(position++);
        if (slot && !slot->setSlot(findObj(kGoodsType, subtype, i), need, free))
            isShort = true;
    }
    greyAt(this, kExpand, isShort);
    const int gold = tables->getUpgradeNeedGold(next);
    if (gold > 0) {
        const bool goldShort = playerGold() < gold;
        if (goldShort)
            greyAt(this, kExpand, true);
        if (CSNGExtend_ReqObj* goldSlot = slotAt(3))
            goldSlot->setSlotMoney(gold, goldShort);
    }
}

void CSNGPopUp_Extend::fnIconSort()
{
    for (CSNGExtend_ReqObj* s : m_slots)
        s->restorePosition();
    CSNGExtend_ReqObj* first = slotAt(0);
    CSNGExtend_ReqObj* second = slotAt(1);
    CSNGExtend_ReqObj* goldSlot = slotAt(3);
    if (!first || !second || !goldSlot)
        return;
    m_arranged = true;
    const float gap = static_cast<float>(static_cast<int>(second->getLayoutPosition().x - first->getLayoutPosition().x));
    std::vector<CSNGExtend_ReqObj*> shown;
    for (int i = 0; i < 3; ++i)
        if (CSNGExtend_ReqObj* s = slotAt(i); s && s->isVisible())
            shown.push_back(s);
    auto moveRight = [](CSNGExtend_ReqObj* s, float dx) { s->setPositionX(s->getLayoutPosition().x + dx); };
    const int count = static_cast<int>(shown.size());
    if (!goldSlot->isVisible()) {
        const float f = count == 3 ? 0.0f : count == 2 ? 0.5f : 1.0f;
        for (CSNGExtend_ReqObj* s : shown)
            moveRight(s, gap * f + (gap / 2 + 5));
        return;
    }
    if (count == 0) {
        moveRight(goldSlot, -1.5f * gap);
        return;
    }
    if (count == 1) {
        moveRight(shown[0], gap + kGoldStep * static_cast<float>(shown[0]->getSlotPosition()));
    } else {
        const float g = count == 2 ? 0.3f : 0.0f;
        for (CSNGExtend_ReqObj* s : shown)
            moveRight(s, gap * g + kGoldStep * static_cast<float>(s->getSlotPosition()));
    }
    CSNGExtend_ReqObj* last = shown.back();
    goldSlot->setPositionX(last->getPositionX() + gap +
                           kGoldStep * static_cast<float>(std::max(1, last->getSlotPosition())));
}

void CSNGPopUp_Extend::fnStorageSizeUpSuccess(engine::Node*, void*)
{
    if (CSNGStorageMgr::getStorageMgr()->Upgrade_StorageCapacity(m_kind))
        runCallback();
    // A refused upgrade leaves the callback uncalled: it is dropped with the close.
    m_target.reset();
    m_callback = nullptr;
    CZQBaseSpriteWnd::setVisible(false);
    setShow_Lake(0, nullptr, nullptr, false);
}

// --- the landmark upgrades ------------------------------------------------------------------

void CSNGPopUp_Extend::fnGetItemInfo(int type, int subtype, int frame, int count, int spare)
{
    tagSLOTVIEWITEMINFO info;
    info.type = static_cast<uint8_t>(std::clamp(type, 0, 255));
    info.subtype = static_cast<uint8_t>(std::clamp(subtype, 0, 255));
    info.frame = static_cast<uint16_t>(std::clamp(frame, 0, 65535));
    info.count = count;
    info.spare = spare;
    m_requirements.push_back(info);
}

void CSNGPopUp_Extend::fnDestroyVector()
{
    m_requirements.clear();
    m_somePopup = kModeStorage;
}

void CSNGPopUp_Extend::fnItemShow(bool show, int kind, const std::string& line)
{
    if (!show) {
        CZQBaseSpriteWnd::setVisible(false);
        fnSlotViewEmend(0);
        return;
    }
    if (!getPreLoad() && !getWindInfo()) {
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    CZQBaseSpriteWnd::setVisible(true);
    m_somePopup = kind == kModeTree ? kModeTree : kModeBeds;
    fnSlotViewEmend(static_cast<int>(m_requirements.size()));
    showAt(this, kExpand, true);
    showAt(this, kHiddenA, false);
    showAt(this, kHiddenB, false);
    if (CZQLabelTTFWnd* l = labelAt(this, kDescription))
        l->setString(line.c_str());
    const std::string title = text(m_somePopup == kModeBeds ? kTextBeds : kTextTree);
    if (CZQLabelTTFWnd* l = labelAt(this, kName))
        l->setString(title.c_str());
    if (CZQLabelTTFWnd* l = labelAt(this, kTitle))
        l->setString(title.c_str());
    registerClose();
}

void CSNGPopUp_Extend::fnSlotViewEmend(int n)
{
    for (CSNGExtend_ReqObj* s : m_slots) {
        s->restorePosition();
        s->setVisible(false);
    }
    if (n == 0) {
        for (CSNGExtend_ReqObj* s : m_slots)
            s->setVisible(true);
        greyAt(this, kExpand, false);
        return;
    }
    if (n < 0 || n > 4) {
        greyAt(this, kExpand, false);
        return;
    }
    // Which slot positions show the requirements, and whether they sit right of their places.
    static const std::vector<int> kPlaces[5] = {{}, {1}, {1, 2}, {0, 1, 2}, {0, 1, 2, 3}};
    const bool shifted = n == 1 || n == 3;
    bool isShort = false;
    const std::vector<int>& places = kPlaces[n];
    for (std::size_t r = 0; r < places.size() && r < m_requirements.size(); ++r) {
        CSNGExtend_ReqObj* slot = slotAt(places[r]);
        if (!slot)
            continue;
        if (shifted)
            slot->setPositionX(slot->getLayoutPosition().x + kLandmarkShift);
        const tagSLOTVIEWITEMINFO& req = m_requirements[r];
        const bool met = req.type == kGoldType
                             ? slot->fnSlotGoldSetting(req.count)
                             : slot->fnSlotSetting(findObj(req.type, req.subtype, req.frame), req.count,
                                                   m_somePopup != kModeTree);
        if (!met)
            isShort = true;
    }
    greyAt(this, kExpand, isShort);
}

// --- touches --------------------------------------------------------------------------------

int CSNGPopUp_Extend::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kExpand:
        if (m_somePopup == kModeStorage) {
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->VAZMessageBox(text(kTextConfirmTitle).c_str(), text(kTextConfirmBody).c_str(), kBoxYesNo, this,
                                 engine::callfuncND_selector(&CSNGPopUp_Extend::fnStorageSizeUpSuccess), 0, 0,
                                 nullptr, nullptr, nullptr);
        } else if (m_somePopup == kModeBeds) {
            expand_landmark_beds();
            fnItemShow(false, 0, {});
        } else {
            expand_landmark_tree();
            fnItemShow(false, 0, {});
        }
        break;
    case kClose:
        runCallback();
        if (m_somePopup == kModeStorage)
            setShow_Lake(0, nullptr, nullptr, false);
        else
            fnItemShow(false, 0, {});
        break;
    default: break;
    }
    return 1;
}

// --- a missing item for ribbons -------------------------------------------------------------

void CSNGPopUp_Extend::askBuy(CSNGExtend_ReqObj* slot)
{
    if (!slot || !slot->getItem())
        return;
    m_buyItem = slot->getItem();
    m_buyMissing = slot->getMissing();
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->VAZMessageBox(text(kTextBuyTitle).c_str(), text(kTextBuyBody).c_str(), kBoxYesNo, this,
                         engine::callfuncND_selector(&CSNGPopUp_Extend::fnBuyImte), 0, 0, nullptr, nullptr, nullptr);
}

void CSNGPopUp_Extend::fnBuyImte(engine::Node*, void*)
{
    ObjData* item = m_buyItem;
    const int missing = m_buyMissing;
    m_buyItem = nullptr;
    m_buyMissing = 0;
    if (!item)
        return;
    if (m_somePopup == kModeStorage)
        CSNGStorageMgr::getStorageMgr()->upgrade_system_obj_with_ribbon(item, missing, m_kind);
    else if (m_somePopup == kModeBeds)
        CSNGStorageMgr::getStorageMgr()->expand_landmark_beds_with_ribbon(item);
    // The tree has no ribbon command: its slots offer no buy button.
}

// --- cafe/expand_landmark_beds --------------------------------------------------------------

void CSNGPopUp_Extend::expand_landmark_beds()
{
    const std::vector<tagSLOTVIEWITEMINFO> asked = m_requirements;
    if (cafereq::post(kBedsGate, kCategory, kBedsCommand, RequestParams(cafereq::playerCafeId()), this,
                      httpresponse_selector(&CSNGPopUp_Extend::expand_landmark_beds_FromServer),
                      "CSNGPopUp_Extend::expand_landmark_beds_FromServer"))
        m_landmarkAsked = asked;
}

namespace {

// The LandMark node's grade attribute of a landmark answer; nullopt without one.
std::optional<int> landmarkGrade(const std::string& answer, const char* attribute)
{
    AnswerDocument doc;
    if (!doc.parseFromFirstTag(answer) || !doc.top())
        return std::nullopt;
    auto* node = doc.top()->first_node("LandMark");
    if (!node || !node->first_attribute(attribute))
        return std::nullopt;
    return attributeAs<int32_t>(node, attribute);
}

CBaseMapInfo* firstLayerInfo()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    return layer ? layer->getMapInfo() : nullptr;
}

void logGrade(const char* action, int grade)
{
    CZQOrvaneLog::instance().SendLog(kCategory, action,
                                     formatChecked("bed:%d", kTextCapacity, "landmark log", grade).value_or(""));
}

} // namespace

void CSNGPopUp_Extend::expand_landmark_beds_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const auto asked = std::move(m_landmarkAsked);
    m_landmarkAsked.reset();
    if (!reply.succeeded() || !asked)
        return;
    if (const std::optional<int> grade = landmarkGrade(reply.text(), "BExpand")) {
        if (CBaseMapInfo* info = firstLayerInfo())
            info->setFlowerpotGrade(static_cast<uint16_t>(std::clamp(*grade, 0, 65535)));
        if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
            objects->fnFindLandMark(false);
        logGrade(kBedsCommand, *grade);
    }
    // The materials handed in leave storage; gold is paid through the player record.
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    for (const tagSLOTVIEWITEMINFO& req : *asked)
        if (req.type != kGoldType)
            if (ObjData* item = findObj(req.type, req.subtype, req.frame))
                storage->SubStorage_Obj(item, req.count);
}

// --- cafe/expand_landmark_tree --------------------------------------------------------------

void CSNGPopUp_Extend::expand_landmark_tree()
{
    const std::vector<tagSLOTVIEWITEMINFO> asked = m_requirements;
    if (cafereq::post(kTreeGate, kCategory, kTreeCommand, RequestParams(cafereq::playerCafeId()), this,
                      httpresponse_selector(&CSNGPopUp_Extend::expand_landmark_tree_FromServer),
                      "CSNGPopUp_Extend::expand_landmark_tree_FromServer"))
        m_landmarkAsked = asked;
}

void CSNGPopUp_Extend::expand_landmark_tree_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const auto asked = std::move(m_landmarkAsked);
    m_landmarkAsked.reset();
    if (!reply.succeeded() || !asked)
        return;
    if (const std::optional<int> grade = landmarkGrade(reply.text(), "TExpand")) {
        if (CBaseMapInfo* info = firstLayerInfo())
            info->setLandMarkGrade(static_cast<uint16_t>(std::clamp(*grade, 0, 65535)));
        if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
            objects->fnFindLandMark(true);
        logGrade(kTreeCommand, *grade);
    }
}
