/*
 * Keeps the day's garden counters, compares them with the limits of the player's level, and
 * handles the garden's entry, paid extra chance and three rewards. Opening only asks the server;
 * the answer goes through read() into the counters, then setting_Window() draws them and
 * showPanel() makes the window visible. If a free-pass pet is waiting, the same answer leads
 * straight on into the digging window, which shares the cells and counters that read() hands it.
 * m_rewardCount is a bit mask of paid rewards, bit 0 for reward 1, and the pulses, stamps and
 * requests all depend on it. The login and update reads reuse this path without opening the
 * window.
 */
#include "petcare/CSNGSecretGardenEnterWnd.h"

#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/ServerTime.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CZQMiniMapAdmin.h"

namespace sg = secretgarden;

namespace {

constexpr std::size_t kTextCapacity = 128;
constexpr const char* kPersianLanguage = "Language_fa";
constexpr const char* kCategory = "secret_garden";
constexpr const char* kInfoCommand = "get_secret_garden_info";
constexpr const char* kInfoTag = "CSNGSecretGardenEnterWnd::Recive_get_secret_garden_info";
constexpr const char* kCashCommand = "init_secret_garden_time_with_ribbon";
constexpr const char* kCashGate = "CSNGSecretGardenEnterWnd:1934";
constexpr const char* kCashTag = "CSNGSecretGardenEnterWnd::Recive_go_secret_garden_with_ribon";
constexpr const char* kRewardCommand = "reward_secret_garden";
constexpr const char* kRewardGate = "CSNGSecretGardenEnterWnd:2039";
constexpr const char* kRewardTag = "CSNGSecretGardenEnterWnd::Recive_reward_secret_garden";
constexpr int kCashCurrency = 18;
constexpr int kQuestReward = 47;
// The reward's answer codes that tell the player: already paid today, targets not met.
constexpr int kRefusedPaid = -8;
constexpr int kRefusedNotMet = -9;
constexpr engine::Point kTextAt{400, 240};
constexpr float kPulseStep = 0.07f;
constexpr float kPulseWait = 0.5f;
constexpr const char* kPaidStamp = "bus_clear.spr";
constexpr float kStampShiftX = 6.0f;
constexpr float kStampShiftY = 5.0f;
constexpr float kStampStartScale = 3.0f;
constexpr int kStampZ = 100;
// The garden's place in the minimap's list, whose new-content mark an opening clears.
constexpr int kMinimapEntry = 6;
// Fly-outs of a reward: gold to its counter, goods to the storage gauge.
constexpr int kGoldKind = 0;
constexpr int kStorageFlyKind = 16;
constexpr int kProductStorage = 3;
constexpr int kOreType = 9;
constexpr int kOreSubtype = 23;

// Without a player record the level is 0, and the limits are then looked up for level 0.
int levelOf()
{
    const UserData* player = cafereq::playerRecord();
    return player ? player->getLevel() : 0;
}

// Does nothing when the parent is missing or the control at that index is not a label, so callers
// need not check the layout.
void putText(CZQBaseSpriteWnd* parent, int index, const std::string& value)
{
    if (auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr)
        l->setString(value.c_str());
}

} // namespace

// Picks the two largest units that matter: 7325 seconds give 2 hours and 2 minutes, 125 seconds
// give 2 minutes and 5 seconds, and 45 seconds give the seconds alone.
std::string CSNGSecretGardenEnterWnd::timeLeftText(int seconds, const std::string& language)
{
    int first = seconds / 3600;
    int second = (seconds % 3600) / 60;
    int id = kTextHoursMinutes;
    if (first == 0) {
        first = second;
        second = seconds % 60;
        id = kTextMinutesSeconds;
    }
    // By now first holds the minutes if there were no whole hours, so this is true just below one
    // minute.
    if (first == 0)
        return formatChecked(text(kTextSeconds), kTextCapacity, "garden time", seconds % 60).value_or("");
    // The Persian text takes its two numbers in the opposite order. The swap comes after the unit
    // has been chosen, as that choice tests first.
    if (language == kPersianLanguage)
        std::swap(first, second);
    // A text that cannot be formatted with these numbers yields an empty string.
    return formatChecked(text(id), kTextCapacity, "garden time", first, second).value_or("");
}

CSNGSecretGardenEnterWnd::CSNGSecretGardenEnterWnd() = default;
CSNGSecretGardenEnterWnd::~CSNGSecretGardenEnterWnd() = default;

