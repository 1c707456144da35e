/*
 * Runs one popup that serves as paged help, mission tooltip, rank help, secret garden offer,
 * billboard offer and buff tooltip, each on one of five panels. The openers first call
 * ensureLayout, which forgets the current help page, then fill and show their panel and register
 * the close control. Touches arrive in EventPro, where m_page decides what the left and right
 * buttons mean: with a page they step through the help, without one they act on the stored mission
 * or slot. Those tooltip actions close the event windows and lead to a shop page, a building or
 * the costume window.
 */
#include "events/VAZMonthlyEventMissionHelp.h"

#include <cstdio>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CsvReader.h"
#include "data/TableFile.h"
#include "events/EventsApi.h"
#include "events/MonthEventRecords.h"
#include "events/MonthEventTables.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuestMgr.h"
#include "cafe/CafeRequest.h"
#include "data/ObjData.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "petcare/PetcareApi.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/CSNGIndicatorMgr.h"
#include "world/CSNGBaseMapMgr.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// showPanel leaves one of these visible, so a new panel has to be added here or it will stay on
// screen beside the others.
constexpr int kPanels[] = {VAZMonthlyEventMissionHelp::kPanelHelp, VAZMonthlyEventMissionHelp::kPanelRank,
                           VAZMonthlyEventMissionHelp::kPanelGarden, VAZMonthlyEventMissionHelp::kPanelBillboard,
                           VAZMonthlyEventMissionHelp::kPanelBuff};
// The layout has three picture and text pairs; a help page may hold more elements, but those past
// the third are not drawn.
constexpr int kShown = 3;
// The pet hotel and its image collection open when a page ends with this action.
constexpr int kHotelAction = 4;
constexpr int kTextBuff1 = 3688;
constexpr int kTextBuff2 = 3689;
constexpr int kTextBillboard = 3660;
// The premium shop's special tab, whose pages 4 to 11 hold the VIPs in this order.
constexpr int kSpecialTab = 3;
// Position k holds the VIP number found on page k + 4, so VIP 5 is on page 4 and VIP 1 on page 11.
constexpr int kVipPages[] = {5, 3, 2, 8, 6, 4, 7, 1};
constexpr int kFirstVipPage = 4;
constexpr int kPackageTab = 4;
constexpr int kEventTab = 5;
constexpr int kTextGarden = 3652;
constexpr const char* kGardenAdGate = "VAZMonthlyEventMissionHelp:SecretGardenAd";
// Package components the tooltips look for: billboards, and objects of the landmark type.
constexpr int kComponentObject = 0;
constexpr int kFirstBillboard = 200, kLastBillboard = 208;
constexpr int kLandmarkType = 76;
// The system building that holds the mystery store, and its card exchange page.
constexpr int kStoreType = 42, kStoreSubtype = 5;
constexpr int kStoreExchangePage = 5;
constexpr int kTextStoreLevelTitle = 6932;
constexpr int kTextStoreLevel = 839;
constexpr int kSlotVipType = 3;

// Text ids for one tooltip; left and right label the two buttons. The sprite is a single file
// whose frames 0 to 2 fill the three pictures.
struct TooltipTexts {
    int title, text1, text2, text3, left, right;
    const char* sprite;
};

// The tooltip texts and pictures by mission kind; null for a kind without its own.
const TooltipTexts* tooltipOf(int kind)
{
    static constexpr TooltipTexts kVip{13047, 13048, 13049, 13050, 419, 420, "event_tip_standpop.spr"};
    static constexpr TooltipTexts kObjects{13045, 13042, 13043, 13044, 419, 11437, "event_tip_side.spr"};
    static constexpr TooltipTexts kCostume{3612, 3613, 3614, 452, 3616, 2888, "event_tip_costume.spr"};
    switch (kind) {
    case 1:
    case 3: return &kVip;
    case 7: return &kObjects;
    case 14: return &kCostume;
    default: return nullptr;
    }
}

// Does nothing when the control is missing or is not a label; parent itself must not be null.
void putText(CZQBaseSpriteWnd* parent, int index, int textId)
{
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)))
        label->setString(text(textId).c_str());
}

void showControl(CZQBaseSpriteWnd* parent, int index, bool show)
{
    if (CZQBaseSpriteWnd* w = parent->WndAtIndex(index))
        w->setVisible(show);
}

