// One NPC row of the profile window's NPC page, and the two commands a row sends: npc/open_npc
// and npc/reward_npc. Each request carries the VIP it was sent for; its answer changes that NPC's
// record and refreshes whichever row shows that NPC when it arrives.
#include "guests/CSNGAvataItemWnd.h"

#include <cstdint>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CZQBaseSprite.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuestMgr.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "net/AsyncHttpRequest.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "quests/QuestsApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kNpc = "npc";
constexpr const char* kOpenNpc = "open_npc";
constexpr const char* kRewardNpc = "reward_npc";
// The village quest that counts an NPC being opened.
constexpr int kVillageNpcOpened = 32;
constexpr std::size_t kTextCapacity = 512;
constexpr engine::Color3B kUnmetColour{230, 0, 0};

// Sends an npc command whose answer needs the VIP it was asked for.
void sendForVip(const char* command, const RequestParams& params, CSNGAvataItemWnd* row, SEL_HttpResponse callback,
                const std::string& tag, int vip)
{
    // The VIP travels inside the request's user data as the pointer's own value, so nothing is
    // allocated and nothing has to be freed. VIP 7 is stored as the address 7 and vipOf turns it
    // back into 7; the pointer must not be dereferenced.
    AsyncHttpRequest* request = CurlApi::makeGameRequest(kNpc, command, params, row, callback, tag);
    request->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(vip)));
    AsyncHttpClient::getInstance()->send(request);
    // Gives up this function's reference once the client has been handed the request; the request
    // must not be touched after this line.
    request->release();
}

int vipOf(AsyncHttpResponse* response)
{
    AsyncHttpRequest* request = response ? response->getHttpRequest() : nullptr;
    // A response without a request yields 0, which is no NPC's number, as VIP indices start at 1.
    return request ? static_cast<int>(reinterpret_cast<std::uintptr_t>(request->getUserData())) : 0;
}

// A language text used as a format; the bare pattern is never handed to printf. A refused pattern
// shows as it stands (its conversions unexpanded) rather than nothing.
template <class... Args>
std::string formattedText(int id, const char* what, Args... args)
{
    const std::string pattern = text(id);
    if (auto shown = formatChecked(pattern, kTextCapacity, what, args...))
        return *shown;
    return pattern;
}

std::string numberText(const char* pattern, int value)
{
    // With "npc_card%03d.spr" the value 7 becomes "npc_card007.spr". If the pattern is refused,
    // the bare number is returned.
    return formatChecked(pattern, kTextCapacity, "NPC row number", value).value_or(std::to_string(value));
}

bool rewardEffectShows()
{
    const CZQWndControler* ui = CZQWndControler::sharedUIController();
    // Without a controller no effect counts as showing, so a claim is not held back.
    return ui && ui->getNPCReward();
}

} // namespace

CSNGAvataItemWnd::CSNGAvataItemWnd() = default;

// The controls are children; the record belongs to the window's list.
CSNGAvataItemWnd::~CSNGAvataItemWnd() = default;

CZQBaseSpriteWnd* CSNGAvataItemWnd::getReadChildWnd(int kind, int index)
{
    // Controls of other kinds are not made here and give null. The ones that are made are sorted
    // by their type first and by index second, and the pointers kept in the members are borrowed:
    // the controls belong to the row as its children.
    CZQBaseSpriteWnd* made =
        makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    if (!made)
        return nullptr;
    if (auto* image = dynamic_cast<CZQImageWnd*>(made)) {
        switch (index) {
        case kCard: m_objectImage = image; break;
        case kPortrait: m_npcImage = image; break;
        case kRequiredPortrait: m_requiredNpcImage = image; break;
        case kTouchA: m_touchAImage = image; break;
        case kTouchB: m_touchBImage = image; break;
        default: break;
        }
    } else if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(made)) {
        switch (index) {
        case kExplain: m_exPlainLB = label; break;
        case kState: m_objectStateLB = label; break;
        case kName: m_npcNameLB = label; break;
        case kRequiredLevel: m_npcFriendlnessLevelLB = label; break;
        case kGaugeText: m_gageLB = label; break;
        case kLevel: m_friendlinessLvLB = label; break;
        case kEffectValue: m_realExplainLB = label; break;
        default: break;
        }
    } else if (auto* gauge = dynamic_cast<CZQProgressWnd*>(made)) {
        // The gauge is recognised by type alone, whatever its index, so the layout should hold a
        // single progress control; a second one would replace the first.
        m_gage = gauge;
    }
    return made;
}

