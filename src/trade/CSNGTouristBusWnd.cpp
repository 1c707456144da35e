/*
 * Runs the tourist bus board from opening through page choice to the commands it hands on. Opening
 * requests the orders, and refreshBoard then decides by m_busHere whether to fill the grid and
 * show the board or, on the own cafe, to raise the waiting popup instead. Pages are copies of one
 * template from the layout, made when a slot first needs one; a touched page becomes m_selectPage,
 * which the detail panel and the buttons work from. m_completePage holds the page a help request
 * concerns. The tick runs even while the board is hidden, because it also ends the stay of an
 * overdue bus.
 */
#include "trade/CSNGTouristBusWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerTourBusObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "hud/CSNGPopUp_Lake.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGBusPageWnd.h"
#include "trade/CSNGBusPopupAfter_Wnd.h"
#include "trade/CSNGBusPopupBefore_Wnd.h"
#include "trade/OrderWindowParts.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/Updata_User_Info.h"
#include "ui/WndSlot.h"
#include "world/CZQMiniMapAdmin.h"

namespace {

// An order stores only the second key of its goods; this type is the first key for each goods
// lookup on the board.
constexpr int kGoodsType = 9;
constexpr float kTickSeconds = 0.8f;
// The bus stop of a friend's cafe: type 42, subtype 2, frame 0; its board opens once it is built.
constexpr int kStopType = 42, kStopSubtype = 2;
constexpr int kStopBuilt = 1;
constexpr const char* kOpenSound = "Data/Sound/10-01.mp3";
// The minimap's bus stop entry, seen when the board opens.
constexpr int kMinimapEntry = 9;
// Pages stand this far apart.
constexpr float kPageGapX = 2, kPageGapY = 4;
// The own cafe's control 45 sits this much lower than the layout has it.
constexpr float kMovedDown = 20;
constexpr uint8_t kRed[] = {255, 0, 0};
// The one-time hint the board starts on its first opening.
constexpr int kBoardHint = 14;
constexpr int kLandmarkGoldBuff = 12;
constexpr int kGoldEventType = 1;
// The gold-bonus mark: place on the gold label, tilt, text size.
constexpr float kMarkAtX = 0.9f, kMarkAtY = 0.5f, kMarkTilt = -10, kMarkTextRaise = 3;
constexpr int kMarkTextSize = 12;
// The send-off pulse: added scale, step seconds, pause.
constexpr float kPulseAdd = 0.2f, kPulseStep = 0.2f, kPulseWait = 0.4f;
// A touch held this long on the goods opens their detail.
constexpr float kItemHoldSeconds = 1.0f;
constexpr std::size_t kTextCapacity = 256;

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// A language text that fails the format check gives an empty string, so a bad translation blanks
// the label and is never passed on as a format.
std::string numbers(int id, int a, int b)
{
    const auto shown = formatChecked(langText(id), kTextCapacity, "two numbers", a, b);
    return shown ? *shown : std::string();
}

std::string number(int id, int a)
{
    const auto shown = formatChecked(langText(id), kTextCapacity, "one number", a);
    return shown ? *shown : std::string();
}

// An idx of 0 marks an empty order slot, so it yields null without a search, as does a missing
// table. Callers use that null as their test for "no goods".
ObjData* goodsRecord(int idx)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return idx > 0 && table ? table->FindObjData(kGoodsType, idx) : nullptr;
}

// Without a storage or a goods record the count is 0, which the buttons treat as a shortage
// whenever the order wants something.
int heldOf(const ObjData* goods)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    return storage && goods ? storage->getStorage_Obj_Count(goods) : 0;
}

// When the control, the goods, the table or the file name is missing, the control keeps the
// picture it had before.
void showIcon(CZQBaseSpriteWnd* control, const ObjData* goods)
{
    if (!control || !goods || !CZQObjectInfo::_sm_SharedGameObjInfo)
        return;
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(goods->getType(), goods->getSubtype());
    if (!file.empty())
        control->setWndImage(file.c_str(), goods->getSpriteframe(), true);
}

} // namespace

