/*
 * Runs the hotel's main window: it keeps the lodgers, shows one page of them as live pets and
 * routes touches to the gacha, shop, info and room popups. The records in m_lodgers are the
 * source; a room is just a position on the current page, and Create_HotelPet rebuilds that page
 * from them. Room touches have two meanings: normally they open the info popup, but while m_moving
 * is set they name the other side of an exchange. Loading the layout also reads the gacha and
 * coupon tables, so their getters call loadLayout first. On leaving, close reports the swapped-out
 * pets before setShow_PetHotelWnd empties their list.
 */
#include "petcare/CSNGPetHotelWnd.h"

#include <algorithm>
#include <optional>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr std::size_t kTextCapacity = 64;
constexpr const char* kNewEffect = "eff_buff_purple.spr";
// The effect and the room pets are children of the same window, so this must stay above
// kRoomPetDepth for the effect to be drawn over the pet.
constexpr int kNewEffectDepth = 30000;
constexpr int kRoomPetDepth = 100;
constexpr float kRoomPetScale = 1.3f;
constexpr unsigned char kFacing = 3;
constexpr unsigned short kRoomMotion = 15;
// A room's pet stands right of its anchor's middle and below its top.
constexpr float kRoomPetShiftX = 10.0f;
constexpr float kRoomPetDrop = 100.0f;
// Font fitting limits of the two currency labels.
constexpr int kGoldFit = 1000000;
constexpr int kCashFit = 100;
// Both levels are compared with a strict "greater than": the album appears from level 9 and the
// card gacha from level 19.
constexpr int kAlbumLevel = 8;
constexpr int kCardGachaLevel = 18;
constexpr int kHotelHint = 24;
// The hotel's entry in the minimap's list.
constexpr int kMinimapEntry = 0;
// The world-view point the view returns to when the hotel closes, and how far below the centre.
constexpr engine::Point kClosePoint{2810, 1380};
constexpr float kCloseLift = 130.0f;
constexpr int kPremiumCashTab = 2;
constexpr int kPremiumGoldTab = 1;

int playerLevel()
{
    const UserData* p = cafereq::playerRecord();
    return p ? p->getLevel() : 0;
}

// With a state machine, the message carrying the motion is sent before the change to the state
// that uses it. A pet without one gets the motion directly.
void playMotion(CZQPet& pet, unsigned short motion)
{
    if (fsm::StateMachine<CZQPet>* sm = pet.getStateMachine()) {
        sm->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, 0});
        sm->changeState(PET_FS_CHANGEMOTION);
        return;
    }
    pet.ChangeMotion(motion);
}

// The selection or the info popup may still hold the actor, so clearing the room's reference need
// not end it. Its tick is therefore stopped by hand and it is taken off the window; the reference
// goes last, as it keeps the actor alive during both calls.
void dropActor(engine::RefPtr<CZQPet>& actor)
{
    if (!actor)
        return;
    actor->unschedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
    actor->removeFromParent();
    actor = engine::RefPtr<CZQPet>();
}

} // namespace

CSNGPetHotelWnd::CSNGPetHotelWnd() = default;
CSNGPetHotelWnd::~CSNGPetHotelWnd() = default;

CSNGPetHotelWnd* CSNGPetHotelWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelWnd>(WndSlot::PetHotelWnd) : nullptr;
}

// --- layout --------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGPetHotelWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGPetHotelWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    readTables();
    // The window opens even if the effect cannot be created: m_newEffect then stays null, and its
    // users test for that.
    if (CZQBaseSprite* effect = CZQBaseSprite::create(kNewEffect)) {
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->setVisible(false);
        addChild(effect, kNewEffectDepth);
        m_newEffect = effect;
    }
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Both tables are emptied first and then read independently, so a missing, empty or unreadable
// file leaves its own table empty and does not keep the other from loading.
void CSNGPetHotelWnd::readTables()
{
    const auto read = [](const char* path) -> std::optional<DataText> {
        std::optional<DataText> text = ReadDataFile(path, true);
        if (!text || text->length() == 0) {
            engine::logf("Script Size = 0 FileName %s", path);
            return std::nullopt;
        }
        return text;
    };
    m_gachaRows.clear();
    m_coupons.clear();
    if (std::optional<DataText> gacha = read(kGachaTable)) {
        CsvReader csv;
        if (csv.CSVRead(std::move(*gacha)))
            m_gachaRows = pethotel::readGachaRows(csv);
    }
    if (std::optional<DataText> coupons = read(kCouponTable)) {
        CsvReader csv;
        if (csv.CSVRead(std::move(*coupons)))
            m_coupons = pethotel::readCouponRows(csv, eventsApi().CZQMonthEventAdmin.getHelpStartTime());
    }
}

