// The billboard window's three server commands. Each request keeps what it asked (NPC, grade,
// stand) and its answer changes that NPC's record, whatever the window shows by then. Answers
// other than Result 1 change nothing; the pending change is put back.
#include "guests/SNGNPCBillBoardWnd.h"

#include <string>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuestMgr.h"
#include "guests/NpcInfo.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"

namespace {

// The command strings do double duty: each is sent with "npc" as the request and passed again to
// logBillboard once its answer succeeded.
constexpr const char* kNpc = "npc";
constexpr const char* kChange = "change_npc_billboard";
constexpr const char* kUpgradeCmd = "upgrade_npc_billboard";
constexpr const char* kSellCmd = "sell_npc_billboard";
constexpr const char* kRequestTag = "CZQFavorInfoAdmin::get_favors";
constexpr std::size_t kTextCapacity = 256;
// Where the sale's gold flies from when the sell button is missing.
constexpr engine::Point kScreenCentre{400, 240};

// Takes a grade index from 0, while the requests count grades from 1, so grade 3 is read from
// count[2]. A null record, a record without billboards and an index out of range all read as 0,
// which callers treat as owning none.
int owned(const NpcInfo* npc, int gradeIndex)
{
    if (!npc || !npc->billboard || gradeIndex < 0 || gradeIndex >= tagNPCBILLBOARDINFO::kGrades)
        return 0;
    return npc->billboard->count[static_cast<std::size_t>(gradeIndex)];
}

// A null stand, or one without object info, gives the default point instead of a map tile.
engine::Point tileOf(const CSNGCatInnerObj* stand)
{
    return stand && stand->getObjInfo() ? stand->getObjInfo()->getMapPos() : engine::Point();
}

// "%s owns no billboard of that grade" with the VIP's name.
void refuseNoBillboard(int vip)
{
    const CZQGuestMgr* guests = CZQGuestMgr::shared();
    const std::string name = guests ? guests->fnGetVIPName(vip) : std::string();
    CZQWndControler::messageBoxText(
        text(SNGNPCBillBoardWnd::kTextRefusedTitle),
        formatChecked(text(SNGNPCBillBoardWnd::kTextNoBillboard), kTextCapacity, "text 714", name.c_str())
            .value_or(std::string()));
}

void logBillboard(const char* command, int vip, int grade)
{
    CZQOrvaneLog& log = CZQOrvaneLog::instance();
    log.setBillboardInfoAdd(true);
    log.SendLog(kNpc, command, "NPC:" + std::to_string(vip) + " BoardF:" + std::to_string(grade));
}

} // namespace

// --- npc/change_npc_billboard ------------------------------------------------------------------

void SNGNPCBillBoardWnd::fnChange_npc_billboard(int vip, int grade)
{
    // The refusals come first and each one returns before any member is written, so a refused
    // change leaves the window as it was. Asking for grade 0 skips the ownership and placement
    // checks, because a take-down needs neither a billboard in stock nor a free place.
    if (!m_stand)
        return;
    NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(vip);
    if (!npc)
        return;
    const engine::Point standTile = tileOf(m_stand.get());
    if (grade >= 1 && owned(npc, grade - 1) <= 0) {
        refuseNoBillboard(vip);
        return;
    }
    if (grade >= 1) {
        // Layer 0 must be there to answer whether this grade may go on this tile. Without it the
        // mount is refused with the same text as a negative answer.
        const CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
        if (!objects || !objects->getNPCBillBoard_Able(vip, standTile, grade - 1)) {
            CZQWndControler::messageBox(kTextBillboard, kTextOnlyOne);
            return;
        }
    }
    if (socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavorNpc, vip, nullptr, nullptr, vip) != 0) {
        CZQWndControler::messageBox(kTextBillboard, kTextFavorPending);
        return;
    }
    // The same call both mounts and takes down. If the stand already shows this NPC at the
    // selected row, pending becomes 0 and the request is a take-down; otherwise the grade passed
    // in is mounted.
    const int pending = standShows(vip, m_selectItem) ? 0 : grade;
    // The tile follows the grade argument and not pending, so a take-down reached by the toggle
    // above still sends the stand's tile. Only a call with grade 0 sends the default point.
    const engine::Point tile = grade >= 1 ? standTile : engine::Point();
    if (!cafereq::passGate("SNGNPCBillBoardWnd:742"))
        return;
    m_changeVip = vip;
    m_changeGrade = pending;
    // Written only after the gate let the request through, so a blocked attempt cannot overwrite
    // what an earlier request asked. The reference to the stand keeps it alive until the answer,
    // even if the window has dropped its own by then.
    m_askedChange = Asked{vip, pending, tile, 0, m_stand};
    RequestParams params(cafereq::playerCafeId());
    // The order is NPC, grade, tile x, tile y, and the tile's fractions are cut off by the casts.
    params.add(vip).add(pending).add(static_cast<int>(tile.x)).add(static_cast<int>(tile.y));
    cafereq::send(kNpc, kChange, params, this,
                  httpresponse_selector(&SNGNPCBillBoardWnd::fnChange_npc_billboard_From_Server), kRequestTag);
}

