// The profile window itself: opening and closing, the two pages, page 0 (preview, stats, title,
// palette, upgrade buttons) and the costume list with cafe/change_avata_item.
#include "guests/CSNGAvataWnd.h"

#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CLoadData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataCosItemWnd.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CSNGAvataItemWnd.h"
#include "guests/CSNGAvataNameWnd.h"
#include "guests/CSNGAvataTitleWnd.h"
#include "guests/CSNGAvataTrainningWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "guests/SNGNPCBillBoardWnd.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kWearGate = "CSNGAvataItemWnd:3874";
constexpr float kTickSeconds = 0.5f;
// Size limit handed to formatChecked for the texts of this window.
constexpr int kTextBuffer = 256;

// The preview copies the looks in this order.
constexpr uint16_t kPreviewParts[] = {24, 25, 20, 26, 23, 22, 21};
// The part selected on page 0 when no other one was asked for beforehand.
constexpr int kDefaultPart = 21;
constexpr int kFirstPart = CZQAvata::kFirstCostumePart;
constexpr int kLastPart = CZQAvata::kLastCostumePart;
// Selection marks sit at part + 78.
constexpr int kPartMarkOffset = 78;
constexpr float kPreviewY = -32;
constexpr float kPreviewScale = 1.2f;
// Below this level the stats cannot be trained and the upgrade buttons do not pulse.
constexpr int kTrainingLevel = 10;
// Added to both layout scales at the top of a pulse, so a button laid out at 1.0 grows to 1.2.
constexpr float kPulseGrow = 0.2f;
constexpr float kPulseStep = 0.2f;
constexpr float kPulseRest = 0.4f;
// The billboard stand's server id and its refusal's fading label.
constexpr int kBillboardStandId = -1017;
constexpr int kFadeFontSize = 20;
constexpr engine::Color3B kFadeColour{0, 255, 255};
constexpr engine::Color3B kMaxedColour{255, 0, 0};
// Village quest checks of this window.
constexpr int kVillageNpcPage = 82;
constexpr int kVillageWear = 81;
constexpr int kMissionHelpPage = 3;
constexpr int kCosShopTab = 1;
constexpr int kTrainHealthKind = 1;
constexpr int kTrainSkillKind = 2;
constexpr int kTrainKindnessKind = 3;
// How long a tip control is held before its detail shows.
constexpr float kDetailDelay = 0.5f;

enum Text {
    kTextAppealTip = 3110,
    kTextStatTipFirst = 1401,
    kTextLevel = 3272,
    kTextNoTitle = 12500,
    kTextStandLocked = 709,
    kTextStandQuest = 85,
    kTextTrainTitle = 2987,
    kTextTrainLevel = 300,
    kTextShopTitle = 7010,
    kTextShopClosed = 840,
    kTextWearTitle = 2876,
    kTextWearLevel = 641,
};

// May be null, so the readers below fall back to 0 or an empty text.
UserData* record() { return cafereq::playerRecord(); }
CSNGUser* user() { return appApi().CZQGameLayer.getUser(); }
// Without a record the level reads 0, which makes the training and billboard level gates refuse.
int playerLevel()
{
    const UserData* r = record();
    return r ? r->getLevel() : 0;
}

// The manager's figure on the map. It is the source of the looks for the preview and for the worn
// costume, and it is null without a guest manager.
CZQAvata* mapAvatar()
{
    CZQGuestMgr* m = CZQGuestMgr::shared();
    return m ? m->getAvata() : nullptr;
}

std::string percent(int n) { return std::to_string(n) + "%"; }

// The icon script of a part's look: its sprite name with "_icon.spr"; empty for a look the part
// data lacks.
std::string iconOf(int part, int look)
{
    // The range is checked before the casts to 16 bits: a look of 65537 would otherwise wrap to 1
    // and fetch another costume's icon.
    if (part < 0 || look < 1 || look > 0xffff)
        return {};
    const _PETSPRINFO* files = CLoadData::getInstance()->lookFiles(static_cast<uint16_t>(part), static_cast<uint16_t>(look));
    if (!files || files->spr.empty())
        return {};
    return files->spr + "_icon.spr";
}

} // namespace

const std::array<engine::Color3B, CSNGAvataWnd::kPaletteSize> CSNGAvataWnd::kPalette = {{
    {0, 0, 130},     {80, 160, 203},  {45, 140, 130},  {130, 220, 200}, {7, 31, 15},     {143, 183, 123},
    {95, 95, 38},    {172, 177, 123}, {205, 198, 182}, {83, 30, 55},    {187, 135, 124}, {95, 65, 155},
    {215, 180, 215}, {20, 30, 40},    {171, 181, 183}, {79, 77, 64},    {113, 113, 113}, {203, 203, 203},
}};

