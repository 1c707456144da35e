/*
 * Shows a news page written for the player's current level and, when the page is closed, starts
 * what belongs to that level. The rows come from a CSV table that is read together with the
 * layout, so the window has to be loaded before a row can be looked up. Opening finds the row of
 * the level, fills the controls and shows the window. A touch on either close button leads back
 * through setNewsShow(false), which runs the follow-ups before hiding the page.
 */
#include "shop/VAZNewsWnd.h"

#include <optional>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

// The pendant offer follows the level where landmark pendants open.
constexpr int kLevelPendant = 13;
// The review prompt is asked at the monthly event's level and at every level above 10.
constexpr int kLevelMonthly = 7;
constexpr int kLevelReviewAbove = 10;
constexpr int kMonthlyTab = 0;

// A null cell becomes an empty string, because building a std::string from a null pointer is
// undefined. fill takes an empty image name as "keep the picture".
std::string cell(const CsvReader& csv, int row, const char* column)
{
    const char* s = csv.getDataChar(row, column);
    return s ? std::string(s) : std::string();
}

std::vector<NewsRow> readRows(const CsvReader& csv)
{
    std::vector<NewsRow> out;
    // Row 0 is not taken as data, so a table with a single row gives an empty list.
    for (int r = 1; r < csv.getRowCount(); ++r) {
        out.push_back({.UIType = csv.getDataInt(r, "UIType"),
                       .Level = csv.getDataInt(r, "Level"),
                       .MainTitle = csv.getDataInt(r, "MainTitle"),
                       .MainText = csv.getDataInt(r, "MainText"),
                       .SubTitle1 = csv.getDataInt(r, "SubTitle1"),
                       .SubText1 = csv.getDataInt(r, "SubText1"),
                       .SubTitle2 = csv.getDataInt(r, "SubTitle2"),
                       .SubText2 = csv.getDataInt(r, "SubText2"),
                       .Image1 = cell(csv, r, "Image1"),
                       .Image2 = cell(csv, r, "Image2")});
    }
    return out;
}

// Gives 0 when there is no player record; the page then opens only if the table has a row for
// level 0.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? record->getLevel() : 0;
}

} // namespace

VAZNewsWnd* VAZNewsWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZNewsWnd>(WndSlot::NewsWnd) : nullptr;
}

// --- layout ---

CZQBaseSpriteWnd* VAZNewsWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZNewsWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // Reached only after the layout has loaded; if that fails, the rows stay unread.
    fnReadData();
    return true;
}

void VAZNewsWnd::fnReadData()
{
    // Cleared before reading, so a missing, empty or unparsable table leaves no rows instead of
    // old ones.
    m_rows.clear();
    std::optional<DataText> data = ReadDataFile(kTable, true);
    if (!data || data->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", kTable);
        return;
    }
    CsvReader csv;
    if (csv.CSVRead(std::move(*data)))
        m_rows = readRows(csv);
}

void VAZNewsWnd::fnReadData(const char* csvText)
{
    m_rows.clear();
    CsvReader csv;
    if (csv.CSVRead(csvText))
        m_rows = readRows(csv);
}

// The first row wins when a level occurs twice. The pointer refers into m_rows and is valid only
// until the next fnReadData.
const NewsRow* VAZNewsWnd::rowOf(int level) const
{
    for (const NewsRow& row : m_rows)
        if (row.Level == level)
            return &row;
    return nullptr;
}

// --- opening and closing ---

void VAZNewsWnd::fill(const NewsRow& row)
{
    // Exactly one of the two frames is shown for types 0 and 1; any other type leaves both as they
    // were.
    if (row.UIType == 0 || row.UIType == 1) {
        showWnd(WndAtIndex(kFrameA), row.UIType == 0);
        showWnd(WndAtIndex(kFrameB), row.UIType == 1);
    }
    if (!row.Image1.empty())
        if (CZQBaseSpriteWnd* image = WndAtIndex(kImage1))
            image->setWndImage(row.Image1.c_str(), 0, false);
    if (!row.Image2.empty())
        if (CZQBaseSpriteWnd* image = WndAtIndex(kImage2))
            image->setWndImage(row.Image2.c_str(), 0, false);
    // Each text goes to its label and, where one is given, to a second label with the same words.
    // MainText has no second label, hence its 0.
    const struct {
        int textId;
        int label;
        int shadow; // 0: none
    } lines[] = {
        {row.MainTitle, kMainTitle, kMainTitle2}, {row.MainText, kMainText, 0},
        {row.SubTitle1, kSubTitle1, kSubTitle1b}, {row.SubText1, kSubText1, kSubText1b},
        {row.SubTitle2, kSubTitle2, kSubTitle2b}, {row.SubText2, kSubText2, kSubText2b},
    };
    for (const auto& line : lines) {
        const std::string s = text(line.textId);
        putText(WndAtIndex(line.label), s);
        if (line.shadow)
            putText(WndAtIndex(line.shadow), s);
    }
}

void VAZNewsWnd::setNewsShow(bool show)
{
    if (!show) {
        // The visibility test makes the follow-ups run once per showing: closing a page that is
        // already hidden starts nothing. The level is read now, so it is the one at closing time.
        if (isVisible())
            followUps(playerLevel());
        setVisible(false);
        return;
    }
    // The first show reads the layout and the table.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Must come after the load above, as m_rows would still be empty. A level without a row
    // returns here and opens nothing.
    const NewsRow* row = rowOf(playerLevel());
    if (!row)
        return;
    fill(*row);
    setVisible(true);
    // Registers the same control and message that EventPro answers by closing the page.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kCloseBack, WND_MSG_ENDED);
}

void VAZNewsWnd::followUps(int level)
{
    const UserData* record = cafereq::playerRecord();
    // Level 13 is tested first and so never reaches the review branch, although it is above 10.
    if (level == kLevelPendant) {
        ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        // Without a record or buff data this is false, and the offer is shown.
        const bool running = record && record->getLMI() != 0 && buffs &&
                             buffs->fnCheckBuffDoItNow(record->getLMI(), record->getLMET());
        if (!running)
            shopApi().VAZPackagePandentBWnd.fnPackagePandentB_Show(true, true);
    } else if (level == kLevelMonthly || level > kLevelReviewAbove) {
        // A player with no review yet gets the prompt. Otherwise level 7 asks for the monthly
        // event, while level 11 or 12 gets nothing more.
        if (record && record->getReviewCount() == 0) {
            if (CZQWndControler* c = CZQWndControler::sharedUIController())
                c->fnReviePopup(true);
        } else if (level == kLevelMonthly) {
            eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent(false, kMonthlyTab);
        }
    }
    // These refreshes run at each closing, whatever the level.
    questsApi().CSNGNew_QuestMgr.updateQuest();
    questsApi().CSNGStoryMgr.updateStory();
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->ExtendObj_CheckItem();
}

// --- touches ---

int VAZNewsWnd::EventPro(stWndEventPrc event)
{
    // Only the end of a touch acts, so pressing a button does not close the page until release.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose:
    case kCloseBack: setNewsShow(false); break;
    default: break;
    }
    return 1;
}
