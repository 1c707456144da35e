/*
 * Shows the goods of one sell stand and lets the player move on from it to a shop or another cafe.
 * Opening runs through setShow, which fills the labels, works out the slot count and asks
 * setItemInfos for the goods. The answer goes through readStand into m_listings, and refreshSlots
 * then redraws the stand's mark on the map and the scroll rows. On the normal road the window
 * stays hidden until get_sell_stand_objs has an accepted answer. Slot state and price are worked
 * out on request from the shown map, the player's record and m_fabianSlotCount, so they depend on
 * which map is on screen and on the last load.
 */
#include "trade/CSNGSellStandWnd.h"

#include <algorithm>
#include <cmath>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/AlertBox.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "guests/CZQAvataPhoto.h"
#include "trade/CSNGCatalogueWnd.h"
#include "trade/CSellStandItemsWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

constexpr const char* kCategory = "sell_stand";
constexpr const char* kCmdLoad = "get_sell_stand_objs";
constexpr const char* kCmdLoadComputer = "get_sell_stand_npc_objs";
constexpr const char* kGateLoad = "CSNGSellStandWnd:1653";
constexpr const char* kTagLoad = "CSNGSellStandWnd::get_sell_stand_objs";
// The computer stand shows at most 14 goods, two to a row.
constexpr int kMostComputerGoods = 14;
// The player's level above which the computer stand sells more slots, and its most slots.
constexpr int kComputerSlotLevel = 5;
constexpr int kMostComputerSlots = 15;
constexpr int kMaterialKind = 2;
constexpr int kProductKind = 3;

UserData* record() { return cafereq::playerRecord(); }

bool onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// Gives held over maximum, such as "12/50". Without a storage manager both numbers are 0 and the
// label reads "0/0".
std::string fillText(int kind)
{
    const CSNGStorageMgr* storage = CSNGStorageMgr::peekStorageMgr();
    const int held = storage ? storage->getStorageCount(kind) : 0;
    const int most = storage ? storage->getStorageMaxCount(kind) : 0;
    return std::to_string(held) + "/" + std::to_string(most);
}

} // namespace