// Returns 0 for a control that is not a part tab; EventPro relies on that to tell tabs from other
// controls.
int CSNGAvataWnd::partOfTab(int control)
{
    switch (control) {
    case kTabPart21: return 21;
    case kTabPart20: return 20;
    case kTabPart22: return 22;
    case kTabPart23: return 23;
    case kTabPart24: return 24;
    case kTabPart25: return 25;
    case kTabPart26: return 26;
    default: return 0;
    }
}

// Packs part and look into the one number sent to the server: part 21 with look 5 becomes 2005.
// Looks up to 999 keep the codes of neighbouring parts apart.
int CSNGAvataWnd::costumeCode(int part, int look) { return (part - 19) * 1000 + look; }

// --- building ------------------------------------------------------------------------------------

bool CSNGAvataWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Set after the base class has read the layout successfully; on failure the type is left
    // alone.
    setType(WND_TYPE_POPUP);
    return true;
}

// Creates the child for one layout entry and remembers those the window uses later, picked by
// their index. A control missing from the layout leaves its member unassigned, which is why users
// of these members test them. A kind not listed here yields null.
CZQBaseSpriteWnd* CSNGAvataWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_BUTTON:
    case WND_KIND_PROGRESS:
    case WND_KIND_RADIO: return makeControl(kind);
    case WND_KIND_IMAGE: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        switch (index) {
        case kFriendlinessBack: m_friendlnessBackImg = w; break;
        case kProfileBack: m_avataAllImg = w; break;
        case kPreviewHolder: m_avataImg = w; break;
        case kTitleHost: m_titleImageWnd = w; break;
        default: break;
        }
        return w;
    }
    case WND_KIND_LABELTTF: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // The cast gives null if the created control is not a label, and the member then counts as
        // absent.
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(w);
        switch (index) {
        case kNpcCountLabel: m_npcCountLB = l; break;
        case kNameLabel: m_avataNameLB = l; break;
        case kLevelLabel: m_avataLevelLB = l; break;
        case kTitleNameLabel: m_titleName = l; break;
        default: break;
        }
        return w;
    }
    case WND_KIND_RADIOWND: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kPageRadios)
            m_radioWnd = w;
        return w;
    }
    case WND_KIND_SCROLLITEM: {
        // NPC and costume rows get their own classes with their own drawing; another index gets a
        // plain window, so a scroll item is never null.
        CZQBaseSpriteWnd* row = nullptr;
        if (index == kNpcRow)
            row = new CSNGAvataItemWnd();
        else if (index == kCosRow)
            row = new CSNGAvataCosItemWnd();
        if (!row)
            row = new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        // The qualified call goes straight to the engine node and skips any override of setVisible
        // in the window classes.
        if (index == kCosRow)
            row->engine::Node::setVisible(false);
        return row;
    }
    case WND_KIND_SCROLL_OPT: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (index == kNpcList)
            m_scrollWnd = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        else if (index == kCosList)
            m_cosScrollWnd = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    default: return nullptr;
    }
}

CZQLabelTTFWnd* CSNGAvataWnd::labelAt(int index) { return label(index); }

// --- opening and pages ---------------------------------------------------------------------------

void CSNGAvataWnd::setshow_AvataWnd(bool show, int page, int vip)
{
    // The framework reads the layout on the first setVisible.
    if (!getPreLoad())
        setVisible(false);
    // Stored on closing as well, where callers pass 0 and so drop a request that was never served.
    // setting_Wnds uses it up once the list is there.
    m_requestedVip = vip;
    if (!show) {
        setVisible(false);
        unschedule(engine::schedule_selector(&CSNGAvataWnd::tick));
        m_ticking = false;
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        return;
    }
    // The caller's page is overruled in favour of the NPC page when the mailbox window exists but
    // is hidden and one of the two checks holds. fnAllCheckInspect runs only if get_Do_OpenNpc
    // said no.
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    if (ctrl) {
        CZQBaseSpriteWnd* mail = ctrl->getWnd(WndSlot::MailBoxWnd);
        if (mail && !mail->isVisible() && (get_Do_OpenNpc() || fnAllCheckInspect()))
            page = 1;
    }
    // Each opening asks the server afresh, while switching pages within one opening reuses the
    // lists. The flags must be cleared before ControllPage, which reads them.
    m_npcFetched = 0;
    m_invenFetched = 0;
    if (CZQLabelTTFWnd* appeal = labelAt(kAppealLabel)) {
        const UserData* r = record();
        appeal->setInt(r ? static_cast<int>(r->getCafeAppeal()) : 0);
    }
    setVisible(true);
    ControllPage(page);
    setTitleName();
    // The window can be opened while already open; the flag keeps the timer from being scheduled a
    // second time.
    if (!m_ticking) {
        schedule(engine::schedule_selector(&CSNGAvataWnd::tick), kTickSeconds);
        m_ticking = true;
    }
    const UserData* r = record();
    // A name equal to the user key means that no name has been chosen yet. The rename button is
    // offered only then.
    const bool unnamed = r && r->getName() == appApi().CZQGameLayer.getUKey();
    setShown(kRename, unnamed);
    if (ctrl)
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    questsApi().CSNGIndicatorMgr.Check_UI_IndicatorEffect(kLayout);
}