CSNGSecretGardenEnterWnd* CSNGSecretGardenEnterWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGSecretGardenEnterWnd>(WndSlot::SecretGardenEnterWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGSecretGardenEnterWnd::getReadChildWnd(int kind, int index)
{
    // No sub-windows, radio groups or lists: only buttons, images, labels and four gauges.
    if (kind == WND_KIND_PROGRESS) {
        // A gauge with an unknown index is refused, because the switch below would otherwise take
        // it for the time gauge and overwrite that pointer.
        if (index != kBlockProgress && index != kMeterProgress && index != kItemProgress && index != kTimeProgress)
            return nullptr;
        auto* bar = new CZQProgressWnd();
        switch (index) {
        case kBlockProgress: m_blockProgress = bar; break;
        case kMeterProgress: m_meterProgress = bar; break;
        case kItemProgress: m_itemProgress = bar; break;
        default: m_timeProgress = bar; break;
        }
        return bar;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    // The cast leaves m_timeLB null if the layout has some other control at this index; users of
    // the pointer test for that.
    if (index == kTimeLB)
        m_timeLB = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGSecretGardenEnterWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call goes directly to the node and skips any override of setVisible in the
    // window classes.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Opening does not show the window itself: it sends the request, and showPanel() does the showing
// once the answer has been read. Closing takes effect at once.
void CSNGSecretGardenEnterWnd::setShow(bool show)
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // The garden's new-content mark is seen, whether the window opens or closes.
    if (CZQMiniMapAdmin* minimap = CZQMiniMapAdmin::getShareLocalizaion())
        minimap->fnMinimapConditionSaveFile(minimap->fnGetInfo(kMinimapEntry), eMINIMAP_CONDITION_NEW_BUILDING);
    if (!show) {
        unschedule(engine::schedule_selector(&CSNGSecretGardenEnterWnd::tick));
        setVisible(false);
        return;
    }
    // Visible once the garden's answer has been read.
    SendServer_get_secret_garden_info(false, false);
    schedule(engine::schedule_selector(&CSNGSecretGardenEnterWnd::tick), kTickPeriod);
    tick(0);
}

void CSNGSecretGardenEnterWnd::tick(float)
{
    // Closed: this call is the last.
    if (!isVisible())
        unschedule(engine::schedule_selector(&CSNGSecretGardenEnterWnd::tick));
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    // A missing clock counts as -1, and any negative time leaves the label's text as it was.
    const int left = clock ? clock->getMidNightTime() : -1;
    if (left < 0)
        return;
    if (m_timeLB)
        m_timeLB->setString(timeLeftText(left, CZQLocalizaion::getCurrentLanguageName()).c_str());
}

// --- secret_garden/get_secret_garden_info --------------------------------------------------------

void CSNGSecretGardenEnterWnd::SendServer_get_secret_garden_info(bool update, bool fromLogin)
{
    // The login path sends nothing: it reads the answer text kept by the game layer, and does
    // nothing when that text is empty.
    if (fromLogin) {
        const std::string kept = appApi().CZQGameLayer.getget_secret_garden_info();
        if (kept.empty())
            return;
        // An update refreshes the counters and the digging window but neither redraws nor shows
        // this one.
        if (update) {
            ReadServerScript_get_secret_garden_info_update(kept.c_str());
            if (CSNGSecretGardenWnd* dig = CSNGSecretGardenWnd::shared()) {
                dig->Init_GardenInfoUI();
                dig->setting_GardenInfo(false);
            }
            return;
        }
        ReadServerScript_get_secret_garden_info(kept.c_str());
        // The login read fills the numbers only; it opens nothing.
        m_loginRefresh = true;
        // setting_Window() runs to its end before the flag is lowered again, so the flag holds
        // back showPanel() for this one call and not for later answers.
        setting_Window();
        m_loginRefresh = false;
        // A waiting free-pass pet goes into the garden even from the login read. The entry uses
        // m_useTime, so it has to follow the read.
        if (m_freePassPet)
            SendServer_go_secret_garden();
        return;
    }
    // Both variants send the same command; what differs is the handler, and with it whether this
    // window is redrawn.
    RequestParams params(cafereq::playerCafeId());
    cafereq::send(kCategory, kInfoCommand, params, this,
                  update ? httpresponse_selector(&CSNGSecretGardenEnterWnd::Recive_get_secret_garden_info_Update)
                         : httpresponse_selector(&CSNGSecretGardenEnterWnd::Recive_get_secret_garden_info),
                  kInfoTag);
}

void CSNGSecretGardenEnterWnd::Recive_get_secret_garden_info(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // A failed answer changes no counter and does not show the window.
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    ReadServerScript_get_secret_garden_info(reply.text().c_str());
    // Draws and shows the panel first; with a free-pass pet the next step closes it again and
    // opens the digging window.
    setting_Window();
    if (m_freePassPet)
        SendServer_go_secret_garden();
}

void CSNGSecretGardenEnterWnd::Recive_get_secret_garden_info_Update(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    ReadServerScript_get_secret_garden_info_update(reply.text().c_str());
    if (CSNGSecretGardenWnd* dig = CSNGSecretGardenWnd::shared()) {
        dig->Init_GardenInfoUI();
        dig->setting_GardenInfo(false);
    }
}

void CSNGSecretGardenEnterWnd::ReadServerScript_get_secret_garden_info(const char* text) { read(text, true); }

void CSNGSecretGardenEnterWnd::ReadServerScript_get_secret_garden_info_update(const char* text) { read(text, false); }

// Takes over one garden answer. A full read also brings the stamps on the reward buttons into line
// with the paid bits; an update leaves the stamps alone. If the text does not parse or has no
// SGarden node, everything keeps its old value.
void CSNGSecretGardenEnterWnd::read(const char* text, bool full)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = text && doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    AnswerDocument::Node* g = root ? root->first_node("SGarden") : nullptr;
    if (!g)
        return;
    CSNGSecretGardenWnd* dig = CSNGSecretGardenWnd::shared();
    if (dig)
        for (int y = 0; y < sg::kRows; ++y) {
            // Attributes count rows from 1 and the cells from 0, so S1 fills row 0. A row missing
            // from the answer keeps its cells.
            const std::string name = "S" + std::to_string(y + 1);
            if (rapidxml::xml_attribute<char>* a = g->first_attribute(name.c_str()))
                sg::readRow(dig->cells(), y, std::string_view(a->value(), a->value_size()));
        }
    m_useTime = attributeAs<uint32_t>(g, "ET");
    m_blocks = attributeAs<int>(g, "BC");
    m_meters = attributeAs<int>(g, "MC");
    m_items = attributeAs<int>(g, "IC");
    m_autoTime = attributeAs<int>(g, "AT");
    // Keeps the three reward bits and drops the rest: 13 (binary 1101) becomes 5, which means
    // rewards 1 and 3 are paid.
    m_rewardCount = attributeAs<int>(g, "RC") & 7;
    if (dig) {
        dig->setNowCrashBlock(m_blocks);
        dig->setNowMeter(m_meters);
        dig->setNowItemGetCount(m_items);
        dig->setRealMeter(attributeAs<int>(g, "TMC"));
        dig->setRealBlock(attributeAs<int>(g, "TBC"));
        dig->setRealGetItem(attributeAs<int>(g, "TIC"));
        dig->setEnterCount(attributeAs<int>(g, "EC"));
    }
    if (full) {
        // A new day's read takes back the stamps of rewards no longer paid.
        for (int k = 1; k <= 3; ++k)
            if (!(m_rewardCount & (1 << (k - 1))))
                if (CZQBaseSprite*& mark = m_paidMarks[static_cast<std::size_t>(k - 1)]) {
                    // mark is a reference to the member itself, so setting it to null after the
                    // removal keeps a stale pointer out of m_paidMarks.
                    mark->removeFromParent();
                    mark = nullptr;
                }
        // Only paid rewards advance the delay, so the stamps land one after another without gaps:
        // with rewards 1 and 3 paid they start at 0.1 s and 0.2 s.
        float delay = 0.1f;
        for (int k = 1; k <= 3; ++k)
            if (m_rewardCount & (1 << (k - 1))) {
                CompleteAction(k, delay);
                delay += 0.1f;
            }
    }
    CZQPetMgr* pets = CZQPetMgr::shown();
    // Pet health comes with both kinds of read. Entries for pets that are not found, or that have
    // no info, are passed over.
    for (AnswerDocument::Node* hp = root->first_node("PHP"); hp && pets; hp = hp->next_sibling("PHP"))
        if (CZQPet* pet = pets->fnFindPetForDBIndex(attributeAs<unsigned>(hp, "ID"), false); pet && pet->getPetInfo())
            pet->getPetInfo()->setHP_Current(attributeAs<int>(hp, "HP"));
}

// 30 of 120 gives 25. A limit of 0 gives 0 instead of a division by zero, and a count above its
// limit gives more than 100, as nothing is clamped here.
float CSNGSecretGardenEnterWnd::percentOf(int count, int limit)
{
    return limit > 0 ? static_cast<float>(count) / static_cast<float>(limit) * 100.0f : 0.0f;
}

// Rewards depend on how many targets are met, not on which ones: blocks 50 of 50, meters 30 of 40
// and items 10 of 10 make 2, which opens rewards 1 and 2.
int CSNGSecretGardenEnterWnd::metTargets() const
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    if (!tables)
        return 0;
    const int level = levelOf();
    const std::pair<int, int> targets[] = {{m_blocks, tables->getUserInfo_BlockLimite(level)},
                                           {m_meters, tables->getUserInfo_LengthLimite(level)},
                                           {m_items, tables->getUserInfo_ItemLimite(level)}};
    int met = 0;
    // A limit of 0 means there is no target; without this test a count of 0 would already meet it.
    for (const auto& [count, limit] : targets)
        met += limit > 0 && count >= limit ? 1 : 0;
    return met;
}

