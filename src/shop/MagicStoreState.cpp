/*
 * Keeps the store's card counts, exchange entries, gacha boxes and star stone steps, and answers
 * questions about them. applyAnswer takes in the server's data and readTables the local files; the
 * two setting methods then filter both by time into visible lists. Those lists hold plain pointers
 * into the owning ones, so they must be rebuilt after the exchange entries are replaced. Lookups
 * use either the full or the visible list, so the order of calls decides what some of them see.
 */
#include "shop/MagicStoreState.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "data/CZQMagicCafeBuffData.h"
#include "data/CZQObjectData.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/LocalCalendar.h"
#include "data/XmlAttr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "quests/QuestsApi.h"
#include "shop/MagicGachaGoods.h"

namespace {

constexpr int kMaxCount = 0xFFFF;
// An MSD record holds fields 0..27; field 28, the exchange tab, came later.
constexpr std::size_t kEntryFields = 28;
constexpr std::size_t kTabField = 28;
// The exchange tab of the pet matching goods.
constexpr int kPetMatchingTab = 3;
constexpr int kCostumePartBase = 19;
constexpr int kCostumeLooks = 1000;
// Village quest event of a purchase in the store.
constexpr int kVillageStorePurchase = 50;

// Counts are stored in 16 bits; limiting the wider value first keeps -1 from turning into 65535.
uint16_t clampedCount(int64_t value) { return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, kMaxCount)); }

// The fields of an MSD record; an empty field between two commas is a field of its own.
std::vector<std::string> splitFields(const std::string& value, char separator)
{
    // Yields at least one field: "a,,b" gives three, the middle one empty, and an empty string
    // gives a single empty field. Callers check the number of fields before they index.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = value.find(separator, start);
        out.push_back(value.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

// A field as a number; an empty or malformed field is 0.
int64_t numberOf(const std::string& field) { return std::strtoll(field.c_str(), nullptr, 10); }

// The server numbers the two kinds of money the other way round from the enum: its 1 becomes
// MONEY_0, which is 2, and its 2 becomes MONEY_1, which is 1. Unknown numbers become NONE.
int goodsTypeOfServer(int64_t eType)
{
    switch (eType) {
    case 0: return MAGIC_GACHA_G_OBJECT;
    case 1: return MAGIC_GACHA_G_MONEY_0;
    case 2: return MAGIC_GACHA_G_MONEY_1;
    case 3: return MAGIC_GACHA_G_BILLBOARD;
    case 4: return MAGIC_GACHA_G_AVATA;
    case 5: return MAGIC_GACHA_G_NPC_CARD;
    default: return MAGIC_GACHA_G_NONE;
    }
}

int64_t dayStart(int year, int month, int day)
{
    // A date that cannot be converted gives 0, as it does in dayEnd. An entry whose end comes out
    // as 0 therefore counts as long over.
    return local_calendar::localSeconds(year, month, day, 0, 0, 0).value_or(0);
}

int64_t dayEnd(int year, int month, int day)
{
    return local_calendar::localSeconds(year, month, day, 23, 59, 59).value_or(0);
}

std::optional<DataText> readWhole(const char* path)
{
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text || text->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", path);
        return std::nullopt;
    }
    return text;
}

void retryFailed() { engine::AlertBox::show(" --MagicShopDataRetry CSV Read Fail--", "CSV Read Fail"); }

void readGachaRows(const CsvReader& csv, std::vector<std::unique_ptr<tagMAGICGACHADATA>>& boxes)
{
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    for (int r = 1; r < csv.getRowCount(); ++r) {
        const int kind = csv.getDataInt(r, "kind");
        // Rows of one kind are gathered in one box, wherever they stand in the file. The first row
        // of a kind sets the box's time span, and the stamps of later rows are not read. Boxes
        // from an earlier read match too, so reading the same text again adds its goods a second
        // time.
        auto it = std::find_if(boxes.begin(), boxes.end(), [kind](const auto& b) { return b->kind == kind; });
        if (it == boxes.end()) {
            auto box = std::make_unique<tagMAGICGACHADATA>();
            box->kind = kind;
            box->startStamp = csv.getDataInt(r, "StartStemp");
            box->endStamp = csv.getDataInt(r, "EndStemp");
            box->box = objects ? objects->fnGetMagicGachaData(kind) : nullptr;
            boxes.push_back(std::move(box));
            // push_back may move the vector's storage, so the iterator is taken anew before the
            // good is added through it.
            it = boxes.end() - 1;
        }
        tagMAGICHACHAOBJ good;
        good.gtype = csv.getDataInt(r, "gtype");
        good.type = static_cast<int16_t>(csv.getDataInt(r, "Type"));
        good.subtype = static_cast<int16_t>(csv.getDataInt(r, "SubType"));
        good.frame = static_cast<int16_t>(csv.getDataInt(r, "Frame"));
        good.count = static_cast<int16_t>(csv.getDataInt(r, "Count"));
        (*it)->goods.push_back(good);
    }
}

void readExpendRows(const CsvReader& csv, std::vector<tagBUYSTARSTONEINFO>& steps)
{
    for (int r = 1; r < csv.getRowCount(); ++r) {
        tagBUYSTARSTONEINFO step;
        step.index = csv.getDataInt(r, "Index");
        // The three needs of a step are spread over numbered columns, VIP_0, CardKind_0,
        // CardCount_0 up to those ending in 2.
        for (int n = 0; n < 3; ++n) {
            const std::string vip = "VIP_" + std::to_string(n);
            const std::string kind = "CardKind_" + std::to_string(n);
            const std::string count = "CardCount_" + std::to_string(n);
            auto& need = step.needs[static_cast<std::size_t>(n)];
            need.vip = static_cast<uint8_t>(csv.getDataInt(r, vip.c_str()));
            need.kind = static_cast<uint8_t>(csv.getDataInt(r, kind.c_str()));
            need.count = static_cast<uint16_t>(csv.getDataInt(r, count.c_str()));
        }
        step.gold = csv.getDataInt(r, "Gold");
        step.cash = csv.getDataInt(r, "Cash");
        steps.push_back(step);
    }
}

} // namespace

