// The dig window's commands. A reset is asked of the gate first and its grid drawn into a
// candidate that becomes the garden on Result 1 only, so client and server never hold two grids.
// A failed explore, take or auto-explore answer closes the garden and reopens the entry window,
// which reloads the grid from the server.
#include "petcare/CSNGSecretGardenWnd.h"

#include <algorithm>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/ServerTime.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/PetPreviewCopy.h"
#include "data/PlayEffect.h"
#include "data/CZQBaseSprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"

namespace sg = secretgarden;

namespace {

// Passed as the category of the requests sent and the log entries written below; the command names
// after it are reused as log names, so changing one changes both the request and its log entry.
constexpr const char* kCategory = "secret_garden";
constexpr const char* kResetCommand = "reset_secret_garden_map";
// Reset and take have fixed gate names. startAutoExplore picks its gate at run time, and the
// manual explore asks no gate in its send method.
constexpr const char* kResetGate = "CSNGSecretGardenWnd:4520";
constexpr const char* kResetTag = "CSNGSecretGardenWnd::Recive_reset_secret_garden_map";
constexpr const char* kExploreCommand = "explore_secret_garden";
constexpr const char* kExploreTag = "CSNGSecretGardenWnd::Recive_explore_secret_garden";
constexpr const char* kTakeCommand = "take_secret_garden_item";
constexpr const char* kTakeGate = "CSNGSecretGardenWnd:4197";
constexpr const char* kTakeTag = "CSNGSecretGardenWnd::Recive_take_secret_garden_item";
constexpr const char* kAutoCommand = "explore_secret_garden_all";
constexpr const char* kAutoTag = "CSNGSecretGardenWnd::Recive_explore_secret_garden_AutoSkill";
constexpr const char* kAdCommand = "play_ad_for_secret_garden";
constexpr const char* kAdTag = "CSNGSecretGardenWnd::CBShowUnityAdsResult_FromServer";
// Passed to the formatChecked calls here. They fall back to an empty text when no string comes
// back, so a formatting failure costs a label or log entry but does not stop the command.
constexpr int kTextCapacity = 256;
// Monthly event points of a dig, daily missions of HP spent and cells dug, the village quest.
constexpr int kPointAction = 4;
constexpr engine::Point kPointAt{400, 240};
constexpr int kMissionHp = 14;
constexpr int kMissionCells = 18;
constexpr int kEventType2Cells = 11;
constexpr int kQuestDig = 46;
constexpr float kAutoPeriod = 0.3f;
// Landmark buffs that grant auto-explore without a time window.
constexpr int kFreeBuffs[] = {2, 3, 7};
// One day in seconds. startAutoExplore compares with a strict greater-than, so an elapsed time of
// exactly 86400 still counts as inside the day.
constexpr int64_t kFreePeriod = 86400;
constexpr int kTextNoAblePet = 145;
constexpr int kTextAutoDoneTitle = 133;
constexpr int kTextAutoNothing = 14537;
constexpr int kTextNoPetTitle = 114;
constexpr int kTextNoPetCopy = 12122;
// The digging pet faces the grid, small, above the cells.
constexpr unsigned char kDummyDirection = 3;
constexpr float kDummyScale = 0.7f;
constexpr int kDummyZ = 100;
constexpr float kDummyRise = 100.0f;
constexpr const char* kDigSound = "Data/Sound/drop_effect01.mp3";

// Gives the opened count over the required count. Reset_secretmap inserts the result as a string
// into a localized text, so that text must take a string argument, not a number.
std::string formatCount(int count)
{
    return formatChecked("%d / %d", kTextCapacity, "garden count", count, sg::kResetOpened).value_or("");
}

// The returned node belongs to doc, so the caller must keep doc alive for as long as it reads the
// node. An answer that does not parse gives null, which the callers test before looking for
// children.
AnswerDocument::Node* rootOf(const CurlAnswer& reply, AnswerDocument& doc)
{
    return doc.parseFromFirstTag(reply.text()) ? doc.top() : nullptr;
}

// Appends to the log as well as granting the points, so it has to run before the log is sent. With
// a null root or no ME node, both the log and the points are left alone; with P equal to 5 the log
// gains " MP:5".
void addMonthPoints(AnswerDocument::Node* root, std::string& log)
{
    AnswerDocument::Node* me = root ? root->first_node("ME") : nullptr;
    if (!me)
        return;
    const int points = attributeAs<int>(me, "P");
    log += formatChecked(" MP:%d", kTextCapacity, "garden points", points).value_or("");
    eventsApi().CZQMonthEventAdmin.fnPointFromAction(kPointAction, kPointAt, points, 0, false);
}

} // namespace

// --- secret_garden/reset_secret_garden_map -------------------------------------------------------

