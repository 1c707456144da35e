/*
 * Prices and sends a fetch run: a touched cell hands its entry to setSelectObj, plus and minus
 * change m_count, and setExpectAmount works out the estimate from both. The send button checks
 * gold, then storage room, and create_quest_speedy posts the goods and count while m_asked keeps
 * them for the answer. The answer works from that copy, sets the pet moving, closes the window and
 * logs the run. setshow_Speedy opens and closes: it reads the layout if needed, starts or stops
 * the countdown, and has the browser fill or drop its entries, into which m_selected points.
 */
#include "trade/CSNGSpeedyWnd.h"

#include <cstdio>

#include "cafe/CafeRequest.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "pets/CZQPet.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGSpeedyTalkWnd.h"
#include "trade/CSNGSpeedy_Stroage.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "quest_speedy";
constexpr const char* kCmdCreate = "create_quest_speedy";
constexpr const char* kGateCreate = "CSNGSpeedyTalkWnd:1800";
// Shorter than a second, so at an even pace the countdown does not skip a second.
constexpr float kTickSeconds = 0.8f;
constexpr int kGoldCurrency = 19;
constexpr int kMaterialKind = 2;
// The estimate's share of the goods' gold, low and high; the cost's share.
constexpr float kLowShare = 0.15f, kHighShare = 0.25f;
constexpr std::size_t kTextCapacity = 256;

std::string langText(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }

// A text that fails the format check for two ints gives an empty string, so the label goes blank.
std::string two(int id, int a, int b)
{
    const auto shown = formatChecked(langText(id), kTextCapacity, "two numbers", a, b);
    return shown ? *shown : std::string();
}

} // namespace

CSNGSpeedyWnd* CSNGSpeedyWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSpeedyWnd>(WndSlot::SpeedyWnd) : nullptr;
}

// The share is kept as a fraction and rounded once, after multiplying by the count: gold 10 and
// count 3 give a high of 2.5 * 3 = 7.5, shown as 8. Gold 0 and count 3 give 3 for both ends.
CSNGSpeedyWnd::Estimate CSNGSpeedyWnd::estimateFor(int gold, int count)
{
    float a = static_cast<float>(gold) * kLowShare;
    float b = static_cast<float>(gold) * kHighShare;
    // Goods worth nothing still bring one a unit.
    if (a <= 0)
        a = 1.0f;
    if (b <= 0)
        b = 1.0f;
    return {static_cast<int>(a * static_cast<float>(count) + 0.5f), static_cast<int>(b * static_cast<float>(count) + 0.5f)};
}

// Rounds the price of one unit first and then multiplies, unlike the estimate: gold 10 and count 3
// cost 3 * 3 = 9, while the high estimate is 8. send() relies on this figure for its gold check.
int CSNGSpeedyWnd::costFor(int gold, int count)
{
    return static_cast<int>(static_cast<float>(gold) * kHighShare + 0.5f) * count;
}

// Filling the storage exactly is allowed: with 95 of 100 stored, 5 more fit and 6 do not.
bool CSNGSpeedyWnd::fits(int stored, int capacity, int count) { return capacity >= stored + count; }

// Shows the two largest units that matter and drops the rest: 93784 seconds is 1 day 2 hours, 3725
// is 1 hour 2 minutes, and 59 is 0 minutes 59 seconds.
std::string CSNGSpeedyWnd::timeText(int64_t r)
{
    int days = static_cast<int>(r / 86400), hours = static_cast<int>(r % 86400 / 3600),
        minutes = static_cast<int>(r % 3600 / 60), seconds = static_cast<int>(r % 60);
    // For this language the larger unit is passed second, so its texts must take the smaller
    // number first.
    const bool swapped = readSetting(settings_keys::kInGameLanguage) == "Language_fa";
    const auto shown = [swapped](int id, int a, int b) { return swapped ? two(id, b, a) : two(id, a, b); };
    if (days > 0)
        return shown(kTextDays, days, hours);
    if (hours > 0)
        return shown(kTextHours, hours, minutes);
    return shown(kTextMinutes, minutes, seconds);
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGSpeedyWnd::getReadChildWnd(int kind, int index)
{
    // The browser is kept in m_storage because setshow_Speedy fills it and the list's rows reach
    // it through getStorage().
    if (kind == WND_KIND_BASE && index == kStorage) {
        m_storage = new CSNGSpeedy_Stroage();
        return m_storage;
    }
    // The chosen-goods panel holds controls of the picker's own: it is no index scope.
    if (kind == WND_KIND_BASE) {
        CZQBaseSpriteWnd* panel = makeControl(WND_KIND_BUTTON);
        panel->setWindType(WND_KIND_BUTTON);
        return panel;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_RADIOWND, WND_KIND_RADIO,
                                WND_KIND_SCROLL_OPT});
}

bool CSNGSpeedyWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    setShown(kChosen, false);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void CSNGSpeedyWnd::setshow_Speedy(bool show)
{
    // The layout is read on the first call that finds no window info, so opening needs no earlier
    // setup.
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    if (show) {
        // Each opening starts again at one unit with no goods panel; the selection was already
        // dropped on closing.
        m_count = 1;
        if (CZQLabelTTFWnd* count = label(kCount))
            count->setInt(m_count);
        setShown(kChosen, false);
        schedule(engine::schedule_selector(&CSNGSpeedyWnd::tick), kTickSeconds);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
    } else {
        unschedule(engine::schedule_selector(&CSNGSpeedyWnd::tick));
        // Dropped before the browser's setWnd(false) below, which destroys the entry this points
        // to.
        m_selected = nullptr;
    }
    if (m_storage)
        m_storage->setWnd(show);
    setVisible(show);
    // Fills the time label at once instead of after the first interval. It has to follow
    // setVisible, since tick on a hidden window only unschedules itself.
    if (show)
        tick(0);
}