// Page 0 is the profile and any other number the NPC page. The billboard and mission help buttons
// belong to the NPC page, so they are hidden first and shown again only on that branch.
void CSNGAvataWnd::ControllPage(int page)
{
    setShown(kBillboard, false);
    setShown(kMissionHelp, false);
    auto* tabs = dynamic_cast<CZQRadioButtonWnd*>(m_radioWnd ? m_radioWnd->WndAtIndex(kPageProfile) : nullptr);
    if (page != 0) {
        if (tabs)
            tabs->SetAllCheck(2);
        // The casts give the list one common element type, which a braced list in a range loop
        // needs. Members the layout did not supply are null and skipped.
        for (CZQBaseSpriteWnd* w : {static_cast<CZQBaseSpriteWnd*>(m_scrollWnd),
                                    static_cast<CZQBaseSpriteWnd*>(m_npcCountLB), m_friendlnessBackImg})
            if (w)
                w->setVisible(true);
        if (m_avataAllImg)
            m_avataAllImg->setVisible(false);
        setShown(kBillboard, true);
        setShown(kMissionHelp, true);
        setting_NpcInfo();
        // The first visit of an opening sends the request, and later visits refill the rows from
        // the list already held. The flag is raised when the request is made, not when the answer
        // arrives.
        if (m_npcFetched) {
            setting_Wnds();
        } else {
            get_npc_info(false);
            m_npcFetched = 1;
        }
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageNpcPage, 0, 0, 0, 0, 0, 0, 0);
        if (!get_Do_OpenNpc())
            hudApi().CZQHudInfoLayer.setScaleAction_OnOff(false);
        return;
    }
    if (tabs)
        tabs->SetAllCheck(1);
    for (CZQBaseSpriteWnd* w : {static_cast<CZQBaseSpriteWnd*>(m_scrollWnd),
                                static_cast<CZQBaseSpriteWnd*>(m_npcCountLB), m_friendlnessBackImg})
        if (w)
            w->setVisible(false);
    if (m_avataAllImg)
        m_avataAllImg->setVisible(true);
    if (m_cosScrollWnd)
        m_cosScrollWnd->setVisible(false);
    // A part chosen from outside counts for one visit: with 23 stored this visit selects 23, and
    // the next one falls back to 21.
    m_currentParts = m_currentPartsOutSelect > 0 ? m_currentPartsOutSelect : kDefaultPart;
    m_currentPartsOutSelect = 0;
    // Fills the preview and labels from local data, so the page is complete before the inventory
    // answer arrives.
    Setting_Avata();
    // Marked only once the request went out: a refused gate asks again on the next visit.
    if (!m_invenFetched && Sendserver_get_avata_inven(false))
        m_invenFetched = 1;
    hudApi().CZQHudInfoLayer.setVisible_AvataUpgradeIcon(false);
}

// Catches a window that was hidden without going through setshow_AvataWnd. Clearing the flag lets
// the next opening schedule the timer again.
void CSNGAvataWnd::tick(float)
{
    if (isVisible())
        return;
    unschedule(engine::schedule_selector(&CSNGAvataWnd::tick));
    m_ticking = false;
}

// --- page 0 ---------------------------------------------------------------------------------------