CSNGSellStandWnd* CSNGSellStandWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSellStandWnd>(WndSlot::SellStandWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGSellStandWnd::getReadChildWnd(int kind, int index)
{
    // Scroll items are built here and not by makeControlOf, since the stand's row needs its own
    // class; a scroll item of another index becomes a plain window.
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new CSellStandItemsWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    // The scroll list is caught while the layout is being read. m_scroll stays null if the control
    // is of another class, and the methods that use it test for that.
    if (kind == WND_KIND_SCROLL_OPT && index == kScroll)
        m_scroll = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

// Two slots share a row and an odd one takes a row of its own: 5 slots give (5 + 1) / 2 = 3 rows,
// 6 also give 3. A count of 0 or less gives no rows.
int CSNGSellStandWnd::getRowCount() const
{
    return m_slotCount > 0 ? (m_slotCount + 1) / 2 : 0;
}

bool CSNGSellStandWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified name calls the engine's setter directly, past any override in the window
    // classes. Reading the layout therefore leaves the window hidden until an answer shows it.
    engine::Node::setVisible(false);
    setShown(kVisitFirst, false);
    setShown(kVisitSecond, false);
    return true;
}

// --- the friend strip ---------------------------------------------------------------------------

void CSNGSellStandWnd::setNeighbourFriends(FriendInfo* first, FriendInfo* second)
{
    // The records are copied, so the caller may drop its own at once. A null clears that place,
    // and setFriend then hides its button.
    m_friends[0] = first ? std::make_unique<FriendInfo>(*first) : nullptr;
    m_friends[1] = second ? std::make_unique<FriendInfo>(*second) : nullptr;
}

const FriendInfo* CSNGSellStandWnd::getFriend(int k) const
{
    return k == 0 || k == 1 ? m_friends[k].get() : nullptr;
}

// Dresses the two visit buttons from the stored copies. It is run again after each load and reuses
// the controls, so what one kind of friend shows must be hidden for the other: portrait for the
// computer cafe, avatar frame for a player.
void CSNGSellStandWnd::setFriend()
{
    // The computer stand's portrait, and the avatar's background in its frame.
    constexpr const char* kNpcPicture = "Data/images/aUI/profile_npc01_pic.png";
    constexpr const char* kAvatarBack = "Data/images/aUI/avata_bg.png";
    constexpr float kAvatarWidth = 86;
    const int buttons[2] = {kVisitFirst, kVisitSecond};
    const int npcs[2] = {kFirstNpc, kSecondNpc};
    const int frames[2] = {kFirstAvatar, kSecondAvatar};
    const int names[2] = {kFirstName, kSecondName};
    const int levels[2] = {kFirstLevel, kSecondLevel};
    const bool friendMap = onFriendMap();
    for (int k = 0; k < 2; ++k) {
        const FriendInfo* f = m_friends[k].get();
        // Off a friend's map, or with no friend stored, just the button is hidden; the labels keep
        // their old texts.
        setShown(buttons[k], friendMap && f);
        if (!friendMap || !f)
            continue;
        const bool computer = f->getCafeId() == kComputerCafe;
        if (CZQBaseSpriteWnd* npc = WndAtIndex(npcs[k])) {
            npc->setVisible(computer);
            if (computer)
                npc->setWndImagePNG(kNpcPicture, true);
        }
        CZQBaseSpriteWnd* frame = WndAtIndex(frames[k]);
        if (frame) {
            frame->setVisible(!computer);
            if (!computer) {
                frame->setWndImagePNG(kAvatarBack, true);
                // A reference to the member, so the photo made below is remembered and later calls
                // change its looks instead of adding a second one.
                CZQAvataPhoto*& photo = m_friendPhotos[k];
                const engine::Size size = frame->getContentSize();
                if (!photo) {
                    photo = new CZQAvataPhoto();
                    frame->addChild(photo, 10, WND_TAG_NOT_WINDOW + 1);
                    // The frame holds the photo from addChild on, so the reference from new is
                    // given up here. m_friendPhotos keeps a bare pointer that is good for as long
                    // as the frame lives.
                    photo->release();
                }
                // The clipping box is in the photo's own units, so the frame's size is divided by
                // the scale. A frame 43 wide gives scale 0.5 and a box 43 / 0.5 = 86 wide.
                const float scale = size.width / kAvatarWidth;
                photo->setScale(scale);
                photo->fnSetClipping(0, 0, static_cast<int>(size.width / scale), static_cast<int>(size.height / scale));
                for (int i = 0; i < FriendInfo::kLookSlots; ++i)
                    photo->ChangeLooks(static_cast<uint16_t>(f->getLookKind(i)), static_cast<uint16_t>(f->getLookValue(i)),
                                       false);
                photo->fnZSort();
            }
        }
        setLabel(levels[k], std::to_string(f->getLevel()));
        setLabel(names[k], f->getName());
    }
}

void CSNGSellStandWnd::fnGetSellStandNpcObjForLogin()
{
    if (CSNGCatalogueWnd* catalogue = CSNGCatalogueWnd::shared())
        catalogue->setArray_CatalogueInfos_Login();
}

// --- listings and slots -------------------------------------------------------------------------

SellStandItemInfo* CSNGSellStandWnd::getSellStandInfoAtPosNum(int position) const
{
    // The pointer is borrowed from m_listings. The next load clears the list, so callers should
    // look it up again rather than keep it. Null means nothing is listed there.
    for (const auto& l : m_listings)
        if (l->slot == position)
            return l.get();
    return nullptr;
}

// Every link may be missing, so null means either the own map or a friend whose record can't be
// reached. Callers that must tell these apart ask onFriendMap as well.
FriendInfo* CSNGSellStandWnd::visitedFriend()
{
    if (!onFriendMap())
        return nullptr;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    CSNGFriend* visited = friends ? friends->getVisitFriend() : nullptr;
    return visited ? visited->getFriendInfo() : nullptr;
}

// Tells whether a position can hold a good, is offered for sale, or is neither. Without a stand on
// the shown map the answer is kNoSlot for every position.
int CSNGSellStandWnd::getSlotState(int p) const
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto stand = map ? map->getObject(kStandType, kStandSubtype, 0) : std::nullopt;
    if (!stand)
        return kNoSlot;
    const UserData* own = record();
    const FriendInfo* host = visitedFriend();
    const bool computer = onFriendMap() && host && host->getCafeId() == kComputerCafe;
    // This becomes one more than the last open position. A stored count of 3 gives 4, so position
    // 3 is open and 4 is the one that may be offered.
    int slots = 0;
    if (computer)
        slots = m_fabianSlotCount;
    else if (onFriendMap())
        slots = host ? host->getSellStandSlot() + 1 : 0;
    else
        slots = own ? own->getSellStandSlot() + 1 : 0;
    if (p < slots)
        return kOpenSlot;
    // On the own map the next position is offered while the stand's maximum allows it: with a
    // maximum of 20, position 20 can be offered but 21 cannot.
    if (p == slots && !onFriendMap() && stand->data && stand->data->getMaxQueue() >= p)
        return kSlotForSale;
    // The computer stand has its own limits: the player must be at level 6 or more and the count
    // below 15. An ordinary friend's stand passes neither test, so it offers no slot.
    if (p == slots && computer && own && own->getLevel() > kComputerSlotLevel && m_fabianSlotCount < kMostComputerSlots)
        return kSlotForSale;
    return kNoSlot;
}

