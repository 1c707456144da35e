/*
 * Keeps one shared book of collection entries, built from a CSV table and filled with counts from
 * server answers. The table must be read first, because progress is only stored into entries that
 * already exist. Server answers and claim callbacks change the counts and then run
 * fnCheckPetImgCollectionReward, which sets the notice dots from the new state. The show list
 * holds plain pointers into the book, and the entries hold plain pointers into the shared pet
 * table, so both must be renewed when their source is rebuilt. The HUD banner uses the same
 * entries to choose a pet and owns one display pet for it.
 */
#include "pets/CSNGPetCollectionMgr.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/FormatCheck.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

constexpr const char* kCategory = "collection";
constexpr int kTextBannerTitle = 3735;
constexpr int kTextBannerLevel = 3736;

CSNGPetCollectionMgr* g_book = nullptr;

// Empty text gives no pieces, but empty pieces inside text are kept so that positions hold: "a^^b"
// gives three and "a^" gives two. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> pieces(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    if (text.empty())
        return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

// The copy is there because strtol needs a terminated string and a view may end mid-text. "12abc"
// gives 12, text without a leading number gives 0, and the clamp guards the narrowing where long
// is wider than int.
int leadingInt(std::string_view text)
{
    const std::string s(text);
    const long v = std::strtol(s.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// Saturates instead of wrapping: for uint16_t a cell of 70000 becomes 65535 and -5 becomes 0.
template <class T>
T clampCell(int v)
{
    return static_cast<T>(std::clamp<int>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

const char* cellText(const CsvReader& csv, int row, const char* column)
{
    return csv.getDataChar(row, column);
}

// A server count held to what the table allows.
int bounded(rapidxml::xml_node<char>* e, const char* name, int most)
{
    const double v = first_attributeVal(e, name);
    // Written as a negated test so that NaN also ends as 0, along with zero and negative values.
    if (!(v > 0))
        return 0;
    // The comparison comes before the cast, so a huge double is never converted to int. With a cap
    // of 3, 7 gives 3 and 2.9 gives 2.
    return v >= most ? most : static_cast<int>(v);
}

// Only sub-species 17 depends on the type: 15 for type 3, 17 for the others. 0 means there is no
// default, which leaves the colour field at its unset value.
int defaultColour(int subSpecies, int type)
{
    switch (subSpecies) {
    case 2: return 11;
    case 6: return 19;
    case 8: return 18;
    case 11: return 16;
    case 18: return 108;
    case 17: return type == 3 ? 15 : 17;
    case 4: return 33;
    case 15: return 3;
    case 16: case 25: case 26: case 30: return 12;
    case 5: case 9: case 28: case 34: case 45: case 50: return 111;
    case 21: case 37: return 96;
    case 29: case 52: case 80: return 73;
    case 13: case 19: case 41: return 17;
    case 47: return 21;
    case 12: return 106;
    default: return 0;
    }
}

// Level 0 stands for a player record that is not there yet, so callers need no null check.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

std::string languageText(int id)
{
    return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id);
}

} // namespace

// "5#2#10" gives count 5, kind 2, value 10, and 0 for subtype and frame. Tokens past the fifth are
// ignored.
tagPACKAGECELL parseRewardCell(const std::string& text)
{
    tagPACKAGECELL cell;
    const std::vector<std::string_view> t = pieces(text, '#');
    auto at = [&](std::size_t i) { return i < t.size() ? leadingInt(t[i]) : 0; };
    cell.count = at(0);
    cell.kind = at(1);
    // The last three fields keep the low 16 bits rather than saturating, so 65535 is stored as -1.
    cell.value = static_cast<int16_t>(static_cast<uint16_t>(at(2)));
    cell.subtype = static_cast<int16_t>(static_cast<uint16_t>(at(3)));
    cell.frame = static_cast<int16_t>(static_cast<uint16_t>(at(4)));
    return cell;
}

// The pointer is set before the table is read. Later calls compare table stamps and renew the pet
// pointers if the shared pet table was rebuilt, so fetch the book through here rather than keeping
// the pointer.
CSNGPetCollectionMgr* CSNGPetCollectionMgr::getShareLocalizaion()
{
    if (!g_book) {
        g_book = new CSNGPetCollectionMgr();
        g_book->init();
        g_book->fnReadPetImgCollectionData();
    } else if (g_book->m_petTableStamp != CZQPetData::sharedTableStamp()) {
        g_book->relinkPets();
    }
    return g_book;
}

void CSNGPetCollectionMgr::DeleteShareLocalizaion()
{
    if (g_book) {
        CSNGPetCollectionMgr* book = g_book;
        // Cleared before the release, so code that runs during the release does not find the book
        // being given up. A callback holding its own reference can keep the object alive a little
        // longer.
        g_book = nullptr;
        book->release();
    }
}

CSNGPetCollectionMgr::CSNGPetCollectionMgr() = default;

CSNGPetCollectionMgr::~CSNGPetCollectionMgr()
{
    removeDummyPet();
    // The test matters when a book outlives DeleteShareLocalizaion: a newer shared book may exist
    // by then, and its pointer must stay.
    if (g_book == this)
        g_book = nullptr;
}

// --- the table ------------------------------------------------------------------------------

void CSNGPetCollectionMgr::relinkPets()
{
    // Without a shared table every petData becomes null, so users of that field must expect null.
    // Counts and rewards are not touched.
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    for (const auto& e : m_book)
        e->petData = pets ? pets->getPetData_SubSpecies(e->SubSpecies) : nullptr;
    m_petTableStamp = CZQPetData::sharedTableStamp();
}

void CSNGPetCollectionMgr::fnReadPetImgCollectionData(const char* path)
{
    // The show list goes first because it points at entries that the next line destroys. Progress
    // is lost with them: new entries start with zero counts, so it has to be read again after a
    // reload.
    m_show.clear();
    m_book.clear();
    std::optional<DataText> text = ReadDataFile(path, true);
    if (!text || text->length() == 0)
        return;
    CsvReader csv(",");
    if (!csv.CSVRead(std::move(*text)))
        return;
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    m_petTableStamp = CZQPetData::sharedTableStamp();
    // Row 0 holds the column names that the lookups below use, so data starts at row 1.
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto e = std::make_unique<tagPETIMGCOLLECTIONDATA>();
        e->SubSpecies = clampCell<uint16_t>(csv.getDataInt(row, "SubSpecies"));
        e->petData = pets ? pets->getPetData_SubSpecies(e->SubSpecies) : nullptr;
        e->PetImageMaxKind = clampCell<uint16_t>(csv.getDataInt(row, "PetImageMaxKind"));
        e->PetImageMaxCount = clampCell<uint16_t>(csv.getDataInt(row, "PetImageMaxCount"));
        e->SortIndex = clampCell<int16_t>(csv.getDataInt(row, "SortIndex"));
        e->Title = csv.getDataInt(row, "Title");
        e->CollectionText = csv.getDataInt(row, "CollectionText");
        e->petballontextindex = csv.getDataInt(row, "petballontextindex");
        e->petGuidanceSortindex = clampCell<int16_t>(csv.getDataInt(row, "petGuidanceSortindex"));
        e->petGuidanceReqLevel = clampCell<int16_t>(csv.getDataInt(row, "petGuidanceReqLevel"));
        if (const char* file = cellText(csv, row, "PetImageFileName"))
            e->PetImageFileName = file;

        const std::size_t kinds = e->PetImageMaxKind;
        if (const char* cells = cellText(csv, row, "ImageReward")) {
            for (std::string_view piece : pieces(cells, '^')) {
                // Pieces beyond the number of image kinds are dropped. A reward and its taken
                // counter are added together, so those two lists have equal length, but they can
                // be shorter than `collected` when the cell lists fewer rewards than kinds.
                if (e->imageRewards.size() >= kinds)
                    break;
                e->imageRewards.push_back(std::make_unique<tagPACKAGECELL>(parseRewardCell(std::string(piece))));
                e->imageRewardsTaken.push_back(0);
            }
        }
        if (const char* motions = cellText(csv, row, "Motion")) {
            for (std::string_view piece : pieces(motions, '^')) {
                if (e->motions.size() >= kinds)
                    break;
                e->motions.push_back(leadingInt(piece));
            }
        }
        // Columns count from 1 and the list from 0, so Reward1 lands at index 0. An empty cell
        // that is present still adds an all-zero reward and so keeps its place.
        for (int n = 1; n <= e->PetImageMaxCount; ++n) {
            const std::string column = "Reward" + std::to_string(n);
            if (const char* cell = cellText(csv, row, column.c_str()))
                e->totalRewards.push_back(std::make_unique<tagPACKAGECELL>(parseRewardCell(cell)));
        }
        if (const char* texts = cellText(csv, row, "ImageText"))
            for (std::string_view piece : pieces(texts, '^'))
                e->imageTexts.push_back(leadingInt(piece));
        // Sized by PetImageMaxKind, not by the reward cells. This length decides which image
        // numbers the server may report.
        e->collected.assign(kinds, 0);
        m_book.push_back(std::move(e));
    }
    sortBook();
}

// Ascending SortIndex sets the order in which due rewards are found and the show list is first
// filled. Only the owning pointers are swapped, so the entries themselves stay at their addresses.
void CSNGPetCollectionMgr::sortBook()
{
    // Exchange sort: rows of equal SortIndex need not keep their file order.
    for (std::size_t i = 0; i < m_book.size(); ++i)
        for (std::size_t j = i + 1; j < m_book.size(); ++j)
            if (m_book[j]->SortIndex < m_book[i]->SortIndex)
                std::swap(m_book[i], m_book[j]);
}

// --- progress from the server ---------------------------------------------------------------

void CSNGPetCollectionMgr::get_pet_cols(bool fromLogin)
{
    // This path only sends the request. Counts and dots change later, in the callback.
    if (!fromLogin) {
        RequestParams p(cafereq::playerCafeId());
        cafereq::send(kCategory, "get_pet_cols", p, this,
                      httpresponse_selector(&CSNGPetCollectionMgr::CB_get_pet_cols_from_server),
                      "CSNGPetCollectionMgr::get_pet_cols");
        return;
    }
    const std::string kept = appApi().CZQGameLayer.getget_pet_cols();
    // With no kept answer the counts stay as they are, and the check below still brings the dots
    // in line with them.
    if (!kept.empty()) {
        AnswerDocument doc;
        if (doc.parseFromFirstTag(kept))
            fnReadPetCols(doc.top());
    }
    fnCheckPetImgCollectionReward();
}

void CSNGPetCollectionMgr::CB_get_pet_cols_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Holds a reference for the length of the callback, so that the book cannot be destroyed while
    // its members are in use, even if the shared book is dropped meanwhile.
    engine::RefPtr<CSNGPetCollectionMgr> keep(this);
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        AnswerDocument doc;
        if (doc.parseFromFirstTag(reply.text()))
            fnReadPetCols(doc.top());
    }
    fnCheckPetImgCollectionReward();
}