void SNGNPCBillBoardWnd::fnChange_npc_billboard_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Moved out and reset before the answer is looked at, so the stand's reference is released on
    // the failure path too. The local copy holds the stand until this method returns.
    const Asked asked = std::move(m_askedChange);
    m_askedChange = Asked{};
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        m_changeVip = 0;
        m_changeGrade = 0;
        return;
    }
    NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(asked.vip);
    if (CSNGCatInnerObj* stand = asked.stand.get()) {
        // The effect takes a grade index: mounting grade 3 passes 2, and a take-down passes -1.
        stand->fnNPCBillBoardEffect(asked.vip, asked.grade - 1);
        if (npc && npc->billboard) {
            // The state holds the mounted grade counted from 1, with 0 for none. The upgrade and
            // sale checks compare it with their own 1-based grade, so it must not be stored as an
            // index.
            npc->billboard->state = static_cast<uint16_t>(asked.grade);
            npc->billboard->position = tileOf(stand);
        }
    }
    // A take-down has grade 0 and does not count for the mount quest.
    if (asked.grade > 0)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kQuestMount, asked.vip, 0, 0, 0, 0, 0, 0);
    if (CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::getInstance())
        buffs->setting_StandBuff(asked.vip, asked.grade);
    logBillboard(kChange, asked.vip, asked.grade);
    m_selectTap = 0;
    m_selectItem = 0;
    m_changeGrade = 0;
    const CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    // m_changeVip outlives the answer only if the offer to open the NPC is put up, because the
    // box's callback reads it from there. In the other case it is cleared at once.
    if (avata && avata->fnBillBoardMountCheck(asked.vip) == NPC_CAN_OPEN) {
        m_changeVip = asked.vip;
        CZQWndControler::messageBox(kTextOpenTitle, kTextOpenOffer, this,
                                    engine::callfuncND_selector(&SNGNPCBillBoardWnd::fnNowNpcOpenPopup_Seccess), 12);
    } else {
        m_changeVip = 0;
    }
    fnNPCBillBoardShow(false, nullptr);
}

void SNGNPCBillBoardWnd::fnNowNpcOpenPopup_Seccess(engine::Node*, void*)
{
    // Taken and cleared before the profile window opens, so the stored NPC is used once. With 0
    // nothing opens.
    const int vip = m_changeVip;
    m_changeVip = 0;
    if (CSNGAvataWnd* avata = CSNGAvataWnd::shared(); avata && vip > 0)
        avata->setshow_AvataWnd(true, 1, vip);
}

// --- npc/upgrade_npc_billboard -----------------------------------------------------------------

void SNGNPCBillBoardWnd::fnBillBoardUpgradePopupResult(engine::Node*, void*)
{
    // Uses the NPC and grade kept for the box, not the current selection, so the merge concerns
    // what the player was asked about.
    fnBillBoardUpgrade(m_popupAsk.vip, m_popupAsk.grade);
}

// Refuses the top grade, which has nothing above it: with four grades, 1 to 3 pass and 4 returns
// silently. Too few billboards or a merge that would use up the mounted one are answered with a
// message, and nothing is sent.
void SNGNPCBillBoardWnd::fnBillBoardUpgrade(int vip, int grade)
{
    const NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(vip);
    // The merge makes one of the next grade, which must be a grade the record keeps.
    if (!npc || !npc->billboard || grade < 1 || grade >= std::min(gradeCountOf(vip), kMaxGrades))
        return;
    const int count = owned(npc, grade - 1);
    const bool mounted = npc->billboard->state == grade;
    if (count < kMergeCount) {
        CZQWndControler::messageBoxText(
            text(kTextFewTitle),
            formatChecked(text(kTextFewCount), kTextCapacity, "text 711", count).value_or(std::string()));
        return;
    }
    // With exactly five, the merge would consume the one on the stand. With six, one is left to
    // stay mounted, so that passes.
    if (mounted && count == kMergeCount) {
        CZQWndControler::messageBox(kTextBillboard, kTextKeepMounted);
        return;
    }
    if (!cafereq::passGate("SNGNPCBillBoardWnd:579"))
        return;
    m_askedUpgrade = Asked{vip, grade, {}, 0, nullptr};
    cafereq::send(kNpc, kUpgradeCmd, RequestParams(cafereq::playerCafeId()).add(vip).add(grade), this,
                  httpresponse_selector(&SNGNPCBillBoardWnd::fnBillBoardUpgrade_FromServer), kRequestTag);
}