void CSNGAvataWnd::Setting_Avata()
{
    CZQAvata* avatar = mapAvatar();
    if (m_avataImg && avatar) {
        // The preview is built once and then updated, so reopening the page does not stack figures
        // in the holder.
        if (!m_dumyAvata) {
            auto* preview = new CZQAvata();
            // A new figure gets its looks and motion before Create_Dumy builds it. The branch for
            // an existing figure uses ChangeLooks instead, because that one is already built.
            for (uint16_t part : kPreviewParts)
                preview->SetLooks(part, avatar->getLooks(part));
            preview->setCurMotion(CZQAvata::kMotionStandFront);
            preview->Create_Dumy();
            m_avataImg->addChild(preview, 0, 0);
            // addChild has taken its own reference, so this gives up the one from new. The holder
            // then keeps the figure alive, and m_dumyAvata is a plain pointer that depends on it.
            preview->release();
            preview->setPosition(m_avataImg->getContentSize().width / 2, kPreviewY);
            preview->setScale(kPreviewScale);
            preview->ChangeMotion(CZQAvata::kMotionStandFront);
            m_dumyAvata = preview;
        } else {
            for (uint16_t part : kPreviewParts)
                m_dumyAvata->ChangeLooks(part, avatar->getLooks(part));
            m_dumyAvata->setCurMotion(CZQAvata::kMotionStandFront);
            m_dumyAvata->ChangeMotion(CZQAvata::kMotionStandFront);
        }
    }
    const UserData* r = record();
    if (m_avataNameLB) {
        // The user key stands in for the name until one is chosen; it is a credential, never shown.
        const bool unnamed = !r || r->getName() == appApi().CZQGameLayer.getUKey();
        m_avataNameLB->setString(unnamed ? "" : r->getName().c_str());
    }
    setStatLabels();
    setting_UpGradeButtonAction();
    // Comes after the preview has been updated, since the icons are chosen from the looks the
    // preview wears.
    Setting_Avata_CosICon();
}

// Missing user or record data shows as 0, so the labels never keep numbers from an earlier call.
void CSNGAvataWnd::setStatLabels()
{
    const UserData* r = record();
    const CSNGUser* u = user();
    const int level = playerLevel();
    const int health = u ? u->getUser_HealthStat() : 0;
    const int skill = u ? u->getUser_SkillStat() : 0;
    const int kindness = u ? u->getUser_KindnessStat() : 0;
    if (CZQLabelTTFWnd* l = labelAt(kHealthStat))
        l->setInt(health);
    if (CZQLabelTTFWnd* l = labelAt(kSkillStat))
        l->setInt(skill);
    if (CZQLabelTTFWnd* l = labelAt(kKindnessStat))
        l->setInt(kindness);
    if (m_avataLevelLB)
        m_avataLevelLB->setString(formatChecked(text(kTextLevel), kTextBuffer, "profile level", level).value_or("").c_str());
    const int statLevels[] = {r ? r->getUserHealthLevel() : 0, r ? r->getUserSkillLevel() : 0,
                              r ? r->getUserKindnessLevel() : 0};
    const int levelLabels[] = {kHealthLevel, kSkillLevel, kKindnessLevel};
    // Each stat is shown against the player's level, which is its ceiling: stat level 4 at player
    // level 12 reads "4/12".
    for (int i = 0; i < 3; ++i)
        if (CZQLabelTTFWnd* l = labelAt(levelLabels[i]))
            l->setString((std::to_string(statLevels[i]) + "/" + std::to_string(level)).c_str());
    if (CZQLabelTTFWnd* l = labelAt(kHealthBuff1))
        l->setInt(u ? u->getUserHpMax() : 0);
    if (CZQLabelTTFWnd* l = labelAt(kHealthBuff2))
        l->setInt(r ? r->getChargeHp() : 0);
    if (CZQLabelTTFWnd* l = labelAt(kSkillBuff1))
        l->setString(percent(skill / 3).c_str());
    if (CZQLabelTTFWnd* l = labelAt(kSkillBuff2))
        l->setString(percent(skill).c_str());
    if (CZQLabelTTFWnd* l = labelAt(kKindnessBuff1))
        l->setString(percent(kindness).c_str());
}

