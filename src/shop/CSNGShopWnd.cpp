// The item shop window: construction, opening behind the inventory read, closing with the
// badges, and inven_objs/get_inven_objs.
#include "shop/CSNGShopWnd.h"

#include <string>
#include <utility>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGShopScrollItemWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Opening the shop is a two-step affair: SetShow refuses, shows the window at once, or posts an
// inventory request whose reply handler updates the inventory manager and then calls showOpened.
// ServerGetInvenObjs posts the same request but only refreshes the inventory. The flags m_opening
// and m_reading mark which request is awaited, and a handler takes its flag down before it looks
// at the reply. Per-list counts, unseen marks and badge flags are shared state: opening raises
// flags from counts, closing clears the lists already seen, and showBadges paints the result.
constexpr const char* kCategory = "inven_objs";
constexpr const char* kCommand = "get_inven_objs";
constexpr const char* kGateTag = "CSNGShopWnd:SetShow";
// The road adds "POST " to it.
constexpr const char* kRequestTag = "CSNGShopWnd::recive_get_inven_objs";
// The scenario quests during which the shop opens, without a read and without the back key.
constexpr int kOpenQuests[] = {3, 20};
constexpr int kScenarioLine = 0;
// The refusal's notice.
constexpr int kFadeSize = 20;
constexpr engine::Color3B kFadeColour{0, 255, 255};
// The back key closes the window: no control, the release.
constexpr int kBackCloses = -1;
// The badge image and count label of each list that has one.
struct Badge {
    int list;
    int image;
    int label;
};
// Lists without a row here still keep counts and flags, and closing adds their counts to the HUD's
// sum, but showBadges draws nothing for them. The two group totals are summed in the loop over
// this table, so a list needs a row here to count in them.
constexpr Badge kBadges[] = {
    {0, 50, 51},   {2, 48, 49},   {1, 52, 53},   {3, 62, 63},   {4, 60, 61},   {5, 56, 57},
    {6, 58, 59},   {7, 64, 65},   {8, 66, 67},   {11, 98, 99},  {12, 102, 103}, {14, 106, 107},
    {15, 108, 109}, {16, 110, 111}, {17, 112, 113},
};
// The lists the furnishing and garden totals sum.
constexpr int kFurnishingFirst = 3, kFurnishingLast = 8;
constexpr int kGardenFirst = 14, kGardenLast = 17;
constexpr unsigned kTotalShownFrame = 1;

int scenarioQuest() { return questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(kScenarioLine); }

bool shopQuest(int quest) { return quest == kOpenQuests[0] || quest == kOpenQuests[1]; }

} // namespace

CSNGShopWnd::CSNGShopWnd() = default;
CSNGShopWnd::~CSNGShopWnd() = default;

// Null while there is no window controller, so callers check the result.
CSNGShopWnd* CSNGShopWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGShopWnd>(WndSlot::ShopWnd) : nullptr;
}

int CSNGShopWnd::getNewItemCount(int list) const { return inList(list) ? m_newItemCount[static_cast<std::size_t>(list)] : 0; }

// An index outside the lists is ignored, as the getters answer 0 or false for one. The count is
// stored in 16 bits, so it must not exceed 32767.
void CSNGShopWnd::setNewItemCount(int list, int count)
{
    if (inList(list))
        m_newItemCount[static_cast<std::size_t>(list)] = static_cast<int16_t>(count);
}

bool CSNGShopWnd::getNewItemUnseen(int list) const { return inList(list) && m_newItemUnseen[static_cast<std::size_t>(list)]; }

void CSNGShopWnd::setNewItemUnseen(int list, bool unseen)
{
    if (inList(list))
        m_newItemUnseen[static_cast<std::size_t>(list)] = unseen;
}

bool CSNGShopWnd::isBadgeShown(int list) const { return inList(list) && m_badgeShown[static_cast<std::size_t>(list)]; }