void SNGNPCBillBoardWnd::fnBillBoardUpgrade_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const Asked asked = std::move(m_askedUpgrade);
    m_askedUpgrade = Asked{};
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    const int g = asked.grade - 1;
    if (CSNGAvataWnd* avata = CSNGAvataWnd::shared()) {
        // Merging grade 2 gives g = 1: count index 1 loses five and index 2 gains one. This comes
        // before the labels and rows below, which read the changed counts.
        avata->fnAddNpcBillBoardCount(asked.vip, g, -kMergeCount);
        avata->fnAddNpcBillBoardCount(asked.vip, g + 1, 1);
    }
    // The label belongs to the NPC now displayed, so it counts m_selectNpc, who may differ from
    // the NPC the answer is about.
    setLabel(kStandCount, formatChecked(text(kTextCount), kTextCapacity, "text 616", countOf(m_selectNpc, standGrade()))
                              .value_or(std::string()));
    showCountAndUpgrade();
    refreshRows();
    logBillboard(kUpgradeCmd, asked.vip, g);
}

// --- npc/sell_npc_billboard --------------------------------------------------------------------

void SNGNPCBillBoardWnd::fnBillBoardSellPopupResult(engine::Node*, void*)
{
    fnBillBoardSell(m_popupAsk.vip, m_popupAsk.grade);
}

// Unlike a merge, a sale accepts the top grade, since no higher one is needed. One billboard is
// sold per request.
void SNGNPCBillBoardWnd::fnBillBoardSell(int vip, int grade)
{
    const NpcInfo* npc = CSNGAvataWnd::sharedNpcRecord(vip);
    if (!npc || !npc->billboard || grade < 1 || grade > gradeCountOf(vip))
        return;
    const int count = owned(npc, grade - 1);
    if (count <= 0) {
        refuseNoBillboard(vip);
        return;
    }
    // The mounted billboard is part of the count. With one owned it is the one on the stand and
    // cannot go; with two, the other can be sold.
    if (npc->billboard->state == grade && count < 2) {
        CZQWndControler::messageBox(kTextBillboard, kTextOnlyOne);
        return;
    }
    if (!cafereq::passGate("SNGNPCBillBoardWnd:434"))
        return;
    m_askedSell = Asked{vip, grade, {}, 0, nullptr};
    cafereq::send(kNpc, kSellCmd, RequestParams(cafereq::playerCafeId()).add(vip).add(grade), this,
                  httpresponse_selector(&SNGNPCBillBoardWnd::fnBillBoardSell_FromServer), kRequestTag);
}

void SNGNPCBillBoardWnd::fnBillBoardSell_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const Asked asked = std::move(m_askedSell);
    m_askedSell = Asked{};
    // The shown gold before the answer's player record moves the confirmed one.
    const UserData* before = cafereq::playerRecord();
    const int64_t shownGold = before ? static_cast<int64_t>(before->getGold()) : 0;
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    const UserData* player = cafereq::playerRecord();
    // The gain is the confirmed gold after the answer minus the gold shown before it. For example,
    // 1000 shown and 1300 confirmed makes 300 fly up. A missing player record counts as 0 on its
    // side of the subtraction.
    const int64_t gain = (player ? static_cast<int64_t>(player->getRealGold()) : 0) - shownGold;
    if (CZQEffectAction* effects = CZQEffectAction::GetInstance()) {
        engine::Point from = kScreenCentre;
        // The button's position is relative to its parent, so the parent does the conversion to
        // world space.
        if (CZQBaseSpriteWnd* sell = WndAtIndex(kSell); sell && sell->getParent())
            from = sell->getParent()->convertToWorldSpace(sell->getPosition());
        effects->SetEffectActionUI(from, 0, 0.3f, 0.3f, static_cast<int>(gain), false);
    }
    const int g = asked.grade - 1;
    // Must precede the refreshes below, which would otherwise show the count from before the sale.
    if (CSNGAvataWnd* avata = CSNGAvataWnd::shared())
        avata->fnAddNpcBillBoardCount(asked.vip, g, -1);
    refreshRows();
    showCountAndUpgrade();
    setLabel(kStandCount, "X" + std::to_string(countOf(m_selectNpc, standGrade())));
    logBillboard(kSellCmd, asked.vip, g);
}
