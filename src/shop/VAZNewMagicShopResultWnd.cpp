#include "shop/VAZNewMagicShopResultWnd.h"

#include <algorithm>
#include <string>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "guests/CSNGAvataWnd.h"
#include "net/CZQOrvaneLog.h"
#include "petcare/PetHotelRecords.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffDataTypes.h"
#include "cafe/CafeRequest.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The fly-outs start at the screen centre.
const engine::Point kScreenCentre{400, 240};
constexpr float kFlyScale = 0.3f;
constexpr int kFlyEffect = 16;
// Objects of this type fly as objects (the magic objects) rather than into storage.
constexpr int kMagicObjectType = 49;
// Drop kinds of the two currencies' fly-outs.
constexpr int kDropMoney1 = 8;
constexpr int kDropMoney0 = 0;
// NPC cards fly in their card face frame.
constexpr unsigned kCardFaceFrame = 3;
// Fly-out of pet cards.
constexpr int kPetCardEffect = 28;
// A reward cell's NPC card shows this grade.
constexpr int kCellCardGrade = 3;
// Reward cells show panel 1 in this frame.
constexpr unsigned kCellPanelFrame = 1;
// The interior object the store's tab 3 centres the map on, and how far above it.
constexpr int kGoToObjectType = 20;
constexpr float kGoToRise = 130;
// The store's tabs the go-to question and its yes know.
constexpr int kTabCards = 1;
constexpr int kTabMap = 3;
constexpr int kTabShop = 5;
constexpr int kTabShopOther = 6;
// Inventory kinds that the shop tab 6 also offers.
constexpr int kInvenOther1 = 1;
constexpr int kInvenOther4 = 4;
// Goods (type 9) are drawn by their own sprite.
constexpr int kGoodsType = 9;
constexpr const char* kDrawCommand = "gacha_mystery_store_item";
constexpr const char* kPetCardIcon = "hotel_icon_petcard_c.spr";

// The name text of a reward cell's kind; 0 for kinds the popup names nothing for.
int cellKindText(int kind)
{
    switch (kind) {
    case PACKAGE_COMPONENTS_OBJECT: return VAZNewMagicShopResultWnd::kTextObject;
    case PACKAGE_COMPONENTS_DROP_8: return VAZNewMagicShopResultWnd::kTextMoney1;
    case PACKAGE_COMPONENTS_DROP_0: return VAZNewMagicShopResultWnd::kTextMoney0;
    case PACKAGE_COMPONENTS_DROP_18: return VAZNewMagicShopResultWnd::kTextMoney2;
    case PACKAGE_COMPONENTS_PET_CARD: return VAZNewMagicShopResultWnd::kTextPetCard;
    case PACKAGE_COMPONENTS_NPC_CARD: return VAZNewMagicShopResultWnd::kTextNpcCard;
    default: return 0;
    }
}

} // namespace

ObjData* VAZNewMagicShopResultWnd::findObject(int type, int subtype, int frame)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(type, subtype, frame) : nullptr;
}

VAZNewMagicShopResultWnd::VAZNewMagicShopResultWnd() = default;
VAZNewMagicShopResultWnd::~VAZNewMagicShopResultWnd() = default;

VAZNewMagicShopResultWnd* VAZNewMagicShopResultWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZNewMagicShopResultWnd>(WndSlot::NewMagicShopResult) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZNewMagicShopResultWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZNewMagicShopResultWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- the fills --------------------------------------------------------------------------------

