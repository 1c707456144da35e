// The expert collection's data: the two tables, the progress of the login record and of
// cafe/get_experts, the points per kind and the claim scan.
#include "quests/VAZExpertWnd.h"

#include <cstdio>
#include <string>

#include "app/AppApi.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataWnd.h"
#include "hud/CZQHudInfoLayer.h"
#include "player/CSNGTitleMgr.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// Reads one table cell as a 16-bit unsigned number. Every numeric column of both tables goes
// through here, so a value in them has to fit 0 to 65535.
uint16_t cell(const CsvReader& csv, int row, const char* column)
{
    return toUnsignedField<uint16_t>(csv.getDataVal(row, column));
}

// Builds the attribute name from a prefix and a number, so "SMR" and 12 read "SMR12". The 16-byte
// buffer holds a three-letter prefix with a five-digit number and its terminator; a longer prefix
// needs a larger one.
uint32_t attribute(AnswerDocument::Node* node, const char* prefix, int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%d", prefix, number);
    return attributeAs<uint32_t>(node, name);
}

// Level 0 also stands for "no avatar window yet", so progress applied before that window exists
// gives the NPC a count of 0.
int vipLevel(int npc)
{
    const CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    return avatar ? avatar->fnGetVIPLevel(npc) : 0;
}

void setBadge(bool on)
{
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->setAction_Achieve(on);
}

} // namespace

// --- tables ----------------------------------------------------------------------------------

void VAZExpertWnd::fnSettingData()
{
    // The entries must be read before fnSetCollect, which links them by raw pointer. The reward
    // table is looked up by index on demand, so its place in the order is free.
    fnReadCSVData();
    fnReadRewardCSVData();
    fnSetCollect();
}

void VAZExpertWnd::fnReadCSVData(const char* path)
{
    // Cleared before the read, so a table that fails to load leaves the collection empty rather
    // than holding old rows. This destroys the entries, and with them the targets of the parent
    // and children pointers, so fnSetCollect has to run again afterwards.
    m_entries.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"firstType", "secondType", "thirdType"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    // Data starts at row 1; row 0 is skipped.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto e = std::make_unique<MeisterInfo>();
        e->firstType = cell(*csv, row, "firstType");
        e->secondType = cell(*csv, row, "secondType");
        e->thirdType = cell(*csv, row, "thirdType");
        e->category = cell(*csv, row, "category");
        // The columns are hurdle0 to hurdle3 and reward0 to reward3. Index k belongs to the step
        // from rating k to k + 1: an entry at rating 2 is measured against hurdle2.
        for (int k = 0; k < 4; ++k) {
            char column[16];
            std::snprintf(column, sizeof column, "hurdle%d", k);
            e->hurdle[static_cast<std::size_t>(k)] = cell(*csv, row, column);
            std::snprintf(column, sizeof column, "reward%d", k);
            e->reward[static_cast<std::size_t>(k)] = cell(*csv, row, column);
        }
        // Entries are held by unique_ptr, so their addresses stay fixed while the vector grows;
        // the group links rely on that.
        m_entries.push_back(std::move(e));
    }
}