void CSNGSecretGardenWnd::Reset_secretmap(int force)
{
    // Everything up to the gate is local: the verdict on the current cells either shows floating
    // texts and returns, or lets a new grid be generated and sent. A null effect object drops the
    // texts, but the refusal still returns.
    const int count = sg::openedCount(m_cells);
    const std::string countText = formatChecked(text(kTextCount), kTextCapacity, "garden count text",
                                                formatCount(count).c_str())
                                      .value_or("");
    CZQEffectAction* fx = CZQEffectAction::GetInstance();
    switch (sg::resetVerdict(m_cells, force != 0)) {
    case sg::ResetVerdict::FarColumnClosed:
        if (fx) {
            fx->SetEffect_Text_NoMove({400, 270}, text(kTextNeedCount).c_str(), 0, 255, 255);
            fx->SetEffect_Text_NoMove({400, 190}, text(kTextNeedFarEnd).c_str(), 255, 0, 0);
            // The far column can still be closed when enough cells are open, so the count line
            // gets its own colour here: 0,255,255 once the count reaches kResetOpened, 255,0,0
            // below it. In the TooFewOpened case the count is short by definition and the colour
            // is fixed.
            if (count >= sg::kResetOpened)
                fx->SetEffect_Text_NoMove({400, 222}, countText.c_str(), 0, 255, 255);
            else
                fx->SetEffect_Text_NoMove({400, 222}, countText.c_str(), 255, 0, 0);
        }
        return;
    case sg::ResetVerdict::TooFewOpened:
        if (fx) {
            fx->SetEffect_Text_NoMove({400, 270}, text(kTextNeedCount).c_str(), 0, 255, 255);
            fx->SetEffect_Text_NoMove({400, 222}, countText.c_str(), 255, 0, 0);
        }
        return;
    case sg::ResetVerdict::Allowed: break;
    }
    // The gate first: a refused gate leaves the grid the server holds on screen.
    if (m_resetAsked || !cafereq::passGate(kResetGate))
        return;
    // Reached with no reset pending and the gate passed. The pending test stands first in the
    // condition, so a repeated press during a request does not ask the gate again.
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    UserData* player = cafereq::playerRecord();
    const int level = player ? player->getLevel() : 0;
    // A copy, because the enabled flags set below depend on the player's present level and must
    // not be written into m_rates.
    sg::Rates rates = m_rates;
    for (int k = 0; k < sg::kOreKinds; ++k) {
        // An ore kind takes part when its object data exists and its required level is reached: at
        // level 10, an ore requiring 12 is disabled and one requiring 10 is enabled. Without a
        // player record the level counts as 0, and without the table no ore is enabled.
        const ObjData* ore = table ? table->FindObjData(9, 23, k) : nullptr;
        rates[static_cast<std::size_t>(k)].enabled = ore && ore->getReqLevel() <= level;
    }
    SendServer_reset_secret_garden_map(sg::generate(rates, m_random));
}

// Sends the candidate one row per parameter, from row 0 up, and leaves m_cells untouched. The grid
// on screen changes in the answer handler.
void CSNGSecretGardenWnd::SendServer_reset_secret_garden_map(const sg::Grid& candidate)
{
    RequestParams params(cafereq::playerCafeId());
    for (int y = 0; y < sg::kRows; ++y)
        params.add(sg::writeRow(candidate, y));
    // Stored before the send so the answer handler can find the grid the server was given. While
    // it is set, Reset_secretmap refuses another reset.
    m_resetAsked = ResetAsked{candidate};
    cafereq::send(kCategory, kResetCommand, params, this,
                  httpresponse_selector(&CSNGSecretGardenWnd::Recive_reset_secret_garden_map), kResetTag);
}

void CSNGSecretGardenWnd::Recive_reset_secret_garden_map(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Moving out of an optional leaves it holding a moved-from value, so the reset on the next
    // line is needed to mark the request as finished. It happens before the answer is judged, so a
    // failed reset can be tried again.
    const auto asked = std::move(m_resetAsked);
    m_resetAsked.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    // The cells are replaced before the sprites are rebuilt and the light is worked out, since
    // both must follow the new grid. The old selection refers to cells of the old grid and is
    // dropped with it.
    m_cells = asked->candidate;
    m_selection = {};
    rebuildCellSprites();
    relight();
    // Ends the pulse that the explore answers start on this button when the far column has been
    // opened.
    if (CZQBaseSpriteWnd* reset = WndAtIndex(kReset))
        reset->stopAllActions();
    // Both meters go up before the log is built, so it shows the values after the reset: a real
    // meter of 4 is logged as RealM:5.
    setRealMeter(getRealMeter() + 1);
    setNowMeter(getNowMeter() + 1);
    CZQOrvaneLog::instance().SendLog(kCategory, kResetCommand,
                                     formatChecked("RealM:%d; NowM:%d", kTextCapacity, "garden reset log",
                                                   getRealMeter(), getNowMeter())
                                         .value_or(""));
}

// --- secret_garden/explore_secret_garden ---------------------------------------------------------