void CSNGPetCollectionMgr::fnReadPetCols(rapidxml::xml_node<char>* rslt)
{
    if (!rslt)
        return;
    // Values are replaced, not added, so reading the same answer twice is harmless. Entries the
    // answer does not name keep their counts, and sub-species absent from the table are skipped.
    for (auto* col = rslt->first_node("COL"); col; col = col->next_sibling("COL")) {
        tagPETIMGCOLLECTIONDATA* e = fnGetPetImgCollectionData(static_cast<int>(first_attributeVal(col, "SS")));
        if (!e)
            continue;
        // Counts beyond the table's caps would make rewards due that the book cannot hold.
        const int most = e->PetImageMaxCount;
        // Attribute numbers start at 1: CS1 fills collected[0]. CR1 likewise fills
        // imageRewardsTaken[0] below.
        for (std::size_t k = 0; k < e->collected.size(); ++k)
            e->collected[k] = bounded(col, ("CS" + std::to_string(k + 1)).c_str(), most);
        for (std::size_t k = 0; k < e->imageRewardsTaken.size(); ++k)
            e->imageRewardsTaken[k] = bounded(col, ("CR" + std::to_string(k + 1)).c_str(), most);
        e->rewardLevel = static_cast<uint16_t>(bounded(col, "RWD", most));
    }
}