// Closes whichever monthly event window is open, of either type, before a tooltip button leads
// elsewhere.
void closeEventWindows()
{
    if (eventsApi().VAZMonthEventType2Wnd.isVisible())
        eventsApi().VAZMonthEventType2Wnd.setShow_MonthlyEventType2(false, 0);
    if (eventsApi().VAZMonthEventWnd.isVisible())
        eventsApi().VAZMonthEventWnd.setShow_MonthlyEvent(false, 0);
}

// The premium shop on its package tab at the first available, unbought package with a component
// that `wanted` accepts; false when there is none.
bool openPackageWith(bool stayOnPackage, bool (*wanted)(const tagPACKAGECELL&))
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    if (!buffs)
        return false;
    const int available = buffs->fnAvailabilityPackage(kPackageTab);
    for (int n = 0; n < available; ++n) {
        const tagPACKAGEINFO* p = buffs->fnGetPackage_to_Index(n, kPackageTab);
        // Bought packages are skipped but still count in n, because n is also used to work out the
        // page.
        if (!p || p->bought)
            continue;
        for (const tagPACKAGECELL& cell : p->cells)
            if (wanted(cell)) {
                shopApi().VAZInAppUINew.fnShowInApp(true, kPackageTab, stayOnPackage);
                // Package pages follow the buff pages: with 3 buff entries, package 2 is on page
                // 5. The shop is opened on its tab before it is moved to the page.
                shopApi().VAZInAppUINew.fnMovePackagePage(n + buffs->fnGetBuffDataCount());
                return true;
            }
    }
    return false;
}

// Billboards are told by the cell's kind alone, both ends of the range included; a landmark needs
// the object kind and the landmark type as its value.
bool isBillboard(const tagPACKAGECELL& c) { return c.kind >= kFirstBillboard && c.kind <= kLastBillboard; }
bool isLandmark(const tagPACKAGECELL& c) { return c.kind == kComponentObject && c.value == kLandmarkType; }

// The mystery store building: the store's exchange page when it stands built, else a pointer to it.
void goToStoreBuilding()
{
    // No map, no such object on it, or an object without data or info ends the call quietly.
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto placed = map ? map->getObject(kStoreType, kStoreSubtype, 0) : std::nullopt;
    if (!placed || !placed->data || !placed->info)
        return;
    // The level is tested before the building state, so a player below it gets the message even if
    // the building stands.
    if (placed->data->getReqLevel() > CSNGIndicatorMgr::playerLevel()) {
        CZQWndControler::messageBox(kTextStoreLevelTitle, kTextStoreLevel);
        return;
    }
    // A build time of 1 is taken as finished; with any other value the guide searches for the
    // object instead.
    if (placed->info->getBuildTime() == 1) {
        shopApi().CSNGNewMagicShopWnd.setJumpItem(kComponentObject, kLandmarkType, 0, 0);
        shopApi().CSNGNewMagicShopWnd.setShowPage(kStoreExchangePage);
        shopApi().CSNGMedalWnd.get_card_info(false, true);
        return;
    }
    if (CSNGIndicatorMgr* guide = CSNGIndicatorMgr::getInstance())
        guide->Serch_Object(placed->data);
}

} // namespace

VAZMonthlyEventMissionHelp::VAZMonthlyEventMissionHelp() = default;
VAZMonthlyEventMissionHelp::~VAZMonthlyEventMissionHelp() = default;

VAZMonthlyEventMissionHelp* VAZMonthlyEventMissionHelp::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMonthlyEventMissionHelp>(WndSlot::MonthlyEventMissionHelp) : nullptr;
}

