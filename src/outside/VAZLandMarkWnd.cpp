/*
 * Owns the landmark table and connects the tree and bed panels with the map's grades and the
 * expansion popup. The constructor loads the table into two row lists; fnShow looks up the rows
 * for the current grades and the ones after them and passes them to the panels, which keep plain
 * pointers to the next rows. A panel's button comes back through fnTreeUpgrade or fnBedUpgrade,
 * which lists the cost in the popup and closes this window. The panels exist once the layout has
 * been read, so fnShow and Check_Upgrade_LandMark force that read before using them. The
 * landmark_view helpers give both panels the same rules for frames, offsets, texts and colours.
 */
#include "outside/VAZLandMarkWnd.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "data/TableFile.h"
#include "outside/CSNGPopUp_Extend.h"
#include "outside/VAZLandMarkFlowerBed.h"
#include "outside/VAZLandMarkTreeWnd.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// From this grade on the tree asks for no flower-bed grade.
constexpr int kFreeTreeGrade = 7;
constexpr int kMarkerTag = 20130;
constexpr int kPointerTag = 201;
constexpr int kLandmarkHint = 20;
constexpr int kGoldType = 19;
constexpr int kGoodsType = 9;
constexpr int kBedItems = 34;
constexpr std::size_t kTextCapacity = 256;
// The grade pictures move up by these for grades 1 to 5.
constexpr std::array<float, 5> kGradeOffsets{40, 30, 20, 0, 0};

// Both grades come from layer 0 of the shown map. Null here turns into grade 0 in treeGrade and
// bedGrade.
const CBaseMapInfo* firstLayerInfo()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer = map ? map->getMapLayer(0) : nullptr;
    return layer ? layer->getMapInfo() : nullptr;
}

int treeGrade()
{
    const CBaseMapInfo* info = firstLayerInfo();
    return info ? info->getLandMarkGrade() : 0;
}

int bedGrade()
{
    const CBaseMapInfo* info = firstLayerInfo();
    return info ? info->getFlowerpotGrade() : 0;
}

CSNGCatInnerObj* landmarkObject()
{
    CSNGCatInnerObjMgr* objects = cafe_layers::shown(0);
    return objects ? objects->fnGetLandMarkPos() : nullptr;
}

// The pattern has to take a number and then a string, in that order. If the checked formatting
// yields nothing, the title is empty and the popup still opens.
std::string titleLine(int textId, int grade, int titleIndex)
{
    return formatChecked(text(textId), kTextCapacity, "landmark title", grade, text(titleIndex).c_str())
        .value_or(std::string());
}

} // namespace

namespace landmark_view {

float gradeOffset(int grade)
{
    // The table covers grades 1 to 5: any other grade stays in place.
    if (grade < 1 || grade > static_cast<int>(kGradeOffsets.size()))
        return 0.0f;
    // Grade 1 reads entry 0 and moves by 40, grade 3 reads entry 2 and moves by 20; grades 4 and 5
    // have entries of 0.
    return kGradeOffsets[static_cast<std::size_t>(grade - 1)];
}

// Grades 0 and 1 both give frame 0. The test comes before the cast, since a negative number made
// unsigned would be a huge frame.
unsigned gradeFrame(int grade) { return grade > 0 ? static_cast<unsigned>(grade - 1) : 0u; }

// The pattern decides how many arguments are passed: one for a single %d, otherwise the grade
// twice. A pattern that fits neither form gives an empty string.
std::string gradeText(int textId, int grade)
{
    const std::string pattern = text(textId);
    if (formatMatches(pattern, "%d"))
        return formatChecked(pattern, kTextCapacity, "landmark grade", grade).value_or(std::string());
    // The sample's text 3229 names the grade twice (grade and level), as the billboard reads it.
    return formatChecked(pattern, kTextCapacity, "landmark grade", grade, grade).value_or(std::string());
}

// A missing control or sprite counts as 0 frames, so the panels' test against a next grade of 1 or
// more fails and no picture is shown for it.
unsigned frameCount(CZQBaseSpriteWnd* picture)
{
    CZQBaseSprite* sprite = picture ? picture->getWndSprite() : nullptr;
    return sprite ? static_cast<unsigned>(sprite->getBaseFrames().size()) : 0u;
}

void paintHeld(CZQBaseSpriteWnd* panel, int index, bool isShort)
{
    CZQLabelTTFWnd* l = panel->label(index);
    if (!l)
        return;
    // Both outcomes set a colour because labels are reused: one painted red at an earlier fill
    // must go back to its layout colour once enough is held.
    if (isShort)
        l->setLableColor(255, 0, 0, false);
    else if (const stWndInfo* info = l->getWindInfo())
        l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
}

} // namespace landmark_view