// control has to be one of the three reward buttons, because its distance from kRewardFirst serves
// as the bit number. Any running action on an unpaid button counts as its pulse.
bool CSNGSecretGardenEnterWnd::isPulsing(int control) const
{
    const CZQBaseSpriteWnd* b = const_cast<CSNGSecretGardenEnterWnd*>(this)->WndAtIndex(control);
    return b && b->numberOfRunningActions() > 0 && !(m_rewardCount & (1 << (control - kRewardFirst)));
}

// Redraws everything from the members and asks the server nothing, so it can be called again after
// any change to them. Missing tables give limits of 0, which show as empty gauges.
void CSNGSecretGardenEnterWnd::setting_Window()
{
    if (m_timeLB)
        m_timeLB->setVisible(true);
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const int level = levelOf();
    const int limits[3] = {tables ? tables->getUserInfo_BlockLimite(level) : 0,
                           tables ? tables->getUserInfo_LengthLimite(level) : 0,
                           tables ? tables->getUserInfo_ItemLimite(level) : 0};
    putText(this, kBlockLB, std::to_string(m_blocks));
    putText(this, kBlockLimiteLB, "/" + std::to_string(limits[0]));
    putText(this, kMeterLB, std::to_string(m_meters));
    putText(this, kMeterLimiteLB, "/" + std::to_string(limits[1]));
    putText(this, kItemLB, std::to_string(m_items));
    putText(this, kItemLimiteLB, "/" + std::to_string(limits[2]));
    if (m_blockProgress)
        m_blockProgress->setProgressPercent(percentOf(m_blocks, limits[0]));
    if (m_meterProgress)
        m_meterProgress->setProgressPercent(percentOf(m_meters, limits[1]));
    if (m_itemProgress)
        m_itemProgress->setProgressPercent(percentOf(m_items, limits[2]));
    const int met = metTargets();
    // Button k pulses when at least k targets are met and its bit is clear. With two targets met
    // and m_rewardCount at 1, only the second button pulses. The others have their actions
    // stopped.
    for (int k = 1; k <= 3; ++k)
        ScaleAction(WndAtIndex(kRewardFirst + k - 1), met >= k && !(m_rewardCount & (1 << (k - 1))));
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    for (int k = 0; k < sg::kOreKinds; ++k) {
        // The ore kind serves as the frame in the object lookup; an ore that is not found, or a
        // missing storage, shows as 0.
        ObjData* ore = objects ? objects->FindObjData(kOreType, kOreSubtype, k) : nullptr;
        putText(this, kOreFirstLB + k, std::to_string(storage && ore ? storage->getStorage_Obj_Count(ore) : 0));
    }
    putText(this, kAddChanceNeedCashLB, std::to_string(kEntryCash));
    if (!m_loginRefresh)
        showPanel();
}

