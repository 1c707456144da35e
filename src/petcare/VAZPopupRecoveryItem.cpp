/*
 * Fills one row of the recovery list and turns touches on it into calls on the popup. Binding a
 * row to a list position fetches the matching record from the popup and caches it, and later
 * refreshes repaint from that cached record. The chosen slot, the advertisement flag and the quest
 * item live in the popup, so a row reads them anew each time instead of keeping copies. A finished
 * touch either hands the row to the popup as the choice or leads to the place the item comes from.
 */
#include "petcare/VAZPopupRecoveryItem.h"

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "app/AppApi.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideLayers.h"
#include "petcare/VAZPopupRecovery.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kAdIcon = "icon_movie_big.spr";
constexpr const char* kIndicator = "Indicator.spr";
constexpr int kStayOpenQuest = 32;
// Up to this level the item icons animate.
constexpr int kAnimatedIconLevel = 13;
constexpr int kIconSpriteTag = 1;
constexpr float kDetailDelay = 1.0f;
// Facilities an item comes from: 0 the premium shop, the outside buildings with order slots.
constexpr int kShopFacility = 0;
constexpr int kShopTab = 3;
constexpr int kOrderBuildings[] = {62, 68, 69};
constexpr int kTextNotBuiltTitle = 672;
constexpr int kTextNotBuilt = 673;
constexpr int kTextCapacity = 256;

VAZPopupRecovery* popup() { return VAZPopupRecovery::shared(); }

// Compares type, subtype and sprite frame instead of addresses. A null on either side gives false,
// so a popup without a quest item matches no row.
bool sameItem(const ObjData* a, const ObjData* b)
{
    return a && b && a->getType() == b->getType() && a->getSubtype() == b->getSubtype() &&
           a->getSpriteframe() == b->getSpriteframe();
}

} // namespace

CZQBaseSpriteWnd* VAZPopupRecoveryItem::getReadChildWnd(int kind, int index)
{
    // A control of another kind than expected casts to null, which is why the uses of these
    // pointers test them first.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    switch (index) {
    case kIcon: m_icon = dynamic_cast<CZQImageWnd*>(w); break;
    case kName: m_name = dynamic_cast<CZQLabelTTFWnd*>(w); break;
    case kCount: m_count = dynamic_cast<CZQLabelTTFWnd*>(w); break;
    case kSelection: m_selection = w; break;
    default: break;
    }
    return w;
}

void VAZPopupRecoveryItem::setFocuse(bool on)
{
    if (m_selection)
        m_selection->setVisible(on);
}

void VAZPopupRecoveryItem::removeIndicator()
{
    if (m_icon)
        m_icon->removeChildByTag(kIndicatorTag);
}

void VAZPopupRecoveryItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    VAZPopupRecovery* owner = popup();
    m_slot = index;
    // Cleared on each binding, or a row that showed the advertisement before would keep the flag
    // after getting an item.
    m_adRow = false;
    setFocuse(owner && index == owner->getChoseSlotNumber());
    if (owner && index == 0 && owner->getADViewCheck()) {
        if (m_icon)
            m_icon->setWndImage(kAdIcon, 0, true);
        if (m_name)
            m_name->setString(text(VAZPopupRecovery::kTextAdRow).c_str());
        setShown(kGetMore, false);
        if (m_count)
            m_count->setVisible(false);
        m_adRow = true;
        removeIndicator();
        // With no record, the quest match in EventPro and the whole of fnGoMakeItem are skipped
        // for this row.
        m_record = nullptr;
        return;
    }
    setShown(kGetMore, true);
    // The advertisement takes position 0 and shifts the items by one: with it, row 3 shows record
    // 2; without it, row 3 shows record 3. A missing popup also gives null here, so the return
    // below protects the later uses of owner.
    m_record = owner ? owner->fnSearchObjData(owner->getADViewCheck() ? index - 1 : index, false) : nullptr;
    if (!m_record)
        return;
    showRecord();
    // The quest item counts only while the popup is open for the quest's own kind. The row is then
    // marked and chosen without a touch.
    if (owner->getQuestType() == owner->geteType() && sameItem(m_record, owner->getQuestMove())) {
        // The tag test keeps a second binding of the same row from stacking another indicator on
        // the icon.
        if (m_icon && !m_icon->getChildByTag(kIndicatorTag))
            if (CZQBaseSprite* mark = CZQBaseSprite::create(kIndicator)) {
                const engine::Size size = m_icon->getContentSize();
                mark->setPosition({size.width / 2, size.height / 2});
                m_icon->addChild(mark, 2, kIndicatorTag);
                mark->StartAnimation();
            }
        owner->fnChoiseSlot(this);
    } else {
        removeIndicator();
    }
}