void CSNGSpeedyWnd::setClear(bool shown) { setShown(kChosen, shown); }

void CSNGSpeedyWnd::tick(float)
{
    // Covers a window hidden by some way other than setshow_Speedy: the timer then stops itself.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGSpeedyWnd::tick));
        return;
    }
    const UserData* record = cafereq::playerRecord();
    // Without a player record the end counts as 0. Once nothing remains, the label keeps its last
    // text.
    const int64_t r = server_time::remaining(server_time::serverNow(), record ? record->getSpeedyEndTime() : 0);
    if (r > 0)
        setLabel(kTime, timeText(r));
}

// Takes the entry of the touched cell. A null entry clears the selection and leaves the controls
// as they are. The count is not reset, so a number set for earlier goods carries over to the new
// ones.
void CSNGSpeedyWnd::setSelectObj(SpeedyObjInfo* entry)
{
    m_selected = entry;
    if (!entry || !entry->objData)
        return;
    setVisible(true);
    setShown(kChosen, true);
    const ObjData* goods = entry->objData;
    if (CZQBaseSpriteWnd* item = WndAtIndex(kItem); item && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(goods->getType(), goods->getSubtype());
        if (!file.empty())
            item->setWndImage(file.c_str(), goods->getSpriteframe(), true);
    }
    if (CZQLabelTTFWnd* count = label(kCount))
        count->setInt(m_count);
    setExpectAmount();
}

// Must run after each change of goods or count, as m_estimate and its label are refreshed nowhere
// else. Without a selection both stay as they were.
void CSNGSpeedyWnd::setExpectAmount()
{
    if (!m_selected || !m_selected->objData)
        return;
    m_estimate = estimateFor(m_selected->objData->getGold(), m_count);
    setLabel(kEstimate, two(kTextEstimate, m_estimate.low, m_estimate.high));
}

// --- touches --------------------------------------------------------------------------------

int CSNGSpeedyWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: setshow_Speedy(false); break;
    case kMinus:
    case kPlus:
        // Keeps m_count within 1 to kMostUnits; at either end the touch changes nothing and the
        // same number is drawn again.
        if (event.index == kMinus && m_count > 1)
            --m_count;
        else if (event.index == kPlus && m_count < kMostUnits)
            ++m_count;
        if (CZQLabelTTFWnd* count = label(kCount))
            count->setInt(m_count);
        setExpectAmount();
        break;
    case kSend: send(); break;
    default: break;
    }
    return 1;
}

// Checks run from gold to storage room, and the first that fails tells the player and ends the
// attempt with the window still open.
void CSNGSpeedyWnd::send()
{
    if (!m_selected || !m_selected->objData || m_count <= 0)
        return;
    const ObjData* goods = m_selected->objData;
    const int cost = costFor(goods->getGold(), m_count);
    const UserData* record = cafereq::playerRecord();
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // A missing player record is treated like too little gold.
    if (!record || static_cast<int64_t>(record->getGold()) < cost) {
        if (c)
            c->fnCheckCashGold(kGoldCurrency, cost);
        return;
    }
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int kind = goods->getInven();
    // Room is looked up for the goods' own storage kind, which also picks the message. Without a
    // storage manager this check is skipped.
    if (storage && !fits(storage->getStorageCount(kind), storage->getStorageMaxCount(kind), m_count)) {
        CZQWndControler::messageBox(kTextFullTitle, kind == kMaterialKind ? kTextMaterialsFull : kTextProductsFull);
        return;
    }
    create_quest_speedy();
}

// --- quest_speedy/create_quest_speedy ---------------------------------------------------------

void CSNGSpeedyWnd::create_quest_speedy()
{
    if (!m_selected || !m_selected->objData || !cafereq::passGate(kGateCreate))
        return;
    ObjData* goods = m_selected->objData;
    // Remembers what is being sent, because the player may change the count or close the window
    // before the answer comes. The goods pointer comes from the shared object table and not from
    // the browser's entry, so clearing the entries does not affect it.
    m_asked = std::make_unique<Asked>(Asked{goods, m_count});
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(goods->getType()))
        .add(static_cast<int>(goods->getSubtype()))
        .add(static_cast<int>(goods->getSpriteframe()))
        .add(m_count);
    cafereq::send(kCategory, kCmdCreate, params, this, httpresponse_selector(&CSNGSpeedyWnd::recive_create_quest_speedy),
                  kCmdCreate);
}

void CSNGSpeedyWnd::recive_create_quest_speedy(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Moved out before any check, so a failed answer also leaves no pending run behind.
    const std::unique_ptr<Asked> asked = std::move(m_asked);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked || !asked->goods)
        return;
    const ObjData* goods = asked->goods;
    // Only the pet's run depends on finding the pet; the window still closes and the log is still
    // sent without it.
    if (CZQPet* pet = CSNGSpeedyTalkWnd::speedyPet()) {
        pet->goSpeedyMovingAction(goods->getIndex(), asked->count);
    }
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const std::string name =
        buffs ? buffs->setWndLBGtype(0, goods->getType(), goods->getSubtype(), goods->getSpriteframe(), true) : std::string();
    // A long name is cut to fit the buffer, since snprintf stops at its size.
    char detail[160];
    std::snprintf(detail, sizeof detail, "T:%d; S:%d; F:%d; C:%d Name:%s", goods->getType(), goods->getSubtype(),
                  goods->getSpriteframe(), asked->count, name.c_str());
    // Closing clears m_selected, which is harmless here because the rest uses the local copy and
    // the finished text.
    setshow_Speedy(false);
    CZQOrvaneLog::instance().SendLog(kCategory, kCmdCreate, detail);
}