int CSNGSellStandWnd::getSlotPrice() const
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto stand = map ? map->getObject(kStandType, kStandSubtype, 0) : std::nullopt;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const UserData* own = record();
    if (!stand || !stand->data || !tables || !own)
        return 0;
    const bool friendMap = onFriendMap();
    // The same number getSlotState compares the position with, so the price belongs to the slot on
    // offer. A change to one count must be made in both methods.
    const int k = friendMap ? m_fabianSlotCount : own->getSellStandSlot() + 1;
    // The price table starts where the basic slots end. With k = 6 and 4 basic slots the step is
    // 2; with 6 basic slots it is 0, the first entry.
    const int step = k - stand->data->getBasicQueue();
    // A step below the table's first has no price (and no table index below 0 is read).
    if (step < 0)
        return 0;
    const int price = tables->getNeedRibbonAtAddQueue(step);
    // A slot at the computer stand costs double: a table price of 3 becomes 6.
    return friendMap ? price * 2 : price;
}

void CSNGSellStandWnd::fnReadCSVitemNotSellFabian()
{
    m_notForSale.clear();
    std::optional<CsvReader> csv = ReadCsvTable(kNotForSaleFile, {"Type", "SubType", "Frame"});
    if (!csv) {
        // A file that is there but does not read as the table is reported; none is an empty list.
        if (std::optional<DataText> text = ReadDataFile(kNotForSaleFile, true); text && text->length() > 0)
            engine::AlertBox::show(" --Guest CSV Read Fail--", "CSV Read Fail");
        return;
    }
    // Rows are taken from 1, so row 0 does not become a good. Each number is kept in 16 bits and
    // has to fit them to match in fnFabianAutoBuyCheck.
    for (int row = 1; row < csv->getRowCount(); ++row)
        m_notForSale.push_back({static_cast<int16_t>(csv->getDataInt(row, "Type")),
                                static_cast<int16_t>(csv->getDataInt(row, "SubType")),
                                static_cast<int16_t>(csv->getDataInt(row, "Frame"))});
}

// Answers 1 when the computer may buy the good and 0 when the table lists it. Type, subtype and
// frame must all match, so another frame of a listed good may still be bought.
int CSNGSellStandWnd::fnFabianAutoBuyCheck(int type, int subtype, int frame)
{
    // An empty list stands for "not read yet", so a table that is absent or has no rows is tried
    // again at the next call.
    if (m_notForSale.empty())
        fnReadCSVitemNotSellFabian();
    for (const Good& g : m_notForSale)
        if (g.type == type && g.subtype == subtype && g.frame == frame)
            return 0;
    return 1;
}

void CSNGSellStandWnd::clearListings()
{
    m_listings.clear();
}