CSNGAvataWnd* CSNGAvataItemWnd::avataWnd()
{
    // The search goes up the parents because the row sits some levels below its window. A row that
    // is not attached under one falls back on the shared window, which may be null, so callers
    // test the result.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (auto* wnd = dynamic_cast<CSNGAvataWnd*>(n))
            return wnd;
    return CSNGAvataWnd::shared();
}

// --- the row -----------------------------------------------------------------------------------

void CSNGAvataItemWnd::setItemWnd(int row)
{
    m_rowIndex = row;
    if (m_npcImage) {
        // A row is set again when its NPC changes, possibly in the middle of a pulse. Stopping the
        // actions keeps pulses from piling up, and the layout's scale is put back because the
        // stopped one may have left the portrait enlarged, say at 1.1.
        m_npcImage->stopAllActions();
        if (const stWndInfo* info = m_npcImage->getWindInfo()) {
            m_npcImage->setScaleX(info->ScaleX);
            m_npcImage->setScaleY(info->ScaleY);
        }
    }
    CSNGAvataWnd* wnd = avataWnd();
    m_npcInfo = wnd ? wnd->getVector_NpcInfos_atIndex(row) : nullptr;
    // Without a record the row keeps its old contents, but m_npcInfo is now null, and the touch
    // handlers read that as nothing to open or claim.
    if (!m_npcInfo)
        return;
    CZQScrollItemWnd::setItemWnd(row);
    const NpcInfo& npc = *m_npcInfo;

    // The strongest friendliness another NPC must reach first; the last such NPC is the one shown.
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    int maxReq = 0;
    int needVip = 0;
    const int size = static_cast<int>(wnd->getNpcList().size());
    for (int k = 1; k <= size; ++k) {
        // k is a VIP index counted from 1 while the table counts from 0, hence k - 1. A required
        // value of 0 means no demand on that NPC. If no NPC is demanded, needVip stays 0, which
        // showClosed takes as nothing to point at.
        const int required = tables->getNpcFriendliness_LimiteFriendliness_AtVipIndex(npc.vipIndex, k - 1);
        if (required == 0)
            continue;
        // The table holds friendliness points; they are turned into a level here because the row
        // shows and compares levels.
        const int level = tables->getUserInfo_ChangeFriendlyLevel(required);
        if (level > maxReq)
            maxReq = level;
        needVip = k;
    }

    if (m_npcNameLB)
        m_npcNameLB->setString(npc.name.c_str());
    if (m_npcImage) {
        // The letter follows the VIP index: 1 gives "icon_npc_a.spr" and 3 gives "icon_npc_c.spr".
        // The image starts on frame 0, and showClosed moves it to frame 1 afterwards, so this must
        // come before the choice between the two.
        const std::string icon = std::string("icon_npc_") + static_cast<char>('a' + npc.vipIndex - 1) + ".spr";
        m_npcImage->setWndImage(icon.c_str(), 0, false);
    }

    const int state = wnd->fnBillBoardMountCheck(npc.vipIndex);
    const bool canOpen = state == NPC_CAN_OPEN;
    if (m_touchAImage)
        m_touchAImage->setVisible(canOpen);
    if (m_touchBImage)
        m_touchBImage->setVisible(canOpen);
    // The pulse starts after the image is set, since pulsePortrait works out the new position from
    // the portrait's content size.
    if (canOpen)
        pulsePortrait();

    if (m_objectImage) {
        const std::string card = numberText("npc_card%03d.spr", npc.vipIndex);
        m_objectImage->setWndImage(card.c_str(), 3, false);
        m_objectImage->setAnchorPoint({0, 0.8f});
        if (CZQBaseSprite* inner = m_objectImage->getWndSprite())
            inner->setAnchorPoint({0.5f, 0.5f});
        m_objectImage->fnImgSort(-0.05f);
        m_objectImage->setRotation(20);
    }

    // An NPC that can be opened but is not yet open also takes the closed look. Rows are set
    // repeatedly, so the two methods mirror each other: what one shows the other hides. A control
    // added to one has to be handled in the other as well.
    if (state == NPC_OPENED)
        showOpened(npc);
    else
        showClosed(npc, needVip, maxReq);
}