void VAZPopupRecoveryItem::showRecord()
{
    if (!m_record)
        return;
    if (m_icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file =
            CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(m_record->getType(), m_record->getSubtype());
        // An unknown file name leaves the picture as it was.
        if (!file.empty())
            m_icon->setWndImage(file.c_str(), m_record->getSpriteframe(), true);
        const UserData* r = cafereq::playerRecord();
        // Level 13 still animates, level 14 no longer does.
        if (r && r->getLevel() <= kAnimatedIconLevel)
            if (auto* sprite = dynamic_cast<CZQBaseSprite*>(m_icon->getChildByTag(kIconSpriteTag)))
                sprite->StartAnimation();
    }
    if (m_name)
        m_name->setString(m_record->getName().c_str());
    if (m_count) {
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        m_count->setInt(storage ? storage->getStorage_Obj_Count(m_record) : 0);
        // Needed because binding the row as the advertisement hides the count.
        m_count->setVisible(true);
    }
}

void VAZPopupRecoveryItem::fnUpdateUi()
{
    // The advertisement row has no record to repaint, so only its selection frame is brought up to
    // date.
    if (!m_adRow)
        showRecord();
    VAZPopupRecovery* owner = popup();
    setFocuse(owner && m_slot == owner->getChoseSlotNumber());
}

int VAZPopupRecoveryItem::EventPro(stWndEventPrc event)
{
    VAZPopupRecovery* owner = popup();
    // Whatever the message, an event on the row ends the guidance: the mark goes, and the popup
    // forgets the quest item if it is this one, so the next binding does not mark and choose it
    // again.
    removeIndicator();
    if (owner && m_record && sameItem(m_record, owner->getQuestMove()))
        owner->setQuestMove(nullptr);
    if (event.message == WND_MSG_BEGAN) {
        if (m_icon && m_icon->getParent())
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->PopUp_Detail_Delay(dynamic_cast<CZQBaseSpriteWnd*>(m_icon->getParent()), kDetailDelay, m_record,
                                      event.point, true);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // During this quest neither button nor row reacts, yet the scenario call at the end still runs
    // for a touch on the row itself.
    const bool stayQuest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kStayOpenQuest;
    if (event.index == kGetMore) {
        if (!stayQuest)
            fnGoMakeItem();
        return 1;
    }
    if (!stayQuest && owner)
        owner->fnChoiseSlot(this);
    questsApi().CSNGNew_QuestMgr.setNextScenario(m_icon ? m_icon->getChildByTag(kIconSpriteTag) : nullptr);
    return 1;
}

void VAZPopupRecoveryItem::fnGoMakeItem()
{
    if (!m_record)
        return;
    const int facility = m_record->getReqFacil();
    if (facility == kShopFacility) {
        shopApi().VAZInAppUINew.fnShowInApp(true, kShopTab, false);
    } else if (std::find(std::begin(kOrderBuildings), std::end(kOrderBuildings), facility) != std::end(kOrderBuildings)) {
        CSNGCatOutObjMgr* outside = outside_layers::shown(0);
        // The bookmark is made only when the building is found on the outside layer; otherwise a
        // message names the building and its required level.
        if (outside && outside->fnSearchOutObjInfo(facility, -1, -1)) {
            questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(m_record->getIndex());
        } else if (CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData) {
            if (const ObjData* building = table->FindObjData_OnlyType(facility)) {
                const std::string name = building->getName();
                // The Chinese text takes name, level, name and the others name, name, level, so
                // the arguments must follow the placeholders of each text.
                const bool chinese = appApi().CZQGameLayer.getLanguage() == "Language_zh";
                const auto body =
                    chinese ? formatChecked(text(kTextNotBuilt), kTextCapacity, "recovery facility", name.c_str(),
                                            static_cast<int>(building->getReqLevel()), name.c_str())
                            : formatChecked(text(kTextNotBuilt), kTextCapacity, "recovery facility", name.c_str(),
                                            name.c_str(), static_cast<int>(building->getReqLevel()));
                CZQWndControler::messageBoxText(text(kTextNotBuiltTitle), body.value_or(""));
            }
        }
    }
    // Reached on each path with a record, even for a facility that matched no branch. The popup
    // stays while its flag is set, which covers a request under way as well as the moving gauge.
    if (VAZPopupRecovery* owner = popup(); owner && !owner->getisGageAni())
        owner->setVisible(false);
}