void VAZNewMagicShopResultWnd::open(bool show)
{
    if (!show) {
        setVisible(false);
        return;
    }
    // The first show reads the layout script.
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZNewMagicShopResultWnd::hideHeaders()
{
    for (int header : {kPetHeader, kObjHeader, kMoneyHeader, kCardHeader, kCouponHeader})
        setShown(header, false);
}

void VAZNewMagicShopResultWnd::sectionPanels()
{
    setShown(kPanel, true);
    setShown(kPetPanel, false);
}

void VAZNewMagicShopResultWnd::keep(int goodsType, int type, int subtype, int frame, int count)
{
    m_goodsType = goodsType;
    m_type = type;
    m_subtype = subtype;
    m_frame = frame;
    m_count = count;
}

void VAZNewMagicShopResultWnd::fnMagicShopResult(bool show, MAGIC_GACHA_G_TYPE goodsType, int type, int subtype,
                                                 int frame, int count, const char* category, const char* command)
{
    // A good still waiting for its dismissal is the player's before another takes its place.
    grantPending();
    // The store fills the popup hidden and shows it after its reveal.
    if (show) {
        open(true);
        sectionPanels();
    } else {
        open(false);
    }
    hideHeaders();
    keep(goodsType, type, subtype, frame, count);
    m_command.clear();
    if (category && *category) {
        CZQOrvaneLog& log = CZQOrvaneLog::instance();
        log.fnObjLogSetting(type, subtype, frame, count);
        log.SendLog(category, command ? command : "", "eType:" + std::to_string(goodsType));
        m_command = command ? command : "";
    }
    if (showSections())
        m_grantPending = true;
}

void VAZNewMagicShopResultWnd::fnShowKept()
{
    // A fill made before the first show found no controls: the kept good is laid out again.
    open(true);
    sectionPanels();
    hideHeaders();
    showSections();
}

bool VAZNewMagicShopResultWnd::showSections()
{
    const int goodsType = m_goodsType, type = m_type, subtype = m_subtype, count = m_count;
    const int frame = m_frame;
    int title = kTextTitleGood;
    int kind = kTextObject;
    switch (goodsType) {
    case MAGIC_GACHA_G_OBJECT: fnShowObj(type, subtype, frame, count); break;
    case MAGIC_GACHA_G_MONEY_1:
        fnShowMoney(1, count);
        title = kTextTitleMoney;
        kind = kTextMoney1;
        break;
    case MAGIC_GACHA_G_MONEY_0:
        fnShowMoney(0, count);
        title = kTextTitleMoney;
        kind = kTextMoney0;
        break;
    case MAGIC_GACHA_G_BILLBOARD: fnShowBillBoard(type, subtype, count); break;
    case MAGIC_GACHA_G_AVATA:
        if (subtype != 0) {
            fnShowCoupon(type, subtype, count);
            title = kTextTitleCoupon;
            kind = kTextCoupon;
        } else {
            fnShowAvataDress(type, count);
            kind = kTextDress;
        }
        break;
    case MAGIC_GACHA_G_NPC_CARD:
        fnShowNPCCard(type, subtype, count);
        kind = kTextNpcCard;
        break;
    default:
        // Nothing the popup knows: nothing to acquire either.
        m_goodsType = MAGIC_GACHA_G_NONE;
        return false;
    }
    setLabel(kTitle, title);
    setLabel(kKind, kindLine(kind));
    return true;
}

void VAZNewMagicShopResultWnd::fnResultShow_GType(bool show, const tagPACKAGECELL* cell, bool second)
{
    grantPending();
    if (!cell) {
        open(false);
        return;
    }
    if (show) {
        open(true);
        setShown(kPetPanel, false);
    }
    hideHeaders();
    switch (cell->kind) {
    case PACKAGE_COMPONENTS_OBJECT: fnShowObj(cell->value, cell->subtype, cell->frame, cell->count); break;
    case PACKAGE_COMPONENTS_DROP_8: fnShowMoney(1, cell->count); break;
    case PACKAGE_COMPONENTS_DROP_0: fnShowMoney(0, cell->count); break;
    case PACKAGE_COMPONENTS_DROP_18: fnShowMoney(2, cell->count); break;
    case PACKAGE_COMPONENTS_PET_CARD: fnShowPetCoupon(cell->count); break;
    case PACKAGE_COMPONENTS_NPC_CARD: fnShowNPCCard(cell->value - 1, kCellCardGrade, cell->count); break;
    default: break;
    }
    setIconFrame(kPanel, static_cast<int>(kCellPanelFrame));
    setShown(kPanel, !second);
    setLabel(kTitle, second ? kTextTitleSecond : kTextTitleCell);
    const int kindName = cellKindText(cell->kind);
    setLabel(kKind, kindName > 0 ? text(kindName) : std::string());
    // The server has given the cell's reward already: a tap only closes.
    m_goodsType = MAGIC_GACHA_G_NONE;
}

void VAZNewMagicShopResultWnd::showPetResult(int title, const std::string& file, int frame, const std::string& name,
                                             const std::string& line)
{
    setShown(kPanel, false);
    setShown(kPetPanel, true);
    hideHeaders();
    setShown(kPetHeader, true);
    setIcon(kPetIcon, file, static_cast<unsigned>(std::max(frame, 0)));
    setLabel(kKind, kTextHotelKind);
    setLabel(kTitle, title);
    // A label never shows an empty text: a blank keeps its line.
    setLabel(kPetName, name.empty() ? std::string(" ") : name);
    setLabel(kPetLine, line.empty() ? std::string(" ") : line);
}

void VAZNewMagicShopResultWnd::setShow_HotelGachaResult(bool show, const HotelGachaItemInfo* result)
{
    grantPending();
    // A pet of the hotel is the hotel's to keep: a tap only closes.
    m_goodsType = MAGIC_GACHA_G_NONE;
    open(show);
    if (!show || !result)
        return;
    if (result->kind == HotelGachaItemInfo::kKindPetCards) {
        showPetResult(kTextHotelTitle, kPetCardIcon, 0, text(result->nameText), text(result->explainText));
        CZQEffectAction::GetInstance()->SetEffectActionUI(kScreenCentre, kPetCardEffect, kFlyScale, kFlyScale,
                                                          result->value, false);
        return;
    }
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* pet = pets ? pets->getPetData(result->value) : nullptr;
    showPetResult(kTextHotelTitle, pet ? pet->getPetImage_FileName() : std::string(), pet ? pet->getFrameNumber() : 0,
                  text(result->nameText), text(result->explainText));
}

void VAZNewMagicShopResultWnd::setShow_HotelCouponBuyResult(bool show, const HotelPetBuyInfo* offer)
{
    grantPending();
    // A pet of the hotel is the hotel's to keep: a tap only closes.
    m_goodsType = MAGIC_GACHA_G_NONE;
    open(show);
    if (!show || !offer)
        return;
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const PetData* pet = pets ? pets->getPetData(offer->petKind) : nullptr;
    showPetResult(kTextCouponPetTitle, pet ? pet->getPetImage_FileName() : std::string(),
                  pet ? pet->getFrameNumber() : 0, pet ? pet->getName() : std::string(), text(kTextCouponPetLine));
}

// --- touches --------------------------------------------------------------------------------

int VAZNewMagicShopResultWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (m_goodsType == MAGIC_GACHA_G_NONE) {
        setVisible(false);
        return 1;
    }
    if (isAnimating())
        return 1;
    if (m_goodsType == MAGIC_GACHA_G_OBJECT) {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        int title = 0, body = 0;
        if (m_command == kDrawCommand) {
            title = kTextAskTitle;
            body = kTextAskDraw;
        } else if (const int tab = shopApi().CSNGNewMagicShopWnd.getCurrentTap(); tab != kTabCards) {
            const ObjData* item = findObject(m_type, m_subtype, m_frame);
            const int inven = item ? item->getInven() : 0;
            const bool otherInven = inven == kInvenOther1 || inven == kInvenOther4;
            if ((otherInven && (tab == kTabShop || tab == kTabShopOther)) || (!otherInven && tab == kTabShop)) {
                title = kTextAskShopTitle;
                body = kTextAskShop;
            }
        }
        if (c && title)
            c->VAZMessageBox(text(title).c_str(), text(body).c_str(), MSGBOX_YES2687, this,
                             engine::callfuncND_selector(&VAZNewMagicShopResultWnd::fnBuyObjectGoInven),
                             static_cast<int>(MESSAGE_KIND::TEXT), 0, nullptr, nullptr, nullptr);
    }
    dismiss();
    return 1;
}