VAZLandMarkWnd::VAZLandMarkWnd() { fnReadData(); }
VAZLandMarkWnd::~VAZLandMarkWnd() { fnDesttoyData(); }

VAZLandMarkWnd* VAZLandMarkWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZLandMarkWnd>(WndSlot::LandMark) : nullptr;
}

// --- the table ------------------------------------------------------------------------------

void VAZLandMarkWnd::fnDesttoyData()
{
    m_treeRows.clear();
    m_bedRows.clear();
}

void VAZLandMarkWnd::fnReadData()
{
    fnDesttoyData();
    // If the table can't be read, both lists stay empty, lookups return null and fnShow leaves the
    // panels unfilled.
    std::optional<CsvReader> csv = ReadCsvTable(kTable, {"Type", "grade"});
    if (!csv)
        return;
    // Data starts at row 1; cells are fetched by column name, so the order of the columns does not
    // matter.
    for (int r = 1; r < csv->getRowCount(); ++r) {
        const auto cell = [&](const char* column) { return csv->getDataVal(r, column); };
        // Only the bed type is tested, so a row with another Type value becomes a tree row.
        if (clampTo<int>(cell("Type")) == kTypeBedRow) {
            auto row = std::make_unique<tagFLOWERPOTGROWINGCONDITINOSDATA>();
            row->grade = clampTo<uint16_t>(cell("grade"));
            row->gradeIndex = clampTo<int32_t>(cell("gradeIndex"));
            row->titleIndex = clampTo<int32_t>(cell("titleIndex"));
            row->explaintIndex = clampTo<int32_t>(cell("explaintIndex"));
            row->cond2 = clampTo<int16_t>(cell("cond2"));
            row->Goldbar = clampTo<int16_t>(cell("Goldbar"));
            row->Silverbar = clampTo<int16_t>(cell("Silverbar"));
            row->Bronzebar = clampTo<int16_t>(cell("Bronzebar"));
            row->Ironbar = clampTo<int16_t>(cell("Ironbar"));
            row->cond1 = clampTo<int16_t>(cell("cond1"));
            m_bedRows.push_back(std::move(row));
        } else {
            auto row = std::make_unique<tagLANDMARKGROWINGCONDITIONSDATA>();
            row->grade = clampTo<uint16_t>(cell("grade"));
            row->gradeIndex = clampTo<int32_t>(cell("gradeIndex"));
            row->titleIndex = clampTo<int32_t>(cell("titleIndex"));
            row->explaintIndex = clampTo<int32_t>(cell("explaintIndex"));
            row->cond1 = clampTo<int32_t>(cell("cond1"));
            // Derived from the row's own grade, which must therefore be set first: grade 6 gives
            // 6, grade 7 gives 0.
            row->needBedGrade = row->grade < kFreeTreeGrade ? row->grade : 0;
            row->cond2 = clampTo<int32_t>(cell("cond2"));
            row->Goldbar = clampTo<int16_t>(cell("Goldbar"));
            row->Silverbar = clampTo<int16_t>(cell("Silverbar"));
            row->Bronzebar = clampTo<int16_t>(cell("Bronzebar"));
            row->Ironbar = clampTo<int16_t>(cell("Ironbar"));
            m_treeRows.push_back(std::move(row));
        }
    }
}

// The first row with the grade wins, so a later duplicate is never returned. Null for grade + 1 is
// how the panels learn that the top grade is reached: if the highest row is 9, asking for 10 gives
// null.
const tagLANDMARKGROWINGCONDITIONSDATA* VAZLandMarkWnd::fnGetTreeData(int grade) const
{
    for (const auto& r : m_treeRows)
        if (r->grade == grade)
            return r.get();
    return nullptr;
}