void CSNGSecretGardenWnd::SendServer_explore_secret_garden()
{
    // A pending explore normally blocks another one. If the HTTP client exists and has nothing in
    // flight, no answer can still arrive for it, so the stale mark is dropped to keep digging
    // possible.
    AsyncHttpClient* client = AsyncHttpClient::existingInstance();
    if (m_exploreAsked && client && client->getRequestsInFlight() == 0)
        m_exploreAsked.reset();
    if (m_exploreAsked || !m_selectedPet || !m_selectedPet->getPetInfo())
        return;
    // Built from the selection before it is cleared at the end of this method. The loop below
    // walks the same selection for the log and the cell count.
    const std::string cells = sg::exploreCells(m_selection);
    m_exploreLog.clear();
    int count = 0;
    // Entries that are both selected and valid are counted and logged by cell number, separated by
    // commas, as in "12,13,20" for a count of 3. The same count later drives the missions in the
    // answer handler.
    for (const sg::SecretAreaInfo& e : m_selection)
        if (e.selected && e.valid) {
            m_exploreLog += (count ? "," : "") + std::to_string(sg::cellNumber(e.x, e.y));
            ++count;
        }
    questsApi().VAZDailyMissionWnd.setUpdateCountTmp(count);
    RequestParams params(cafereq::playerCafeId());
    params.add(cells).add(m_selectedPet->getPetInfo()->getIndex()).add(m_dragSkill);
    // Keeps the pet, skill and cell count as they were at the send. The player may select another
    // pet before the answer arrives, and the cost must still be charged to the one that dug.
    m_exploreAsked = ExploreAsked{m_selectedPet, m_dragSkill, count, server_time::serverNow()};
    cafereq::send(kCategory, kExploreCommand, params, this,
                  httpresponse_selector(&CSNGSecretGardenWnd::Recive_explore_secret_garden), kExploreTag);
    m_selection = {};
}

void CSNGSecretGardenWnd::Recive_explore_secret_garden(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Takes the pending request and clears the mark before anything can return, so both a failed
    // and a successful answer allow the next explore.
    const auto asked = std::move(m_exploreAsked);
    m_exploreAsked.reset();
    // Done ahead of the success test, so the progress display is also taken down when the answer
    // is a failure.
    appApi().CZQGameLayer.fnShowProgress(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked) {
        closeToEntry();
        return;
    }
    m_selection = {};
    // This handler does not open cells itself; it tests m_cells as they stand. Once the far column
    // passes the test, the reset button starts to pulse and the quest step for that column
    // advances.
    if (sg::columnOpened(m_cells, sg::kColumns - 1)) {
        pulse(WndAtIndex(kReset));
        advanceQuestAt(kQuestLastColumn);
    }
    if (asked->pet && asked->pet->getPetInfo()) {
        PetInfo* r = asked->pet->getPetInfo();
        // The cost is worked out here from the remembered skill and the pet's title reduction, not
        // read from the answer. With 20 HP and a cost of 3, the pet is left with 17 and the HP
        // mission moves by 3.
        const int paid = sg::skillCost(asked->skill, titleReduction(asked->pet.get()));
        r->setHP_Current(r->getHP_Current() - paid);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionHp, paid);
    }
    AnswerDocument doc;
    // Must come before SendLog below, because it adds the points to the cell list already in
    // m_exploreLog, giving for example "12,13 MP:5".
    addMonthPoints(rootOf(reply, doc), m_exploreLog);
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionCells, asked->cells);
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kEventType2Cells, asked->cells, 0);
    questsApi().VAZDailyMissionWnd.setUpdateCountTmp(0);
    CZQOrvaneLog::instance().SendLog(kCategory, kExploreCommand, m_exploreLog);
    m_exploreLog.clear();
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestDig, 0, 0, 0, 0, 0, 0, 0);
    refreshLabels();
}

// --- secret_garden/take_secret_garden_item -------------------------------------------------------

void CSNGSecretGardenWnd::SendServer_take_secret_garden_item(engine::Point point)
{
    int x = 0, y = 0;
    // One take may be in flight at a time, and a point outside the grid is ignored. The cell is
    // checked below before the gate is asked, so touching a closed or empty cell does not use the
    // gate.
    if (m_takeAsked || !cellAt(point, x, y))
        return;
    const SecretMapInfo& c = m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    if (!c.opened || c.item == sg::kNoItem || !cafereq::passGate(kTakeGate))
        return;
    // The request describes the item by kind and value. Ores send kind 1 with the item number,
    // food sends kind 2 with the selected pet's index or 0 without a pet, a box sends 3, and the
    // remaining items send 4, both with value 0.
    int kind = 0;
    int value = 0;
    if (c.item <= sg::kGold) {
        kind = 1;
        value = c.item;
    } else if (c.item == sg::kFood) {
        kind = 2;
        value = m_selectedPet && m_selectedPet->getPetInfo() ? m_selectedPet->getPetInfo()->getIndex() : 0;
    } else {
        kind = c.item == sg::kBox ? 3 : 4;
        // Touches wait for the box's prize.
        m_rewardEffect = true;
    }
    RequestParams params(cafereq::playerCafeId());
    params.add(kind).add(value).add(sg::cellNumber(x, y));
    // The answer handler uses this position and item to know which cell to empty and which reward
    // branch to follow; the answer itself is read for the reward details.
    m_takeAsked = TakeAsked{x, y, c.item};
    cafereq::send(kCategory, kTakeCommand, params, this,
                  httpresponse_selector(&CSNGSecretGardenWnd::Recive_take_secret_garden_item), kTakeTag);
}