void VAZNewMagicShopResultWnd::dismiss()
{
    fnAcquireEffect();
    setVisible(false);
    m_goodsType = MAGIC_GACHA_G_NONE;
}

void VAZNewMagicShopResultWnd::fnBuyObjectGoInven(engine::Node*, void*)
{
    auto& store = shopApi().CSNGNewMagicShopWnd;
    const int tab = store.getCurrentTap();
    if (tab == kTabShop || tab == kTabShopOther) {
        if (ObjData* item = findObject(m_type, m_subtype, m_frame)) {
            shopApi().CSNGShopWnd.setIndicateObjData(item);
            shopApi().CSNGShopWnd.SetShow(true);
        }
    } else if (tab == kTabMap) {
        CSNGCatInnerObj* target = cafe_layers::firstOnMap(kGoToObjectType);
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        if (target && view) {
            const engine::Node* parent = target->getParent();
            const engine::Point at = parent ? parent->convertToWorldSpace(target->getPosition()) : target->getPosition();
            const engine::Size win = engine::Director::instance().getWinSize();
            view->MoveMap(1.0f, engine::Point{win.width / 2 - at.x, win.height / 2 - (at.y + kGoToRise)});
        }
    }
    store.setshow_MagicShop(false);
}

// --- the good for the player ------------------------------------------------------------------