void CSNGPetCollectionMgr::fnPetColsAdd(rapidxml::xml_node<char>* element)
{
    if (element) {
        const int subSpecies = static_cast<int>(first_attributeVal(element, "SS"));
        const double level = first_attributeVal(element, "SL");
        // The level counts from 1, so anything lower, or NaN, finds no entry. It is compared with
        // the list size as a double before being cast to an index: with three kinds, 3 becomes
        // index 2 and 4 is refused.
        tagPETIMGCOLLECTIONDATA* e = level >= 1 ? fnGetPetImgCollectionData(subSpecies) : nullptr;
        if (e && level - 1 < static_cast<double>(e->collected.size())) {
            const std::size_t k = static_cast<std::size_t>(level - 1);
            // At the cap the count stays put, but the matching scene is still given its image,
            // frame and text.
            if (e->collected[k] < e->PetImageMaxCount)
                ++e->collected[k];
            auto& scene = petcareApi().VAZPetMatchingEffectWnd;
            if (!e->PetImageFileName.empty())
                scene.setPetImgFileName(e->PetImageFileName);
            scene.setPetImgFrame(static_cast<int>(k));
            scene.setPetImgText(e->petballontextindex);
        }
    }
    fnCheckPetImgCollectionReward();
}

// --- claims ---------------------------------------------------------------------------------