void CSNGAvataItemWnd::pulsePortrait()
{
    if (!m_npcImage)
        return;
    // The pulse scales about the bottom centre; a portrait still anchored top-left is moved so
    // that it stays where the layout put it.
    const engine::Point anchor = m_npcImage->getAnchorPoint();
    // The test also makes the move happen once: afterwards the anchor is (0.5, 0), so a later
    // pulse leaves the position alone. A portrait of 80 by 100 at (10, 200), anchored top-left,
    // goes to (50, 100) and covers the same area.
    if (anchor.x == 0 && anchor.y == 1) {
        const engine::Size size = m_npcImage->getContentSize();
        m_npcImage->setAnchorPoint({0.5f, 0});
        const engine::Point at = m_npcImage->getPosition();
        m_npcImage->setPosition(at.x + size.width / 2, at.y - size.height);
    }
    // One round lasts 0.8 seconds: 0.2 growing, 0.2 shrinking and 0.4 at rest. It repeats until
    // setItemWnd stops the portrait's actions.
    m_npcImage->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f),
                                 engine::DelayTime::create(0.4f))));
}

void CSNGAvataItemWnd::showOpened(const NpcInfo& npc)
{
    CSNGAvataWnd* wnd = avataWnd();
    const bool rewardWaits = wnd && wnd->Check_Inspect(npc.vipIndex);
    setShown(kOpenedBack, true);
    setShown(kOpenedDecor, true);
    // The two reward marks and the mark for no reward exclude each other, so all three are set
    // from the same answer.
    setShown(kNoRewardMark, !rewardWaits);
    setShown(kRewardMarkA, rewardWaits);
    setShown(kRewardMarkB, rewardWaits);

    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // The experience is unsigned but the table functions take int. Capping it at INT32_MAX keeps a
    // very large value from turning negative.
    const int exp = static_cast<int>(std::min<uint32_t>(npc.friendlyExp, INT32_MAX));
    const int reached = tables->getUserInfo_ChangeFriendlyNowExp(exp);
    const int needed = tables->getUserInfo_ChangeFriendlyNextExp(exp);
    if (m_gageLB) {
        const std::string shown = formatChecked("%d / %d", kTextCapacity, "NPC gauge", reached, needed).value_or("");
        m_gageLB->setString(shown.c_str());
        m_gageLB->setVisible(true);
    }
    if (m_gage) {
        // A level without a next step reads full rather than dividing by nothing.
        m_gage->setProgressPercent(needed > 0 ? static_cast<float>(reached) / static_cast<float>(needed) * 100.0f : 100.0f);
        m_gage->setVisible(true);
    }
    if (m_friendlinessLvLB) {
        m_friendlinessLvLB->setInt(npc.friendlyLevel);
        m_friendlinessLvLB->setVisible(true);
    }
    if (m_objectStateLB)
        m_objectStateLB->setString(formattedText(kTextOpenedState, "text 3329", npc.name.c_str()).c_str());
    if (m_exPlainLB)
        m_exPlainLB->setString(text(kTextOpenedExplain).c_str());
    setShown(kEffectCaption, true);
    setLabel(kEffectCaption, kTextEffectCaption);
    if (m_realExplainLB) {
        // The bonus equals the friendliness level in percent and stops growing at kMaxEffectLevel.
        // The doubled percent sign in the pattern prints one.
        const int effect = std::min<int>(npc.friendlyLevel, kMaxEffectLevel);
        m_realExplainLB->setString(formatChecked("+%d%%", kTextCapacity, "NPC effect", effect).value_or("").c_str());
        m_realExplainLB->setVisible(true);
    }
    if (m_requiredNpcImage)
        m_requiredNpcImage->setVisible(false);
    if (m_npcFriendlnessLevelLB)
        m_npcFriendlnessLevelLB->setVisible(false);
    setShown(kBillboardTip, false);
}