// Puts the controls into their opening state before the window becomes visible. It also runs again
// after a paid entry.
void CSNGSecretGardenEnterWnd::showPanel()
{
    // The help picture lies over the search button: it opens only on its own button.
    if (CZQBaseSpriteWnd* help = WndAtIndex(kHelpImg))
        help->setVisible(false);
    if (CZQBaseSpriteWnd* extra = WndAtIndex(kAddChanceBtn))
        extra->setVisible(false);
    if (CZQBaseSpriteWnd* search = WndAtIndex(kSerchBtn))
        search->setVisible(true);
    if (CZQBaseSpriteWnd* balloon = WndAtIndex(kBaloonImg))
        balloon->setVisible(true);
    putText(this, kBaloonText, text(kTextBalloon));
    setVisible(true);
    // Registers the window for closing with the same control and message as a release on its close
    // button, which EventPro() turns into setShow(false).
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    // Compares the stored time of use with the current day to choose the notice. Without a clock
    // the check is false and the notice is kTextEntered.
    const bool before = clock && clock->fnTimeStampNextDayCheck(m_useTime);
    putText(this, kNoticeLB, text(before ? kTextNotEntered : kTextEntered));
}

// Starts or stops the attention pulse of a reward button. One round is four steps of 0.07 s and a
// wait of 0.5 s, 0.78 s in all, repeated until the actions are stopped.
void CSNGSecretGardenEnterWnd::ScaleAction(CZQBaseSpriteWnd* button, bool on)
{
    if (!button)
        return;
    // Clears a running pulse in both cases, since repeated redraws would otherwise stack several
    // endless actions on one button.
    button->stopAllActions();
    if (!on)
        return;
    const float s = button->getScale();
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseStep, s + 0.2f), engine::ScaleTo::create(kPulseStep, s),
        engine::ScaleTo::create(kPulseStep, s + 0.1f), engine::ScaleTo::create(kPulseStep, s),
        engine::DelayTime::create(kPulseWait))));
}