// A stat can rise until it reaches the player's level. At level 12 a stat at 11 has its button
// pulsing and its label in the layout colour, while one at 12 gets a still, grey button and a red
// label.
void CSNGAvataWnd::setting_UpGradeButtonAction()
{
    const UserData* r = record();
    const int level = playerLevel();
    struct Stat {
        int button;
        int label;
        int level;
    };
    const Stat stats[] = {
        {kTrainHealth, kHealthLevel, r ? r->getUserHealthLevel() : 0},
        {kTrainSkill, kSkillLevel, r ? r->getUserSkillLevel() : 0},
        {kTrainKindness, kKindnessLevel, r ? r->getUserKindnessLevel() : 0},
    };
    for (const Stat& s : stats) {
        CZQBaseSpriteWnd* button = WndAtIndex(s.button);
        CZQLabelTTFWnd* l = labelAt(s.label);
        if (s.level < level) {
            if (button) {
                button->setGray(false, true);
                Action_ScaleBtn(button, true);
            }
            if (l)
                if (const stWndInfo* info = l->getWindInfo())
                    l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        } else {
            if (button) {
                Action_ScaleBtn(button, false);
                button->setGray(true, true);
            }
            if (l)
                l->setLableColor(kMaxedColour.r, kMaxedColour.g, kMaxedColour.b, false);
        }
    }
}

void CSNGAvataWnd::Action_ScaleBtn(CZQBaseSpriteWnd* button, bool on)
{
    if (!button || !button->getWindInfo())
        return;
    // Below the training level a start is ignored before anything is touched. A stop is carried
    // out at any level, so a running pulse can still be ended.
    if (on && playerLevel() < kTrainingLevel)
        return;
    const stWndInfo& info = *button->getWindInfo();
    // Back to the layout state first, so a repeated start never drifts.
    button->setAnchorPoint({0, 1});
    button->setPosition(info.PosX, info.PosY);
    button->setScaleX(info.ScaleX);
    button->setScaleY(info.ScaleY);
    // Ends the previous pulse before a new one starts; otherwise two endless actions would fight
    // over the scale.
    button->stopAllActions();
    if (!on)
        return;
    // The layout anchors the button at its top left corner, but a pulse should grow from the
    // middle. Moving the anchor would shift the button, so the position is moved by half the
    // scaled size: an 80 by 40 button at (100, 200) with scale 1 goes to (140, 180).
    const engine::Size size = button->getContentSize();
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(info.PosX + size.width * info.ScaleX / 2, info.PosY - size.height * info.ScaleY / 2);
    using namespace engine;
    // One round lasts 0.8 seconds: 0.2 up, 0.2 back to the layout scale and 0.4 at rest.
    button->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseStep, info.ScaleX + kPulseGrow, info.ScaleY + kPulseGrow),
                         ScaleTo::create(kPulseStep, info.ScaleX, info.ScaleY), DelayTime::create(kPulseRest))));
}

void CSNGAvataWnd::setTitleName()
{
    const UserData* r = record();
    // Index 0 stands for no title and gets the fixed text. Otherwise the title's text is a pattern
    // into which the target's text is inserted; if the formatting fails, the bare pattern is
    // shown.
    const int title = r ? r->getTitleIndex() : 0;
    if (m_titleName) {
        std::string name = text(kTextNoTitle);
        if (title != 0) {
            const CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
            const std::string pattern = titles ? text(titles->getTitleName_At_TitleIndex(title)) : std::string();
            const std::string target = titles ? text(titles->getTargetExplainIndex_At_TitleIndex(title)) : std::string();
            name = formatChecked(pattern, kTextBuffer, "profile title", target.c_str()).value_or(pattern);
        }
        m_titleName->setString(name.c_str());
    }
    setting_TitleImage(m_titleImageWnd, title);
}

void CSNGAvataWnd::setting_TitleImage(CZQBaseSpriteWnd* host, int title)
{
    if (host)
        m_titleBadge.draw(host, title);
}

void CSNGAvataWnd::Setting_Avata_CosICon()
{
    // The looks are read from the preview, so there is nothing to draw before it exists.
    if (!m_dumyAvata)
        return;
    for (int tab : {kTabPart21, kTabPart20, kTabPart22, kTabPart23, kTabPart24, kTabPart25, kTabPart26}) {
        const int part = partOfTab(tab);
        CZQBaseSpriteWnd* icon = WndAtIndex(tab);
        const std::string name = iconOf(part, m_dumyAvata->getLooks(static_cast<uint16_t>(part)));
        // A look without an icon script keeps the image the tab already has.
        if (icon && !name.empty())
            icon->setWndImage(name.c_str(), 0, true);
    }
}