void CSNGSecretGardenWnd::Recive_take_secret_garden_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const auto asked = std::move(m_takeAsked);
    m_takeAsked.reset();
    const CurlAnswer reply(response);
    if (!asked)
        return;
    SecretMapInfo& cell = m_cells[static_cast<std::size_t>(asked->y)][static_cast<std::size_t>(asked->x)];
    // On failure the touch lock set for a box must be released here, since no prize effect will
    // run to release it. The cell is emptied and its item hidden before the window closes.
    if (!reply.succeeded()) {
        m_rewardEffect = false;
        cell.item = sg::kNoItem;
        hideItem(asked->x, asked->y);
        closeToEntry();
        return;
    }
    std::string log;
    AnswerDocument doc;
    AnswerDocument::Node* root = rootOf(reply, doc);
    // Stays null when the answer has no SGarden node. The attribute reads below then fall back to
    // 0 instead of using the node.
    AnswerDocument::Node* node = root ? root->first_node("SGarden") : nullptr;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (asked->item >= sg::kSteel && asked->item <= sg::kGold) {
        // Ore items are numbered from one above their frame, so item 3 becomes frame 2. That frame
        // is the same index Reset_secretmap uses when it looks up ore kinds.
        const int frame = asked->item - 1;
        if (ObjData* ore = table ? table->FindObjData(9, 23, frame) : nullptr; ore && storage)
            storage->AddStorage_Obj(ore, 1, false);
        flyTakenOre(asked->x, asked->y, node ? attributeAs<int>(node, "C") : 0);
        log = formatChecked("T:9; S:23; F:%d", kTextCapacity, "garden take log", frame).value_or("");
    } else if (asked->item == sg::kBox || asked->item == sg::kBigBox) {
        // A box prize comes in one of two forms. A nonzero IDX names an object of type 9, subtype
        // 24 at frame IDX - 1, so IDX 2 means frame 1; otherwise T, ST and F describe the prize.
        const int index = node ? attributeAs<int>(node, "IDX") : 0;
        const int type = node ? attributeAs<int>(node, "T") : 0;
        const int subtype = node ? attributeAs<int>(node, "ST") : 0;
        const int frame = node ? attributeAs<int>(node, "F") : 0;
        if (index != 0) {
            if (ObjData* prize = table ? table->FindObjData(9, 24, index - 1) : nullptr; prize && storage)
                storage->AddStorage_Obj(prize, 1, false);
            log = formatChecked("nIndex:%d", kTextCapacity, "garden box log", index).value_or("");
            setEffectAction(index, 0, 0, 0);
        } else {
            // Type 0 has no object to look up, so nothing is put into storage for it and the name
            // in the log is empty. setEffectAction then chooses the picture from the subtype.
            ObjData* prize = type > 0 && table ? table->FindObjData(type, subtype, frame) : nullptr;
            if (prize && storage)
                storage->AddStorage_Obj(prize, 1, false);
            log = formatChecked("T:%d; S:%d; F:%d Name:%s", kTextCapacity, "garden box log", type, subtype, frame,
                                prize ? prize->getName().c_str() : "")
                      .value_or("");
            setEffectAction(0, type, subtype, frame);
        }
    }
    CZQOrvaneLog::instance().SendLog(kCategory, kTakeCommand, log);
    // Reached by ores, boxes and food alike, after the reward has been handled. Emptying the cell
    // stops the item from being taken a second time, because the send method refuses a cell with
    // no item.
    cell.item = sg::kNoItem;
    hideItem(asked->x, asked->y);
    refreshLabels();
}

// --- the random box's prize ---------------------------------------------------------------------