// Adds to m_listings without emptying it, so the loaders call clearListings first. A null root is
// accepted and leaves everything as it was.
void CSNGSellStandWnd::readStand(rapidxml::xml_node<char>* root)
{
    if (!root)
        return;
    const uint32_t now = server_time::serverNow();
    for (auto* n = root->first_node("SellStand"); n; n = n->next_sibling("SellStand")) {
        engine::RefPtr<SellStandItemInfo> read(SellStandItemInfo::create());
        uint32_t listedAt = 0;
        if (!read->readNode(n, listedAt))
            continue;
        // Two nodes of one slot fill one record: the later one's fields.
        const auto same = std::find_if(m_listings.begin(), m_listings.end(),
                                       [&](const auto& l) { return l->slot == read->slot; });
        if (same != m_listings.end())
            *same = read;
        else
            m_listings.push_back(read);
        // The list and this pointer share one record, so marking it below also changes what the
        // rows show.
        SellStandItemInfo* l = read.get();
        ObjData* good = l->item;
        // The computer buys a good that its table allows, that is not locked, has no buyer and has
        // been listed for at least kComputerBuyerWait. The mark is made on the loaded record here,
        // without a request to the server.
        if (good && fnFabianAutoBuyCheck(good->getType(), good->getSubtype(), good->getSpriteframe()) == 1 &&
            !l->isLocked() && l->buyer == 0 &&
            server_time::elapsed(now, listedAt) >= SellStandItemInfo::kComputerBuyerWait)
            l->setBoughtByComputer();
    }
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    for (auto* n = root->first_node("SellStandNpc"); n; n = n->next_sibling("SellStandNpc")) {
        // The count comes from the answer and drives the loop below, so it is held to 0 to 99.
        const int goods = std::clamp(attributeAs<int>(n, "SL"), 0, 99);
        for (int k = 1; k <= goods; ++k) {
            // Goods are spread over numbered attributes: with SL = 3 the loop reads I1, C1, P1 up
            // to I3, C3, P3.
            const std::string i = std::to_string(k);
            const int index = attributeAs<int>(n, ("I" + i).c_str());
            const int units = attributeAs<int>(n, ("C" + i).c_str());
            const int price = attributeAs<int>(n, ("P" + i).c_str());
            ObjData* good = table ? table->FindObjData(9, index) : nullptr;
            // A good bought out (count or price 0) is not shown.
            if (units <= 0 || price <= 0 || !good)
                continue;
            engine::RefPtr<SellStandItemInfo> l(SellStandItemInfo::create());
            // The slot is the good's own number, counted from 1. A skipped good leaves a gap and
            // the ones after it keep their positions.
            l->slot = k;
            l->count = units;
            l->price = price;
            l->item = good;
            m_listings.push_back(l);
        }
        m_npcUpdateTime = attributeAs<uint32_t>(n, "UT");
        const FriendInfo* host = visitedFriend();
        // On the computer's own stand the count is one past the last good, as getSlotState
        // expects: 6 goods give 7, so 1 to 6 are open and 7 may be offered. Elsewhere, as at
        // login, it is the plain number of goods.
        m_fabianSlotCount = goods + (host && host->getCafeId() == kComputerCafe ? 1 : 0);
        // Replaces the count set by setShow with an even one, so rows are full: 5 goods give
        // ceil(2.5) * 2 = 6, and 20 goods are cut to 14.
        m_slotCount = static_cast<int>(std::ceil(std::min(goods, kMostComputerGoods) * 0.5)) * 2;
    }
}

void CSNGSellStandWnd::updateStandMark()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto stand = map ? map->getObject(kStandType, kStandSubtype, 0) : std::nullopt;
    // The map hands out a plain node; if it is not a cafe object there is nothing to mark.
    auto* object = stand ? dynamic_cast<CSNGCatInnerObj*>(stand->node) : nullptr;
    if (!object)
        return;
    const bool friendMap = onFriendMap();
    const bool on = std::any_of(m_listings.begin(), m_listings.end(), [&](const auto& l) {
        return friendMap ? !l->isSold() : l->isSold();
    });
    object->setSellStandObjEffect(on);
}

void CSNGSellStandWnd::refreshSlots()
{
    // The mark sits on the map and not in the window, so it is updated before the test below and
    // also changes while the window is closed.
    updateStandMark();
    if (!m_scroll || !isVisible())
        return;
    // The row count goes in before the update that lays the rows out. setShow hid the list to wait
    // for this moment, so it is shown again last.
    m_scroll->settotalItemCount(static_cast<unsigned>(getRowCount()));
    m_scroll->updateScrollWnd(false, 0);
    m_scroll->setVisible(true);
}

// --- opening and loading ------------------------------------------------------------------------

