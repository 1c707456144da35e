/*
 * Keeps a state for each hint type and moves it only forward, from not met to arrow shown to
 * explained. getInstance loads the states from the settings and the pages from the table, and does
 * so again when the game layer has changed. CheckQuestIndicator_AtType places the arrow and
 * startTutorial opens the explaining window; both record the step through setState, which saves at
 * once. A hint may skip the arrow and go straight to explained.
 */
#include "quests/CSNGCheckQuestMgr.h"

#include <cstdlib>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "net/SettingsKeys.h"
#include "player/PlayerServices.h"
#include "quests/CSNGCheckQuestWnd.h"
#include "ui/CZQWndControler.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kHud = "Data/UI/Main_HUD.UI";
constexpr const char* kIndicator = "Indicator.spr";
// The landmark hint points nowhere; it restarts the camera tour instead.
constexpr int kLandmarkHint = 20;

// Where a type's arrow goes: a map object (type, subtype), a HUD control, or nowhere.
struct ArrowPlace {
    int hint;
    int objectType;   // 0: a HUD control
    int objectSubtype;
    int hudControl;
};
// Types 1 to 5, 8 and 13 point at map objects, the others at controls of the main HUD. A type that
// is not listed gets no arrow.
constexpr ArrowPlace kArrows[] = {
    {1, 5, 1, 0},   {2, 7, 1, 0},   {3, 42, 1, 0},  {4, 42, 1, 0}, {5, 42, 10, 0}, {6, 0, 0, 41},
    {8, 52, 1, 0},  {12, 0, 0, 46}, {13, 51, 1, 0}, {21, 0, 0, 107}, {24, 0, 0, 165},
};

std::unique_ptr<CSNGCheckQuestMgr>& instance()
{
    static std::unique_ptr<CSNGCheckQuestMgr> mgr;
    return mgr;
}

// Reads integers separated by commas or spaces and stops at the first text that is no number:
// "3,12 7" gives 3, 12, 7, while "4,x,5" gives only 4. Null or empty text gives an empty list.
std::vector<int> numbers(const char* text)
{
    std::vector<int> out;
    if (!text)
        return out;
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p)
            break;
        out.push_back(static_cast<int>(v));
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return out;
}

} // namespace

// A rebuild destroys the old manager and its rows, so neither this pointer nor those from rowsOf
// may be kept across a change of game layer.
CSNGCheckQuestMgr* CSNGCheckQuestMgr::getInstance()
{
    auto& mgr = instance();
    // A new game layer reads the table and the stored states again.
    if (mgr && mgr->m_layer != appApi().CZQGameLayer._sm_SharedGameLayer())
        mgr.reset();
    if (!mgr) {
        mgr = std::make_unique<CSNGCheckQuestMgr>();
        mgr->m_layer = appApi().CZQGameLayer._sm_SharedGameLayer();
        mgr->setCQUserDefault(false);
        mgr->ReadCheckQuest(kFile);
    }
    return mgr.get();
}

// Does not compare the layer, so it can return null or a manager made for an earlier layer.
CSNGCheckQuestMgr* CSNGCheckQuestMgr::existing() { return instance().get(); }

void CSNGCheckQuestMgr::destroyInstance() { instance().reset(); }

void CSNGCheckQuestMgr::ReadCheckQuest(const char* path)
{
    m_rows.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"CheckType"}, false);
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    // A null cell becomes empty text, since appending a null pointer to a std::string is
    // undefined.
    auto text = [&](int row, const char* column) {
        const char* v = csv->getDataChar(row, column);
        return v ? v : "";
    };
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto d = std::make_unique<CheckQuestData>();
        d->CheckType = clampTo<uint8_t>(csv->getDataVal(row, "CheckType"));
        d->SortIndex = clampTo<uint8_t>(csv->getDataVal(row, "SortIndex"));
        d->ReqLv = clampTo<uint8_t>(csv->getDataVal(row, "ReqLv"));
        d->UI_Name = std::string("Data/UI/") + text(row, "UI_Name");
        d->UI_Index = numbers(csv->getDataChar(row, "UI_Index"));
        d->TouchIndex = numbers(csv->getDataChar(row, "TouchIndex"));
        d->IsIndicator = clampTo<uint8_t>(csv->getDataVal(row, "IsIndicator"));
        d->IsText = clampTo<uint8_t>(csv->getDataVal(row, "IsText"));
        d->PosX = static_cast<float>(csv->getDataVal(row, "PosX"));
        d->PosY = static_cast<float>(csv->getDataVal(row, "PosY"));
        d->NpcKind = clampTo<uint16_t>(csv->getDataVal(row, "NpcKind"));
        d->NpcTextIndex = clampTo<uint16_t>(csv->getDataVal(row, "NpcTextIndex"));
        // Each row is allocated on its own, so the pointers rowsOf returns do not move when the
        // vector grows. Clearing the rows ends them.
        m_rows.push_back(std::move(d));
    }
}