// Marks a reward as paid on screen: ends the button's pulse and drops a stamp on it after the
// delay. It does not touch m_rewardCount, which callers set beforehand.
void CSNGSecretGardenEnterWnd::CompleteAction(int reward, float delay)
{
    // The number indexes m_paidMarks below, so anything outside 1 to 3 must stop here.
    if (reward < 1 || reward > 3)
        return;
    CZQBaseSpriteWnd* button = WndAtIndex(kRewardFirst + reward - 1);
    ScaleAction(button, false);
    CZQBaseSprite*& mark = m_paidMarks[static_cast<std::size_t>(reward - 1)];
    if (mark)
        mark->removeFromParent();
    // Cleared before the new stamp is attempted, so that a failed creation leaves null and not a
    // pointer to the removed stamp.
    mark = nullptr;
    // The stamp becomes a sibling of the button, so it does not inherit the button's scale and has
    // to be placed in the parent's coordinates.
    engine::Node* parent = button ? button->getParent() : nullptr;
    CZQBaseSprite* stamp = parent ? CZQBaseSprite::create(kPaidStamp) : nullptr;
    if (!stamp)
        return;
    const engine::Size size = button->getContentSize();
    stamp->setAnchorPoint({0.5f, 0.5f});
    // A button at (100, 200) sized 60 x 40 gets its stamp at (136, 175): half the size plus the
    // shift, to the right and downwards.
    stamp->setPosition(button->getPosition() + engine::Point{size.width / 2 + kStampShiftX, -size.height / 2 - kStampShiftY});
    stamp->setScale(kStampStartScale);
    parent->addChild(stamp, kStampZ, 0);
    // The stamp comes down on the button once the delay is over.
    stamp->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.2f, 0.8f),
                                              engine::ScaleTo::create(0.05f, 1.0f), engine::ScaleTo::create(0.05f, 0.9f),
                                              engine::ScaleTo::create(0.05f, 1.0f)));
    mark = stamp;
}

// Null means either a number outside 1 to 3 or a reward without a stamp.
CZQBaseSprite* CSNGSecretGardenEnterWnd::getPaidMark(int reward) const
{
    return reward >= 1 && reward <= 3 ? m_paidMarks[static_cast<std::size_t>(reward - 1)] : nullptr;
}

// --- entering ------------------------------------------------------------------------------------