namespace {

constexpr int kEffectZ = 10000;
constexpr engine::Point kBoxAt{430, 240};
constexpr engine::Point kPrizeAt{400, 240};
constexpr float kBoxScale = 0.5f;
constexpr float kBoxFade = 0.3f;
constexpr float kLightDelay = 0.3f;
// Seven steps of 0.7 seconds at 60 degrees turn the light through 420 degrees in 4.9 seconds, if
// the effect is not ended earlier.
constexpr float kLightStep = 0.7f;
constexpr int kLightSteps = 7;
constexpr float kLightTurn = 60.0f;
constexpr float kTwinkleDelay1 = 0.3f;
constexpr float kTwinkleDelay2 = 1.0f;
constexpr float kTwinkleFade = 0.3f;
constexpr int kTwinkleRuns = 3;
constexpr float kTwinkleScale = 1.3f;
constexpr float kPrizeDelay = 0.5f;
constexpr float kPrizeFade = 0.2f;
constexpr int kFlyStorageKind = 16;
constexpr int kProductStorageKind = 3;
constexpr float kHudFlyDelay = 2.3f;
constexpr const char* kOreIcons[] = {"icon_ore_steel.spr", "icon_ore_copper.spr", "icon_ore_silver.spr",
                                     "icon_ore_gold.spr"};

// The HUD counters a prize of type 0 flies to, by subtype 1 to 5: the drop-icon frame (the stamp
// has its own icon) and the fly-out kind.
struct HudPrize {
    const char* file;
    int frame;
    int kind;
};
// Indexed by subtype - 1, so the row order is the subtype order: subtype 3 reads the stamp row.
// Adding a row also means widening the range test in setEffectAction.
constexpr HudPrize kHudPrizes[] = {{"drop_icon.spr", 0, 0},
                                   {"drop_icon.spr", 8, 8},
                                   {"icon_stamp_a.spr", 0, 21},
                                   {"drop_icon.spr", 18, 18},
                                   {"drop_icon.spr", 19, 19}};

// Returns null for a missing or empty file name or a failed create, and callers skip the sprite.
// The sprite starts fully transparent, so whoever creates it must add an action that makes it
// visible. It becomes a child of owner; the returned pointer is for bookkeeping.
CZQBaseSprite* effectSprite(CZQBaseSpriteWnd* owner, const char* file, unsigned frame, engine::Point at)
{
    CZQBaseSprite* s = file && *file ? CZQBaseSprite::create(file) : nullptr;
    if (!s)
        return nullptr;
    if (frame)
        s->ChangeFrame(frame);
    s->setPosition(at);
    s->setOpacity(0);
    owner->addChild(s, kEffectZ, 0);
    return s;
}

} // namespace

// Chooses a prize picture and the matching fly-out, then builds the box, twinkles, light and prize
// as timed sprites. Index 1 to 4 takes priority, then a positive type, then the subtype ranges 1
// to 5 and 11 to 14. Values outside these leave the prize picture out while the rest of the effect
// still plays.
void CSNGSecretGardenWnd::setEffectAction(int index, int type, int subtype, int frame)
{
    // Clears sprites left from an earlier prize. It also sets m_rewardEffect to false, so the flag
    // has to be raised after this call, not before.
    EndEffectAction();
    m_rewardEffect = true;
    CZQEffectAction* fx = CZQEffectAction::GetInstance();
    auto& goods = shopApi().CSNGNewMagicShopWnd;
    std::string prizeFile;
    unsigned prizeFrame = 0;
    if (index >= 1 && index <= 4) {
        prizeFile = kOreIcons[index - 1];
        if (fx)
            fx->SetEffectActionUI_withStorage_ForFileName(prizeFile.c_str(), 0, kPrizeAt, kFlyStorageKind, 0, 0, 1,
                                                          kProductStorageKind);
    } else if (type > 0) {
        prizeFile = goods.fnGachaObjImgFileName(0, type, subtype, frame);
        prizeFrame = static_cast<unsigned>(std::max(frame, 0));
        if (fx && !prizeFile.empty())
            fx->SetEffectActionUI_withStorage_ForFileName(prizeFile.c_str(), frame, kPrizeAt, kFlyStorageKind, 0, 0, 1,
                                                          kProductStorageKind);
    } else if (subtype >= 1 && subtype <= 5) {
        const HudPrize& p = kHudPrizes[subtype - 1];
        prizeFile = p.file;
        prizeFrame = static_cast<unsigned>(p.frame);
        if (fx)
            fx->SetEffectActionUI(kPrizeAt, p.kind, 0, kHudFlyDelay, frame);
    } else if (subtype >= 11 && subtype <= 14) {
        // These subtypes map to frames 1 to 4 of type 9, subtype 24, so subtype 12 gives frame 2.
        // The frame argument is passed on in the position where the other storage calls pass 1.
        prizeFile = goods.fnGachaObjImgFileName(0, 9, 24, subtype - 10);
        prizeFrame = static_cast<unsigned>(subtype - 10);
        if (fx && !prizeFile.empty())
            fx->SetEffectActionUI_withStorage_ForFileName(prizeFile.c_str(), subtype - 10, kPrizeAt, kFlyStorageKind, 0,
                                                          0, frame, kProductStorageKind);
    }
    if (CZQBaseSprite* box = effectSprite(this, "treasurebox_a.spr", 0, kBoxAt)) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setScale(kBoxScale);
        box->runAction(engine::Spawn::create(engine::ScaleTo::create(kBoxFade, 1.0f), engine::FadeIn::create(kBoxFade)));
        m_effectSprites.push_back(box);
    }
    const auto twinkle = [&](float delay) {
        CZQBaseSprite* t = effectSprite(this, "twinkle_ab.spr", 0, kPrizeAt);
        if (!t)
            return;
        // The animation time is raised to at least 0.1 seconds before it is tripled, so the
        // closing scale lasts 0.3 seconds or more. For a 1 second animation, the twinkle delayed
        // by 0.3 ends after 0.3 + 0.3 + 3 = 3.6 seconds.
        const float runs = std::max(t->getAniFrameTotalTime(), 0.1f) * kTwinkleRuns;
        // Either twinkle's end ends the whole effect.
        t->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::FadeIn::create(kTwinkleFade),
            engine::CallFunc::create([t] { t->StartAnimation(); }), engine::ScaleTo::create(runs, kTwinkleScale),
            engine::CallFunc::create(this, engine::callfunc_selector(&CSNGSecretGardenWnd::EndEffectAction))));
        m_effectSprites.push_back(t);
    };
    twinkle(kTwinkleDelay1);
    twinkle(kTwinkleDelay2);
    if (CZQBaseSprite* light = effectSprite(this, "light_5gon_b.spr", 0, kPrizeAt)) {
        // The zero-length fade makes the light appear at once after its delay. The steps then
        // alternate between scale 2.5 and 3.0, starting and ending on 2.5 because their number is
        // odd.
        std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kLightDelay), engine::FadeTo::create(0, 255)};
        for (int i = 0; i < kLightSteps; ++i)
            steps.push_back(engine::Spawn::create(engine::ScaleTo::create(kLightStep, i % 2 ? 3.0f : 2.5f),
                                                  engine::RotateBy::create(kLightStep, kLightTurn)));
        light->runAction(engine::Sequence::createWithList(steps));
        m_effectSprites.push_back(light);
    }
    if (CZQBaseSprite* prize = effectSprite(this, prizeFile.c_str(), prizeFrame, kPrizeAt)) {
        prize->runAction(engine::Sequence::create(engine::DelayTime::create(kPrizeDelay), engine::FadeIn::create(kPrizeFade)));
        m_effectSprites.push_back(prize);
    }
}

