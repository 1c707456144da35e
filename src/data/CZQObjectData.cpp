/*
 * Loads the object table from CSV into groups of reference-counted records, then answers searches
 * by scanning them. For each row the key cells are checked first, then the other columns are
 * copied with their texts already looked up, and the workspace masks come last because they depend
 * on sizes copied before. The searches share two walks, one that stops at the first match and one
 * that visits every record. Player level, stored materials and tutorial state are asked for during
 * the call, so such results can change without a reload.
 */
#include "data/CZQObjectData.h"

#include <algorithm>
#include <optional>

#include "data/CZQLocalizaion.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "player/PlayerApi.h"
#include "quests/QuestsApi.h"
#include "engine/platform/Log.h"

namespace {

// A pet toy that stays listed in the shop during the tutorial.
constexpr int kTutorialPetToySubtype = 21;

// The cell holds a text id that is resolved while the table is read; nothing here resolves it
// again afterwards, so a new language needs a new read.
std::string localText(const CsvReader& csv, int row, const char* column)
{
    return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(csv.getDataInt(row, column));
}

template <class T>
T unsignedCell(const CsvReader& csv, int row, const char* column)
{
    return toUnsignedField<T>(csv.getDataVal(row, column));
}

int16_t shortCell(const CsvReader& csv, int row, const char* column)
{
    return toSignedField<int16_t>(csv.getDataVal(row, column));
}

// Leaves group number, type and index to ReadScriptInfo and the row masks to readWorkspace.
// Columns are found by name, not position, so the strings must keep the file's own spelling, as in
// "NeedRibon".
void fillRecord(ObjData& r, const CsvReader& c, int row)
{
    r.setName(localText(c, row, "NameIndex"));
    r.setExplain(localText(c, row, "ExplainIndex"));
    r.setTitleName(localText(c, row, "titlename"));
    r.setSubtype(unsignedCell<uint8_t>(c, row, "subtype"));
    r.setSpriteframe(unsignedCell<uint16_t>(c, row, "spriteframe"));
    r.setPuttype(unsignedCell<uint8_t>(c, row, "puttype"));
    r.setCategory(unsignedCell<uint8_t>(c, row, "category"));
    r.setSubCategory(unsignedCell<uint8_t>(c, row, "subcategory"));
    r.setSellable(unsignedCell<uint8_t>(c, row, "sellable"));
    r.setInven(unsignedCell<uint8_t>(c, row, "inven"));
    r.setGold(c.getDataInt(row, "gold"));
    r.setCash(unsignedCell<uint16_t>(c, row, "cash"));
    r.setReqLevel(shortCell(c, row, "reqlevel"));
    r.setExp(c.getDataInt(row, "exp"));
    r.setReactionMotion(unsignedCell<uint16_t>(c, row, "ReactionMotion"));
    r.setDefaultDiction(unsignedCell<uint16_t>(c, row, "DefaultDiction"));
    r.setIconFrame(unsignedCell<uint16_t>(c, row, "IconFrame"));
    // A std::string cannot be made from a null pointer, so a cell without text becomes an empty
    // log name; the optional texts below leave the record's default instead.
    const char* logName = c.getDataChar(row, "name");
    r.setLogName(logName ? logName : "");
    if (const char* pets = c.getDataChar(row, "ReactionPets"))
        r.setReactionPets(pets);
    r.setMaxObjCount(unsignedCell<uint16_t>(c, row, "MaxCount"));
    r.setFeed(shortCell(c, row, "feed"));
    if (const char* sound = c.getDataChar(row, "objsoundfile"))
        r.setObjSoundFile(sound);
    r.setAniObject(c.getDataVal(row, "aniobj") != 0);
    r.setWorkspaceX(unsignedCell<uint8_t>(c, row, "workspacex"));
    r.setWorkspaceY(unsignedCell<uint8_t>(c, row, "workspacey"));
    r.setConnect(unsignedCell<uint8_t>(c, row, "connect"));
    r.setQScore(unsignedCell<uint8_t>(c, row, "qscore"));
    r.setNewObj(unsignedCell<uint8_t>(c, row, "newobj"));
    r.setSVisible(unsignedCell<uint8_t>(c, row, "visible"));
    r.setSortIndex(unsignedCell<uint8_t>(c, row, "sortindex"));
    r.setChargeTime(c.getDataInt(row, "chargetime"));
    r.setRewardGold(c.getDataInt(row, "rewardgold"));
    r.setRewardExp(unsignedCell<uint8_t>(c, row, "rewardexp"));
    r.setRewardCash(unsignedCell<uint8_t>(c, row, "rewardCash"));
    r.setReqFacil(unsignedCell<uint8_t>(c, row, "ReqFacil"));
    r.setBuildTime(c.getDataInt(row, "BuildTime"));
    r.setBasicQueue(shortCell(c, row, "BasicQueue"));
    r.setMaxQueue(shortCell(c, row, "MaxQueue"));
    r.setOrderTime(static_cast<float>(c.getDataVal(row, "OrderTime")));
    r.setNeedRibbon(unsignedCell<uint8_t>(c, row, "NeedRibon"));
    r.setIngIndex1(shortCell(c, row, "IngIndex1"));
    r.setAmount1(shortCell(c, row, "Amount1"));
    r.setIngIndex2(shortCell(c, row, "IngIndex2"));
    r.setAmount2(shortCell(c, row, "Amount2"));
    r.setIngIndex3(shortCell(c, row, "IngIndex3"));
    r.setAmount3(shortCell(c, row, "Amount3"));
    r.setIngIndex4(shortCell(c, row, "IngIndex4"));
    r.setAmount4(shortCell(c, row, "Amount4"));
    r.setOrderAllowed(unsignedCell<uint8_t>(c, row, "OrderAllowed"));
    r.setAddReqLevel(unsignedCell<uint8_t>(c, row, "AddReqLevel"));
}

// The workspace of a record; a size past the grid's limit is cut to it rather than read past
// the ten row masks.
void readWorkspace(ObjData& r, const CsvReader& c, int row, const char* path)
{
    if (r.getWorkspaceX() > ObjData::kMaxWorkspace || r.getWorkspaceY() > ObjData::kMaxWorkspace) {
        engine::logf("%s row %d: workspace %dx%d is larger than %dx%d; cut to it", path, row, r.getWorkspaceX(),
                     r.getWorkspaceY(), ObjData::kMaxWorkspace, ObjData::kMaxWorkspace);
        // A width of 12 becomes 10, so the loop below reads workspace0 to workspace9.
        r.setWorkspaceX(static_cast<uint8_t>(std::min<int>(r.getWorkspaceX(), ObjData::kMaxWorkspace)));
        r.setWorkspaceY(static_cast<uint8_t>(std::min<int>(r.getWorkspaceY(), ObjData::kMaxWorkspace)));
    }
    std::array<uint16_t, ObjData::kMaxWorkspace> masks{};
    // With either side 0 the masks all stay 0; otherwise workspacex alone decides how many mask
    // columns are read.
    if (r.getWorkspaceX() != 0 && r.getWorkspaceY() != 0) {
        for (int i = 0; i < r.getWorkspaceX(); ++i) {
            std::string column = "workspace" + std::to_string(i);
            masks[static_cast<std::size_t>(i)] = unsignedCell<uint8_t>(c, row, column.c_str());
        }
    }
    r.setWorkspace(masks);
}

} // namespace