CSNGTouristBusWnd::CSNGTouristBusWnd() = default;
CSNGTouristBusWnd::~CSNGTouristBusWnd() = default;

CSNGTouristBusWnd* CSNGTouristBusWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGTouristBusWnd>(WndSlot::TouristBusWnd) : nullptr;
}

// Both ends of the stay count as Here. With a departure at 1000 the bus is away up to 22599, here
// from 22600 to 58600, and overdue from 58601 on.
CSNGTouristBusWnd::Phase CSNGTouristBusWnd::phaseAt(uint32_t departure, uint32_t now)
{
    const int64_t since = server_time::elapsed(now, departure);
    if (since < kAwaySeconds)
        return Phase::Away;
    return since > kStaySeconds ? Phase::Overdue : Phase::Here;
}

bool CSNGTouristBusWnd::onFriendCafe() { return appApi().CZQGameLayer.getisFriendMap(); }

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGTouristBusWnd::getReadChildWnd(int kind, int index)
{
    // Base-kind children are built as pages. The first one becomes the template that pageAt
    // copies, and a later one does not replace it.
    if (kind == WND_KIND_BASE) {
        auto* page = new CSNGBusPageWnd();
        if (!m_template)
            m_template = page;
        return page;
    }
    // Returning null drops this control from the layout, so the loops over the own cafe's controls
    // step over its index when they show them.
    if (index == kNotBuilt)
        return nullptr;
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGTouristBusWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call runs the engine's plain setter and bypasses this window's own setVisible,
    // so loading the layout does not go through the window's show and hide handling.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // The template serves only as a pattern for copies and as the origin of the grid, so it stays
    // hidden itself.
    if (m_template)
        m_template->engine::Node::setVisible(false);
    // The goods picture is an image, yet EventPro waits for a touch on it to open the goods'
    // detail.
    if (CZQBaseSpriteWnd* item = WndAtIndex(kItem))
        item->setIsEnable(true);
    // Scheduled once per layout load and not per opening, so an overdue bus is noticed with the
    // board closed.
    schedule(engine::schedule_selector(&CSNGTouristBusWnd::tick), kTickSeconds);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGTouristBusWnd::setShow_BusOrderBoard(bool show)
{
    // The layout is loaded on first use, even when that first call is a close.
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    // A close always closes: the tick and the send-off close the board while the bus drives,
    // and a player whose bus never left (departure 0) must get out of it too.
    if (!show) {
        setVisible(false);
        return;
    }
    // Tested after the close branch, so a board barred from opening can still be shut.
    if (!m_isPossible)
        return;
    // After a reload request, controls 25 to 34 are brought back and control 20 is hidden, and the
    // old selection is dropped before the new orders come.
    if (m_reLoad) {
        RBoardVisible_Allcontrol_false(true);
        m_selectPage = nullptr;
        m_reLoad = false;
    }
    if (onFriendCafe()) {
        // A stop that cannot be found does not block the board; only one that is found, has its
        // info and is not yet built does.
        const CSNGCatInnerObj* stop = cafe_layers::firstOfKind(kStopType, kStopSubtype, 0);
        if (stop && stop->getObjInfo() && stop->getObjInfo()->getBuildCnk() != kStopBuilt) {
            setVisible(false);
            return;
        }
    }
    // Reopening a board that is already up stays silent.
    if (!isVisible())
        playEffect(kOpenSound);
    // This function never makes the board visible itself. It only asks for the orders, and
    // refreshBoard shows the board once the bus is known to be here.
    get_bus_order(false, false);
    setShown(kDetail, false);
    // With no selection and the detail panel hidden, a following refresh leaves the panel closed
    // until a page is touched.
    m_selectPage = nullptr;
    if (CZQMiniMapAdmin* minimap = CZQMiniMapAdmin::getShareLocalizaion())
        minimap->fnMinimapConditionSaveFile(minimap->fnGetInfo(kMinimapEntry), eMINIMAP_CONDITION_NEW_BUILDING);
    // The setting is true only strictly inside the stay. Outside it, the setting is written only
    // if it is still set, which spares a write at each opening.
    const int64_t since = server_time::elapsed(server_time::serverNow(), departure());
    if (since > kAwaySeconds && since < kStaySeconds)
        writeSetting(settings_keys::kBUS_COME, true);
    else if (readSetting(settings_keys::kBUS_COME))
        writeSetting(settings_keys::kBUS_COME, false);
    // Registers the close button with the controller, so that the back key acts as a press on it.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGTouristBusWnd::refreshBoard()
{
    const bool here = m_busHere == 1;
    if (onFriendCafe()) {
        const bool asked = std::any_of(m_orderList.begin(), m_orderList.end(),
                                       [](const BUSODER_INFO& o) { return o.help != 0; });
        // A visitor can only help, so a friend's board without a bus or without a single order
        // asking for help has nothing to offer and stays closed.
        if (!here || !asked) {
            setVisible(false);
            return;
        }
        setLabel(kHelpCounter, kTextFriendHelp);
        if (CZQBaseSpriteWnd* help = WndAtIndex(kHelp))
            help->setGray(false, true);
        for (int i = kOwnFirst; i <= kOwnLast; ++i)
            setShown(i, false);
        setShown(kDeliver, false);
        // Placed from the layout's own y and not from the current one, so switching between own
        // and friend's cafe or refreshing repeatedly does not add up the 20-point shift.
        if (CZQBaseSpriteWnd* moved = WndAtIndex(kMoved); moved && moved->getWindInfo())
            moved->setPositionY(moved->getWindInfo()->PosY);
        setShown(kFriendPanel, true);
        if (CZQLabelTTFWnd* mark = label(kFriendMark))
            mark->setInt(1);
    } else {
        for (int i = kOwnFirst; i <= kOwnLast; ++i)
            if (i != kNotBuilt)
                setShown(i, true);
        setShown(kDeliver, true);
        const int helps = helpsUsed();
        // Empty slots count as filled, so a list with fewer orders than slots can still start the
        // send-off pulse.
        const bool allDone = std::all_of(m_orderList.begin(), m_orderList.end(),
                                         [](const BUSODER_INFO& o) { return o.idx == 0 || o.compl_ != 0; });
        Action_ScaleBtn(WndAtIndex(kSendOff), allDone);
        setLabel(kHelpCounter, number(kTextHelps, helps));
        if (CZQBaseSpriteWnd* moved = WndAtIndex(kMoved); moved && moved->getWindInfo())
            moved->setPositionY(moved->getWindInfo()->PosY - kMovedDown);
        setShown(kFriendPanel, false);
        if (CZQBaseSpriteWnd* help = WndAtIndex(kHelp))
            help->setGray(helps >= kMostHelps, true);
    }
    if (here) {
        // Selecting again rewrites the detail panel from the page, so the held count and the help
        // button follow the refreshed state.
        if (m_selectPage)
            setSelectOrder(m_selectPage);
        settingMenuPage();
        setShown(kBusHere, true);
        CZQWndControler* c = CZQWndControler::sharedUIController();
        CZQBaseSpriteWnd* levelUp = c ? c->getWnd(WndSlot::CongratulationWnd_LevelUp) : nullptr;
        // The board stays hidden with no departure recorded, and it does not open over a visible
        // level-up window. The pages are already laid out by then.
        if (departure() != 0 && !(levelUp && levelUp->isVisible()))
            setVisible(true);
        auto& hints = questsApi().CSNGCheckQuestMgr;
        if (hints.getCheckQuestCount() > kBoardHint - 1 && hints.getCheckQuest_State(kBoardHint) == 1)
            hints.startTutorial(kBoardHint);
        return;
    }
    setVisible(false);
    const int used = static_cast<int>(std::count_if(m_orderList.begin(), m_orderList.end(),
                                                    [](const BUSODER_INFO& o) { return o.idx != 0; }));
    // The popup gets three goods spread over the list. With 12 orders k is 4, giving slots 0, 4
    // and 8; with 7 it is 2, giving 0, 2 and 4. Below three orders k is 0 and slot 0 is passed
    // three times.
    const int k = used / 3;
    const auto goodsAt = [this](int i) -> ObjData* {
        return i >= 0 && i < static_cast<int>(m_orderList.size()) ? goodsRecord(m_orderList[i].idx) : nullptr;
    };
    if (!onFriendCafe())
        if (CSNGBusPopupBefore_Wnd* waiting = CSNGBusPopupBefore_Wnd::shared())
            waiting->setshow_PopupBefore(true, goodsAt(0), goodsAt(k), goodsAt(2 * k));
}

CSNGBusPageWnd* CSNGTouristBusWnd::pageAt(int slot)
{
    // The list grows before the reference below is taken, since a resize could move the elements
    // and leave the reference dangling.
    if (static_cast<int>(m_pages.size()) <= slot)
        m_pages.resize(static_cast<std::size_t>(slot) + 1, nullptr);
    CSNGBusPageWnd*& page = m_pages[static_cast<std::size_t>(slot)];
    // If the template or the holder is missing, the slot stays null and the copy is tried again at
    // the next layout. A page once made is kept and reused.
    if (!page && m_template)
        if (CZQBaseSpriteWnd* holder = WndAtIndex(kPages))
            page = dynamic_cast<CSNGBusPageWnd*>(CopyWnd(this, holder, m_template));
    return page;
}

CSNGBusPageWnd* CSNGTouristBusWnd::pageOf(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(m_pages.size()))
        return nullptr;
    CSNGBusPageWnd* page = m_pages[static_cast<std::size_t>(slot)];
    // A hidden page belongs to a slot without an order, so callers get null for it just as for a
    // page never made.
    return page && page->isVisible() ? page : nullptr;
}

void CSNGTouristBusWnd::settingMenuPage()
{
    if (!m_template)
        return;
    m_template->setVisible(false);
    const stWndInfo* t = m_template->getWindInfo();
    for (int i = 0; i < static_cast<int>(m_orderList.size()); ++i) {
        const BUSODER_INFO& order = m_orderList[static_cast<std::size_t>(i)];
        // An empty slot hides its page but keeps its place in the grid; later orders do not move
        // up.
        if (order.idx == 0) {
            if (CSNGBusPageWnd* page = pageOf(i))
                page->setVisible(false);
            continue;
        }
        CSNGBusPageWnd* page = pageAt(i);
        if (!page || !t)
            continue;
        // The template's place is slot 0, and y grows upwards, so rows are subtracted. Slot 6 is
        // column 2, row 1: two page widths plus gaps to the right, one page height plus gap down.
        page->setPosition({t->PosX + (t->RectW + kPageGapX) * static_cast<float>(i % kColumns),
                           t->PosY - (t->RectH + kPageGapY) * static_cast<float>(i / kColumns)});
        page->setVisible(true);
        page->InitPage(order, i);
    }
    // The experience of all orders is summed, filled or not, so the bonus shown does not change as
    // orders are completed.
    int total = 0;
    for (const BUSODER_INFO& o : m_orderList)
        total += o.exp;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const UserData* record = cafereq::playerRecord();
    const int percent = tables && record ? tables->getUsetInfo_BusBonus(static_cast<int>(record->getLevel())) : 0;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const float kindness = user ? user->getUser_KindnessStat_float() : 0.0f;
    setLabel(kBonusExp, bonusText(total, percent, kindness));
    const bool own = !onFriendCafe();
    setShown(kOwnPanel, own);
    setShown(kOwnMark, own);
    if (own)
        if (CZQLabelTTFWnd* mark = label(kOwnMark))
            mark->setInt(1);
    Event_Icon_Controll();
}

// The second number is taken from the already rounded first one. A total of 250 at 10 percent
// gives 25, and a kindness of 20 adds 5, written as "25(+5)".
std::string CSNGTouristBusWnd::bonusText(int totalExp, int bonusPercent, float kindness)
{
    const int a = static_cast<int>(std::lround(static_cast<float>(totalExp) * static_cast<float>(bonusPercent) / 100.0f));
    const int b = static_cast<int>(std::lround(static_cast<float>(a) * kindness / 100.0f));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%d(+%d)", a, b);
    return shown;
}

// The sum is rounded first and the base taken off afterwards. A base of 120 at 12 percent is
// 134.4, rounded to 134, so the extra is 14.
int CSNGTouristBusWnd::landmarkExtra(int base, int percent)
{
    return static_cast<int>(std::lround(base * (1.0 + percent / 100.0))) - base;
}

int CSNGTouristBusWnd::helpsUsed() const
{
    // An order that meets both conditions counts once.
    return static_cast<int>(std::count_if(m_orderList.begin(), m_orderList.end(),
                                          [](const BUSODER_INFO& o) { return o.help != 0 || o.compl_ == 2; }));
}

void CSNGTouristBusWnd::RBoardVisible_Allcontrol_false(bool shown)
{
    for (int i = kHelp; i <= kOwnLast; ++i)
        if (i != kNotBuilt)
            setShown(i, shown);
    setShown(kHelpBus, !shown);
}

void CSNGTouristBusWnd::Event_Icon_Controll()
{
    // Event and buff percentages add up. The event's value is a fraction, so 0.5 gives 50; with a
    // buff of 10 the mark reads "+60%".
    int percent = 0;
    if (const auto event = eventsApi().CSNGEventMgr.getCafeEvent(0); event && event->type == kGoldEventType &&
                                                                      event->value != 0)
        percent = static_cast<int>(event->value * 100);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const UserData* record = cafereq::playerRecord();
    if (buffs && record)
        if (const int buff = buffs->fnCheckBuffAndRetunValue(record->getLMI(), kLandmarkGoldBuff); buff > 0)
            percent += buff;
    CZQLabelTTFWnd* gold = label(kGold);
    // The mark and its text are hidden, not removed, so they can return when a bonus starts again.
    if (percent <= 0 || !gold) {
        if (m_goldMark)
            m_goldMark->setVisible(false);
        if (m_goldMarkText)
            m_goldMarkText->setVisible(false);
        return;
    }
    const engine::Size g = gold->getContentSize();
    if (!m_goldMark) {
        CZQBaseSprite* mark = CZQBaseSprite::create("event_marka.spr");
        // Without the script the mark is tried again at the next layout.
        if (!mark)
            return;
        mark->setRotation(kMarkTilt);
        mark->setPosition({kMarkAtX * g.width, kMarkAtY * g.height});
        gold->addChild(mark);
        m_goldMark = mark;
    }
    m_goldMark->setVisible(true);
    char shown[16];
    std::snprintf(shown, sizeof shown, "+%d%%", percent);
    const bool plain = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
    // The digits go through the game's number conversion for all languages but this one, which
    // also gets no font file below.
    const std::string written = plain ? shown : appApi().CZQGameLayer.fnPersianNumberChange(shown);
    if (!m_goldMarkText) {
        m_goldMarkText = engine::LabelTTF::create(written, plain ? std::string() : "Data/Font/NotoSans-Bold.ttf",
                                                  static_cast<float>(kMarkTextSize), m_goldMark->getContentSize(),
                                                  engine::TextHAlignment::Center);
        m_goldMarkText->setAnchorPoint({0.5f, 0});
        m_goldMarkText->setPosition({kMarkAtX * g.width, kMarkAtY * g.height + kMarkTextRaise});
        gold->addChild(m_goldMarkText);
    }
    // Needed for a text made on an earlier call, whose percentage or language may have changed
    // since.
    m_goldMarkText->setString(written);
    m_goldMarkText->setVisible(true);
}

// A null page only clears the selection; the panel is left as it is. If the goods record is not
// found, the picture, the counts and the help button keep their former state, while experience and
// gold are still written.
void CSNGTouristBusWnd::setSelectOrder(CSNGBusPageWnd* page)
{
    m_selectPage = page;
    if (!page)
        return;
    const BUSODER_INFO& order = page->getOrder();
    if (ObjData* goods = goodsRecord(order.idx)) {
        showIcon(WndAtIndex(kItem), goods);
        if (CZQLabelTTFWnd* need = label(kNeed))
            need->setInt(order.cnt);
        if (CZQLabelTTFWnd* held = label(kHeld)) {
            const int n = heldOf(goods);
            held->setInt(n);
            // The layout's colour has to be put back explicitly, because the same label may still
            // be red from a previous order.
            if (n < order.cnt)
                colour(held, kRed);
            else
                layoutColour(held);
        }
        const int asked = static_cast<int>(std::count_if(m_orderList.begin(), m_orderList.end(),
                                                         [](const BUSODER_INFO& o) { return o.help != 0; }));
        // On the own cafe the help button greys once this order has asked or three orders have. On
        // a friend's cafe it stays active.
        if (CZQBaseSpriteWnd* help = WndAtIndex(kHelp))
            help->setGray(!onFriendCafe() && (order.help != 0 || asked > 2), true);
    }
    setShown(kDetail, true);
    if (CZQLabelTTFWnd* exp = label(kExp))
        exp->setInt(order.exp);
    if (CZQLabelTTFWnd* gold = label(kGold))
        gold->setInt(order.gold);
}

// On the own cafe a page showing a friend's picture goes to the help command first. A stamped page
// takes no choice, and a visitor can choose only orders whose help is 1.
void CSNGTouristBusWnd::pageReleased(CSNGBusPageWnd* page)
{
    if (!page)
        return;
    if (!onFriendCafe() && page->pictureShown()) {
        // The picture's tap is open (it sends nothing): it must not keep the other pages locked.
        m_completePage = page;
        help_bus_order(true);
        m_completePage = nullptr;
        return;
    }
    if (page->stampShown())
        return;
    if (!onFriendCafe() || page->getOrder().help == 1) {
        setSelectOrder(page);
        page->Select_Action();
    }
}

void CSNGTouristBusWnd::Action_ScaleBtn(CZQBaseSpriteWnd* control, bool on)
{
    if (!control)
        return;
    // Each refresh calls this again, so the old pulse is stopped first; otherwise several would
    // run on the control at once.
    control->stopAllActions();
    const stWndInfo* info = control->getWindInfo();
    const float sx = info ? info->ScaleX : 1.0f, sy = info ? info->ScaleY : 1.0f;
    const engine::Size size = control->getContentSize();
    if (!on) {
        // Undoes the centring of the pulse: the layout's positions refer to the top left corner,
        // and the scale may have been caught in mid-pulse.
        control->setAnchorPoint({0, 1});
        if (info)
            control->setPosition({info->PosX, info->PosY});
        control->setScaleX(sx);
        control->setScaleY(sy);
        return;
    }
    if (info) {
        // Centred, keeping its place.
        control->setAnchorPoint({0.5f, 0.5f});
        // The layout gives the top left corner, so half the scaled size is added to reach the
        // centre. At (100, 200) with a size of 60 by 40 and scale 1, the centre is (130, 180), and
        // the button grows evenly to all sides.
        control->setPosition({info->PosX + size.width * sx / 2, info->PosY - size.height * sy / 2});
    }
    using namespace engine;
    control->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulseStep, sx + kPulseAdd, sy + kPulseAdd),
                                                              ScaleTo::create(kPulseStep, sx, sy),
                                                              DelayTime::create(kPulseWait))));
}