// Removes the effect's sprites and lets touches through again. It is called both by the twinkles
// when they finish and at the start of a new effect; with no sprites listed it just lowers the
// flag.
void CSNGSecretGardenWnd::EndEffectAction()
{
    for (CZQBaseSprite* s : m_effectSprites) {
        s->stopAllActions();
        s->removeFromParent();
    }
    m_effectSprites.clear();
    m_rewardEffect = false;
}

// --- the digging pet ----------------------------------------------------------------------------

void CSNGSecretGardenWnd::Create_DummyPet(engine::Point point, int mode)
{
    // The previous digging pet is removed first, so at most one is shown. The pointer is cleared
    // at once because the method can return below without making a new one.
    if (m_dummyPet)
        m_dummyPet->removeFromParent();
    m_dummyPet = nullptr;
    CZQPet* model = m_selectedPet.get();
    // Mode 1 picks at random among the pets with more than 8 HP; other modes copy the selected
    // pet. If no pet qualifies it returns quietly, which also keeps the modulo below from dividing
    // by zero. A failed copy, in contrast, shows a message box.
    if (mode == 1) {
        std::vector<CZQPet*> able;
        for (const auto& p : m_pets)
            if (p->getPetInfo() && p->getPetInfo()->getHP_Current() > 8)
                able.push_back(p.get());
        if (able.empty())
            return;
        model = able[m_random.ore() % able.size()];
    }
    CZQPet* copy = model && m_backImg ? petpreview::make(*model) : nullptr;
    if (!copy) {
        cafereq::messageBox(kTextNoPetTitle, kTextNoPetCopy);
        return;
    }
    copy->ChangeDirection(kDummyDirection);
    copy->hideNameLabel();
    copy->setPosition(point);
    copy->setScale(kDummyScale);
    m_backImg->addChild(copy, kDummyZ, 0);
    m_dummyPet = copy;
    m_dummyShown = 0;
}

// --- secret_garden/explore_secret_garden_all -----------------------------------------------------