void CSNGPetHotelWnd::readTablesFromText(const char* gachaCsv, const char* couponCsv)
{
    // The layout has to load first. Loading it later would run readTables and replace the rows
    // given here with those of the data files.
    loadLayout();
    m_gachaRows.clear();
    m_coupons.clear();
    CsvReader gacha;
    if (gachaCsv && gacha.CSVRead(gachaCsv))
        m_gachaRows = pethotel::readGachaRows(gacha);
    CsvReader coupons;
    if (couponCsv && coupons.CSVRead(couponCsv))
        m_coupons = pethotel::readCouponRows(coupons, eventsApi().CZQMonthEventAdmin.getHelpStartTime());
}

// The first show makes the layout load, which runs ReadScriptInfo and with it readTables; the hide
// undoes the show. Once loaded, this does nothing.
void CSNGPetHotelWnd::loadLayout()
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
}

const std::vector<std::unique_ptr<HotelPetBuyInfo>>& CSNGPetHotelWnd::getCouponRows()
{
    loadLayout();
    return m_coupons;
}

// The pointers belong to m_gachaRows and stay valid until the tables are read again, so a caller
// must not delete them or keep them past that.
std::vector<HotelGachaItemInfo*> CSNGPetHotelWnd::getPetGachaItemInfo(int gachaType)
{
    loadLayout();
    // Tested on every ask: an event can start or end while the game runs.
    const std::optional<uint32_t> help = eventsApi().CZQMonthEventAdmin.getHelpStartTime();
    std::vector<HotelGachaItemInfo*> rows;
    for (const auto& row : m_gachaRows)
        if (row->gachaType == gachaType && pethotel::onOffer(row->startKey, row->endKey, help))
            rows.push_back(row.get());
    return rows;
}

// --- opening -------------------------------------------------------------------------------------