void CSNGAvataItemWnd::showClosed(const NpcInfo& npc, int needVip, int maxReq)
{
    for (int index : {static_cast<int>(kOpenedBack), static_cast<int>(kNoRewardMark), static_cast<int>(kRewardMarkA),
                      static_cast<int>(kRewardMarkB), static_cast<int>(kOpenedDecor), static_cast<int>(kEffectCaption)})
        setShown(index, false);
    for (CZQBaseSpriteWnd* w : {static_cast<CZQBaseSpriteWnd*>(m_friendlinessLvLB), static_cast<CZQBaseSpriteWnd*>(m_gageLB),
                                static_cast<CZQBaseSpriteWnd*>(m_gage), static_cast<CZQBaseSpriteWnd*>(m_realExplainLB)})
        if (w)
            w->setVisible(false);

    const char* name = npc.name.c_str();
    if (m_objectStateLB)
        m_objectStateLB->setString(formattedText(kTextClosedState, "text 3258", name, name).c_str());
    if (m_exPlainLB)
        m_exPlainLB->setString(formattedText(kTextClosedExplain, "text 489", name).c_str());

    // Without a friendliness requirement there is no NPC to point at: both stay hidden.
    CSNGAvataWnd* wnd = avataWnd();
    // The record can be null for two reasons, no requirement or no NPC with that index in the
    // window's list, and both hide the portrait and the level below.
    const NpcInfo* need = wnd && needVip > 0 ? wnd->getVector_NpcInfo_AtVipIndex(needVip) : nullptr;
    if (m_requiredNpcImage) {
        m_requiredNpcImage->setVisible(need != nullptr);
        if (need) {
            const CZQBaseSprite* sprite = m_requiredNpcImage->getWndSprite();
            // VIP 1 is frame 0 of the shared portrait image. The bound is checked because a new
            // NPC may have no frame there yet; the image then keeps the frame it has.
            const unsigned frame = static_cast<unsigned>(need->vipIndex - 1);
            if (sprite && frame < sprite->getBaseFrames().size())
                m_requiredNpcImage->ChangeFrame(frame);
        }
    }
    if (m_npcFriendlnessLevelLB) {
        m_npcFriendlnessLevelLB->setVisible(need != nullptr);
        if (need) {
            m_npcFriendlnessLevelLB->setString(formattedText(kTextLevel, "text 3272", maxReq).c_str());
            // With maxReq 3, a required NPC at level 2 turns the label red, and one at level 3
            // meets the demand. The layout's colour is put back in that case because an earlier
            // setting of this row may have left it red.
            if (need->friendlyLevel < maxReq) {
                m_npcFriendlnessLevelLB->setLableColor(kUnmetColour.r, kUnmetColour.g, kUnmetColour.b, false);
            } else if (const stWndInfo* info = m_npcFriendlnessLevelLB->getWindInfo()) {
                m_npcFriendlnessLevelLB->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
            }
        }
    }
    setShown(kBillboardTip, true);
    if (m_npcImage)
        m_npcImage->ChangeFrame(1);
}

// --- touches -----------------------------------------------------------------------------------

int CSNGAvataItemWnd::EventPro(stWndEventPrc event)
{
    CSNGAvataWnd* wnd = avataWnd();
    const int vip = m_npcInfo ? m_npcInfo->vipIndex : 0;
    // Worked out anew for each event, so the end of a touch sees the state at that moment and not
    // the one at its start.
    const bool rewardWaits = wnd && m_npcInfo && wnd->Check_Inspect(vip);
    if (event.message == WND_MSG_BEGAN) {
        // A reward is claimed as soon as the finger lands; not while the last one's effect shows.
        if (event.index != kBillboardTip && rewardWaits && !rewardEffectShows())
            send_reward_npc(vip);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index == kBillboardTip) {
        // The help window calls back into this row through fnGoPrimeumShop. The tip is handled
        // before the reward test below, so a waiting reward does not block it.
        eventsApi().VAZMonthlyEventMissionHelp.setShow_BillboardShow(
            true, vip, this, engine::callfunc_selector(&CSNGAvataItemWnd::fnGoPrimeumShop));
        return 1;
    }
    // While a reward still waits, the end of the touch does nothing more, so one tap does not both
    // claim and open.
    if (rewardWaits || !wnd || !m_npcInfo)
        return 1;
    if (wnd->fnBillBoardMountCheck(vip) == NPC_CAN_OPEN)
        send_open_npc();
    return 1;
}