// --- layout --------------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthlyEventMissionHelp::getReadChildWnd(int kind, int)
{
    // Only the three kinds listed are offered for this layout's controls.
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZMonthlyEventMissionHelp::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // A missing table does not fail the window: there are simply no help pages, and fnSettingUI
    // then returns false for any number.
    if (auto csv = ReadCsvTable(kHelpTable, {"index"}))
        readHelpRows(*csv);
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZMonthlyEventMissionHelp::readHelpRows(const CsvReader& csv)
{
    // m_page points into m_pages, so it is dropped before the pages it may refer to are freed.
    m_page = nullptr;
    m_pages.clear();
    const auto textOf = [&](int row, const char* column) {
        const char* t = csv.getDataChar(row, column);
        // An absent cell becomes an empty view, since a string_view must not be built from a null
        // pointer.
        return std::string_view(t ? t : "");
    };
    // Reads a "page#action" cell: "12#0" names page 12, while "0#4" names no page and action 4.
    // Without a second part the action keeps its initial value.
    const auto pageAndAction = [&](int row, const char* column, uint16_t& page, int& action) {
        const auto parts = monthevent::split(textOf(row, column), '#');
        if (!parts.empty())
            page = static_cast<uint16_t>(monthevent::toInt(parts[0]));
        if (parts.size() > 1)
            action = monthevent::toInt(parts[1]);
    };
    // Reading starts at row 1; row 0 is not taken as a page.
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto page = std::make_unique<tagHELPDATA>();
        page->index = static_cast<uint16_t>(csv.getDataInt(row, "index"));
        // Pictures and texts come from separate columns and are paired by position, so either may
        // be the longer one: two images and three texts give three elements, the last without a
        // picture. The returned pointer holds only until the next growth.
        const auto grow = [&](std::size_t j) {
            if (page->elements.size() <= j)
                page->elements.resize(j + 1);
            return &page->elements[j];
        };
        const auto images = monthevent::split(textOf(row, "img"), '^');
        for (std::size_t j = 0; j < images.size(); ++j) {
            const auto parts = monthevent::split(images[j], '#');
            tagHELPBASICDATA* e = grow(j);
            e->sprite = plainSpriteName(parts.empty() ? std::string_view() : parts[0]);
            // A picture without a "#frame" part uses frame 0.
            e->frame = static_cast<uint16_t>(parts.size() > 1 ? monthevent::toInt(parts[1]) : 0);
        }
        const auto texts = monthevent::split(textOf(row, "text"), '^');
        for (std::size_t k = 0; k < texts.size(); ++k)
            grow(k)->text = monthevent::toInt(texts[k]);
        page->title = csv.getDataInt(row, "title");
        page->buttonType = csv.getDataInt(row, "btntype");
        pageAndAction(row, "prev", page->prevPage, page->prevAction);
        pageAndAction(row, "next", page->nextPage, page->nextAction);
        page->prevText = csv.getDataInt(row, "prevText");
        page->nextText = csv.getDataInt(row, "nextText");
        // Each page is held by its own unique_ptr, so its address stays the same when the vector
        // grows and m_page can point at it.
        m_pages.push_back(std::move(page));
    }
}

void VAZMonthlyEventMissionHelp::ensureLayout()
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Makes the left and right buttons act as tooltip buttons again until fnSettingUI finds a
    // page.
    m_page = nullptr;
}

void VAZMonthlyEventMissionHelp::showPanel(int panel)
{
    for (int p : kPanels)
        showControl(this, p, p == panel);
}

void VAZMonthlyEventMissionHelp::registerClose()
{
    // Registers the release of kCloseStack as this popup's way to close; EventPro answers that
    // control by hiding the window.
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kCloseStack, WND_MSG_ENDED);
}

// --- opening -------------------------------------------------------------------------------------

bool VAZMonthlyEventMissionHelp::fnSettingUI(int page)
{
    // Looks the page up by its index column, not by its place in the table, and takes the first
    // match. For an unknown number nothing changes, so a bad link leaves the current page
    // standing.
    const tagHELPDATA* found = nullptr;
    for (const auto& p : m_pages)
        if (p->index == page) {
            found = p.get();
            break;
        }
    if (!found)
        return false;
    m_page = found;
    putText(this, kTitle, found->title);
    for (int j = 0; j < kShown; ++j) {
        // Positions beyond the page's elements get null, which hides both picture and text left
        // over from the previous page. An element with no sprite still shows its text.
        const tagHELPBASICDATA* e = j < static_cast<int>(found->elements.size()) ? &found->elements[static_cast<std::size_t>(j)] : nullptr;
        CZQBaseSpriteWnd* picture = WndAtIndex(kPicture1 + j);
        if (picture) {
            picture->setVisible(e && !e->sprite.empty());
            if (e && !e->sprite.empty())
                picture->setWndImage(e->sprite.c_str(), e->frame, true);
        }
        showControl(this, kText1 + j, e != nullptr);
        if (e)
            putText(this, kText1 + j, e->text);
    }
    showControl(this, kLeft, false);
    showControl(this, kRight, false);
    showControl(this, kSingle, false);
    // Type 1 shows the single button, which uses the page's "prev" text and link; type 2 shows
    // both side buttons; any other type leaves the page without them.
    if (found->buttonType == 1) {
        showControl(this, kSingle, true);
        putText(this, kSingleLabel, found->prevText);
    } else if (found->buttonType == 2) {
        showControl(this, kLeft, true);
        putText(this, kLeftLabel, found->prevText);
        showControl(this, kRight, true);
        putText(this, kRightLabel, found->nextText);
    }
    return true;
}