void CSNGSellStandWnd::setShow(engine::Node* stand, bool firstOpen)
{
    // The layout is read at the first opening, and the labels and scroll list used below exist
    // only after that.
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    m_stand = stand;
    // A null stand is how the window is closed throughout this class. The listings are kept, so
    // the mark can still be worked out from them.
    if (!stand) {
        setVisible(false);
        updateStandMark();
        return;
    }
    const UserData* own = record();
    setLabel(kFridgeFill, fillText(kMaterialKind));
    setLabel(kBoothFill, fillText(kProductKind));
    if (CZQLabelTTFWnd* gold = label(kGold))
        gold->setInt(own ? static_cast<int>(own->getGold()) : 0);
    if (CZQLabelTTFWnd* cash = label(kDiamonds))
        cash->setInt(own ? static_cast<int>(own->getCash()) : 0);
    const FriendInfo* host = visitedFriend();
    const bool computer = host && host->getCafeId() == kComputerCafe;
    setLabel(kNotice, kTextNotice);
    setShown(kNotice, !onFriendMap() || computer);
    // The count includes a place for the slot on offer where one can be bought. A stored 5 gives 6
    // on the own stand, 5 on a friend's, and 6 on the computer's until its answer sets the count
    // anew.
    if (onFriendMap()) {
        m_shownCafe = host ? host->getCafeId() : 0;
        m_ownerName = host ? host->getName() : std::string();
        m_slotCount = host ? host->getSellStandSlot() : 0;
        if (computer) {
            schedule(engine::schedule_selector(&CSNGSellStandWnd::fnNPCTick));
            ++m_slotCount;
        }
    } else {
        m_shownCafe = own ? own->getCafeId() : 0;
        m_ownerName = own ? own->getName() : std::string();
        m_slotCount = own ? own->getSellStandSlot() + 1 : 0;
    }
    // Mode 0 is neither of the named roads, so the request is posted and the answer arrives later
    // in get_sell_stand_objs.
    setItemInfos(m_shownCafe, 0);
    // The title is a language text that takes the owner's name.
    if (const auto title = formatChecked(text(kTextTitle), 256, "sell stand title", m_ownerName.c_str()))
        setLabel(kTitle, *title);
    auto* object = dynamic_cast<CSNGCatInnerObj*>(stand);
    const ObjData* data = object ? object->getObjData() : nullptr;
    // Once all slots are bought there is none left to offer: a stored 20 gives 21, and a maximum
    // of 20 brings it back to 20.
    if (data && data->getMaxQueue() > 0)
        m_slotCount = std::min(m_slotCount, static_cast<int>(data->getMaxQueue()));
    if (m_scroll) {
        m_scroll->settotalItemCount(static_cast<unsigned>(getRowCount()));
        if (firstOpen)
            m_scroll->updateScrollWnd(true, 0);
        // The rows wait for the stand's answer.
        m_scroll->setVisible(false);
    }
}

void CSNGSellStandWnd::reload()
{
    // Closing sets m_stand to null, so a reload after the window was closed just closes it again
    // instead of bringing it back.
    setShow(m_stand, false);
}

// Loads a cafe's goods by one of three roads: the text kept from login, a request that is waited
// for, or a posted one. The first two fill the list before returning, while the posted one leaves
// the old listings in place until its answer.
void CSNGSellStandWnd::setItemInfos(long cafeId, int mode)
{
    const UserData* own = record();
    if (own && own->getCafeId() == kComputerCafe)
        return;
    const bool computer = cafeId == kComputerCafe;
    const char* command = computer ? kCmdLoadComputer : kCmdLoad;
    // The computer stand is asked for with the player's own cafe id, other stands with the id of
    // the cafe they belong to.
    RequestParams params(computer ? cafereq::playerCafeId() : cafeId);
    // Until readStand sets it again, the count of the former stand must not decide slot states or
    // prices.
    m_fabianSlotCount = 0;
    if (mode == kModeLogin || mode == kModeBlocking) {
        std::string text;
        bool read = false;
        if (mode == kModeLogin) {
            text = appApi().CZQGameLayer.getget_sell_stand_login_info();
            read = !text.empty();
        } else {
            CurlApi api;
            read = api.easyCmdCurlByPost(kCategory, command, params.text(), false) &&
                   (api.getResult() == 1 || api.getResult() == 0);
            text = api.getResponseXml();
        }
        appApi().CZQGameLayer.setbMulty(false);
        // Done whether or not the text could be read, so a failed load shows an empty stand and
        // not the goods of the one before.
        clearListings();
        if (read) {
            // The document must stay alive while readStand walks its nodes. On these two roads the
            // stand lies in an SS1 node below the top, while a posted answer has it directly at
            // the top.
            AnswerDocument doc;
            if (doc.parseFromFirstTag(text))
                if (AnswerDocument::Node* root = doc.top())
                    readStand(root->first_node("SS1"));
        }
        refreshSlots();
        setFriend();
        return;
    }
    if (!cafereq::post(kGateLoad, kCategory, command, params, this,
                       httpresponse_selector(&CSNGSellStandWnd::get_sell_stand_objs), kTagLoad))
        return;
    // Set only once the request is on its way, because the answer is what takes it back; a refused
    // post would leave it set.
    appApi().CZQGameLayer.setbMulty(true);
    setFriend();
}