void CSNGShopWnd::setBadgeShown(int list, bool shown)
{
    if (inList(list))
        m_badgeShown[static_cast<std::size_t>(list)] = shown;
}

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGShopWnd::getReadChildWnd(int kind, int index)
{
    // Must come before the general call below, which also accepts this kind: rowsOf finds rows by
    // casting to CSNGShopScrollItemWnd, so a plain scroll item here would be passed over.
    if (kind == WND_KIND_SCROLLITEM && index == kRowTemplate) {
        auto* row = new CSNGShopScrollItemWnd();
        row->setWindType(static_cast<uint8_t>(kind));
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
                                               WND_KIND_RADIO, WND_KIND_RADIOWND, WND_KIND_SCROLLITEM,
                                               WND_KIND_SCROLL_OPT});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGShopWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    return true;
}

namespace {

// Every row under the list's own nodes.
std::vector<CSNGShopScrollItemWnd*> rowsOf(CZQBaseSpriteWnd* list)
{
    // Walks the tree with an explicit stack, taking the last child first, so the rows do not come
    // out in list order; rowAt therefore compares each row's own index. A null list gives an empty
    // result.
    std::vector<CSNGShopScrollItemWnd*> rows;
    std::vector<engine::Node*> open;
    if (list)
        open.push_back(list);
    while (!open.empty()) {
        engine::Node* n = open.back();
        open.pop_back();
        if (auto* row = dynamic_cast<CSNGShopScrollItemWnd*>(n))
            rows.push_back(row);
        for (engine::Node* child : n->getChildren())
            open.push_back(child);
    }
    return rows;
}

} // namespace

void CSNGShopWnd::SetShowInvenOp(bool show)
{
    // Reaches hidden rows too, since rowsOf does not filter by visibility.
    for (CSNGShopScrollItemWnd* row : rowsOf(WndAtIndex(kScrollList)))
        row->SetShowInvenItemOpShow(show);
}

CSNGShopScrollItemWnd* CSNGShopWnd::rowAt(int position)
{
    for (CSNGShopScrollItemWnd* row : rowsOf(WndAtIndex(kScrollList)))
        if (row->isVisible() && row->getEntry() && row->getCurrentIndex() == position)
            return row;
    return nullptr;
}

// --- opening and closing ----------------------------------------------------------------------

void CSNGShopWnd::SetShow(bool show)
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (!show) {
        // Drops a pending opening: its reply then finds the flag down and ends in SetShow(false)
        // instead of showing the window, unless a new opening was asked for meanwhile.
        m_opening = false;
        setVisible(false);
        // Badges of the lists looked at go; the HUD's badge sums what is left unseen.
        bool unseen = false;
        int sum = 0;
        for (int list = 0; list < kListCount; ++list) {
            // Seen lists are zeroed before the sum is taken, so only unseen ones reach the HUD.
            // With list 2 seen at 4 and list 5 unseen at 3, list 2 drops to 0 and the HUD shows 3.
            if (!getNewItemUnseen(list)) {
                setBadgeShown(list, false);
                setNewItemCount(list, 0);
            }
            unseen = unseen || getNewItemUnseen(list);
            sum += getNewItemCount(list);
        }
        showBadges();
        auto& hud = hudApi().CZQHudInfoLayer;
        if (engine::Node* badge = hud.getShopNewBtn()) {
            badge->setVisible(unseen);
            if (CZQLabelTTFWnd* count = hud.getShopNewBtnCount(); count && unseen)
                count->setInt(sum);
        }
        return;
    }
    const int quest = scenarioQuest();
    // Quest 5 gets the notice and stops here; 3 and 20 go on to the direct showing below; 0 or
    // less means no scenario quest and leads to the request.
    if (quest > 0 && !shopQuest(quest)) {
        if (c)
            c->setActionLabel_Fade(kFadeSize, CZQLocalizaion::getShareLocalizaion()->getLocalizationText(kTextQuestRefusal).c_str(),
                                   kFadeColour);
        return;
    }
    if (shopQuest(quest)) {
        showOpened();
        return;
    }
    if (m_opening)
        return;
    // Raised before posting so that the reply finds it, and lowered again if the post fails, as
    // otherwise later openings would stop at the check above.
    m_opening = true;
    if (!cafereq::post(kGateTag, kCategory, kCommand, RequestParams(cafereq::playerCafeId()), this,
                       httpresponse_selector(&CSNGShopWnd::recive_get_inven_objs), kRequestTag))
        m_opening = false;
}