void VAZMonthlyEventMissionHelp::setShow_HelpData(bool show, int page)
{
    ensureLayout();
    // Turns off the jump to the mileage tab, so kMileage just closes the popup here.
    m_rankHelp = false;
    if (!show) {
        setVisible(false);
        return;
    }
    // The panel is switched before the page is looked up; if there is no such page the whole
    // window is hidden, so the empty panel is not seen.
    showPanel(kPanelHelp);
    if (fnSettingUI(page)) {
        registerClose();
        setVisible(true);
    } else {
        setVisible(false);
    }
}

void VAZMonthlyEventMissionHelp::setMonthlyEventMissionHelpShow(bool show, tagMONTHEVENTMISSION* mission)
{
    ensureLayout();
    m_rankHelp = false;
    if (!show || !mission) {
        setVisible(false);
        return;
    }
    // A help page of button type 1 may have left the single button visible on this same panel.
    if (CZQBaseSpriteWnd* b = WndAtIndex(kSingle)) {
        b->setGray(false, true);
        b->setVisible(false);
    }
    // Only the pointer is kept, and it is read again when a button is pressed, so the mission must
    // outlive the tooltip. The slot is cleared so that one source at a time is set.
    m_mission = mission;
    m_slot = nullptr;
    showTooltip(mission->kind);
}

void VAZMonthlyEventMissionHelp::setMonthlyEventType2MissionHelpShow(bool show, tagMONTHLYEVENTMISSION2SERVERDATAP* slot)
{
    ensureLayout();
    m_rankHelp = false;
    if (!show || !slot) {
        setVisible(false);
        return;
    }
    // Kept as a pointer like the mission. The mission must be null here, because tooltipButton
    // looks at it first and would ignore the slot.
    m_slot = slot;
    m_mission = nullptr;
    // Only the VIP slot has texts of its own; the others keep the last tooltip's.
    showTooltip(slot->missionType == kSlotVipType ? kSlotVipType : 0);
}

void VAZMonthlyEventMissionHelp::showTooltip(int kind)
{
    if (CZQBaseSpriteWnd* b = WndAtIndex(kMileage))
        b->setGray(false, true);
    showPanel(kPanelHelp);
    // Help pages hide these buttons according to their type, while a tooltip needs both.
    for (int button : {static_cast<int>(kLeft), static_cast<int>(kRight)})
        if (CZQBaseSpriteWnd* b = WndAtIndex(button)) {
            b->setVisible(true);
            // A centred anchor left by another panel goes back to the layout's.
            if (b->getAnchorPoint() == engine::Point{0.5f, 0.5f})
                b->setAnchorPoint({0.0f, 1.0f});
            // The layout's coordinates belong to its own anchor, which is why the anchor is put
            // back first.
            if (const stWndInfo* layout = b->getWindInfo())
                b->setPosition({static_cast<float>(layout->PosX), static_cast<float>(layout->PosY)});
        }
    // For a kind without texts of its own, the labels and pictures keep what they last showed.
    if (const TooltipTexts* t = tooltipOf(kind)) {
        putText(this, kTitle, t->title);
        putText(this, kText1, t->text1);
        putText(this, kText1 + 1, t->text2);
        putText(this, kText3, t->text3);
        putText(this, kLeftLabel, t->left);
        putText(this, kRightLabel, t->right);
        for (int j = 0; j < kShown; ++j) {
            showControl(this, kText1 + j, true);
            if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture1 + j)) {
                picture->setVisible(true);
                picture->setWndImage(t->sprite, static_cast<unsigned>(j), true);
            }
        }
    }
    setVisible(true);
    registerClose();
}

void VAZMonthlyEventMissionHelp::setShow_SecretGarden_AutoPlay(bool show, int state)
{
    ensureLayout();
    if (!show) {
        setVisible(false);
        return;
    }
    showPanel(kPanelGarden);
    // State 0 offers the shop and the video; any other state hides both buttons and shows the
    // close control instead.
    const bool offer = state == 0;
    showControl(this, kGardenShop, offer);
    showControl(this, kGardenAd, offer);
    showControl(this, kCloseStack, !offer);
    if (offer) {
        auto& ad = shopApi().ZQAd;
        // The garden's views count against the same daily limit, one short of it.
        const bool spent = ad.getViewCount() + ad.getSecretGardenCount() >= ad.getDailyLimit() - 1;
        if (CZQBaseSpriteWnd* b = WndAtIndex(kGardenAd))
            b->setGray(!ad.fnADCheck(false) || spent, true);
        putText(this, kGardenText, kTextGarden);
    }
    registerClose();
    setVisible(true);
}