MagicStoreState& MagicStoreState::shared()
{
    static MagicStoreState state;
    return state;
}

// --- card counts ---

int MagicStoreState::fnGetCardCount(int vipIndex, int kind) const
{
    // Both indexes count from 0. Card needs count from 1, and needsMet subtracts one before it
    // asks here.
    if (vipIndex < 0 || vipIndex >= kNpcs || kind < 0 || kind >= kKinds)
        return 0;
    return m_cards[static_cast<std::size_t>(vipIndex)][static_cast<std::size_t>(kind)];
}

void MagicStoreState::fnCalculCardCount(int vipIndex, int kind, int delta)
{
    if (vipIndex < 0 || vipIndex >= kNpcs || kind < 0 || kind >= kKinds)
        return;
    uint16_t& count = m_cards[static_cast<std::size_t>(vipIndex)][static_cast<std::size_t>(kind)];
    // Added in 64 bits so the sum cannot overflow before it is limited. Taking 5 from a count of 3
    // gives -2: 0 is stored and the m_recount hook runs, because the local count was lower than
    // what was spent. Going over 65535 is cut off without a call.
    const int64_t next = static_cast<int64_t>(count) + delta;
    count = clampedCount(next);
    if (next < 0 && m_recount)
        m_recount();
}

void MagicStoreState::fnSettingCardCount(int vipIndex, int kind, int value)
{
    if (vipIndex < 0 || vipIndex >= kNpcs || kind < 0 || kind >= kKinds)
        return;
    m_cards[static_cast<std::size_t>(vipIndex)][static_cast<std::size_t>(kind)] = clampedCount(value);
}

void MagicStoreState::setHansCardCount(int count) { m_hansCardCount = clampedCount(count); }

// --- the server's answer ---