void CSNGPetCollectionMgr::set_reward_pet_col(int subSpecies, int kind)
{
    RequestParams p(cafereq::playerCafeId());
    // The server counts kinds from 1 while the book counts from 0.
    p.add(subSpecies).add(kind + 1);
    if (!cafereq::post("CSNGPetCollectionMgr:405", kCategory, "set_reward_pet_col", p, this,
                       httpresponse_selector(&CSNGPetCollectionMgr::CB_set_reward_pet_col),
                       "CSNGPetCollectionMgr::set_reward_pet_col"))
        return;
    // Recorded only once the post was accepted. The callback relies on these two fields to know
    // which claim was answered, since it does not read that from the reply.
    m_pendingKind = kind;
    m_pendingKindSubSpecies = subSpecies;
}

void CSNGPetCollectionMgr::CB_set_reward_pet_col(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGPetCollectionMgr> keep(this);
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        if (tagPETIMGCOLLECTIONDATA* e = fnGetPetImgCollectionData(m_pendingKindSubSpecies)) {
            const int k = m_pendingKind;
            // The bounds are checked again because the claimed kind may have no reward cell, and
            // the book may have been read anew since the request.
            if (k >= 0 && k < static_cast<int>(e->imageRewards.size()) && e->imageRewards[k])
                shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, e->imageRewards[k].get(), false);
            if (k >= 0 && k < static_cast<int>(e->imageRewardsTaken.size()))
                ++e->imageRewardsTaken[k];
        }
        // Redraws the sub-species the album shows now, which may differ from the one just claimed.
        // This follows the counter change so that the album sees the new state.
        auto& album = petcareApi().VAZNew_PetCollectionWnd;
        album.fnPetSelect(album.getPetSubSpecies(), true);
    } else {
        // The book may be behind the server: read it all again.
        get_pet_cols(false);
    }
    fnCheckPetImgCollectionReward();
    // Reset last, because the code above still needs both values.
    m_pendingKind = -1;
    m_pendingKindSubSpecies = -1;
}

void CSNGPetCollectionMgr::set_reward_pet_cols(int subSpecies)
{
    RequestParams p(cafereq::playerCafeId());
    p.add(subSpecies);
    if (!cafereq::post("CSNGPetCollectionMgr:489", kCategory, "set_reward_pet_cols", p, this,
                       httpresponse_selector(&CSNGPetCollectionMgr::CB_set_reward_pet_cols),
                       "CSNGPetCollectionMgr::set_reward_pet_cols"))
        return;
    // Kept apart from the per-image claim's fields, so one claim of each sort can be pending at
    // once.
    m_pendingTotalSubSpecies = subSpecies;
}

