/*
 * Loads the title table once, keeps its rows in memory and answers lookups by title index, by
 * position within a group and by link buff. The earned state lives in the same rows: the expert
 * entries mark titles as open, set their grade and move open titles to the front, which changes
 * the positions that the group lookups count. Wearing a title writes it to the player record at
 * once and sends it to the server; the answer either confirms it in the windows or, when the
 * request did not pass, puts the former title back. Lookups of an unknown title give 0, false or
 * null.
 */
#include "player/CSNGTitleMgr.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "guests/GuestsApi.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "quests/QuestsApi.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"

namespace {

// Holds the one reference that destroyInstance releases.
CSNGTitleMgr* g_instance = nullptr;

// Groups 1 and 2 are the same set, covering first types 1 and 2 together. A group outside 0 to 3
// matches nothing, so its count is 0.
bool inGroup(const TitleData& t, int group)
{
    switch (group) {
    case 0:
        return t.FirstType == 0;
    case 1:
    case 2:
        return t.FirstType == 1 || t.FirstType == 2;
    case 3:
        return t.FirstType == 3;
    default:
        return false;
    }
}

} // namespace

CSNGTitleMgr* CSNGTitleMgr::getInstance()
{
    // The table is read only when the instance is created. If that read fails the manager stays
    // empty and later calls do not try again.
    if (!g_instance) {
        g_instance = new CSNGTitleMgr();
        g_instance->ReadScriptInfo(kTablePath);
    }
    return g_instance;
}

void CSNGTitleMgr::destroyInstance()
{
    // A request in flight keeps its own reference to the old manager.
    if (g_instance)
        g_instance->release();
    // Open flags and earned grades go with the old rows, so a new instance needs
    // setting_Title_Opened to run again.
    g_instance = nullptr;
}

CSNGTitleMgr::~CSNGTitleMgr() = default;

bool CSNGTitleMgr::ReadScriptInfo(const char* path)
{
    // Cleared before reading, so a failed read leaves no titles rather than the former ones.
    m_titles.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"TitleIndex", "SortIndex"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path ? path : "");
        return false;
    }
    auto u8 = [&](int row, const char* column) { return toUnsignedField<uint8_t>(csv->getDataVal(row, column)); };
    auto u16 = [&](int row, const char* column) { return toUnsignedField<uint16_t>(csv->getDataVal(row, column)); };
    auto i32 = [&](int row, const char* column) { return toIntField(csv->getDataVal(row, column)); };
    static constexpr const char* kLinkColumns[kLinkBuffs] = {"Link_Buff_Count_1", "Link_Buff_Count_2",
                                                              "Link_Buff_Count_3"};
    static constexpr const char* kExplainColumns[kLinkBuffs] = {"ExplainIndex_1", "ExplainIndex_2", "ExplainIndex_3"};
    // Data begins at row 1; row 0 is skipped.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        TitleData t;
        t.TitleIndex = u16(row, "TitleIndex");
        t.SortIndex = u16(row, "SortIndex");
        t.FirstType = u8(row, "FirstType");
        t.SecondType = u8(row, "SecondType");
        t.ThirdType = u16(row, "ThirdType");
        t.ClaHurdle = i32(row, "ClaHurdle");
        t.Link_Type = u8(row, "Link_Type");
        for (int k = 0; k < kLinkBuffs; ++k) {
            t.Link_Buff_Count[k] = i32(row, kLinkColumns[k]);
            t.ExplainIndex[k] = i32(row, kExplainColumns[k]);
        }
        t.Favor_Buff_Type = u8(row, "Favor_Buff_Type");
        t.Favor_Buff_Give_Count = u8(row, "Favor_Buff_Give_Count");
        t.Favor_Buff_Recive_Count = u8(row, "Favor_Buff_Recive_Count");
        t.HaveExplainIndex = i32(row, "HaveExplainIndex");
        t.TitleNameIndex = i32(row, "TitleNameIndex");
        t.TargetIndex = i32(row, "TargetIndex");
        t.TitleGrade = u8(row, "TitleGrade");
        t.TitleGradeTextIndex = i32(row, "TitleGradeTextIndex");
        m_titles.push_back(t);
    }
    // Exchange sort, as the lists have always been ordered (titles of equal sort index may trade
    // places).
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        // Ends in ascending sort index. Ties can turn round: for 2a, 2b, 1 the first pass swaps 2a
        // with 1 and leaves 1, 2b, 2a. A library sort could order such ties differently.
        for (std::size_t j = i + 1; j < m_titles.size(); ++j) {
            if (m_titles[j].SortIndex < m_titles[i].SortIndex)
                std::swap(m_titles[i], m_titles[j]);
        }
    }
    return true;
}

// --- lookups ---------------------------------------------------------------------------------

const TitleData* CSNGTitleMgr::find(int title) const
{
    // The pointer goes into the vector. setting_Title_Opened swaps rows in place, so a pointer
    // kept across that call may show another title, and a new table read invalidates it.
    auto it = std::find_if(m_titles.begin(), m_titles.end(), [&](const TitleData& t) { return t.TitleIndex == title; });
    return it == m_titles.end() ? nullptr : &*it;
}