void VAZExpertWnd::fnReadRewardCSVData(const char* path)
{
    m_rewards.clear();
    std::optional<CsvReader> csv = ReadCsvTable(path, {"index", "Kind"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    for (int row = 1; row < csv->getRowCount(); ++row)
        m_rewards.push_back({.index = cell(*csv, row, "index"),
                             .Kind = cell(*csv, row, "Kind"),
                             .Type = cell(*csv, row, "Type"),
                             .Subtype = cell(*csv, row, "Subtype"),
                             .Frame = cell(*csv, row, "Frame"),
                             .rewardcount = cell(*csv, row, "rewardcount")});
}

// Links every item to the group with the same firstType and secondType by comparing all pairs, so
// groups and items may stand in any order in the table. Children keep the table's order.
void VAZExpertWnd::fnSetCollect()
{
    for (const auto& group : m_entries) {
        if (!group->isGroup())
            continue;
        // Emptied first, so a repeated call does not list the same child twice.
        group->children.clear();
        for (const auto& item : m_entries) {
            if (item->isGroup() || item->firstType != group->firstType || item->secondType != group->secondType)
                continue;
            item->parent = group.get();
            group->children.push_back(item.get());
        }
    }
}

int VAZExpertWnd::fnRatingNumber(const MeisterInfo* entry) const
{
    if (!entry || !entry->progress)
        return 0;
    // A mask outside the five is shown as rating 0; it is never claimable and adds no points.
    return meisterRatingOf(entry->progress->ratingMask).value_or(0);
}

// Linear search: the first row with the index wins when the table repeats one, and null means no
// such reward.
const MeisterRewardInfo* VAZExpertWnd::fnFindRewardData(int index) const
{
    for (const MeisterRewardInfo& r : m_rewards)
        if (r.index == index)
            return &r;
    return nullptr;
}

int VAZExpertWnd::fnGetAllCount(int kind) const
{
    int sum = 0;
    for (const auto& e : m_entries) {
        // Groups are left out, so a group's own rating adds nothing to the total.
        if (e->isGroup() || !e->progress)
            continue;
        const bool counted = (kind == 0 && e->firstType == kMachine) ||
                             (kind == 1 && (e->firstType == kOutside || e->firstType == kNpc)) ||
                             (kind == 2 && e->firstType == kPet);
        if (counted)
            sum += meisterPointsOf(e->progress->ratingMask);
    }
    return sum;
}

bool VAZExpertWnd::fnCheckPetData(int species) const
{
    // Only item entries are tested, because a pet group's count holds points rather than a count
    // from the server.
    for (const auto& e : m_entries)
        if (!e->isGroup() && e->firstType == kPet && e->secondType == species && e->progress && e->progress->count != 0)
            return true;
    return false;
}

std::vector<ExpertTitleEntry> VAZExpertWnd::getExpertEntries() const
{
    std::vector<ExpertTitleEntry> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries) {
        ExpertTitleEntry t;
        // The titles' two counts are the last two hurdles.
        t.record = ExpertTitleEntry::Record{e->firstType, e->secondType, e->thirdType, e->hurdle[2], e->hurdle[3]};
        if (e->progress)
            t.progress = ExpertTitleEntry::Progress{static_cast<int>(e->progress->count),
                                                    static_cast<int>(e->progress->ratingMask)};
        out.push_back(t);
    }
    return out;
}

// --- progress --------------------------------------------------------------------------------

void VAZExpertWnd::fnGetRewardExperts(bool fromLogin)
{
    if (!fromLogin) {
        sendGetExperts();
        return;
    }
    const std::string answer = appApi().CZQGameLayer.getget_cafe_login_info();
    if (answer.empty())
        return;
    // Progress is applied first and the titles are updated after it, the same order as in the
    // cafe/get_experts callback.
    fnGetRewardExpertsData(answer);
    CSNGTitleMgr::getInstance()->setting_Title_Opened();
}

void VAZExpertWnd::fnGetRewardExpertsData(const std::string& loginAnswer)
{
    // The nodes belong to this local document. applyExpert copies plain numbers out of them and
    // keeps no node, so the document may end with this method.
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(loginAnswer) ? doc.top() : nullptr;
    AnswerDocument::Node* section = root ? root->first_node("CF2") : nullptr;
    applyExpert(section ? section->first_node("Expert") : nullptr);
}

void VAZExpertWnd::fnGetRewardExpertsXML(AnswerDocument::Node* rslt)
{
    applyExpert(rslt ? rslt->first_node("Expert") : nullptr);
}

// Copies the masks and counts of the Expert node into the entries, then runs the claim scan. A
// null node keeps the progress already held but still scans, so badge and placement follow the
// entries in either case.
void VAZExpertWnd::applyExpert(AnswerDocument::Node* expert)
{
    if (expert) {
        for (const auto& e : m_entries) {
            // Starts from a fresh record, so an entry whose thirdType has no case below drops its
            // earlier progress instead of keeping it.
            MeisterProgress p;
            const int s = e->secondType;
            const int t = e->thirdType;
            switch (e->firstType) {
            case kMachine:
            case kOutside:
                // Group masks are numbered by secondType, item masks and counts by thirdType. A
                // group gets no count here; recountGroups fills it.
                if (t == 0) {
                    p.ratingMask = attribute(expert, "SSR", s);
                } else {
                    p.ratingMask = attribute(expert, "SMR", t);
                    p.count = attribute(expert, "SMC", t);
                }
                break;
            case kNpc:
                if (t == 0) {
                    p.ratingMask = attribute(expert, "NTR", s);
                } else if (t == 1) {
                    p.ratingMask = attribute(expert, "NKR", s);
                    // The server keeps no count here: the NPC's friendship level is the count.
                    const int level = vipLevel(s);
                    p.count = level > 0 ? static_cast<uint32_t>(level) : 0;
                } else if (t == 2) {
                    p.ratingMask = attribute(expert, "NOR", s);
                    p.count = attribute(expert, "NOC", s);
                }
                break;
            case kPet: {
                static constexpr const char* kMasks[] = {"PTR", "PLR", "PGR", "PQR"};
                static constexpr const char* kCounts[] = {nullptr, "PLC", "PGC", "PQC"};
                // Keeps t inside both four-element arrays. The null in kCounts marks the group
                // row, whose count is summed later.
                if (t <= 3) {
                    p.ratingMask = attribute(expert, kMasks[t], s);
                    if (kCounts[t])
                        p.count = attribute(expert, kCounts[t], s);
                }
                break;
            }
            default: break;
            }
            e->progress = p;
        }
        // A second pass, because a group's count is the sum of its children's points and needs all
        // masks in place.
        for (const auto& e : m_entries)
            if (e->isGroup())
                recountGroups(e->secondType);
    }
    fnGetRewardComplate();
}

// Sets the count of each group with this secondType to the points of its children. Groups of
// another kind with the same number are recounted too, which changes nothing wrongly since each
// sums its own children.
void VAZExpertWnd::recountGroups(int secondType)
{
    for (const auto& group : m_entries) {
        if (!group->isGroup() || group->secondType != secondType)
            continue;
        uint32_t total = 0;
        for (const MeisterInfo* child : group->children)
            if (!child->isGroup() && child->secondType == group->secondType && child->progress)
                total += static_cast<uint32_t>(meisterPointsOf(child->progress->ratingMask));
        if (!group->progress)
            group->progress = MeisterProgress{};
        // Only the count is replaced; the group's rating mask stays as the server or a claim left
        // it.
        group->progress->count = total;
    }
}

// --- claim scan ------------------------------------------------------------------------------

bool VAZExpertWnd::fnGetRewardComplate()
{
    // The positions are counted along the table and restart when firstType or category changes.
    // Rows of one sub-tab therefore need to stand together: a run that is broken and resumed
    // starts again at 0.
    int runFirst = -1;
    int runCategory = -1;
    int groupPosition = -1;
    int itemPosition = 0;
    for (const auto& e : m_entries) {
        const std::optional<int> rating = e->progress ? meisterRatingOf(e->progress->ratingMask) : std::nullopt;
        if (!rating)
            continue;
        if (e->firstType != runFirst || e->category != runCategory) {
            runFirst = e->firstType;
            runCategory = e->category;
            groupPosition = -1;
        }
        if (e->isGroup()) {
            ++groupPosition;
            itemPosition = 0;
        }
        const int r = *rating;
        // The entry can be claimed when its count reaches the hurdle of its current rating. At
        // rating 2 with hurdle2 = 100, a count of 100 qualifies and 99 does not. The first test
        // also keeps the index inside the four hurdles, since the top rating has none.
        if (r < kMeisterTopRating && e->progress->count >= e->hurdle[static_cast<std::size_t>(r)]) {
            setBadge(true);
            // Items ahead of any group fall back to group 0. A claimable group gives item position
            // 0, its third item gives 2. The scan ends at this first hit.
            placeAt(e.get(), groupPosition < 0 ? 0 : groupPosition, itemPosition);
            return true;
        }
        if (!e->isGroup())
            ++itemPosition;
    }
    setBadge(false);
    return false;
}

void VAZExpertWnd::placeAt(const MeisterInfo* entry, int groupPosition, int itemPosition)
{
    // Outside buildings and NPCs share the town tab.
    const int tab = entry->firstType == kMachine ? kTabMachines : entry->firstType == kPet ? kTabPets : kTabTown;
    // The choices go from outer to inner: tab, sub-tab, group, then the item's page once the panel
    // is refreshed.
    fnFristTapChoice(tab);
    fnCategoryChoise(entry->category);
    fnThirdTypeChoise(groupPosition);
    refreshPanel();
    if (m_itemList)
        m_itemList->MoveToPage(itemPosition, false, nullptr, nullptr, true);
    // Tells CB_GetRewardPetExperts that a place is already chosen, so it does not move the window
    // to its default tab.
    m_openOnAnswer = false;
}