// --- touches --------------------------------------------------------------------------------

ObjData* CSNGTouristBusWnd::goodsOf(const CSNGBusPageWnd* page) const
{
    return page ? goodsRecord(page->getOrder().idx) : nullptr;
}

// The count passed on is the order's whole demand, not the part that is missing.
void CSNGTouristBusWnd::openShortage(ObjData* goods, int count)
{
    if (CSNGPopUp_Lake* lake = CSNGPopUp_Lake::shared())
        lake->CheckLake_At_OneObj(nullptr, goods, count, CSNGPopUp_Lake::kModeBus);
}

int CSNGTouristBusWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_BEGAN) {
        if (event.index == kItem && m_selectPage)
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->PopUp_Detail_Delay(WndAtIndex(kItem), kItemHoldSeconds, goodsOf(m_selectPage), event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kDeliver:
        // goodsOf gives null without a page, so a non-null result also proves that m_selectPage
        // can be read in this branch.
        if (ObjData* goods = goodsOf(m_selectPage)) {
            const int need = m_selectPage->getOrder().cnt;
            if (heldOf(goods) >= need)
                CompleteOrder_Ones();
            else
                openShortage(goods, need);
        }
        break;
    case kHelp:
        if (onFriendCafe()) {
            if (ObjData* goods = goodsOf(m_selectPage)) {
                if (heldOf(goods) < m_selectPage->getOrder().cnt)
                    openShortage(goods, m_selectPage->getOrder().cnt);
                else
                    help_bus_order(false);
            }
        } else if (m_selectPage &&
                   std::count_if(m_orderList.begin(), m_orderList.end(), [](const BUSODER_INFO& o) { return o.help != 0; }) <= 2) {
            // The page moves from selected to completing before the request, so the answer can
            // find it while the buttons no longer act on it. Up to two earlier requests are
            // allowed, which makes this the third at most.
            m_completePage = m_selectPage;
            m_selectPage = nullptr;
            help_bus_order(false);
        }
        break;
    // One visible page still unfilled is enough to close the board and open the send-off popup.
    // With none left, the orders are completed directly.
    case kSendOff: {
        bool open = false;
        for (CSNGBusPageWnd* page : m_pages)
            if (page && page->isVisible() && page->getOrder().compl_ == 0)
                open = true;
        if (open) {
            setShow_BusOrderBoard(false);
            if (CSNGBusPopupAfter_Wnd* sendOff = CSNGBusPopupAfter_Wnd::shared())
                sendOff->setshow_PopupAfter(true);
        } else {
            complete_bus_orders();
        }
        break;
    }
    case kClose: setShow_BusOrderBoard(false); break;
    case kHelpPage:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
        break;
    default: break;
    }
    return 1;
}