// Dropping const is sound because this method is not const, so the rows themselves may be changed.
TitleData* CSNGTitleMgr::SerchTitleData_At_TitleIndex(int title) { return const_cast<TitleData*>(find(title)); }

int CSNGTitleMgr::getTitleName_At_TitleIndex(int title) const
{
    const TitleData* t = find(title);
    return t ? t->TitleNameIndex : 0;
}

int CSNGTitleMgr::getHaveExplainIndex_At_TitleIndex(int title) const
{
    const TitleData* t = find(title);
    return t ? t->HaveExplainIndex : 0;
}

int CSNGTitleMgr::getTargetExplainIndex_At_TitleIndex(int title) const
{
    const TitleData* t = find(title);
    return t ? t->TargetIndex : 0;
}

int CSNGTitleMgr::getTitleGradeFrame_At_TitleIndex(int title) const
{
    // Gives the table's grade until the title is earned; open then overwrites it.
    const TitleData* t = find(title);
    return t ? t->TitleGrade : 0;
}

int CSNGTitleMgr::getTitleGradeNameIdex_At_TitleIndex(int title) const
{
    const TitleData* t = find(title);
    return t ? t->TitleGradeTextIndex : 0;
}

int CSNGTitleMgr::getTitleIconFrame_At_TitleIndex(int title) const
{
    const TitleData* t = find(title);
    // Sort index 1 maps to frame 0, which is also the result for an unknown title.
    return t ? t->SortIndex - 1 : 0;
}

bool CSNGTitleMgr::getTitleIsOpen_AtTitleIndex(int title) const
{
    const TitleData* t = find(title);
    return t && t->open != 0;
}

// The hurdle is part of the key: titles alike in all three types are told apart by the count they
// require.
TitleData* CSNGTitleMgr::SerchTitleData_At_MeisterTypes(int first, int second, int third, int hurdle)
{
    for (TitleData& t : m_titles) {
        if (t.FirstType == first && t.SecondType == second && t.ThirdType == third && t.ClaHurdle == hurdle)
            return &t;
    }
    return nullptr;
}

// --- groups ----------------------------------------------------------------------------------

const TitleData* CSNGTitleMgr::atListCount(int n, int group) const
{
    // A negative position has to be refused first, since counting down from it would never meet 0.
    if (n < 0)
        return nullptr;
    // The position drops only on rows of the group, because the group test comes first. With first
    // types 0, 3, 0, position 1 of group 0 passes the first row, skips the second and returns the
    // third.
    for (const TitleData& t : m_titles) {
        if (inGroup(t, group) && n-- == 0)
            return &t;
    }
    return nullptr;
}

int CSNGTitleMgr::getTitle_Count(int group) const
{
    // Uses the same group test as atListCount, so valid positions run from 0 to this count less
    // one.
    return static_cast<int>(std::count_if(m_titles.begin(), m_titles.end(), [&](const TitleData& t) { return inGroup(t, group); }));
}

int CSNGTitleMgr::getTitleName_At_ListCount(int n, int group) const
{
    const TitleData* t = atListCount(n, group);
    return t ? t->TitleNameIndex : 0;
}

int CSNGTitleMgr::getTitleIndex_At_ListCount(int n, int group) const
{
    const TitleData* t = atListCount(n, group);
    return t ? t->TitleIndex : 0;
}

// --- link buffs ------------------------------------------------------------------------------

int CSNGTitleMgr::positiveLinkBuff(const TitleData& t, int n)
{
    if (n < 0 || n >= kLinkBuffs)
        return -1;
    // Finds the slot of the n-th buff above 0, so callers can number the buffs without gaps. For
    // counts 0, 5, 3 and n = 1, slot 0 is skipped, slot 1 uses up n, and slot 2 is returned.
    for (int k = 0; k < kLinkBuffs; ++k) {
        if (t.Link_Buff_Count[k] > 0 && n-- == 0)
            return k;
    }
    return -1;
}

int CSNGTitleMgr::getTitle_Explain_Count(int title) const
{
    // Title 0 stands for no title and is not looked up.
    const TitleData* t = title != 0 ? find(title) : nullptr;
    if (!t)
        return 0;
    return static_cast<int>(std::count_if(std::begin(t->Link_Buff_Count), std::end(t->Link_Buff_Count),
                                          [](int32_t c) { return c > 0; }));
}

int CSNGTitleMgr::getTitle_Explain_BuufCount_AtIndexAndTitleIndex(int n, int title) const
{
    const TitleData* t = title != 0 ? find(title) : nullptr;
    const int k = t ? positiveLinkBuff(*t, n) : -1;
    // A missing title leaves the slot at -1, so the pointer is not read when it is null.
    return k < 0 ? 0 : t->Link_Buff_Count[k];
}

int CSNGTitleMgr::getTitle_Explain_TextIndex_AtIndexAndTitleIndex(int n, int title) const
{
    const TitleData* t = title != 0 ? find(title) : nullptr;
    // Picks the slot by the same rule as the count getter, so a given n yields a text and a count
    // that belong together.
    const int k = t ? positiveLinkBuff(*t, n) : -1;
    return k < 0 ? 0 : t->ExplainIndex[k];
}