void CSNGAvataItemWnd::fnGoPrimeumShop()
{
    // This runs as a callback, some time after the tip was touched, so the record is checked again
    // and the shop opens for the NPC the row shows by then.
    if (!m_npcInfo)
        return;
    if (CSNGAvataWnd* wnd = avataWnd())
        wnd->fnGoPrimeumShopOf(m_npcInfo->vipIndex);
}

NpcInfo* CSNGAvataItemWnd::answeredNpc(const CurlAnswer& reply, int vip, CSNGAvataWnd*& wnd)
{
    if (!reply.succeeded())
        return nullptr;
    // wnd is filled in for the caller. A non-null result implies that wnd is set too, so the
    // answer handlers test just the record. The record is looked up by VIP and not taken from
    // m_npcInfo, as the row may show another NPC when the answer comes.
    wnd = avataWnd();
    return wnd ? wnd->getVector_NpcInfo_AtVipIndex(vip) : nullptr;
}

// --- npc/open_npc ------------------------------------------------------------------------------

bool CSNGAvataItemWnd::send_open_npc()
{
    if (!m_npcInfo || !cafereq::passGate(kGateOpen))
        return false;
    const NpcInfo& npc = *m_npcInfo;
    RequestParams params(cafereq::playerCafeId());
    // The parameters are positional: cafe id, the three lock values, then the VIP index. Their
    // order is part of the command. A true result means the request was sent, not that the NPC is
    // open.
    params.add(static_cast<int>(npc.lockType))
        .add(static_cast<int>(npc.lockSubType))
        .add(static_cast<int>(npc.lockFrame))
        .add(static_cast<int>(npc.vipIndex));
    sendForVip(kOpenNpc, params, this, httpresponse_selector(&CSNGAvataItemWnd::recive_open_npc),
               "CSNGAvataItemWnd::recive_open_npc", npc.vipIndex);
    return true;
}

void CSNGAvataItemWnd::recive_open_npc(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const int vip = vipOf(response);
    const CurlAnswer reply(response);
    CSNGAvataWnd* wnd = nullptr;
    NpcInfo* npc = answeredNpc(reply, vip, wnd);
    if (!npc)
        return;
    // The achievement is for players signed in with Google, and a step of 0 means this NPC has
    // none.
    if (appApi().CZQGameLayer.getIsGoogleLogin())
        if (const int step = CSNGAvataWnd::fnOpenAchievementStep(vip))
            setAddGoogleAchive(step);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageNpcOpened, vip, 0, 0, 0, 0, 0, 0);
    // The record has to be marked before refreshNpcRowOf below, so that the redrawn row takes the
    // opened look.
    npc->opened = 1;
    const char* name = npc->name.c_str();
    CZQWndControler::messageBoxText(text(kTextOpenedTitle), formattedText(kTextOpenedBody, "text 3674", name, name, name));
    if (!wnd->get_Do_OpenNpc())
        hudApi().CZQHudInfoLayer.setScaleAction_OnOff(false);
    wnd->refreshNpcRowOf(vip);
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->fnOpenNPCVip(vip);
}

// --- npc/reward_npc ----------------------------------------------------------------------------

bool CSNGAvataItemWnd::send_reward_npc(int vip)
{
    if (!cafereq::passGate(kGateReward))
        return false;
    // The answer takes its VIP from the request and not from this member, so a claim sent later
    // cannot redirect an earlier answer.
    m_rewardVip = vip;
    RequestParams params(cafereq::playerCafeId());
    params.add(vip);
    sendForVip(kRewardNpc, params, this, httpresponse_selector(&CSNGAvataItemWnd::recive_reward_npc),
               "CSNGAvataItemWnd::recive_reward_npc", vip);
    return true;
}

void CSNGAvataItemWnd::recive_reward_npc(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const int vip = vipOf(response);
    const CurlAnswer reply(response);
    CSNGAvataWnd* wnd = nullptr;
    NpcInfo* npc = answeredNpc(reply, vip, wnd);
    if (!npc)
        return;
    // Moves the NPC's reward level on by one per successful answer, before the window reads the
    // rest of the reply and the row is redrawn. A failed answer returns above and leaves the
    // reward level unchanged.
    ++npc->rewardLevel;
    wnd->ReadServerData_reward_npc(reply.text().c_str(), vip, npc->friendlyLevel);
    wnd->refreshNpcRowOf(vip);
}