// --- tick -----------------------------------------------------------------------------------

std::string CSNGTouristBusWnd::leaveTimeText(int64_t r)
{
    if (r <= 0)
        return {};
    const int hours = static_cast<int>(r / 3600), minutes = static_cast<int>(r % 3600 / 60),
              seconds = static_cast<int>(r % 60);
    // Persian reads the two numbers the other way round.
    const bool swapped = readSetting(settings_keys::kInGameLanguage) == "Language_fa";
    const auto two = [swapped](int id, int a, int b) { return swapped ? numbers(id, b, a) : numbers(id, a, b); };
    if (hours > 0)
        return two(kTextHours, hours, minutes);
    if (minutes > 0)
        return two(kTextMinutes, minutes, seconds);
    return number(kTextSeconds, seconds);
}

void CSNGTouristBusWnd::tick(float)
{
    // Until loading has ended the departure time may not be the player's real one, and acting on
    // it could send the bus off wrongly.
    if (!Updata_User_Info::loadingEnded())
        return;
    const uint32_t d = departure();
    const uint32_t t = server_time::serverNow();
    if (m_busHere == 1 && phaseAt(d, t) == Phase::Overdue) {
        if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
            if (auto* bus = dynamic_cast<CSNGCatInnerTourBusObj*>(objects->getInnerObj_atId(CSNGCatInnerTourBusObj::kServerId)))
                bus->setEndDriving();
        // Clearing this keeps the branch from running again on each tick. The reload flag makes
        // the next opening restore the controls and start without a selection.
        m_busHere = 0;
        m_reLoad = true;
        setShow_BusOrderBoard(false);
    }
    // The label is rewritten only while the board is seen, and goes blank once no time is left.
    if (isVisible())
        setLabel(kTime, leaveTimeText(server_time::remaining(t, d) + kStaySeconds));
}