void CSNGPetCollectionMgr::CB_set_reward_pet_cols(AsyncHttpClient*, AsyncHttpResponse* response)
{
    engine::RefPtr<CSNGPetCollectionMgr> keep(this);
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        if (tagPETIMGCOLLECTIONDATA* e = fnGetPetImgCollectionData(m_pendingTotalSubSpecies)) {
            // The number of rewards taken is also the index of the next one: with two taken, index
            // 2 is the third reward. The popup must therefore come before the increment.
            if (e->rewardLevel < e->totalRewards.size() && e->totalRewards[e->rewardLevel])
                shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType(true, e->totalRewards[e->rewardLevel].get(), false);
            ++e->rewardLevel;
        }
        auto& album = petcareApi().VAZNew_PetCollectionWnd;
        album.fnPetSelect(album.getPetSubSpecies(), true);
    } else {
        get_pet_cols(false);
    }
    fnCheckPetImgCollectionReward();
    m_pendingTotalSubSpecies = -1;
}

// --- checks ---------------------------------------------------------------------------------

bool CSNGPetCollectionMgr::fnCheckImgPetCollectRewardTotal(const tagPETIMGCOLLECTIONDATA* entry) const
{
    // No image kinds: nothing to collect, so nothing to reward.
    if (!entry || entry->collected.empty())
        return false;
    // Each total reward needs one more full set, so the smallest count decides. With rewardLevel
    // 1, counts 2, 1, 3 fail because of the 1, while 2, 2, 3 pass.
    return std::all_of(entry->collected.begin(), entry->collected.end(),
                       [&](int count) { return count > entry->rewardLevel; });
}

// Each image collected earns one claim, so with 3 collected and 1 taken a reward is still due. A
// kind outside either list answers false, which covers rows that have fewer rewards than kinds.
bool CSNGPetCollectionMgr::fnCheckImgPetCollectReward(const tagPETIMGCOLLECTIONDATA* entry, int kind) const
{
    if (!entry || kind < 0)
        return false;
    const auto k = static_cast<std::size_t>(kind);
    if (k >= entry->collected.size() || k >= entry->imageRewardsTaken.size())
        return false;
    return entry->imageRewardsTaken[k] < entry->collected[k];
}

// True if either sort of reward is due, the full-set one or that of a single image.
bool CSNGPetCollectionMgr::fnCheckImgPetImgCollectData(const tagPETIMGCOLLECTIONDATA* entry) const
{
    if (!entry)
        return false;
    if (fnCheckImgPetCollectRewardTotal(entry))
        return true;
    for (std::size_t k = 0; k < entry->collected.size(); ++k)
        if (fnCheckImgPetCollectReward(entry, static_cast<int>(k)))
            return true;
    return false;
}

// Looping to PetImageMaxKind is fine for rows with fewer reward cells, since the check bounds the
// index itself.
bool CSNGPetCollectionMgr::fnAllCheckImgPetCollectReward() const
{
    for (const auto& e : m_book)
        for (int k = 0; k < e->PetImageMaxKind; ++k)
            if (fnCheckImgPetCollectReward(e.get(), k))
                return true;
    return false;
}

bool CSNGPetCollectionMgr::fnAllCheckImgPetCollectRewardTotal() const
{
    return std::any_of(m_book.begin(), m_book.end(),
                       [&](const auto& e) { return fnCheckImgPetCollectRewardTotal(e.get()); });
}

// Besides answering, this sets the dots, so it must run after every change to the counts. The book
// is sorted, so the result has the lowest SortIndex among the due entries. It belongs to the book
// and is valid until the table is read again.
tagPETIMGCOLLECTIONDATA* CSNGPetCollectionMgr::fnCheckPetImgCollectionReward()
{
    tagPETIMGCOLLECTIONDATA* due = nullptr;
    for (const auto& e : m_book)
        if (fnCheckImgPetImgCollectData(e.get())) {
            due = e.get();
            break;
        }
    fnUIDotShow(due != nullptr);
    return due;
}

void CSNGPetCollectionMgr::fnUIDotShow(bool show)
{
    // The dots are looked up by tag on each call, so a control that is not there at the moment is
    // simply skipped.
    if (engine::Node* dot = hudApi().CZQHudInfoLayer.getChildByTag(kHudDot))
        dot->setVisible(show);
    if (engine::Node* dot = petcareApi().CSNGPetHotelWnd.getChildByTag(kHotelDot))
        dot->setVisible(show);
}