void VAZMonthlyEventMissionHelp::gardenAd()
{
    const CZQBaseSpriteWnd* panel = WndAtIndex(kPanelGarden);
    // The tests run from left to right, so the gate is asked only when the garden panel is really
    // showing.
    if (!panel || !panel->isVisible() || !cafereq::passGate(kGardenAdGate))
        return;
    // The waiting mark only for a video that shows: without one nothing would clear it.
    if (shopApi().ZQAd.fnADCheck(false))
        if (CSNGSecretGardenWnd* garden = CSNGSecretGardenWnd::shared()) {
            appApi().CZQGameLayer.setNetworkCheckAD(true);
            shopApi().ZQAd.fnADShow(garden, engine::callfunc_selector(&CSNGSecretGardenWnd::fnShowUnityAdsResult));
        }
    // The popup closes whether or not a video was started.
    setVisible(false);
}

void VAZMonthlyEventMissionHelp::setMonthlyEventRankHelpShow(bool show)
{
    ensureLayout();
    // The one place that can set this flag. It makes kMileage switch the open event window to its
    // mileage tab, and hiding the help clears it.
    m_rankHelp = show;
    if (!show) {
        setVisible(false);
        return;
    }
    showPanel(kPanelRank);
    registerClose();
    setVisible(true);
}

void VAZMonthlyEventMissionHelp::setMonthlyEventMagnificationBuffShow(bool show)
{
    ensureLayout();
    m_rankHelp = false;
    const int buff = appApi().CZQGameLayer.getMonthlyMagnificationBuff();
    // Only buffs 1 and 2 have a text; with any other value the window is hidden even when asked to
    // show.
    if (!show || (buff != 1 && buff != 2)) {
        setVisible(false);
        return;
    }
    showPanel(kPanelBuff);
    putText(this, kBuffText, buff == 1 ? kTextBuff1 : kTextBuff2);
    registerClose();
    setVisible(true);
}

void VAZMonthlyEventMissionHelp::setShow_BillboardShow(bool show, int npc, engine::Ref* target,
                                                       engine::SEL_CallFunc callback)
{
    ensureLayout();
    m_rankHelp = false;
    // Stored before the test of show, so a hiding call replaces them too. The target is a plain
    // pointer and has to live until the shop button is pressed.
    m_billboardTarget = target;
    m_billboardCallback = callback;
    if (!show) {
        setVisible(false);
        return;
    }
    char name[40];
    // The number is padded to four digits: 12 gives "npc_billboard0012.spr". Even the longest int
    // needs 29 bytes with the end mark, so the buffer suffices.
    std::snprintf(name, sizeof name, "npc_billboard%04d.spr", npc);
    const int pictures[] = {kBillboardPic1, kBillboardPic2, kBillboardPic3};
    for (unsigned j = 0; j < 3; ++j)
        if (CZQBaseSpriteWnd* picture = WndAtIndex(pictures[j]))
            picture->setWndImage(name, j, true);
    showPanel(kPanelBillboard);
    putText(this, kBillboardText, kTextBillboard);
    registerClose();
    setVisible(true);
}

// --- touches -------------------------------------------------------------------------------------

void VAZMonthlyEventMissionHelp::step(uint16_t page, int action)
{
    // A page number wins over the action: "12#4" opens page 12 and the action is not run. Page 0
    // means no page, so a link cannot lead to it.
    if (page != 0) {
        fnSettingUI(page);
        return;
    }
    // Action 0 closes the popup and the hotel action opens two windows; any other action leaves
    // the page as it is.
    if (action == 0) {
        setVisible(false);
    } else if (action == kHotelAction) {
        setVisible(false);
        petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true);
        // At the sub-species with a collection reward waiting, else the first one shown.
        CSNGPetCollectionMgr* book = CSNGPetCollectionMgr::getShareLocalizaion();
        // Without the collection manager or a waiting reward, 0 is passed as the sub-species.
        const tagPETIMGCOLLECTIONDATA* due = book ? book->fnCheckPetImgCollectionReward() : nullptr;
        petcareApi().VAZNew_PetCollectionWnd.fnPetImgCollectionShow(true, due ? due->SubSpecies : 0);
    }
}