// Takes the posted answer. The old goods are dropped before it is judged, so a failed answer
// leaves the list empty.
void CSNGSellStandWnd::get_sell_stand_objs(AsyncHttpClient*, AsyncHttpResponse* response)
{
    appApi().CZQGameLayer.setbMulty(false);
    clearListings();
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    if (reply.result() == 1 || reply.result() == 0) {
        // The window must be visible before refreshSlots runs, since that returns early for a
        // hidden window and the rows would stay hidden.
        setVisible(true);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        AnswerDocument doc;
        if (doc.parseFromFirstTag(reply.text()))
            readStand(doc.top());
    }
    refreshSlots();
}

void CSNGSellStandWnd::fnNPCTick(float)
{
    const FriendInfo* host = visitedFriend();
    if (!isVisible() || !host || host->getCafeId() != kComputerCafe) {
        unschedule(engine::schedule_selector(&CSNGSellStandWnd::fnNPCTick));
        return;
    }
    const int64_t period = outsideApi().CZQLaboratoryData.fnGetSellStandNpcObjsUpdateTime();
    // The time left counts from the update time in the last answer, with the period added. Below 1
    // second the window closes, as its goods are out of date.
    const int64_t left = server_time::remaining(server_time::serverNow(), m_npcUpdateTime) + period;
    if (left < 1) {
        setShow(nullptr, false);
        return;
    }
    // Picks the text by size: 3725 s is 1 h 2 min, 125 s is 2 min 5 s, and 45 s shows seconds
    // alone.
    const int64_t h = left % 86400 / 3600;
    const int64_t m = left % 86400 % 3600 / 60;
    const int64_t s = left % 60;
    std::optional<std::string> shown;
    if (h >= 1)
        shown = formatChecked(text(kTextHoursLeft), 256, "stand countdown", static_cast<int>(h), static_cast<int>(m));
    else if (m < 1)
        shown = formatChecked(text(kTextSecondsLeft), 256, "stand countdown", static_cast<int>(s));
    else
        shown = formatChecked(text(kTextMinutesLeft), 256, "stand countdown", static_cast<int>(m), static_cast<int>(s));
    if (shown)
        setLabel(kNotice, *shown);
    setShown(kNotice, true);
}

// --- the gold and cash counters -----------------------------------------------------------------

void CSNGSellStandWnd::setGoldAndDiaUpDataAction()
{
    // m_counting keeps a second call from scheduling the tick again while one runs;
    // GoldAndDiaUpdata clears it when it stops.
    if (!isVisible() || m_counting)
        return;
    m_counting = true;
    schedule(engine::schedule_selector(&CSNGSellStandWnd::GoldAndDiaUpdata));
}

// Copies the rolling amounts into the labels and stops itself when both have reached their real
// values or the window is hidden. It does not change the amounts.
void CSNGSellStandWnd::GoldAndDiaUpdata(float)
{
    const UserData* own = record();
    if (!isVisible() || !own ||
        (own->getGold() == own->getRealGold() && own->getCash() == own->getRealCash())) {
        m_counting = false;
        unschedule(engine::schedule_selector(&CSNGSellStandWnd::GoldAndDiaUpdata));
        return;
    }
    // Asked for on every tick of the roll, but ScaleAction ignores a label that is already
    // pulsing, so the pulses follow one another and don't pile up.
    if (own->getGold() != own->getRealGold())
        ScaleAction(WndAtIndex(kGold));
    if (own->getCash() != own->getRealCash())
        ScaleAction(WndAtIndex(kDiamonds));
    if (CZQLabelTTFWnd* gold = label(kGold))
        gold->setInt(static_cast<int>(own->getGold()));
    if (CZQLabelTTFWnd* cash = label(kDiamonds))
        cash->setInt(static_cast<int>(own->getCash()));
}