std::unique_ptr<MagicShopData> MagicStoreState::parseExchangeEntry(const std::string& value)
{
    const std::vector<std::string> f = splitFields(value, ',');
    // All indexes up to 27 are read below without further checks, so a shorter record is dropped
    // as a whole.
    if (f.size() < kEntryFields)
        return nullptr;
    auto n = [&f](std::size_t i) { return static_cast<int32_t>(numberOf(f[i])); };
    auto entry = std::make_unique<MagicShopData>();
    local_calendar::splitDate(n(0), entry->startYear, entry->startMonth, entry->startDay);
    local_calendar::splitDate(n(1), entry->endYear, entry->endMonth, entry->endDay);
    entry->type = n(2);
    entry->subtype = n(3);
    entry->frame = n(4);
    for (std::size_t s = 0; s < entry->needs.size(); ++s) {
        // Needs are triples starting at field 5: need 0 reads fields 5 to 7 and need 1 fields 8 to
        // 10. Four triples end at field 16, just before the purchase limit in 17.
        entry->needs[s].vip = static_cast<uint8_t>(n(5 + s * 3));
        entry->needs[s].kind = static_cast<uint8_t>(n(6 + s * 3));
        entry->needs[s].count = static_cast<uint16_t>(n(7 + s * 3));
    }
    entry->buyLimit = n(17);
    entry->gold = n(18);
    entry->cash = n(19);
    entry->buffEndDate = n(20);
    // Fields 21 to 25 describe the buff and are not kept in the entry; applyAnswer reads them from
    // the record itself.
    entry->index = n(26);
    entry->gtype = goodsTypeOfServer(numberOf(f[27]));
    entry->tab = f.size() > kTabField ? n(kTabField) : 0;
    return entry;
}

void MagicStoreState::applyAnswer(rapidxml::xml_node<char>* rslt)
{
    // Without this node the answer carries nothing for the store, and all earlier state stays as
    // it was.
    rapidxml::xml_node<char>* store = rslt ? rslt->first_node("MysStore") : nullptr;
    if (!store)
        return;
    for (int npc = 1; npc <= kNpcs; ++npc) {
        const std::string name = "MS" + std::to_string(npc) + "_" + std::to_string(kCommonKind + 1);
        // Attribute names count NPCs and kinds from 1, the table from 0. Only the common kind is
        // set here; counts of other kinds are left alone.
        fnSettingCardCount(npc - 1, kCommonKind, attributeAs<int>(store, name.c_str()));
    }
    setHansCardCount(attributeAs<int>(store, "MSJ"));
    m_magicGachaUseCount = attributeAs<int>(store, "MSC");
    m_starStoneBuyCount = attributeAs<int>(store, "MSBC");

    if (rapidxml::xml_node<char>* msd = rslt->first_node("MSD")) {
        // The entries are replaced only when the answer brings a new list. The visible list points
        // into them and has to be emptied with them; it stays empty until fnSettingExChangeItem
        // runs again.
        m_exchange.clear();
        m_visibleExchange.clear();
        CZQMagicCafeBuffData* buffs = CZQMagicCafeBuffData::getShareGameMagicShopBuff();
        buffs->fnMagicCafeBuffDataInit();
        for (auto* a = msd->first_attribute(); a; a = a->next_attribute()) {
            const std::string value(a->value(), a->value_size());
            std::unique_ptr<MagicShopData> entry = parseExchangeEntry(value);
            if (!entry)
                continue;
            // Split a second time for the buff fields. The entry was accepted, so at least 28
            // fields exist and indexes up to 25 are valid.
            const std::vector<std::string> f = splitFields(value, ',');
            auto buff = std::make_unique<tagMAGICCAFEOBJBUFF>();
            int year = 0, month = 0, day = 0;
            local_calendar::splitDate(entry->buffEndDate, year, month, day);
            // The buff lasts through the final second of its end date.
            buff->nEndTime = static_cast<int32_t>(dayEnd(year, month, day));
            buff->nEndDate = entry->buffEndDate;
            buff->nType = entry->type;
            buff->nSubType = entry->subtype;
            buff->nFrame = entry->frame;
            buff->nBuffType = static_cast<int32_t>(numberOf(f[21]));
            buff->nTargetType = static_cast<int32_t>(numberOf(f[22]));
            buff->nTargetSubType = static_cast<int32_t>(numberOf(f[23]));
            buff->nTargetFrame = static_cast<int32_t>(numberOf(f[24]));
            buff->nValue = static_cast<int32_t>(numberOf(f[25]));
            buffs->CSV_ReadScriptInfo(std::move(buff));
            // Moved only now, because the buff above is filled from the entry.
            m_exchange.push_back(std::move(entry));
        }
    }

    if (rapidxml::xml_node<char>* history = rslt->first_node("MysStoreHis")) {
        // The history lists purchases only, so an entry it does not mention must fall back to 0.
        for (auto& entry : m_exchange)
            entry->bought = 0;
        const char* records = first_attributeChar(history, "O");
        // A missing attribute is treated as an empty text, which splits into one empty record and
        // is skipped for lack of a caret.
        for (const std::string& record : splitFields(records ? records : "", '#')) {
            const std::size_t caret = record.find('^');
            if (caret == std::string::npos)
                continue;
            // The key's fourth part is the entry's index and its fifth the buff end date.
            // "1_2_0_7_900^2" means index 7, buff end 900, bought 2 times.
            const std::vector<std::string> key = splitFields(record.substr(0, caret), '_');
            if (key.size() < 5)
                continue;
            const int64_t index = numberOf(key[3]);
            const int64_t buffEnd = numberOf(key[4]);
            const int count = static_cast<int>(numberOf(record.substr(caret + 1)));
            for (auto& entry : m_exchange) {
                if (entry->index != index)
                    continue;
                // A purchase counts only for the run it was made in. When the same index comes
                // back with another buff end date, the old count does not use up the new limit.
                entry->bought = entry->buffEndDate == buffEnd ? count : 0;
                if (count > 0)
                    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageStorePurchase, 0, 0, 0, 0, 0, 0, 0);
            }
        }
    }

    // A costume the avatar already holds cannot be bought again.
    for (auto& entry : m_exchange)
        if (entry->bought == 0 && isOwnedCostume(*entry))
            entry->bought = 1;
}