void CSNGShopWnd::showBadges()
{
    int furnishing = 0, garden = 0;
    bool furnishingShown = false;
    for (const Badge& b : kBadges) {
        const bool on = isBadgeShown(b.list);
        setShown(b.image, on);
        setShown(b.label, on);
        if (on)
            setLabel(b.label, std::to_string(getNewItemCount(b.list)));
        if (b.list >= kFurnishingFirst && b.list <= kFurnishingLast) {
            // Hidden lists add their counts as well: list 3 shown with 2 and list 4 hidden with 5
            // give a total of 7. The total itself appears only if at least one list of the group
            // shows its badge.
            furnishing += getNewItemCount(b.list);
            furnishingShown = furnishingShown || on;
        }
        if (b.list >= kGardenFirst && b.list <= kGardenLast)
            garden += getNewItemCount(b.list);
    }
    setShown(kFurnishingTotal, furnishingShown);
    if (CZQBaseSpriteWnd* total = WndAtIndex(kFurnishingTotal); total && furnishingShown)
        total->ChangeFrame(kTotalShownFrame);
    setLabel(kFurnishingTotalCount, std::to_string(furnishing));
    setShown(kFurnishingTotalCount, furnishingShown);
    // Unlike the furnishing total, this one follows the counts alone and ignores the badge flags.
    setShown(kGardenTotal, garden > 0);
    setShown(kGardenTotalCount, garden > 0);
    setLabel(kGardenTotalCount, std::to_string(garden));
}

void CSNGShopWnd::hideNewBadges()
{
    // Only the flags go; the counts stay, so the next showOpened raises these badges again
    // wherever a count is still above zero.
    for (int list = 0; list <= kFurnishingLast; ++list)
        setBadgeShown(list, false);
    showBadges();
}

void CSNGShopWnd::showOpened()
{
    setVisible(true);
    fnChangeShop();
    for (int list = 0; list < kListCount; ++list)
        if (getNewItemCount(list) > 0)
            setBadgeShown(list, true);
    showBadges();
    // Has to run before m_bFirst is set, because it may change the selected list that the line
    // below tests.
    InitShopWnd();
    // The furniture and truck lists are laid out anew at their next opening.
    m_bFirst = m_emItemType != kListTrucks && m_emItemType != kListFurniture;
}

// --- inven_objs/get_inven_objs ----------------------------------------------------------------

void CSNGShopWnd::ServerGetInvenObjs()
{
    // An opening under way already brings the same inventory, so a separate read is skipped.
    if (m_reading || m_opening)
        return;
    m_reading = true;
    if (!cafereq::post(kGateTag, kCategory, kCommand, RequestParams(cafereq::playerCafeId()), this,
                       httpresponse_selector(&CSNGShopWnd::recive_inventory_read), kRequestTag))
        m_reading = false;
}

void CSNGShopWnd::recive_inventory_read(AsyncHttpClient* client, AsyncHttpResponse* response)
{
    (void)client;
    // Reads and clears the flag in one step, ahead of the checks, so a failed reply also leaves
    // the way free for the next read.
    const bool asked = std::exchange(m_reading, false);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    if (CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr)
        inven->ReadServerScriptInfo(reply.text().c_str());
}

void CSNGShopWnd::recive_get_inven_objs(AsyncHttpClient* client, AsyncHttpResponse* response)
{
    (void)client;
    const bool asked = std::exchange(m_opening, false);
    const CurlAnswer reply(response);
    // A failed reply, or one that arrives after the window was closed, takes the full closing
    // path, badges included.
    if (!reply.succeeded() || !asked) {
        SetShow(false);
        return;
    }
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    // Comes before showOpened so that the lists are built on the fresh inventory. Without a user
    // or manager the reply is dropped, yet the window still opens.
    if (CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr)
        inven->ReadServerScriptInfo(reply.text().c_str());
    // Asked again because a quest may have begun while the request was under way; in that case the
    // opening is logged and the back key is not registered.
    const bool scenario = scenarioQuest() > 0;
    if (scenario)
        CZQOrvaneLog::instance().SendLog(kCategory, kCommand, "");
    showOpened();
    if (CZQWndControler* c = CZQWndControler::sharedUIController(); c && !scenario)
        c->fnADDCLoseUIInfo(this, kBackCloses, WND_MSG_ENDED);
}