const tagFLOWERPOTGROWINGCONDITINOSDATA* VAZLandMarkWnd::fnGetFlowerpotData(int grade) const
{
    for (const auto& r : m_bedRows)
        if (r->grade == grade)
            return r.get();
    return nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZLandMarkWnd::getReadChildWnd(int kind, int index)
{
    // Kind and index must both match. The pointers kept here are for later calls into the panels;
    // the other controls are made by the shared helper.
    if (kind == WND_KIND_BASE && index == kTreePanel) {
        m_tree = new VAZLandMarkTreeWnd();
        return m_tree;
    }
    if (kind == WND_KIND_BASE && index == kBedPanel) {
        m_bed = new VAZLandMarkFlowerBed();
        return m_bed;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZLandMarkWnd::ReadScriptInfo(const char* path)
{
    // Cleared before the base read, because getReadChildWnd sets them while the controls are made;
    // clearing them afterwards would lose the new panels.
    m_tree = nullptr;
    m_bed = nullptr;
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the show steps: this may run inside the first setVisible.
    CZQBaseSpriteWnd::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void VAZLandMarkWnd::fnShow(bool show)
{
    // The marker is removed on closing as well as on opening, so this comes before the branch on
    // show.
    CSNGCatInnerObj* landmark = landmarkObject();
    if (landmark && landmark->getChildByTag(kMarkerTag))
        landmark->removeChildByTag(kMarkerTag, true);
    if (!show) {
        setVisible(false);
        return;
    }
    // The layout is read at the first show: the panels exist only after it.
    if (!getPreLoad() && !getWindInfo()) {
        // Switching on brings the layout in, and switching off keeps the window hidden until the
        // panels are filled. Once the window info exists, the block is skipped.
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    const int t = treeGrade();
    const int b = bedGrade();
    // The grades are read anew at each show, so a grade gained since the last one appears. Without
    // a row for the current grade the panel keeps its earlier content.
    if (const auto* current = fnGetTreeData(t); current && m_tree)
        m_tree->fnGetRatingUIView(current, fnGetTreeData(t + 1));
    if (const auto* current = fnGetFlowerpotData(b); current && m_bed)
        m_bed->fnGetRatingUIView(current, fnGetFlowerpotData(b + 1));
    // Removing the pointer first makes the hint start once per pointer: the next show finds no
    // such child and skips it.
    if (landmark && landmark->getChildByTag(kPointerTag)) {
        landmark->removeChildByTag(kPointerTag, true);
        questsApi().CSNGCheckQuestMgr.startTutorial(kLandmarkHint);
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

// Answers without opening the window and takes the grades from the map, not from what the panels
// last showed. With tree and bed both at 3 only the bed can qualify; with the bed at 4 only the
// tree can. Missing rows reach the panels as null and count as no.
bool VAZLandMarkWnd::Check_Upgrade_LandMark()
{
    // The panels read their pictures' frames: the layout must be there.
    if (!getPreLoad() && !getWindInfo()) {
        CZQBaseSpriteWnd::setVisible(true);
        CZQBaseSpriteWnd::setVisible(false);
    }
    const int t = treeGrade();
    const int b = bedGrade();
    const bool tree = m_tree && m_tree->fnCheckUpgrade(fnGetTreeData(t), fnGetTreeData(t + 1));
    const bool bed = m_bed && m_bed->fnCheckUpgrade(fnGetFlowerpotData(b), fnGetFlowerpotData(b + 1));
    return tree || bed;
}

// --- touches --------------------------------------------------------------------------------

int VAZLandMarkWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnShow(false); break;
    case kHelp:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
        break;
    default: break;
    }
    return 1;
}

// Uses the row the panel last showed, so the popup gets the same grade and cost the player saw.
// With no popup or no next row it returns before changing anything, and the window stays open.
void VAZLandMarkWnd::fnTreeUpgrade()
{
    CSNGPopUp_Extend* popup = CSNGPopUp_Extend::shared();
    const tagLANDMARKGROWINGCONDITIONSDATA* next = m_tree ? m_tree->getNext() : nullptr;
    if (!popup || !next)
        return;
    // Must come before the fnGetItemInfo calls, so that the popup's list starts afresh for this
    // upgrade.
    popup->fnDestroyVector();
    // A grade that costs no gold adds no entry, yet the popup still opens with its title.
    // Otherwise the entry carries the needed amount and the gold held, 0 without user data.
    if (next->cond2 != 0) {
        CSNGUser* user = appApi().CZQGameLayer.getUser();
        const UserData* r = user ? user->getUserData() : nullptr;
        popup->fnGetItemInfo(kGoldType, 0, 0, next->cond2, r ? clampTo<int>(r->getGold()) : 0);
    }
    popup->fnItemShow(true, CSNGPopUp_Extend::kModeTree, titleLine(kTextTreeTitle, next->grade, next->titleIndex));
    fnShow(false);
}

// Follows the same steps as fnTreeUpgrade with the bed's row and the popup's bed mode.
void VAZLandMarkWnd::fnBedUpgrade()
{
    CSNGPopUp_Extend* popup = CSNGPopUp_Extend::shared();
    const tagFLOWERPOTGROWINGCONDITINOSDATA* next = m_bed ? m_bed->getNext() : nullptr;
    if (!popup || !next)
        return;
    popup->fnDestroyVector();
    if (next->cond2 != 0) {
        // One entry for each material, frames 0 and 1, both with the full cond2: a value of 5 asks
        // for 5 of each, 10 items in all. The last argument, the held gold in the tree's case, is
        // 0 here.
        popup->fnGetItemInfo(kGoodsType, kBedItems, 0, next->cond2, 0);
        popup->fnGetItemInfo(kGoodsType, kBedItems, 1, next->cond2, 0);
    }
    popup->fnItemShow(true, CSNGPopUp_Extend::kModeBeds, titleLine(kTextBedTitle, next->grade, next->titleIndex));
    fnShow(false);
}