bool MagicStoreState::isOwnedCostume(const MagicShopData& entry)
{
    // Splits the code as the costume icons do: 3005 is part 22, look 5. Type 0 names no costume
    // and would otherwise be taken for part 19, look 0. applyAnswer counts an owned costume as
    // bought once, which hides it where the limit is 1.
    return entry.gtype == MAGIC_GACHA_G_AVATA && entry.type > 0 &&
           CSNGAvataCosShopWnd::isOwned(static_cast<uint16_t>(entry.type / kCostumeLooks + kCostumePartBase),
                                        static_cast<uint16_t>(entry.type % kCostumeLooks));
}

// --- tables ---

bool MagicStoreState::readGachaText(const char* csvText)
{
    CsvReader csv;
    if (!csv.CSVRead(csvText)) {
        retryFailed();
        return false;
    }
    // Adds to the boxes already held, whereas readExpendText starts from an empty list.
    readGachaRows(csv, m_gacha);
    return true;
}

bool MagicStoreState::readExpendText(const char* csvText)
{
    // Cleared before parsing, so a failed read leaves no steps and getStarStoneInfo returns null.
    m_starStone.clear();
    CsvReader csv;
    if (!csv.CSVRead(csvText)) {
        retryFailed();
        return false;
    }
    readExpendRows(csv, m_starStone);
    return true;
}

void MagicStoreState::readTables()
{
    // The two files are read independently: if one is missing or does not parse, the other is
    // still loaded.
    if (std::optional<DataText> text = readWhole(kGachaFile)) {
        CsvReader csv;
        if (csv.CSVRead(std::move(*text)))
            readGachaRows(csv, m_gacha);
        else
            retryFailed();
    }
    m_starStone.clear();
    if (std::optional<DataText> text = readWhole(kExpendFile)) {
        CsvReader csv;
        if (csv.CSVRead(std::move(*text)))
            readExpendRows(csv, m_starStone);
        else
            retryFailed();
    }
}

// --- lists ---

void MagicStoreState::fnSettingExChangeItem(int64_t now)
{
    m_visibleExchange.clear();
    for (auto& entry : m_exchange) {
        // The dates are turned into times here and not while parsing, so startTime and endTime are
        // current only after this method has run.
        entry->startTime = dayStart(entry->startYear, entry->startMonth, entry->startDay);
        entry->endTime = dayEnd(entry->endYear, entry->endMonth, entry->endDay);
        // A limit below 1 means unlimited. With a limit of 3, an entry bought 3 times is no longer
        // listed. Both ends of the time span are included.
        const bool underLimit = entry->buyLimit < 1 || entry->bought < entry->buyLimit;
        if (underLimit && entry->startTime <= now && now <= entry->endTime)
            m_visibleExchange.push_back(entry.get());
    }
}