void CSNGCheckQuestMgr::setCQUserDefault(bool write)
{
    // Loading over a filled map would replace the states held in memory.
    if (!write && !m_states.empty())
        return;
    for (int type = 1; type <= kTypes; ++type) {
        // A type without a settings key is neither loaded nor saved.
        const SettingsKey<int>* key = settings_keys::checkQuestKey(type);
        if (!key)
            continue;
        if (write) {
            const auto found = m_states.find(type);
            writeSetting(*key, found == m_states.end() ? 0 : found->second);
        } else {
            m_states[type] = readSetting(*key);
        }
    }
}

// A type above kTypes counts as explained, so startTutorial(26) does nothing. A type with no
// stored state counts as not met.
int CSNGCheckQuestMgr::getCheckQuest_State(int type) const
{
    if (type < 0)
        type = 0;
    if (type > kTypes)
        return kExplained;
    const auto found = m_states.find(type);
    return found == m_states.end() ? kNotMet : found->second;
}

std::vector<const CheckQuestData*> CSNGCheckQuestMgr::rowsOf(int type) const
{
    std::vector<const CheckQuestData*> rows;
    for (const auto& r : m_rows)
        if (r->CheckType == type)
            rows.push_back(r.get());
    return rows;
}

void CSNGCheckQuestMgr::setState(int type, int state)
{
    m_states[type] = state;
    // Writes the whole set of keys, not just the changed one.
    setCQUserDefault(true);
}

bool CSNGCheckQuestMgr::CheckQuestIndicator_AtType(int type)
{
    // The size check that follows also guarantees that rows.front() exists for the level test.
    const std::vector<const CheckQuestData*> rows = rowsOf(type);
    // A one-page hint explains itself when its feature opens; it has no way in to point at.
    if (rows.size() < 2)
        return false;
    if (type < 1 || type > kTypes || getCheckQuest_State(type) != kNotMet)
        return false;
    // The first row in file order sets the level for the whole hint; ReqLv on later pages is not
    // read here.
    if (playersvc::playerLevel() < rows.front()->ReqLv)
        return false;
    if (type == kLandmarkHint) {
        if (appApi().CZQGameLayer.getFocusIndex() != 0)
            appApi().CZQGameLayer.setFocusIndex(0);
    } else {
        for (const ArrowPlace& place : kArrows) {
            if (place.hint != type)
                continue;
            CZQBaseSprite* arrow = CZQBaseSprite::create(kIndicator);
            if (!arrow)
                break;
            // The bottom centre of the arrow sits on its position.
            arrow->setAnchorPoint({0.5f, 0});
            if (place.objectType != 0) {
                worldApi().VAZPanZoomLayer.setSystemNavi(place.objectType, place.objectSubtype, arrow, 0);
            } else if (CZQWndControler* ctrl = CZQWndControler::sharedUIController()) {
                ctrl->setNew_SystemNavi(kHud, {place.hudControl}, arrow);
            }
            break;
        }
    }
    // Recorded also for a type without an entry in kArrows, such as 7, so the hint is not tried
    // again.
    setState(type, kArrowShown);
    return true;
}

void CSNGCheckQuestMgr::startTutorial(int type)
{
    if (getCheckQuest_State(type) >= kExplained)
        return;
    CSNGCheckQuestWnd* wnd = CSNGCheckQuestWnd::shared();
    // Leaves before the state changes, so a hint that finds the window busy can still open on a
    // later call.
    if (!wnd || wnd->isVisible())
        return;
    wnd->setshow_CheckQuestWnd(true, type);
    // Saved as soon as the window is told to open, not when its last page is read, so a hint
    // broken off midway does not come back.
    setState(type, kExplained);
}