void CSNGSecretGardenWnd::startAutoExplore()
{
    // Runs in three stages: find which gate applies, count the digs the pets can afford, then ask
    // the gate and start the timer. A landmark buff from kFreeBuffs skips the time checks and
    // keeps the first gate name.
    UserData* player = cafereq::playerRecord();
    const int buff = player ? player->getLMI() : 0;
    const bool freeBuff = std::find(std::begin(kFreeBuffs), std::end(kFreeBuffs), buff) != std::end(kFreeBuffs);
    const char* gate = "CSNGSecretGardenWnd:858";
    if (!freeBuff) {
        const uint32_t now = server_time::serverNow();
        CSNGSecretGardenEnterWnd* entry = CSNGSecretGardenEnterWnd::shared();
        // A value of 0 means no auto time is known, also when there is no entry window. The first
        // press then shows the hint and stops; a later press, with m_autoHintShown set, goes on to
        // its own gate.
        const uint32_t a = entry ? static_cast<uint32_t>(entry->getAutoTime()) : 0;
        if (a != 0 && server_time::elapsed(now, a) > kFreePeriod) {
            // The free day is over: only a running ad period starts it.
            if (server_time::remaining(now, static_cast<uint32_t>(shopApi().ZQAd.getSecretGardenTime())) <= 0) {
                eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay(true, 0);
                return;
            }
            gate = "CSNGSecretGardenWnd:934";
        } else if (a != 0) {
            gate = "CSNGSecretGardenWnd:967";
        } else if (!m_autoHintShown) {
            m_autoHintShown = true;
            eventsApi().VAZMonthlyEventMissionHelp.setShow_SecretGarden_AutoPlay(true, 1);
            return;
        } else {
            gate = "CSNGSecretGardenWnd:902";
        }
    }
    // Adds up the digs of all pets and leaves the last able one selected, whose first skill the
    // timer then uses. Pets with 2, 0 and 3 digs give 5 and select the third. The selection
    // changes even if the gate refuses afterwards.
    int digs = 0;
    for (const auto& p : m_pets) {
        const PetInfo* r = p->getPetInfo();
        const int n = r ? sg::autoDigs(r->getHP_Current()) : 0;
        if (n > 0) {
            digs += n;
            m_selectedPet = p;
        }
    }
    if (digs == 0) {
        if (CZQEffectAction* fx = CZQEffectAction::GetInstance())
            fx->SetEffect_Text_NoMove({500, 100}, text(kTextNoAblePet).c_str(), 255, 0, 0);
        return;
    }
    if (!cafereq::passGate(gate))
        return;
    // The counters, list and flag must be set before the timer runs, because the tick reads them
    // all. The flag stays up until the answer arrives or the run finds nothing to dig.
    setAutoExploreCount(digs);
    setAutoCurrentExploreCount(0);
    m_autoList.clear();
    m_autoCells = 0;
    setIsAutoAble(true);
    schedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick_for_AutoSkill), kAutoPeriod);
}

// Performs one dig per call and returns; a call that finds no dig left sends the result. Cells are
// opened locally along the way, and the server hears about the whole run in a single request.
void CSNGSecretGardenWnd::tick_for_AutoSkill(float)
{
    if (!getIsAutoAble()) {
        unschedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick_for_AutoSkill));
        return;
    }
    // Does no bounds check of its own. The reachable test below checks each neighbour's
    // coordinates before calling it.
    const auto openGrass = [&](int x, int y) {
        const SecretMapInfo& c = m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        return c.opened && c.block == sg::kGrass && isLit(x, y);
    };
    // Searches column by column from the left, row 0 first, and starts over on every tick since
    // the last dig may have lit new cells. A dig budget of 0 skips the search and goes straight to
    // the sending part.
    for (int x = 0; x < sg::kColumns && getAutoExploreCount() > 0; ++x)
        for (int y = 0; y < sg::kRows; ++y) {
            const SecretMapInfo& c = m_cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c.opened || c.block != sg::kGrass || !isLit(x, y))
                continue;
            // Column 0 can be entered from outside, so its cells need no open neighbour. Other
            // cells need an open, lit grass cell to the left, right, above or below. The x == 0
            // test comes first, which keeps x - 1 from going negative.
            const bool reachable = x == 0 || openGrass(x - 1, y) || (x + 1 < sg::kColumns && openGrass(x + 1, y)) ||
                                   (y > 0 && openGrass(x, y - 1)) || (y + 1 < sg::kRows && openGrass(x, y + 1));
            if (!reachable)
                continue;
            // One dig with the selected pet's first skill.
            const PetInfo* r = m_selectedPet ? m_selectedPet->getPetInfo() : nullptr;
            const std::string shape = r && !r->getstrSkill_1().empty() ? sg::skillShape(r->getstrSkill_1()) : sg::skillShape(std::string(27, '0'));
            m_selection = sg::layShape(m_cells, shape, x, y);
            // Worked out once, before the loop starts opening cells, so that opening one entry
            // does not change which others count as connected.
            const auto joined = sg::connectedEntries(m_cells, m_selection);
            for (int i = 0; i < sg::kShapeEntries; ++i) {
                const sg::SecretAreaInfo& e = m_selection[static_cast<std::size_t>(i)];
                // An unselected entry is skipped, but the first selected one that is not valid
                // ends the loop. Entries passing both tests are listed and counted; just the
                // connected ones are marked open. Cells 5, 6 and 14 make the list "5^6^14".
                if (!e.selected)
                    continue;
                if (!e.valid)
                    break;
                if (joined[static_cast<std::size_t>(i)])
                    m_cells[static_cast<std::size_t>(e.y)][static_cast<std::size_t>(e.x)].opened = 1;
                m_autoList += (m_autoList.empty() ? "" : "^") + std::to_string(sg::cellNumber(e.x, e.y));
                ++m_autoCells;
            }
            m_selection = {};
            // Places the pet by 50-unit cells with the height counted from the bottom, so row 0 is
            // the highest: column 2 gives x = 100, and the last row gives 50 + 100 = 150.
            Create_DummyPet({50.0f * static_cast<float>(x), 50.0f * static_cast<float>(sg::kRows - y) + kDummyRise}, 1);
            playEffect(kDigSound);
            // Has to follow the opening of the cells, because the next tick relies on isLit to
            // find where it may dig.
            relight();
            setAutoExploreCount(getAutoExploreCount() - 1);
            setAutoCurrentExploreCount(getAutoCurrentExploreCount() + 1);
            return;
        }
    // Reached when the budget is spent or no cell can be dug. The timer stops before the send, so
    // no further tick changes the grid or the list while the answer is awaited.
    unschedule(engine::schedule_selector(&CSNGSecretGardenWnd::tick_for_AutoSkill));
    // Nothing was dug, so there is nothing to send. The state is put back here because no answer
    // handler will do it.
    if (getAutoCurrentExploreCount() == 0) {
        setIsAutoAble(false);
        setAutoExploreCount(0);
        m_autoList.clear();
        cafereq::messageBox(kTextAutoDoneTitle, kTextAutoNothing);
        return;
    }
    SendServer_explore_secret_garden_AutoSkill();
}