void CSNGPetHotelWnd::setShow_PetHotelWnd(bool show)
{
    loadLayout();
    // Emptied on opening and on closing alike, which is why close goes through the list before it
    // calls this method.
    m_swappedOut.clear();
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    CZQMiniMapAdmin* minimap = CZQMiniMapAdmin::getShareLocalizaion();
    if (minimap)
        minimap->fnMinimapConditionSaveFile(minimap->fnGetInfo(kMinimapEntry), eMINIMAP_CONDITION_NEW_BUILDING);
    if (!show) {
        m_selectedPet = engine::RefPtr<CZQPet>();
        m_selectedLodger = nullptr;
        m_moving = nullptr;
        // Closing also forgets the target of a running exchange. Left set, it would make EventPro
        // ignore all touches at the next opening.
        m_moveTarget = nullptr;
        ChangePet_ArrowControl(false);
        if (VAZPanZoomLayer* view = VAZPanZoomLayer::current()) {
            const engine::Point at = view->convertToWorldSpace(kClosePoint);
            const engine::Size screen = engine::Director::instance().getWinSize();
            // The offset brings the point to the middle of the screen and then 130 lower. On an
            // 800 by 480 screen with the point now at (500, 300), MoveMap gets (-100, -190), which
            // leads to (400, 110).
            view->MoveMap(0, {screen.width / 2 - at.x, screen.height / 2 - (at.y + kCloseLift)});
        }
        setVisible(false);
        return;
    }
    sendserver_hotel_pet(false);
    ChangePet_ArrowControl(false);
    auto& hints = questsApi().CSNGCheckQuestMgr;
    // A count above 23 means that hint 24 exists, so its state is asked for only when there is
    // one.
    if (hints.getCheckQuestCount() > kHotelHint - 1 && hints.getCheckQuest_State(kHotelHint) == 1)
        hints.startTutorial(kHotelHint);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    fnNewMarkingCheck();
    const tagMINIMAPINFOMATION* entry = minimap ? minimap->fnGetInfo(kMinimapEntry) : nullptr;
    setShown(kAlbumDot, entry && (minimap->fnMinimapConditionCheck(entry, eMINIMAP_CONDITION_COLLECTION_REWARD) ||
                                  minimap->fnMinimapConditionCheck(entry, eMINIMAP_CONDITION_COLLECTION_TOTAL_REWARD)));
    const int level = playerLevel();
    setShown(kAlbumBtn, level > kAlbumLevel);
    setShown(kCardGachaBtn, level > kCardGachaLevel);
    // Below the card gacha's level the album takes the card gacha's place.
    CZQBaseSpriteWnd* album = WndAtIndex(kAlbumBtn);
    // At level 12 the album shows and the card gacha does not, so the album moves to the free
    // place. At level 19 both show, and the album is set back to its own place, which it may have
    // left at an earlier opening.
    CZQBaseSpriteWnd* place = level > kCardGachaLevel ? album : WndAtIndex(kCardGachaBtn);
    if (level > kAlbumLevel && album && place && place->getWindInfo()) {
        // The position comes from the layout's data, not from the control, because the album
        // itself may already have been moved. It is a top left corner, turned into a centre for
        // the 0.5 anchor: (100, 200) with a size of 60 by 40 gives (130, 180).
        const stWndInfo* at = place->getWindInfo();
        const engine::Size size = place->getContentSize();
        album->setAnchorPoint({0.5f, 0.5f});
        album->setPosition({at->PosX + size.width / 2, at->PosY - size.height / 2});
    }
    fnPetGachaSale();
    if (ctrl)
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
    if (m_helpAtNextOpen) {
        // Cleared before the help opens, so one request for help shows it at one opening only.
        m_helpAtNextOpen = false;
        questsApi().CSNGHelpWnd.setShow_Help(true, kLayout, 0);
    }
}

// Without a minimap or its hotel entry both marks are hidden, not left as they were.
void CSNGPetHotelWnd::fnNewMarkingCheck()
{
    CZQMiniMapAdmin* minimap = CZQMiniMapAdmin::getShareLocalizaion();
    const tagMINIMAPINFOMATION* entry = minimap ? minimap->fnGetInfo(kMinimapEntry) : nullptr;
    setShown(kNewMarkA, entry && minimap->fnDotAndNewHowShow(entry) == 2);
    setShown(kNewMarkB, entry && minimap->fnMinimapConditionCheck(entry, eMINIMAP_CONDITION_HOTEL_CARD_GACHA));
}

// --- pages and rooms -----------------------------------------------------------------------------

std::vector<int> CSNGPetHotelWnd::getHotelPetKinds() const
{
    std::vector<int> kinds;
    for (const auto& l : m_lodgers)
        kinds.push_back(l->kind);
    return kinds;
}

// Callers may pass a page that does not exist, as EventPro does with m_page plus or minus one;
// pageShown settles which page is used for the present number of lodgers. Pages count from 0
// inside and from 1 on the labels.
void CSNGPetHotelWnd::Change_Page(int page)
{
    loadLayout();
    const int count = static_cast<int>(m_lodgers.size());
    m_page = pethotel::pageShown(page, count);
    // If the page text fails its format check, the bare page number is shown instead.
    const std::string shown =
        formatChecked(text(kTextPage), kTextCapacity, "hotel page", m_page + 1).value_or(std::to_string(m_page + 1));
    setLabel(kPageA, shown);
    setLabel(kPageB, shown);
    if (WndAtIndex(kNextPage) && WndAtIndex(kPrevPage)) {
        setShown(kPrevPage, m_page > 0);
        setShown(kNextPage, m_page < pethotel::lastPage(count));
    }
    Create_HotelPet();
}