// Needs a valid part and palette entry; anything else is ignored, which protects the index into
// kPalette. The colour goes to both the map figure and the preview so the two stay alike.
void CSNGAvataWnd::applyPaletteColour(int entry)
{
    if (m_currentParts < kFirstPart || m_currentParts > kLastPart || entry < 0 || entry >= kPaletteSize)
        return;
    const engine::Color3B colour = kPalette[static_cast<std::size_t>(entry)];
    const auto part = static_cast<uint16_t>(m_currentParts);
    for (CZQAvata* a : {mapAvatar(), m_dumyAvata}) {
        if (!a)
            continue;
        a->setPartColour(part, colour);
        a->ChangeMotion(CZQAvata::kMotionStandFront);
    }
    // The photo in the HUD is renewed after the figures have their new colour.
    hudApi().CZQHudInfoLayer.fnChangeMyPhoto();
}

// --- the costume list -----------------------------------------------------------------------------

std::vector<AVATA_INVEN_INFO> CSNGAvataWnd::listedCostumes(int part) const
{
    const CZQAvata* avatar = mapAvatar();
    // The part is range checked before the cast. Without a figure the worn look counts as 0, so
    // owned looks from 1 up are listed in full.
    const int worn = avatar && part >= 0 && part <= 0xffff ? avatar->getLooks(static_cast<uint16_t>(part)) : 0;
    std::vector<AVATA_INVEN_INFO> out;
    for (const AVATA_INVEN_INFO& entry : m_avataInven)
        if (entry.part == part && entry.look != worn)
            out.push_back(entry);
    return out;
}

// Returns to a neutral state with the first part marked. Setting_Avata_Cos_ScrollItem then
// replaces that mark with the one for its own part.
void CSNGAvataWnd::init_ItemInfo()
{
    m_settingParts = 0;
    m_settingLooks = 0;
    for (int mark = kPartMark20; mark <= kPartMark26; ++mark)
        setShown(mark, false);
    setShown(kPartMark20, true);
}

// Takes the selection mark off the rows without rebuilding them. Slots that are not costume rows
// fail the cast and are left alone.
void CSNGAvataWnd::init_ScrollItem()
{
    if (!m_cosScrollWnd)
        return;
    for (CZQBaseSpriteWnd* slot : m_cosScrollWnd->getSlots())
        if (auto* row = dynamic_cast<CSNGAvataCosItemWnd*>(slot))
            if (CZQBaseSpriteWnd* mark = row->getSelectImage())
                mark->setVisible(false);
}

// Rebuilds the list for one part. It is called on a tab press and after a costume change, since
// the worn look, and with it the set of rows, is then different.
void CSNGAvataWnd::Setting_Avata_Cos_ScrollItem(int part)
{
    init_ItemInfo();
    if (m_cosScrollWnd) {
        m_cosScrollWnd->deleteAll();
        // The worn look is not listed; every other owned look of the part is.
        const auto rows = listedCostumes(part).size();
        // With nothing left to list the scroll window is hidden instead of being filled with zero
        // rows.
        if (rows > 0) {
            m_cosScrollWnd->setVisible(true);
            m_cosScrollWnd->settotalItemCount(static_cast<unsigned>(rows));
            m_cosScrollWnd->updateScrollWnd(true, 0);
        } else {
            m_cosScrollWnd->setVisible(false);
        }
    }
    for (int mark = kPartMark20; mark <= kPartMark26; ++mark)
        setShown(mark, false);
    // Part 21 lights control 99. The loop above has switched off the other marks, so one part is
    // marked at a time.
    setShown(part + kPartMarkOffset, true);
    init_ScrollItem();
    // The old choice may belong to another part or be worn by now. The wear button does nothing
    // until a row is picked again.
    m_selectedCos = nullptr;
}

// Remembers the picked row; m_selectedCos is what the wear button sends. A null argument keeps the
// previous choice.
void CSNGAvataWnd::setting_Now_Select_ItemInfo(AvataCosData* cos)
{
    if (!cos)
        return;
    m_selectedCos = cos;
    m_settingParts = cos->getItemParts();
    m_settingLooks = cos->getItemLooks();
}

// Returns true only when a request went out. The refusals are checked in turn: no costume, the
// network gate, a level that is too low (with a message), and a look that is already worn.
bool CSNGAvataWnd::Sendserver_change_avata_item(AvataCosData* cos)
{
    if (!cos)
        return false;
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kWearGate, false, false, false))
        return false;
    if (cos->getItemReqLv() > playerLevel()) {
        cafereq::messageBox(kTextWearTitle, kTextWearLevel);
        return false;
    }
    const int part = cos->getItemParts();
    const int look = cos->getItemLooks();
    const CZQAvata* avatar = mapAvatar();
    // Without a map figure this comparison is skipped and the request is sent.
    if (avatar && avatar->getLooks(static_cast<uint16_t>(part)) == look)
        return false;
    // Queued only after the refusals, one entry per request. An entry without a request would
    // shift the queue and pair later answers with the wrong costume.
    m_wearAsked.emplace_back(part, look);
    // The costume travels as one code: part 22 with look 7 is sent as 3007.
    cafereq::send("cafe", "change_avata_item", RequestParams(cafereq::playerCafeId()).add(costumeCode(part, look)), this,
                  httpresponse_selector(&CSNGAvataWnd::Recive_change_avata_item),
                  "CSNGAvataWnd::Recive_change_avata_item");
    return true;
}