CZQObjectData* CZQObjectData::_sm_SharedGameObjData = nullptr;

CZQObjectData::CZQObjectData()
{
    if (!_sm_SharedGameObjData)
        _sm_SharedGameObjData = this;
}

CZQObjectData::~CZQObjectData()
{
    // A second table must not clear the pointer to the first when it goes away.
    if (_sm_SharedGameObjData == this)
        _sm_SharedGameObjData = nullptr;
}

bool CZQObjectData::ReadScriptInfo(const char* path)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, {"groupname", "type", "index"});
    if (!csv)
        return false;

    // Cleared only once the file has been read, so a failed read keeps the old records. Pointers
    // from earlier lookups are borrowed and must not be used past this point.
    m_groups.clear();
    m_groupNames.clear();
    for (int row = 1; row < csv->getRowCount(); ++row) {
        // No continue follows, because one row can open a group and also hold its first record. A
        // row with a negative type does no more than open a group.
        if (const char* group = csv->getDataChar(row, "groupname")) {
            m_groups.push_back(std::make_unique<Group>());
            m_groupNames.emplace_back(group);
        }
        int type = csv->getDataInt(row, "type");
        if (type < 0)
            continue;
        // An index that does not fit the group's 8-bit key would replace another record.
        int index = csv->getDataInt(row, "index");
        if (index < 0 || index > 255) {
            engine::logf("%s row %d: index %d does not fit 0..255; row skipped", path, row, index);
            continue;
        }
        // A record before the first group belongs nowhere.
        if (m_groups.empty())
            continue;

        engine::RefPtr<ObjData> record(new ObjData());
        // Gives back the reference the object is created with; the RefPtr keeps the record alive
        // until the group has taken it.
        record->release();
        // Numbers start at 1 because the group is already in the list: the first group's records
        // carry 1, while getObjData reaches them at position 0.
        record->setGroupNumber(static_cast<uint8_t>(m_groups.size()));
        record->setType(toUnsignedField<uint8_t>(type));
        record->setIndex(static_cast<uint8_t>(index));
        fillRecord(*record, *csv, row);
        readWorkspace(*record, *csv, row, path);
        m_groups.back()->set(index, record.get());
    }
    return true;
}