void CSNGPetHotelWnd::ChangePage_LastRoom() { Change_Page(pethotel::lastPage(static_cast<int>(m_lodgers.size()))); }

// An index outside the page gives null, the same answer as an empty room.
CZQPet* CSNGPetHotelWnd::roomPet(int room) const
{
    return room >= 0 && room < pethotel::kRoomsPerPage ? m_rooms[static_cast<std::size_t>(room)].get() : nullptr;
}

void CSNGPetHotelWnd::clearRooms()
{
    for (auto& actor : m_rooms)
        dropActor(actor);
}

// Rebuilds all rooms of the current page from m_lodgers, so it has to run after any change to the
// list or its order. The actors are new objects each time; a pointer to an old one no longer
// matches a room.
void CSNGPetHotelWnd::Create_HotelPet()
{
    if (m_newEffect)
        m_newEffect->setVisible(false);
    for (int k = 0; k < pethotel::kRoomsPerPage; ++k) {
        engine::RefPtr<CZQPet>& actor = m_rooms[static_cast<std::size_t>(k)];
        dropActor(actor);
        // Rooms count on from page to page: were a page to hold four rooms, room 1 of page 2 would
        // show the lodger at index 9. touchRoom uses the same sum to find the lodger again, so the
        // two must agree.
        const std::size_t at = static_cast<std::size_t>(m_page * pethotel::kRoomsPerPage + k);
        CZQBaseSpriteWnd* anchor = WndAtIndex(kAnchorFirst + k);
        if (at < m_lodgers.size()) {
            const HotelPetInfo& lodger = *m_lodgers[at];
            engine::RefPtr<PetInfo> info(new PetInfo());
            // The new object starts with a reference of its own and the RefPtr adds another.
            // Giving the first back leaves the RefPtr in charge, so the info is not leaked at the
            // end of the block.
            info->release();
            info->setKind(static_cast<int16_t>(lodger.kind));
            info->setType_1_Color(lodger.colours[0]);
            info->setType_2_Color(lodger.colours[1]);
            info->setType_3_Color(lodger.colours[2]);
            info->setUserName(lodger.name);
            CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(lodger.kind, info.get());
            if (pet) {
                actor = engine::RefPtr<CZQPet>(pet);
                pet->ChangeDirection(kFacing);
                playMotion(*pet, kRoomMotion);
                pet->setScale(kRoomPetScale);
                pet->fnChangeParent(this, kRoomPetDepth, 0);
                pet->setTickForAniZOrder(true);
                if (anchor) {
                    const engine::Point p = anchor->getPosition();
                    const engine::Size size = anchor->getContentSize();
                    pet->setPosition(p.x + size.width * 0.5f + kRoomPetShiftX, p.y - kRoomPetDrop);
                }
                // A new lodger is added at the end of the list, so the effect belongs to the last
                // one. The flag is cleared only when that room is built, so it waits while another
                // page is shown.
                if (m_newPet && at + 1 == m_lodgers.size()) {
                    m_newPet = false;
                    if (m_newEffect && anchor) {
                        const engine::Point p = anchor->getPosition();
                        m_newEffect->setPosition(p.x + anchor->getContentSize().width * 0.5f, p.y);
                        m_newEffect->setVisible(true);
                        m_newEffect->StartAnimation();
                    }
                }
            }
        }
        if (m_arrows)
            setShown(kArrowFirst + k, actor && actor.get() != m_selectedPet.get());
    }
    setHint();
    setting_GoldCash();
}

bool CSNGPetHotelWnd::isNewEffectShown() const { return m_newEffect && m_newEffect->isVisible(); }

void CSNGPetHotelWnd::setHint()
{
    // The move's text comes before the empty hotel's, and that before the usual hint.
    const int id = m_arrows ? kTextMoving : m_lodgers.empty() ? kTextEmpty : kTextHint;
    setLabel(kHintA, id);
    setLabel(kHintB, id);
}