bool CSNGSellStandWnd::isPulsing(const CZQBaseSpriteWnd* l) const
{
    return std::find(m_pulsing.begin(), m_pulsing.end(), l) != m_pulsing.end();
}

void CSNGSellStandWnd::ScaleAction(CZQBaseSpriteWnd* l)
{
    // Eight beats of 0.1 s up and 0.1 s back.
    constexpr int kBeats = 8;
    constexpr float kBeatHalf = 0.1f;
    constexpr float kBeatScale = 1.1f;
    if (!l || isPulsing(l))
        return;
    // Entered before the action starts and removed by EndAction, which makes it the lock against a
    // second pulse and a second shift of the anchor.
    m_pulsing.push_back(l);
    const engine::Point a = l->getAnchorPoint();
    if (a == engine::Point{0, 1}) {
        // Pulsing about its centre, in the same place.
        const engine::Size size = l->getContentSize();
        l->setAnchorPoint({0.5f, 0.5f});
        // Moving the anchor alone would make the label jump. One at (10, 200) sized 100 by 40 goes
        // to (60, 180), which is its centre, so it stays where it was.
        l->setPosition(l->getPositionX() + 0.5f * size.width, l->getPositionY() - 0.5f * size.height);
    }
    auto* beat = engine::Sequence::create(engine::ScaleTo::create(kBeatHalf, kBeatScale), engine::ScaleTo::create(kBeatHalf, 1.0f));
    // The pulse lasts 8 * 0.2 = 1.6 s. The callback holds bare pointers to the window and the
    // label, so both must outlive it.
    l->runAction(engine::Sequence::create(engine::Repeat::create(beat, kBeats),
                                          engine::CallFunc::create([this, l] { EndAction(l); })));
}

void CSNGSellStandWnd::EndAction(CZQBaseSpriteWnd* l)
{
    if (!l)
        return;
    // Restores the top-left anchor and takes the position from the layout record instead of
    // reversing the shift, so repeated pulses can't make the label drift.
    l->setAnchorPoint({0, 1});
    if (const stWndInfo* info = l->getWindInfo())
        l->setPosition(info->PosX, info->PosY);
    m_pulsing.erase(std::remove(m_pulsing.begin(), m_pulsing.end(), l), m_pulsing.end());
}

// --- touches ------------------------------------------------------------------------------------

int CSNGSellStandWnd::EventPro(stWndEventPrc event)
{
    // Acts on the release of a touch alone; other messages are answered with 1 and change nothing.
    if (event.message != WND_MSG_ENDED)
        return 1;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    switch (event.index) {
    case kGoldShop:
    case kGoldShop2:
        // The stand is closed before the shop opens, so the two windows are not up together.
        setShow(nullptr, false);
        if (c)
            c->CB_InAppGoldOpen();
        break;
    case kCashShop:
    case kCashShop2:
        setShow(nullptr, false);
        if (c)
            c->CB_InAppCashOpen();
        break;
    case kClose: setShow(nullptr, false); break;
    case 18: case 19: case 20: case 21: case 23:
    case 24: case 25: case 26: case 27: case 29: {
        // Indices below 24 belong to the first friend and the rest to the second; the missing 22
        // and 28 are the name labels.
        const FriendInfo* f = m_friends[event.index < kVisitSecond ? 0 : 1].get();
        CSNGUser* user = appApi().CZQGameLayer.getUser();
        CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
        // The id is copied out before the window closes and the move begins, so the friend's
        // record is not needed after that. With no friend it is 0, and the window closes without a
        // move.
        const int32_t cafe = f ? f->getCafeId() : 0;
        setShow(nullptr, false);
        if (friends && cafe != 0)
            friends->move_FriendCafe(cafe, false);
        break;
    }
    default: break;
    }
    return 1;
}