void CSNGAvataWnd::Recive_change_avata_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Answers come back in the order their requests went out; each belongs to its own costume,
    // whatever the list shows by now.
    std::pair<int, int> asked{0, 0};
    // The entry is taken out before the result is looked at, so a failed request uses up its own
    // entry too and the queue stays in step.
    if (!m_wearAsked.empty()) {
        asked = m_wearAsked.front();
        m_wearAsked.pop_front();
    }
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    const auto [part, look] = asked;
    // An empty queue leaves the pair at 0 and 0, which fails this test. The looks then stay as
    // they are, while the refresh below still runs.
    const bool known = part >= kFirstPart && part <= kLastPart && look > 0 && look <= 0xffff;
    if (known)
        engine::logf("CSNGAvataWnd: the manager wears part %d look %d", part, look);
    if (CZQAvata* avatar = mapAvatar()) {
        if (known)
            avatar->ChangeLooks(static_cast<uint16_t>(part), static_cast<uint16_t>(look));
        avatar->ChangeMotion(avatar->getCurMotion());
    }
    CZQOrvaneLog::instance().SendLog("cafe", "change_avata_item",
                                     known ? "Part:" + std::to_string(part) + " Look:" + std::to_string(look) : "");
    // The preview is a separate figure, so it needs the same change as the one on the map.
    if (m_dumyAvata) {
        if (known) {
            m_dumyAvata->ChangeLooks(static_cast<uint16_t>(part), static_cast<uint16_t>(look));
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageWear, part, look, 0, 0, 0, 0, 0);
        }
        m_dumyAvata->ChangeMotion(m_dumyAvata->getCurMotion());
    }
    // Runs after the preview has its new look, because the icons are read from it.
    Setting_Avata_CosICon();
    // Rebuilds the tab that is open now, which may differ from the part just changed. The new look
    // drops out of its own part's list and the replaced one becomes selectable.
    Setting_Avata_Cos_ScrollItem(m_currentParts);
    hudApi().CZQHudInfoLayer.fnChangeMyPhoto();
}

// --- control events -------------------------------------------------------------------------------

int CSNGAvataWnd::EventPro(stWndEventPrc event)
{
    const int index = event.index;
    if (event.message == WND_MSG_BEGAN) {
        // A press only starts the delayed tip. The text number follows the control: the third stat
        // tip, kStatTipFirst + 2, shows text 1403.
        if (index == kAppealTip || (index >= kStatTipFirst && index <= kStatTipLast))
            if (CZQBaseSpriteWnd* anchor = WndAtIndex(index))
                if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
                    ctrl->PopUp_Detail_Delay(
                        anchor, kDetailDelay, nullptr, event.point, true,
                        text(index == kAppealTip ? kTextAppealTip : kTextStatTipFirst + (index - kStatTipFirst)));
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Any finished touch dismisses the hint, whichever control it was on, and is then handled as
    // usual.
    if (CZQBaseSpriteWnd* hint = WndAtIndex(kHint); hint && hint->isVisible())
        hint->setVisible(false);
    // Tabs are sorted out before the switch. Storing the part first matters, since the palette and
    // the answer to a costume change both work on m_currentParts.
    if (const int part = partOfTab(index)) {
        m_currentParts = part;
        Setting_Avata_Cos_ScrollItem(part);
        return 1;
    }
    // The two controls at offsets 2 and 3 are not taken as colours and go on to the switch. For
    // the rest the offset is the palette entry.
    if (index == kPaletteFirst || index == kPaletteFirst + 1 || (index >= kPaletteFirst + 4 && index <= kPaletteLast)) {
        applyPaletteColour(index - kPaletteFirst);
        return 1;
    }
    switch (index) {
    // Passes on the stand's own result, which can be 0, whereas the other cases end in 1.
    case kBillboard: return openBillboardStand();
    case kMissionHelp: eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, kMissionHelpPage); break;
    case kClose:
        setshow_AvataWnd(false, 1, 0);
        // The reward effect hangs on the window controller and would outlive the closed window, so
        // it is ended explicitly.
        EndEffectAction(nullptr, nullptr);
        break;
    case kPageProfile: ControllPage(0); break;
    case kPageNpc: ControllPage(1); break;
    case kWear:
        // Without a picked row the press has no effect.
        if (m_selectedCos)
            Sendserver_change_avata_item(m_selectedCos.get());
        break;
    case kTitleButton:
        if (CSNGAvataTitleWnd* titles = CSNGAvataTitleWnd::shared())
            titles->setShow_AvataTitle(true);
        break;
    case kNothing: break;
    case kTrainHealth:
    case kTrainSkill:
    case kTrainKindness: openTraining(index); break;
    case kHelp:
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->showWndController_HelpWnd(true, kLayout);
        break;
    case kCosShop: openCosShop(); break;
    case kRename: {
        const UserData* r = record();
        // The same test that shows the button is made again at the press, so a player who already
        // has a name is not sent to the naming window.
        if (r && r->getName() == appApi().CZQGameLayer.getUKey()) {
            if (CSNGAvataNameWnd* names = CSNGAvataNameWnd::shared())
                names->setShow_AvataNameWnd(true, CSNGAvataNameWnd::kModeRename, false);
            setshow_AvataWnd(false, 1, 0);
        }
        break;
    }
    default: break;
    }
    return 1;
}