void CSNGPetHotelWnd::setting_GoldCash()
{
    const UserData* p = cafereq::playerRecord();
    if (!p)
        return;
    setLabel(kPetCardLB, std::to_string(p->getPetCardCount()));
    // The first refresh shows what the login showed; later ones prefer the server's numbers.
    const long long gold = m_firstRefresh || p->getRealGold() == 0 ? p->getGold() : p->getRealGold();
    const long long cash = m_firstRefresh || p->getRealCash() == 0 ? p->getCash() : p->getRealCash();
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kGoldLB)))
        l->fnResizeFontSize(static_cast<int>(gold), kGoldFit);
    setLabel(kGoldLB, std::to_string(gold));
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kCashLB)))
        l->fnResizeFontSize(static_cast<int>(cash), kCashFit);
    setLabel(kCashLB, std::to_string(cash));
    // Lodgers against rooms: seven lodgers and two packs of five read "7 / 10".
    setLabel(kCountLB, std::to_string(m_lodgers.size()) + " / " +
                           std::to_string(static_cast<int>(p->getPetHotelSlotCount()) * pethotel::kRoomsPerPack));
    // Reached only with a player record, so a call made before there is one does not use up the
    // first refresh.
    m_firstRefresh = false;
}

void CSNGPetHotelWnd::ChangePet_ArrowControl(bool on)
{
    m_arrows = on;
    for (int k = 0; k < pethotel::kRoomsPerPage; ++k) {
        CZQPet* actor = m_rooms[static_cast<std::size_t>(k)].get();
        // An arrow marks a possible target for the move: a room with a pet in it, other than the
        // selected pet's.
        setShown(kArrowFirst + k, on && actor && actor != m_selectedPet.get());
    }
    setHint();
}

// Each record is allocated on its own, so its address survives when the vector grows. The
// selection, the move and the info popup hold plain pointers to these records and depend on that.
void CSNGPetHotelWnd::addLodger(int id, int kind, const std::array<uint8_t, 3>& colours, const std::string& name)
{
    auto lodger = std::make_unique<HotelPetInfo>();
    lodger->id = id;
    lodger->kind = kind;
    lodger->colours = colours;
    lodger->name = name;
    m_lodgers.push_back(std::move(lodger));
}

// In a lineup row the pet kind is the row's value, while a card row names it petKind.
void CSNGPetHotelWnd::AddHotelPetInfo(const HotelGachaItemInfo& row) { addLodger(row.id, row.value, row.colours, row.name); }

void CSNGPetHotelWnd::AddHotelPetInfo_BuyCard(const HotelPetBuyInfo& row)
{
    addLodger(row.id, row.petKind, row.colours, row.name);
}

void CSNGPetHotelWnd::SellPet(HotelPetInfo* lodger)
{
    // The pointer is looked up by address and not read, so one that is no longer in the list ends
    // here without harm.
    const auto found = std::find_if(m_lodgers.begin(), m_lodgers.end(), [&](const auto& l) { return l.get() == lodger; });
    if (found == m_lodgers.end())
        return;
    // The window's own pointers to the record are cleared before erase destroys it.
    if (m_selectedLodger == lodger)
        m_selectedLodger = nullptr;
    if (m_moving == lodger)
        m_moving = nullptr;
    m_lodgers.erase(found);
}

// Compares sub-species, not kinds, so a lodger of another kind but the same sub-species counts as
// a match. Without the pet data the answer is false.
bool CSNGPetHotelWnd::fnSearchPetKind(int subSpecies) const
{
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    for (const auto& l : m_lodgers) {
        const PetData* data = pets ? pets->getPetData(l->kind) : nullptr;
        if (data && data->getSubSpecies() == subSpecies)
            return true;
    }
    return false;
}

void CSNGPetHotelWnd::fnPetGachaSale()
{
    const int percent = pethotel::salePercent(eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck());
    if (percent >= 1) {
        const std::string shown = std::to_string(percent) + "%";
        setLabel(kSaleA, shown);
        setLabel(kSaleB, shown);
    }
    setShown(kSaleBadge, percent >= 1);
}