void CSNGSecretGardenWnd::SendServer_explore_secret_garden_AutoSkill()
{
    if (m_dummyPet)
        m_dummyPet->setVisible(false);
    // The number of digs, then "#", then the cells: three digs over cells 5, 6 and 14 give
    // "3#5^6^14". It must be built before the counter and the list are cleared below.
    const std::string list = std::to_string(getAutoCurrentExploreCount()) + "#" + m_autoList;
    RequestParams params(cafereq::playerCafeId());
    params.add(list);
    // The list moves on as the log text for the answer handler. m_autoCells is left as it is,
    // since that handler still needs the count.
    m_exploreLog = m_autoList;
    questsApi().VAZDailyMissionWnd.setUpdateCountTmp(m_autoCells);
    setAutoExploreCount(0);
    setAutoCurrentExploreCount(0);
    m_autoList.clear();
    cafereq::send(kCategory, kAutoCommand, params, this,
                  httpresponse_selector(&CSNGSecretGardenWnd::Recive_explore_secret_garden_AutoSkill), kAutoTag);
}

void CSNGSecretGardenWnd::Recive_explore_secret_garden_AutoSkill(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Lowered before the answer is judged, so a failed run does not leave auto-explore marked as
    // active. The exchange below clears the cell count on both paths for the same reason.
    setIsAutoAble(false);
    const int cells = std::exchange(m_autoCells, 0);
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        closeToEntry();
        return;
    }
    m_selection = {};
    if (sg::columnOpened(m_cells, sg::kColumns - 1)) {
        pulse(WndAtIndex(kReset));
        advanceQuestAt(kQuestLastColumn);
    }
    AnswerDocument doc;
    AnswerDocument::Node* root = rootOf(reply, doc);
    addMonthPoints(root, m_exploreLog);
    // Here the server reports the HP left per pet and the value is stored as it comes, unlike the
    // manual explore, which subtracts a locally computed cost. A pet without a matching PETHP node
    // keeps its present value.
    for (AnswerDocument::Node* hp = root ? root->first_node("PETHP") : nullptr; hp; hp = hp->next_sibling("PETHP")) {
        const int id = attributeAs<int>(hp, "ID");
        for (const auto& p : m_pets)
            if (p->getPetInfo() && p->getPetInfo()->getIndex() == id)
                p->getPetInfo()->setHP_Current(attributeAs<int>(hp, "HP"));
    }
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionHp, cells);
    eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kEventType2Cells, cells, 0);
    questsApi().VAZDailyMissionWnd.setUpdateCountTmp(0);
    CZQOrvaneLog::instance().SendLog(kCategory, kAutoCommand, m_exploreLog);
    m_exploreLog.clear();
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestDig, 0, 0, 0, 0, 0, 0, 0);
    refreshLabels();
}

// --- secret_garden/play_ad_for_secret_garden -----------------------------------------------------

void CSNGSecretGardenWnd::fnShowUnityAdsResult()
{
    // The video was watched: sent past the gate, which the ad flag holds shut until the answer.
    cafereq::send(kCategory, kAdCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGSecretGardenWnd::CBShowUnityAdsResult_FromServer), kAdTag);
}

void CSNGSecretGardenWnd::CBShowUnityAdsResult_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Comes before the success test so that a failed answer also reopens the gate the ad flag was
    // holding.
    appApi().CZQGameLayer.setNetworkCheckAD(false);
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    CZQOrvaneLog::instance().SendLog(kCategory, kAdCommand, "");
    AnswerDocument doc;
    AnswerDocument::Node* root = rootOf(reply, doc);
    AnswerDocument::Node* ad = root ? root->first_node("SGAD") : nullptr;
    // Without an SGAD node the ad count stays as it was, although the log entry above has already
    // been sent.
    if (!ad)
        return;
    auto& zqad = shopApi().ZQAd;
    // Hands over the present count plus one together with the T value from the answer, so a count
    // of 1 becomes 2.
    zqad.fnUnityAdsSecretGardenInfoInit(zqad.getSecretGardenCount() + 1, attributeAs<int>(ad, "T"));
}