// Opens the stand window for the billboard in the cafe. Without the stand object nothing happens
// and the result is 1; 0 comes back only when the level is too low while a quest is running.
int CSNGAvataWnd::openBillboardStand()
{
    CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
    CSNGCatInnerObj* stand = objects ? objects->getInnerObj_atId(kBillboardStandId) : nullptr;
    if (!stand)
        return 1;
    const ObjData* row = stand->getObjData();
    // A stand without object data has no level requirement to check and opens directly.
    if (row && playerLevel() < row->getReqLevel()) {
        CZQWndControler* ctrl = CZQWndControler::sharedUIController();
        // Below the required level the reply depends on the quest state: with no current quest a
        // message box appears, otherwise a short fading label.
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) < 1) {
            if (ctrl)
                ctrl->VAZImageMessageBox(0, text(kTextStandLocked).c_str(), nullptr, nullptr);
            return 1;
        }
        if (ctrl)
            ctrl->setActionLabel_Fade(kFadeFontSize, text(kTextStandQuest).c_str(), kFadeColour);
        return 0;
    }
    // The profile closes before the stand window opens, and the stand is handed over so that
    // window knows which object it serves.
    setshow_AvataWnd(false, 1, 0);
    if (SNGNPCBillBoardWnd* billboards = SNGNPCBillBoardWnd::shared())
        billboards->setShow_StandPopWnd(true, stand);
    return 1;
}

// Below level 10 a message naming that level appears instead, built from the same constant as the
// test, so the two cannot drift apart. The profile stays open in both cases.
void CSNGAvataWnd::openTraining(int button)
{
    if (playerLevel() < kTrainingLevel) {
        const std::string body =
            formatChecked(text(kTextTrainLevel), kTextBuffer, "training level", kTrainingLevel).value_or("");
        CZQWndControler::messageBoxText(text(kTextTrainTitle), body);
        return;
    }
    // A button that is neither health nor skill counts as kindness, so callers must pass one of
    // the three training buttons.
    const int kind = button == kTrainHealth ? kTrainHealthKind : button == kTrainSkill ? kTrainSkillKind : kTrainKindnessKind;
    if (CSNGAvataTrainningWnd* training = CSNGAvataTrainningWnd::shared())
        training->setShow_TrainningWnd(true, kind);
}

void CSNGAvataWnd::openCosShop()
{
    const UserData* r = record();
    // Only the value 1 opens the shop window. Any other value, or a missing record, shows the
    // closed message and moves the map view through Moving_AvataCosShop.
    if (r && r->getDressShopTime() == 1) {
        if (CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared())
            shop->setshow_AvataCosShopWnd(true, kCosShopTab);
    } else {
        cafereq::messageBox(kTextShopTitle, kTextShopClosed);
        if (VAZPanZoomLayer* world = VAZPanZoomLayer::current())
            world->Moving_AvataCosShop();
    }
    // The profile closes on both paths, which leaves the shop window or the map in view.
    setshow_AvataWnd(false, 1, 0);
}