void MagicStoreState::fnSettingViewMagicGachaData(int64_t now)
{
    // Boxes carry ready time stamps, so they are compared directly, both ends included. A newly
    // read box does not show until this has run.
    m_visibleGacha.clear();
    for (auto& box : m_gacha)
        if (box->startStamp <= now && now <= box->endStamp)
            m_visibleGacha.push_back(box.get());
}

// --- lookups ---

int MagicStoreState::fnGetHistoyBuyCount(int type, int subtype, int frame) const
{
    // Searches the full list, so an entry that is sold out or out of its dates still reports its
    // count. The first match wins, and goods types are not compared, unlike in fnFindObjectTap.
    for (const auto& e : m_exchange)
        if (e->type == type && e->subtype == subtype && e->frame == frame)
            return e->bought;
    return 0;
}

int MagicStoreState::fnFindObjectTap(int gtype, int type, int subtype, int frame) const
{
    for (const auto& e : m_exchange)
        if (e->gtype == gtype && e->type == type && e->subtype == subtype && e->frame == frame)
            return e->tab;
    return 0;
}

bool MagicStoreState::fnMagicCafeDataDateCheck(int64_t now) const
{
    // True when there are no entries or when at least one has passed its last day. The end is
    // worked out from the date, because endTime is not filled before fnSettingExChangeItem.
    if (m_exchange.empty())
        return true;
    return std::any_of(m_exchange.begin(), m_exchange.end(),
                       [now](const auto& e) { return dayEnd(e->endYear, e->endMonth, e->endDay) < now; });
}

std::string MagicStoreState::fnExchangeItemEffectFileName(int type, int subtype, int frame) const
{
    for (const MagicShopData* e : m_visibleExchange)
        if (e->type == type && e->subtype == subtype && e->frame == frame)
            return e->name;
    return {};
}

const tagBUYSTARSTONEINFO* MagicStoreState::getStarStoneInfo() const
{
    if (m_starStone.empty())
        return nullptr;
    // Steps repeat in rounds: with 4 steps and 6 purchases the next step is 6 % 4 = 2. A negative
    // count is taken as 0.
    const std::size_t at = static_cast<std::size_t>(std::max(0, m_starStoneBuyCount)) % m_starStone.size();
    return &m_starStone[at];
}

int MagicStoreState::getAddStarStoneNeedCardCount() const
{
    if (m_starStone.empty())
        return -1;
    // Number of complete rounds through the steps: 6 purchases with 4 steps give 1. The value -1
    // tells an empty table apart from round 0.
    return std::max(0, m_starStoneBuyCount) / static_cast<int>(m_starStone.size());
}

bool MagicStoreState::needsMet(const MagicShopData& entry) const
{
    return std::all_of(entry.needs.begin(), entry.needs.end(), [this](const tagMAGICCARDNEED& need) {
        // A count of 0 marks an unused slot, which is always met. A used slot whose NPC or kind is
        // 0 becomes index -1, for which fnGetCardCount answers 0, so the need cannot be met.
        return need.count == 0 || fnGetCardCount(need.vip - 1, need.kind - 1) >= need.count;
    });
}

bool MagicStoreState::fnPetMatchingObjBuyCheck() const
{
    // Looks at the full list and checks the limit itself, but not the dates, so it also works
    // before the visible list has been built.
    return std::any_of(m_exchange.begin(), m_exchange.end(), [this](const auto& e) {
        return e->tab == kPetMatchingTab && (e->buyLimit < 1 || e->bought < e->buyLimit) && needsMet(*e);
    });
}

int MagicStoreState::fnMagicCafeCardExchangeItemCheck() const
{
    // The result is a position in the visible list and loses its meaning once that list is
    // rebuilt. Limit and dates are not tested here, since fnSettingExChangeItem has already
    // filtered by them.
    for (std::size_t i = 0; i < m_visibleExchange.size(); ++i)
        if (needsMet(*m_visibleExchange[i]))
            return static_cast<int>(i);
    return -1;
}

// Clears this object only; the buffs that applyAnswer handed to the shared buff data stay there
// until the next exchange list arrives.
void MagicStoreState::reset()
{
    // The hook belongs to the running game, not to the state.
    std::function<void()> recount = std::move(m_recount);
    *this = MagicStoreState();
    // The assignment has replaced the hook with an empty one, and without this line
    // fnCalculCardCount would no longer ask for a recount.
    m_recount = std::move(recount);
}