// --- lookups and the show list --------------------------------------------------------------

tagPETIMGCOLLECTIONDATA* CSNGPetCollectionMgr::fnGetPetImgCollectionData(int subSpecies) const
{
    for (const auto& e : m_book)
        if (e->SubSpecies == subSpecies)
            return e.get();
    return nullptr;
}

// Finds nothing until fnSettingPetImgCollectionShowData has filled the list, even for a
// sub-species that is in the book.
tagPETIMGCOLLECTIONDATA* CSNGPetCollectionMgr::fnGetPetImgCollectionDataSS(int subSpecies) const
{
    for (tagPETIMGCOLLECTIONDATA* e : m_show)
        if (e->SubSpecies == subSpecies)
            return e;
    return nullptr;
}

tagPETIMGCOLLECTIONDATA* CSNGPetCollectionMgr::fnNextPetData(int i) const
{
    // The argument counts from 0 and the table from 1: i = 0 finds the entry whose
    // petGuidanceSortindex is 1.
    for (const auto& e : m_book)
        if (e->petGuidanceSortindex == i + 1)
            return e.get();
    return nullptr;
}

// Gathers entries from three sources: the book's own progress and quest checks, the player's pets,
// and the hotel's pets. The first pass follows book order and later finds are appended, so the
// whole list is not sorted by SortIndex.
void CSNGPetCollectionMgr::fnSettingPetImgCollectionShowData()
{
    m_show.clear();
    // Ignores null and entries already listed, so the passes below can pass on lookup results
    // unchecked and overlap freely.
    auto add = [&](tagPETIMGCOLLECTIONDATA* e) {
        if (e && std::find(m_show.begin(), m_show.end(), e) == m_show.end())
            m_show.push_back(e);
    };
    auto& quests = questsApi();
    for (const auto& e : m_book) {
        const bool anyCollected =
            std::any_of(e->collected.begin(), e->collected.end(), [](int count) { return count > 0; });
        if (anyCollected || quests.VAZExpertWnd.fnCheckPetData(e->SubSpecies) ||
            quests.CSNGStoryMgr.fnCheckPetStoryView(e->SubSpecies))
            add(e.get());
    }
    if (const CZQPetMgr* mgr = CZQPetMgr::shown()) {
        for (const auto& [key, pet] : mgr->getPets()) {
            (void)key;
            if (!pet || !pet->getPetData() || pet->getPetData()->getSubSpecies() == 0)
                continue;
            // The pet's own data only decides whether it counts. The entry shown is that of its
            // skin, and a pet without skin data adds nothing.
            if (const PetData* skin = pet->getSkinPetData())
                add(fnGetPetImgCollectionData(skin->getSubSpecies()));
        }
    }
    std::vector<int> lodgers;
    if (const CZQPetData* table = CZQPetData::_sm_SharedPetData) {
        for (int kind : petcareApi().CSNGPetHotelWnd.getHotelPetKinds()) {
            const PetData* data = table->getPetData(kind);
            // Different kinds can share a sub-species, so each sub-species is noted once.
            if (data && std::find(lodgers.begin(), lodgers.end(), data->getSubSpecies()) == lodgers.end())
                lodgers.push_back(data->getSubSpecies());
        }
    }
    for (int subSpecies : lodgers)
        add(fnGetPetImgCollectionData(subSpecies));
}

// --- the HUD banner -------------------------------------------------------------------------

void CSNGPetCollectionMgr::removeDummyPet()
{
    // Detached from its parent before the reference is dropped, as the parent would otherwise keep
    // showing it.
    if (m_dummyPet) {
        m_dummyPet->removeFromParentAndCleanup(true);
        m_dummyPet.reset();
    }
    m_dummySubSpecies = 0;
}