void CSNGSecretGardenEnterWnd::SendServer_go_secret_garden()
{
    std::vector<CZQPet*> able;
    if (CZQPetMgr* pets = CZQPetMgr::shown())
        for (const auto& [key, p] : pets->getPets())
            if (p && p->getPetData() && p->getPetData()->getSubSpecies() != 0 && p->getPetData()->getRare() != 0)
                able.push_back(p);
    // The local reference keeps the pet alive until the end of the call, while the emptied member
    // makes the pass count once, even if the function returns early below.
    engine::RefPtr<CZQPet> freePass = std::move(m_freePassPet);
    m_freePassPet.reset();
    setShow(false);
    if (able.empty()) {
        // The answer to the yes/no box goes to the pet menu window, not to this one.
        CZQWndControler::messageBox(kTextNoPetTitle, kTextNoPet, CSNGPetMenuWnd::shared(),
                                    engine::callfuncND_selector(&CSNGPetMenuWnd::fnGoSalon), MSGBOX_YESNO);
        return;
    }
    CSNGSecretGardenWnd* dig = CSNGSecretGardenWnd::shared();
    if (!dig)
        return;
    // The pets are handed over before the show call, and the free-pass pet goes along with it,
    // null for an ordinary entry.
    dig->setPets(able);
    dig->setShow(true, static_cast<int>(m_useTime), freePass.get());
}

// --- secret_garden/init_secret_garden_time_with_ribbon -------------------------------------------

void CSNGSecretGardenEnterWnd::SendServer_go_secret_garden_with_ribon()
{
    const UserData* player = cafereq::playerRecord();
    // The cash is checked before the gate and the flag, so a player who is short sends nothing and
    // leaves m_entryAsked unset.
    if (!player || player->getCash() < static_cast<uint32_t>(kEntryCash)) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnCheckCashGold(kCashCurrency, kEntryCash);
        return;
    }
    // While an answer is outstanding a further tap ends here, before the gate is asked.
    if (m_entryAsked || !cafereq::passGate(kCashGate))
        return;
    m_entryAsked = true;
    cafereq::send(kCategory, kCashCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGSecretGardenEnterWnd::Recive_go_secret_garden_with_ribon), kCashTag);
}

void CSNGSecretGardenEnterWnd::Recive_go_secret_garden_with_ribon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Lowered before the result is looked at; otherwise a failed request would block every later
    // try.
    m_entryAsked = false;
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // The time is set locally instead of asking for the garden info again, and the redraw then
    // chooses its notice from the new value.
    m_useTime = server_time::serverNow();
    setting_Window();
    CZQOrvaneLog::instance().SendLog(kCategory, kCashCommand, "");
}

// --- secret_garden/reward_secret_garden ----------------------------------------------------------

void CSNGSecretGardenEnterWnd::SendServer_reward_secret_garden(int control)
{
    // Turns the control index into a reward number: kRewardFirst becomes 1 and the button after it
    // 2. Too few targets met ends the call without a message.
    const int reward = control - (kRewardFirst - 1);
    if (reward < 1 || reward > 3 || metTargets() < reward)
        return;
    // A reward already known as paid is answered on the spot with a red text, without a request.
    if (m_rewardCount & (1 << (reward - 1))) {
        if (CZQEffectAction* fx = CZQEffectAction::GetInstance())
            fx->SetEffect_Text_Up(kTextAt, text(kTextRewardPaid).c_str(), {255, 0, 0});
        return;
    }
    if (m_rewardAsked || !cafereq::passGate(kRewardGate))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(reward);
    // Remembers which reward was asked for, since the handler takes the number from here and not
    // from the answer. It also holds back a second request meanwhile.
    m_rewardAsked = reward;
    cafereq::send(kCategory, kRewardCommand, params, this,
                  httpresponse_selector(&CSNGSecretGardenEnterWnd::Recive_reward_secret_garden), kRewardTag);
}

