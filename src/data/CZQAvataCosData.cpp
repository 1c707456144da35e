/*
 * Reads the costume table into records keyed by row and answers lookups by walking through them.
 * ReadScriptInfo checks the path and hands over to CSV_ReadScriptInfo, which fills m_pieces; until
 * one read has succeeded the lookups find nothing. The pointers they return are held by m_pieces,
 * so a later successful read or the destructor can end them.
 */
#include "data/CZQAvataCosData.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "data/CellConvert.h"
#include "data/TableFile.h"

CZQAvataCosData* CZQAvataCosData::_sm_SharedGameAvataCosData = nullptr;

CZQAvataCosData::CZQAvataCosData()
{
    if (!_sm_SharedGameAvataCosData)
        _sm_SharedGameAvataCosData = this;
}

CZQAvataCosData::~CZQAvataCosData()
{
    m_pieces.reset();
    if (_sm_SharedGameAvataCosData == this)
        _sm_SharedGameAvataCosData = nullptr;
}

bool CZQAvataCosData::ReadScriptInfo(const char* path)
{
    // Only the CSV form of the table exists.
    if (!path || !std::strstr(path, ".csv"))
        return false;
    return CSV_ReadScriptInfo(path);
}

bool CZQAvataCosData::CSV_ReadScriptInfo(const char* path)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, {"Parts", "Looks"});
    if (!csv)
        return false;
    // The old pieces are dropped only after the new file has been read, so a failed read leaves
    // the earlier table in place.
    m_pieces = std::make_unique<Pieces>();
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto u8 = [&](const char* column) { return toUnsignedField<uint8_t>(csv->getDataVal(row, column)); };
        auto u16 = [&](const char* column) { return toUnsignedField<uint16_t>(csv->getDataVal(row, column)); };
        engine::RefPtr<AvataCosData> piece(new AvataCosData());
        // The RefPtr holds a reference of its own, so the one that came with new is given up here.
        piece->release();
        piece->setItemParts(u16("Parts"));
        piece->setItemLooks(u16("Looks"));
        piece->setItemReqLv(u8("ReqLv"));
        piece->setItemSkillValue(u16("Skill"));
        piece->setItemStaminaValue(u16("Stamina"));
        piece->setItemUpgradeSkill(u8("UpgradeSkill"));
        piece->setItemUpgradeStamina(u8("UpgradeStamina"));
        piece->setIsCash(csv->getDataVal(row, "IsCash") != 0);
        piece->setItemPrice(csv->getDataInt(row, "Price"));
        piece->setItemNameIndex(csv->getDataInt(row, "NameIndex"));
        piece->setItemExplainIndex(csv->getDataInt(row, "ExplainIndex"));
        piece->setSex(u8("Sex"));
        piece->setIsShopVisible(csv->getDataVal(row, "IsShopVisible") != 0);
        piece->setSortIndex(csv->getDataInt(row, "SortIndex"));
        // The loop starts at row 1, so that row gets key 0 and the keys run on without gaps.
        m_pieces->set(row - 1, piece.get());
    }
    return true;
}

AvataCosData* CZQAvataCosData::getAvataCosData(int part, int look) const
{
    if (!m_pieces)
        return nullptr;
    for (const auto& entry : *m_pieces) {
        if (entry.second->getItemParts() == part && entry.second->getItemLooks() == look)
            return entry.second;
    }
    return nullptr;
}

int CZQAvataCosData::getCount_AvataCos_At_Parts(int part) const
{
    if (!m_pieces)
        return 0;
    int count = 0;
    for (const auto& entry : *m_pieces) {
        if (entry.second->getIsShopVisible() && entry.second->getItemParts() == part)
            ++count;
    }
    return count;
}

AvataCosData* CZQAvataCosData::getAvataCosData_At_CosCount(int part, int n) const
{
    if (!m_pieces || n < 0)
        return nullptr;
    auto inShop = [part](const AvataCosData& piece) { return piece.getIsShopVisible() && piece.getItemParts() == part; };
    std::vector<int> sortIndices;
    for (const auto& entry : *m_pieces) {
        if (inShop(*entry.second))
            sortIndices.push_back(entry.second->getSortIndex());
    }
    if (static_cast<std::size_t>(n) >= sortIndices.size())
        return nullptr;
    std::sort(sortIndices.begin(), sortIndices.end());
    // With sort indices 30, 10, 20 and n = 1 the sorted list gives 20, and the second pass finds
    // its piece. With 10, 10, 20 both n = 0 and n = 1 ask for 10.
    int wanted = sortIndices[static_cast<std::size_t>(n)];
    for (const auto& entry : *m_pieces) {
        if (inShop(*entry.second) && entry.second->getSortIndex() == wanted)
            return entry.second;
    }
    return nullptr;
}