void CSNGPetCollectionMgr::fnMainHUDBannerShow(engine::Node* banner, engine::Node* petImage, CZQLabelTTFWnd* title,
                                               CZQLabelTTFWnd* titleShadow, CZQLabelTTFWnd* levelText)
{
    const int level = playerLevel();
    // The banner is for players below level 6 while this quest index is 0. Otherwise the display
    // pet is removed too, not just hidden.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) != 0 || level >= 6) {
        if (banner)
            banner->setVisible(false);
        removeDummyPet();
        return;
    }
    int subSpecies = 0;
    int unlockLevel = 0;
    int best = INT_MAX;
    for (const auto& e : m_book) {
        const int need = e->petGuidanceReqLevel;
        // Picks the entry whose required level is the nearest above the player's. At level 3,
        // requirements 4 and 6 leave gaps of 1 and 3, so 4 wins. Zero or negative requirements
        // never take part, and on a tie the earlier entry stays.
        if (need > 0 && need > level && need - level < best) {
            best = need - level;
            subSpecies = e->SubSpecies;
            unlockLevel = need;
        }
    }
    if (banner)
        banner->setVisible(true);
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    const PetData* pet = table && subSpecies != 0 ? table->getPetData_SubSpecies(subSpecies) : nullptr;
    // Covers both no higher requirement left and a sub-species without pet data: there is nothing
    // to point to, so the banner is hidden again.
    if (!pet) {
        if (banner)
            banner->setVisible(false);
        removeDummyPet();
        return;
    }
    fnCreateDummyPet(petImage, pet->getKind());
    // Creation can fail or have no parent node, and then the sub-species stays at the 0 that
    // removeDummyPet left.
    if (m_dummyPet)
        m_dummySubSpecies = subSpecies;

    const std::string titleText = languageText(kTextBannerTitle);
    if (title)
        title->setString(titleText.c_str());
    if (titleShadow)
        titleShadow->setString(titleText.c_str());
    if (levelText) {
        // The language text carries the level's place; it is never a format of its own.
        const std::optional<std::string> shown =
            formatSingleInt(languageText(kTextBannerLevel), unlockLevel, 256, "pet banner level text");
        // If the text cannot be formatted, the bare level number is shown instead.
        levelText->setString(shown ? shown->c_str() : std::to_string(unlockLevel).c_str());
    }
}

void CSNGPetCollectionMgr::fnCreateDummyPet(engine::Node* image, int petKind)
{
    // A display pet of the same kind that is still attached is kept, so repeated banner updates do
    // not rebuild it. A detached one is replaced.
    if (m_dummyPet && m_dummyPet->getParent()) {
        const PetInfo* info = m_dummyPet->getPetInfo();
        if (info && info->getSkinKindIndex() == petKind)
            return;
    }
    removeDummyPet();

    engine::RefPtr<PetInfo> record(new PetInfo());
    // Gives up the reference that came with new, leaving the smart pointer to hold the record.
    record->release();
    record->setSkinKindIndex(petKind);
    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    if (const PetData* data = table ? table->getPetData(petKind) : nullptr) {
        const int subSpecies = data->getSubSpecies();
        // Only colours still at 0 are filled in. For sub-species 17 the three become 17, 17 and
        // 15; where defaultColour has no entry they stay 0.
        if (record->getType_1_Color() == 0)
            record->setType_1_Color(static_cast<int16_t>(defaultColour(subSpecies, 1)));
        if (record->getType_2_Color() == 0)
            record->setType_2_Color(static_cast<int16_t>(defaultColour(subSpecies, 2)));
        if (record->getType_3_Color() == 0)
            record->setType_3_Color(static_cast<int16_t>(defaultColour(subSpecies, 3)));
    }
    CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(petKind, record.get());
    if (!pet)
        return;
    pet->hideNameLabel();
    pet->ChangeDirection(1);
    // Without a parent node nothing is stored, so getDummyPet returns null.
    if (!image)
        return;
    const engine::Point at = pet->getPosition();
    // The shift is relative to the position the creator gave the pet, not to the parent's origin.
    pet->setPosition(engine::Point(at.x + 40, at.y - 32));
    pet->setScale(0.65f);
    pet->setTag(kDummyPetTag);
    image->addChild(pet);
    // Held besides the parent's own reference, so the pet can still be reached and removed if the
    // parent lets go of it first.
    m_dummyPet = pet;
}