template <class Visit>
void CZQObjectData::forEach(Visit visit) const
{
    for (const auto& group : m_groups) {
        for (const auto& entry : *group)
            visit(*entry.second);
    }
}

template <class Pred>
ObjData* CZQObjectData::findFirst(Pred pred) const
{
    for (const auto& group : m_groups) {
        for (const auto& entry : *group) {
            if (pred(*entry.second))
                return entry.second;
        }
    }
    return nullptr;
}

// A frame of -1 is no wildcard here, unlike in fnCollectObjData.
ObjData* CZQObjectData::FindObjData(int type, int subtype, int frame) const
{
    return findFirst([&](const ObjData& r) {
        return r.getType() == type && r.getSubtype() == subtype && r.getSpriteframe() == frame;
    });
}

// An index is unique only inside its group, so when several groups hold the type, the earliest
// group with that index decides.
ObjData* CZQObjectData::FindObjData(int type, int index) const
{
    return findFirst([&](const ObjData& r) { return r.getType() == type && r.getIndex() == index; });
}

ObjData* CZQObjectData::FindObjData_OnlyType(int type) const
{
    return findFirst([&](const ObjData& r) { return r.getType() == type; });
}

// One matching record is enough to choose the group, so it may hold other types too and callers
// must still check each record's type.
CZQObjectData::Group* CZQObjectData::FindObjDataDictionary(int type) const
{
    for (const auto& group : m_groups) {
        for (const auto& entry : *group) {
            if (entry.second->getType() == type)
                return group.get();
        }
    }
    return nullptr;
}

ObjData* CZQObjectData::getObjData(int group, int index) const
{
    if (group < 0 || static_cast<std::size_t>(group) >= m_groups.size())
        return nullptr;
    return m_groups[static_cast<std::size_t>(group)]->get(index);
}

// The result belongs to the table and is emptied by the next call, whatever category that asks
// for, so take what is needed from it before asking again.
CZQObjectData::Group* CZQObjectData::getGropIndexShopCategory(int category, int subCategory)
{
    if (!m_shopCategory)
        m_shopCategory = std::make_unique<Group>();
    else
        m_shopCategory->clear();

    bool tutorial = questsApi().CSNGNew_QuestMgr.getCurrentQuest(0);
    forEach([&](ObjData& r) {
        if (r.getCategory() != category || r.getSubCategory() != subCategory)
            return;
        bool petToy = r.getType() == kTypePetToy || r.getType() == kTypePetToy2;
        if (petToy && tutorial && r.getSubtype() != kTutorialPetToySubtype)
            return;
        // The size before insertion is the next key: with two records in, the third gets key 2.
        // Records turned away above leave no gap.
        m_shopCategory->set(static_cast<int>(m_shopCategory->size()), &r);
    });
    return m_shopCategory->empty() ? nullptr : m_shopCategory.get();
}