void VAZMonthlyEventMissionHelp::tooltipButton(bool right)
{
    // The popup and the event windows go first, even when no action follows, so a tooltip without
    // a target simply closes them.
    setVisible(false);
    closeEventWindows();
    int kind = m_mission ? m_mission->kind : 0;
    int condition = m_mission ? m_mission->condition : 0;
    // A type-2 slot takes part only as a VIP slot with a condition, and is then treated like a
    // mission of kind 3. Other slots end at the return below.
    if (!m_mission && m_slot && m_slot->missionType == kSlotVipType && m_slot->condition != 0) {
        kind = 3;
        condition = m_slot->condition;
    } else if (!m_mission) {
        return;
    }
    // A VIP mission with condition 0 names no guest, so neither button has anywhere to go.
    const bool vip = (kind == 1 || kind == 3) && condition != 0;
    if (right) {
        if (vip) {
            const int number = CZQGuestMgr::fnGetVIPNum(condition);
            // Turns the VIP number into its shop page: number 8 is found at k = 3 and opens page
            // 7. For a number not in the table the shop stays closed.
            for (int k = 0; k < 8; ++k)
                if (kVipPages[k] == number) {
                    shopApi().VAZInAppUINew.fnShowInApp(true, kSpecialTab, true);
                    shopApi().VAZInAppUINew.fnMovePackagePage(k + kFirstVipPage);
                    break;
                }
        } else if (kind == 7) {
            goToStoreBuilding();
        } else if (kind == 14) {
            shopApi().VAZInAppUINew.fnShowInApp(true, kEventTab, false);
        }
        return;
    }
    // The left button looks for a package that serves the mission. The result is not used: if no
    // unbought package fits, nothing opens.
    if (vip)
        openPackageWith(false, isBillboard);
    else if (kind == 7)
        openPackageWith(false, isLandmark);
    else if (kind == 14)
        if (CSNGAvataWnd* costumes = CSNGAvataWnd::shared())
            costumes->setshow_AvataWnd(true, 0, 0);
}

int VAZMonthlyEventMissionHelp::EventPro(stWndEventPrc event)
{
    // Acts on the release of a touch only; 1 is returned for every event.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose:
    case kCloseRank:
    case kCloseStack:
    case kCloseOther:
    case kCloseBillboard:
    case kCloseBuff: setVisible(false); break;
    case kMileage:
        // From the rank help this leads whichever event window is open to its mileage tab; from
        // the other panels it is just a close button.
        if (m_rankHelp) {
            if (eventsApi().VAZMonthEventType2Wnd.isVisible())
                eventsApi().VAZMonthEventType2Wnd.setShow_MonthlyEventType2(true, kTapMileage);
            if (eventsApi().VAZMonthEventWnd.isVisible())
                eventsApi().VAZMonthEventWnd.setShow_MonthlyEvent(true, kTapMileage);
        }
        setVisible(false);
        break;
    case kLeft:
        // A current help page means stepping through the pages; without one the press belongs to a
        // mission tooltip.
        if (m_page)
            step(m_page->prevPage, m_page->prevAction);
        else
            tooltipButton(false);
        break;
    case kRight:
        if (m_page)
            step(m_page->nextPage, m_page->nextAction);
        else
            tooltipButton(true);
        break;
    case kSingle:
        // The single button follows the "prev" link, matching the text fnSettingUI gave it, and
        // does nothing without a page.
        if (m_page)
            step(m_page->prevPage, m_page->prevAction);
        break;
    case kBillboardShop: {
        // Hidden before the callback runs, so a popup that the callback opens in this same window
        // is not closed again afterwards.
        setVisible(false);
        engine::Ref* target = m_billboardTarget;
        if (target && m_billboardCallback)
            (target->*m_billboardCallback)();
        break;
    }
    case kBuffShop: {
        // The buff is read again at the press, as it may have changed since the tooltip opened.
        // Buff 1 leads to a landmark package, buff 2 to the event tab, and any other value just
        // closes.
        const int buff = appApi().CZQGameLayer.getMonthlyMagnificationBuff();
        if (buff == 1)
            openPackageWith(true, isLandmark);
        else if (buff == 2)
            shopApi().VAZInAppUINew.fnShowInApp(true, kEventTab, false);
        setVisible(false);
        break;
    }
    case kGardenShop:
        setVisible(false);
        shopApi().VAZInAppUINew.fnShowInApp(true, kPackageTab, true);
        break;
    case kGardenAd: gardenAd(); break;
    default: break;
    }
    return 1;
}