// --- touches -------------------------------------------------------------------------------------

void CSNGPetHotelWnd::endMove()
{
    m_moving = nullptr;
    ChangePet_ArrowControl(false);
}

int CSNGPetHotelWnd::EventPro(stWndEventPrc event)
{
    // While an exchange has a target, no touch is taken, the close button's included, so the
    // player cannot change the page or begin a second move in the meantime.
    if (event.message != WND_MSG_ENDED || m_moveTarget)
        return 1;
    const int control = event.index;
    const bool room = control >= kRoomFirst && control <= kRoomLast;
    // Touching anything but a room cancels the move, and the control then still does its own work:
    // the next page button ends the move and turns the page.
    if (m_moving && !room)
        endMove();
    if (room) {
        touchRoom(control - kRoomFirst);
        return 1;
    }
    switch (control) {
    case kCashBtn: shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumCashTab, false); break;
    case kGoldBtn: shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumGoldTab, false); break;
    case kClose: close(); break;
    case kGachaBtn:
        petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, false);
        if (CZQMiniMapAdmin* minimap = CZQMiniMapAdmin::getShareLocalizaion())
            minimap->fnMinimapConditionSaveFile(minimap->fnGetInfo(kMinimapEntry), eMINIMAP_CONDITION_NEW_PET);
        fnNewMarkingCheck();
        break;
    case kCardGachaBtn: petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, true); break;
    case kAlbumBtn: petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, 0); break;
    case kCardShopBtn: petcareApi().CSNGPetHotelPetCardWnd.setShow_HotelPetCardBuyWnd(true); break;
    case kRoomBuyBtn:
        if (CSNGPetHotelAddSlotWnd* rooms = CSNGPetHotelAddSlotWnd::shared())
            rooms->setShow_HotelAddSlotWnd(true);
        break;
    case kNextPage: Change_Page(m_page + 1); break;
    case kPrevPage: Change_Page(m_page - 1); break;
    default: break;
    }
    return 1;
}

void CSNGPetHotelWnd::touchRoom(int room)
{
    CZQPet* actor = roomPet(room);
    if (!actor) {
        // An empty room is no target for a move, so the move ends and the touch leads to the
        // gacha, as it does outside a move.
        endMove();
        petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd(true, false);
        return;
    }
    const std::size_t at = static_cast<std::size_t>(m_page * pethotel::kRoomsPerPage + room);
    // Holds its own reference, so the selected pet outlives a rebuild of the rooms.
    m_selectedPet = engine::RefPtr<CZQPet>(actor);
    m_selectedLodger = at < m_lodgers.size() ? m_lodgers[at].get() : nullptr;
    // The selection now names the target, while m_moving still names the lodger picked earlier;
    // the exchange needs both.
    if (m_moving) {
        sendserver_exchange_pet(m_selectedLodger);
        return;
    }
    if (CSNGPetHotelPetInfoWnd* info = CSNGPetHotelPetInfoWnd::shared())
        info->setShow_HotelPetInfoWnd(true, actor, m_selectedLodger);
}

void CSNGPetHotelWnd::close()
{
    if (!m_swappedOut.empty()) {
        // For the values 3, 7 and 7, one 7 is played, and the 3 and the other 7 go to the call
        // without a view. The empty test above matters, since max_element of an empty list has
        // nothing to point at.
        const auto largest = std::max_element(m_swappedOut.begin(), m_swappedOut.end());
        const int played = *largest;
        questsApi().CSNGStoryMgr.fnUpdateStory_for_PetSkin(played);
        bool skipped = false;
        for (int s : m_swappedOut) {
            // The largest plays once; every other value, equal ones included, is only marked.
            if (s == played && !skipped) {
                skipped = true;
                continue;
            }
            questsApi().CSNGStoryMgr.fnUpdateStory_for_PetSkin_NoView(s);
        }
    }
    setShow_PetHotelWnd(false);
}