// The search goes on past a record of the right type and subtype whose pets do not fit, so one
// with another frame may still answer yes. A listed 0 accepts any pet kind, and an empty list
// accepts none.
bool CZQObjectData::isReactionObject(int type, int subtype, int petKind) const
{
    return findFirst([&](const ObjData& r) {
        if (r.getType() != type || r.getSubtype() != subtype)
            return false;
        const auto& pets = r.getReactionPets();
        return std::any_of(pets.begin(), pets.end(), [&](int pet) { return pet == 0 || pet == petKind; });
    }) != nullptr;
}

// For magic gacha goods the MaxQueue column serves as the search value.
ObjData* CZQObjectData::fnGetMagicGachaData(int value) const
{
    return findFirst([&](const ObjData& r) { return r.getType() == kTypeMagicGacha && r.getMaxQueue() == value; });
}

int CZQObjectData::getPettoyExp(int exp) const
{
    std::vector<int> thresholds;
    forEach([&](const ObjData& r) {
        if (r.getType() == kTypePetToy)
            thresholds.push_back(r.getBasicQueue());
    });
    if (thresholds.size() < 2)
        return 0;
    std::sort(thresholds.begin(), thresholds.end());
    // Stops before the largest: thresholds 10, 20 and 50 give 20 for an exp of 15, but 0 for an
    // exp of 30.
    for (std::size_t i = 0; i + 1 < thresholds.size(); ++i) {
        if (thresholds[i] >= exp)
            return thresholds[i];
    }
    return 0;
}

// A player of level 10 gets items up to required level 13. The list is not emptied first, so what
// it already holds stays.
void CZQObjectData::fnSetOutFactoryItem(int facility, engine::RefArray<ObjData>& list) const
{
    int maxLevel = playerApi().UserData.getLevel() + 3;
    forEach([&](ObjData& r) {
        if (r.getReqFacil() == facility && r.getReqLevel() <= maxLevel)
            list.push_back(&r);
    });
}

// An empty `keep` throws std::bad_function_call at the first record.
void CZQObjectData::fnCollectIf(const std::function<bool(const ObjData&)>& keep, engine::RefArray<ObjData>& list) const
{
    forEach([&](ObjData& r) {
        if (keep(r))
            list.push_back(&r);
    });
}

void CZQObjectData::fnCollectObjData(int type, int subtype, int frame, engine::RefArray<ObjData>& list) const
{
    forEach([&](ObjData& r) {
        if (r.getType() == type && r.getSubtype() == subtype && (frame == -1 || r.getSpriteframe() == frame))
            list.push_back(&r);
    });
}

int CZQObjectData::fnMaterialsNeedForProduct(int type, int subtype, int frame) const
{
    const ObjData* product = FindObjData(type, subtype, frame);
    if (!product)
        return -1;
    int ribbons = 0;
    for (int slot = 0; slot < 4; ++slot) {
        int index = product->getIngIndex(slot);
        // An index of 0 or less marks an unused slot; an ingredient absent from the table is
        // passed over below and adds no cost.
        if (index <= 0)
            continue;
        const ObjData* material = FindObjData(kTypeMaterial, index);
        if (!material)
            continue;
        int need = product->getAmount(slot);
        int stored = playerApi().CSNGStorageMgr.getStorage_Obj_Count(*material);
        // With 5 needed, 2 stored and 3 ribbons apiece, the slot adds 9; a surplus adds nothing
        // and does not lower the cost of other slots.
        if (stored < need)
            ribbons += (need - stored) * material->getNeedRibbon();
    }
    return ribbons;
}