void CSNGSecretGardenEnterWnd::Recive_reward_secret_garden(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::move(m_rewardAsked);
    // Moving from an optional leaves it engaged, so without this reset the member would still
    // block the next request.
    m_rewardAsked.reset();
    const CurlAnswer reply(response);
    if (!asked)
        return;
    if (!reply.succeeded()) {
        // The text appears just for the two refusal codes; other failures are silent. In each case
        // the paid bit stays clear, and the button pulses again if enough targets are met.
        if (reply.passed() && (reply.result() == kRefusedPaid || reply.result() == kRefusedNotMet))
            if (CZQEffectAction* fx = CZQEffectAction::GetInstance())
                fx->SetEffect_Text_Up(kTextAt, text(kTextRewardRefused).c_str(), {255, 0, 0});
        // Still unpaid: the button asks again.
        ScaleAction(WndAtIndex(kRewardFirst + *asked - 1), metTargets() >= *asked);
        return;
    }
    const int reward = *asked;
    // Reward 3 sets the value 4. The bit is set before the details are parsed, so the reward
    // counts as paid, with stamp and quest step, even when the answer has no RewardInfo.
    m_rewardCount |= 1 << (reward - 1);
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
    AnswerDocument::Node* info = root ? root->first_node("RewardInfo") : nullptr;
    std::string log;
    if (info) {
        const int type = attributeAs<int>(info, "T");
        const int subtype = attributeAs<int>(info, "ST");
        const int frame = attributeAs<int>(info, "F");
        const int count = attributeAs<int>(info, "C");
        CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        CZQEffectAction* fx = CZQEffectAction::GetInstance();
        const CZQBaseSpriteWnd* button = WndAtIndex(kRewardFirst + reward - 1);
        const engine::Size size = button ? button->getContentSize() : engine::Size{};
        // Goods fly out from the middle of the button, or from the place of the message texts if
        // the button is missing.
        const engine::Point from = button ? button->convertToWorldSpace({size.width / 2, size.height / 2}) : kTextAt;
        // Starts the flight to the storage gauge and changes no stock. Without an effect object or
        // an image name nothing flies.
        const auto flyToStorage = [&](int t, int st, int f) {
            const std::string file = shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(0, t, st, f);
            if (fx && !file.empty())
                fx->SetEffectActionUI_withStorage_ForFileName(file.c_str(), f, from, kStorageFlyKind, 0, 0, count,
                                                              kProductStorage);
        };
        // A positive type names the object directly. Otherwise the subtype decides: 1 is gold, 11
        // to 14 are goods of type 9 and subtype 24, and other values add nothing and leave the log
        // empty.
        if (type > 0) {
            ObjData* item = objects ? objects->FindObjData(type, subtype, frame) : nullptr;
            if (item && storage && count > 0)
                storage->AddStorage_Obj(item, count, false);
            flyToStorage(type, subtype, frame);
            log = formatChecked("T:%d; S:%d; F:%d Name:%s", 256, "garden reward log", type, subtype, frame,
                                item ? item->getName().c_str() : "")
                      .value_or("");
        } else if (subtype == 1) {
            if (fx)
                fx->SetEffectActionUI(from, kGoldKind, 0, 0, count);
        } else if (subtype >= 11 && subtype <= 14) {
            // The subtype less 10 is the frame, so 12 stands for frame 2.
            ObjData* item = objects ? objects->FindObjData(9, 24, subtype - 10) : nullptr;
            if (item && storage && count > 0)
                storage->AddStorage_Obj(item, count, false);
            flyToStorage(9, 24, subtype - 10);
            log = formatChecked("T:9; S:24; F:%d", 256, "garden reward log", subtype - 10).value_or("");
        }
    }
    // The paid bit is already set here, so a later redraw will not start the pulse again.
    CompleteAction(reward, 0.1f);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestReward, reward, 0, 0, 0, 0, 0, 0);
    CZQOrvaneLog::instance().SendLog(kCategory, kRewardCommand, log);
}

// --- touches -------------------------------------------------------------------------------------

int CSNGSecretGardenEnterWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The help button is left out because its own case toggles the picture: hiding it here first
    // would make that toggle open it again.
    if (event.index != kHelpBtnImg)
        if (CZQBaseSpriteWnd* help = WndAtIndex(kHelpImg))
            help->setVisible(false);
    switch (event.index) {
    case kClose: setShow(false); break;
    case kAddChanceBtn: SendServer_go_secret_garden_with_ribon(); break;
    case kSerchBtn: SendServer_go_secret_garden(); break;
    // The three reward buttons must have consecutive indices, as the request works out the reward
    // number from the distance to the first.
    case kRewardFirst:
    case kRewardFirst + 1:
    case kRewardLast: SendServer_reward_secret_garden(event.index); break;
    case kHelpBtnImg:
        if (CZQBaseSpriteWnd* help = WndAtIndex(kHelpImg))
            help->setVisible(!help->isVisible());
        break;
    case kHelp:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
        break;
    default: break;
    }
    return 1;
}
