/*
 * Loads the village quest and reward tables from CSV into one shared object, made on first use,
 * and answers lookups on them by line and quest number. Rows sit behind unique_ptr, so the plain
 * pointers handed out by lookups survive growth of the vectors, but not readFrom or
 * destroyInstance, which free the rows. Lookups scan in file order, so row order decides which of
 * two matching rows wins and how sub-quests are numbered.
 */
#include "quests/CSNGVillageQuestData.h"

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "engine/platform/Log.h"
#include "player/PlayerServices.h"

namespace {

// Returned by reference so that the functions below can fill, replace or clear the one shared
// pointer.
std::unique_ptr<CSNGVillageQuestData>& instance()
{
    static std::unique_ptr<CSNGVillageQuestData> data;
    return data;
}

template <class T>
T field(const CsvReader& csv, int row, const char* column)
{
    return toUnsignedField<T>(csv.getDataVal(row, column));
}

} // namespace

CSNGVillageQuestData* CSNGVillageQuestData::getInstance()
{
    auto& data = instance();
    // The results of the two reads are not looked at: if a file cannot be read, the object is kept
    // with that table empty, and later calls return it without trying again until destroyInstance.
    if (!data) {
        data = std::make_unique<CSNGVillageQuestData>();
        data->ReadVillageQuestData(kQuestFile);
        data->ReadVillageQuestRewardData(kRewardFile);
    }
    return data.get();
}

void CSNGVillageQuestData::destroyInstance() { instance().reset(); }

CSNGVillageQuestData* CSNGVillageQuestData::readFrom(const char* questFile, const char* rewardFile)
{
    auto& data = instance();
    data = std::make_unique<CSNGVillageQuestData>();
    data->ReadVillageQuestData(questFile);
    data->ReadVillageQuestRewardData(rewardFile);
    return data.get();
}

// Appends to the rows already held. Reading the same file twice into one object would leave
// getQuestMainData returning the earlier row, while getVectorQuestSubData would list its rows
// twice.
bool CSNGVillageQuestData::ReadVillageQuestData(const char* path)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, {"QuestMainType", "QuestIndex"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    // Row 0 is never stored, so a table with a row count of 1 adds no quests and still returns
    // true.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto q = std::make_unique<VQuestData>();
        q->QuestMainType = field<uint8_t>(*csv, row, "QuestMainType");
        q->QuestSubType = field<uint16_t>(*csv, row, "QuestSubType");
        q->QuestIndex = field<uint16_t>(*csv, row, "QuestIndex");
        q->QuestRequestLv = field<uint8_t>(*csv, row, "QuestRequestLv");
        q->Kind = field<uint8_t>(*csv, row, "Kind");
        q->Type = field<uint16_t>(*csv, row, "Type");
        q->SubType = field<uint8_t>(*csv, row, "SubType");
        q->Frame = field<uint8_t>(*csv, row, "Frame");
        q->Count = toIntField(csv->getDataVal(row, "Count"));
        q->TargetType = field<uint8_t>(*csv, row, "TargetType");
        q->TargetSubType = field<uint8_t>(*csv, row, "TargetSubType");
        q->TargetFrame = field<uint8_t>(*csv, row, "TargetFrame");
        const char* shortcut = csv->getDataChar(row, "ShortCutImage");
        // A null text becomes an empty string, as a string must not be built from a null pointer.
        q->ShortCutImage = shortcut ? shortcut : "";
        q->QuestTitleText = field<uint16_t>(*csv, row, "QuestTitleText");
        q->QuestText = field<uint16_t>(*csv, row, "QuestText");
        q->PassCash = field<uint8_t>(*csv, row, "PassCash");
        q->ShowNpc = field<uint8_t>(*csv, row, "ShowNpc");
        q->GuideTitle = field<uint16_t>(*csv, row, "GuideTitle");
        q->GuideText = field<uint16_t>(*csv, row, "GuideText");
        m_quests.push_back(std::move(q));
    }
    return true;
}

bool CSNGVillageQuestData::ReadVillageQuestRewardData(const char* path)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, {"Qtype", "Qindex"});
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto r = std::make_unique<VQuestRewardData>();
        r->Qtype = field<uint8_t>(*csv, row, "Qtype");
        r->Qindex = field<uint16_t>(*csv, row, "Qindex");
        r->RewardEXP = toIntField(csv->getDataVal(row, "RewardEXP"));
        r->GType1 = field<uint16_t>(*csv, row, "GType1");
        r->Type1 = field<uint16_t>(*csv, row, "Type1");
        r->SubType1 = field<uint8_t>(*csv, row, "SubType1");
        r->Frame1 = field<uint8_t>(*csv, row, "Frame1");
        r->Count1 = toIntField(csv->getDataVal(row, "Count1"));
        r->GType2 = field<uint16_t>(*csv, row, "GType2");
        r->Type2 = field<uint16_t>(*csv, row, "Type2");
        r->SubType2 = field<uint8_t>(*csv, row, "SubType2");
        r->Frame2 = field<uint8_t>(*csv, row, "Frame2");
        r->Count2 = toIntField(csv->getDataVal(row, "Count2"));
        m_rewards.push_back(std::move(r));
    }
    return true;
}

// The level is read anew on each call and is part of the match: a quest with QuestRequestLv 12
// gives null at player level 10 and is found from level 12 on. Callers must therefore expect null
// even for a number that is in the table.
const VQuestData* CSNGVillageQuestData::getQuestMainData(int line, int questIndex) const
{
    // Sub-quest rows carry QuestIndex 0: number 0 must not find them.
    if (questIndex < 1)
        return nullptr;
    const int level = playersvc::playerLevel();
    for (const auto& q : m_quests)
        if (q->QuestMainType == line && q->QuestIndex == questIndex && q->QuestRequestLv <= level)
            return q.get();
    return nullptr;
}

// Does not look at the player's level. CheckVillageQuest uses the position in this list as the
// sub-quest number of the stored counters, so reordering a quest's rows in the file would attach
// saved counts to other sub-quests.
std::vector<const VQuestData*> CSNGVillageQuestData::getVectorQuestSubData(int line, int questIndex) const
{
    std::vector<const VQuestData*> out;
    // Quest rows carry QuestSubType 0.
    if (questIndex < 1)
        return out;
    for (const auto& q : m_quests)
        if (q->QuestMainType == line && q->QuestSubType == questIndex)
            out.push_back(q.get());
    return out;
}

const VQuestRewardData* CSNGVillageQuestData::getQuestRewardData(int line, int questIndex) const
{
    for (const auto& r : m_rewards)
        if (r->Qtype == line && r->Qindex == questIndex)
            return r.get();
    return nullptr;
}

// A slot is left out only when its kind and type are both 0; the count is not tested. With GType1
// 0, Type1 0 and GType2 3, the result has one entry, the second slot's, at position 0.
std::vector<VQuestReward> filledRewards(const VQuestRewardData& row)
{
    std::vector<VQuestReward> out;
    if (row.GType1 != 0 || row.Type1 != 0)
        out.push_back({row.GType1, row.Type1, row.SubType1, row.Frame1, row.Count1});
    if (row.GType2 != 0 || row.Type2 != 0)
        out.push_back({row.GType2, row.Type2, row.SubType2, row.Frame2, row.Count2});
    return out;
}