int CSNGTitleMgr::fnGetPetTitleIndex_for_BuffCount(int title, int second, int k) const
{
    const TitleData* t = find(title);
    // Here k is the raw slot, not the position among the positive buffs, so an empty slot's own
    // value is returned as it stands.
    if (!t || t->FirstType != kPetTitleType || t->SecondType != second || k < 0 || k >= kLinkBuffs)
        return 0;
    return t->Link_Buff_Count[k];
}

int CSNGTitleMgr::getTitle_HaveCount() const
{
    return static_cast<int>(std::count_if(m_titles.begin(), m_titles.end(), [](const TitleData& t) { return t.open != 0; }));
}

// --- earning ---------------------------------------------------------------------------------

void CSNGTitleMgr::open(int first, int second, int third, int hurdle, uint8_t grade)
{
    // Combinations that are not in the table are ignored. The flag is only ever set here, so a
    // title stays open even if the progress later falls short.
    if (TitleData* t = SerchTitleData_At_MeisterTypes(first, second, third, hurdle)) {
        t->open = 1;
        t->TitleGrade = grade;
    }
}

void CSNGTitleMgr::setting_Title_Opened()
{
    const std::optional<std::vector<ExpertTitleEntry>> entries = questsApi().VAZExpertWnd.getExpertEntries();
    // Without expert entries nothing changes, neither the row order nor the quest.
    if (!entries)
        return;
    for (const ExpertTitleEntry& entry : *entries) {
        if (!entry.record || !entry.progress)
            continue;
        const ExpertTitleEntry::Record& r = *entry.record;
        const ExpertTitleEntry::Progress& p = *entry.progress;
        if (r.thirdType != 0) {
            // With a third type only countB matters; the rating is not looked at.
            if (p.count >= r.countB)
                open(r.firstType, r.secondType, r.thirdType, r.countB, kGradeThirdType);
        } else if (p.count >= r.countA && p.ratingCode == kRatingAlmost) {
            // This rating opens just the countA title, with the lower of the two rating grades,
            // even when the count has also reached countB.
            open(r.firstType, r.secondType, 0, r.countA, kGradeRating4);
        } else if (p.count >= r.countB && p.ratingCode > kRatingTopAbove) {
            open(r.firstType, r.secondType, 0, r.countB, kGradeRating5);
            // The countA title is written too, so one opened earlier with kGradeRating4 now gets
            // kGradeRating5.
            open(r.firstType, r.secondType, 0, r.countA, kGradeRating5);
        }
    }
    // Brings open titles to the front. Sort order is not kept within the parts: closed 1, closed
    // 2, open 3 becomes 3, 2, 1. Positions passed to the ListCount getters therefore have to be
    // read anew afterwards.
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        for (std::size_t j = i + 1; j < m_titles.size(); ++j) {
            if (!m_titles[i].open && m_titles[j].open)
                std::swap(m_titles[i], m_titles[j]);
        }
    }
    // Reported on each completed run, whether or not a title was newly opened.
    playersvc::villageQuest(kQuestTitlesOpened);
}

// --- wearing ---------------------------------------------------------------------------------

bool CSNGTitleMgr::sendserver_set_cafe_title(int title)
{
    // A refusal here leaves the record and the remembered titles untouched.
    if (!playersvc::gate("CSNGTitleMgr:167"))
        return false;
    UserData* record = playersvc::record();
    // Remembered before the record is overwritten below; it serves both the undo and the log text.
    m_beforeTitle = record ? record->getTitleIndex() : 0;
    m_chosenTitle = title;
    // Worn at once; the next `User` node of any answer brings the server's word.
    if (record)
        record->setTitleIndex(title);
    RequestParams params(playersvc::cafeId());
    params.add(title);
    playersvc::sendAsync("cafe", "set_cafe_title", params, this,
                         httpresponse_selector(&CSNGTitleMgr::sendserver_set_cafe_title_FromServer),
                         "CSNGTitleMgr::sendserver_set_cafe_title_FromServer");
    return true;
}

void CSNGTitleMgr::sendserver_set_cafe_title_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed()) {
        // No answer brings the server's word: take the title off again.
        if (UserData* record = playersvc::record())
            record->setTitleIndex(m_beforeTitle);
        return;
    }
    // An answer that passed without success takes nothing back here: the record keeps the chosen
    // title until a `User` node replaces it.
    if (!reply.succeeded())
        return;
    // The windows, the log and the quest follow only once the server has accepted the title.
    guestsApi().CSNGAvataTitleWnd.setting_TitleList();
    guestsApi().CSNGAvataWnd.setTitleName(m_chosenTitle);
    playersvc::log("cafe", "set_cafe_title",
                   "befor:" + std::to_string(m_beforeTitle) + "; after:" + std::to_string(m_chosenTitle));
    playersvc::villageQuest(kQuestTitleWorn);
}