void VAZNewMagicShopResultWnd::grantPending()
{
    if (!m_grantPending)
        return;
    m_grantPending = false;
    // The answer's player record carries the currencies and the store counts its own cards; what
    // only the client keeps is applied here, once.
    switch (m_goodsType) {
    case MAGIC_GACHA_G_OBJECT:
        if (ObjData* item = findObject(m_type, m_subtype, m_frame))
            if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
                storage->AddStorage_Obj(item, m_count, true);
        break;
    case MAGIC_GACHA_G_BILLBOARD:
        // One billboard counts once, for the NPC its id names, at its level; the mystery store's
        // answers are to leave the count to this popup.
        if (CSNGAvataWnd* avata = CSNGAvataWnd::shared())
            avata->fnAddNpcBillBoardCount(m_type, m_subtype - 1, m_count);
        break;
    case MAGIC_GACHA_G_AVATA:
        if (m_subtype != 0) {
            UserData* record = cafereq::playerRecord();
            // The record keeps six coupon kinds; a subtype outside them names none.
            if (record && m_subtype >= 1 && m_subtype <= UserData::kAvataCouponKinds) {
                const uint16_t held = record->getAvataCouponCount(m_subtype);
                if (held < UINT16_MAX)
                    record->setAvataCouponCount(m_subtype, static_cast<uint16_t>(held + 1));
            }
        } else if (CSNGAvataWnd* avata = CSNGAvataWnd::shared()) {
            const int part = m_type / 1000 + 19;
            const int look = m_type % 1000;
            CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
            if (costumes && look > 0 && part <= UINT8_MAX && costumes->getAvataCosData(part, look))
                avata->addAvataInven(AVATA_INVEN_INFO{static_cast<uint8_t>(part), static_cast<uint8_t>(look), 0});
        }
        break;
    default: break;
    }
}

void VAZNewMagicShopResultWnd::fnAcquireEffect()
{
    // The flight is only the picture; the good is the player's whether or not the picture loads.
    grantPending();
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    if (m_goodsType == MAGIC_GACHA_G_MONEY_1 || m_goodsType == MAGIC_GACHA_G_MONEY_0) {
        effects->SetEffectActionUI(kScreenCentre, m_goodsType == MAGIC_GACHA_G_MONEY_1 ? kDropMoney1 : kDropMoney0,
                                   kFlyScale, kFlyScale, m_count, false);
        return;
    }
    std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(
        m_goodsType, m_type, m_goodsType == MAGIC_GACHA_G_AVATA ? 0 : m_subtype, m_frame);
    const ObjData* item = m_goodsType == MAGIC_GACHA_G_OBJECT ? findObject(m_type, m_subtype, m_frame) : nullptr;
    // An object's icon is its own picture's "_icon" script, also when the rule names none.
    if (m_goodsType == MAGIC_GACHA_G_OBJECT && m_type != kGoodsType && file.find("_icon") == std::string::npos) {
        CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
        std::string own = info ? info->getFilename(m_type, m_subtype) : std::string();
        if (const std::size_t at = own.find(".spr"); at != std::string::npos)
            file = own.substr(0, at) + "_icon.spr";
    }
    CZQBaseSprite* sprite = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str());
    if (!sprite)
        return;
    sprite->ChangeFrame(static_cast<unsigned>(std::max(m_frame, 0)));
    switch (m_goodsType) {
    case MAGIC_GACHA_G_OBJECT:
        if (m_type == kMagicObjectType)
            effects->SetEffectActionUI_Object(sprite, kScreenCentre, kFlyEffect, kFlyScale, kFlyScale, m_count,
                                              m_type, m_subtype, m_frame);
        else
            effects->SetEffectActionUI_withStorage(sprite, kScreenCentre, kFlyEffect, kFlyScale, kFlyScale, m_count,
                                                   item ? item->getInven() : 0, false, 1.0f, nullptr, 71, 200, 62);
        return;
    case MAGIC_GACHA_G_NPC_CARD:
        sprite->ChangeFrame(kCardFaceFrame);
        [[fallthrough]];
    case MAGIC_GACHA_G_BILLBOARD:
    case MAGIC_GACHA_G_AVATA:
        effects->SetEffectActionUI_withStorage(sprite, kScreenCentre, kFlyEffect, kFlyScale, kFlyScale, m_count, 0,
                                               false, 1.0f, nullptr, 71, 200, 62);
        break;
    default: return;
    }
    const engine::Node* parent = getParent();
    effects->setLast_Effect_Pos(parent ? parent->convertToWorldSpace(getPosition()) : getPosition());
}
