/*
 * Builds the story manager's in-memory data: the story table from XML, one story's pages from CSV,
 * and a state per story from the login record. The manager is created on the first getInstance
 * call, which loads the table straight away. That order matters, because decoding the login bits
 * uses the table's size and story types. Pages are held for one story at a time and replaced by
 * each ReadStorySubData. Until a login record with a Story element has been decoded, statesRead
 * stays false and the due passes do nothing.
 */
#include "quests/CSNGStoryMgr.h"

#include <cstdio>

#include "app/AppApi.h"
#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// The single owner of the manager. Being a function-local static, it is constructed on first use,
// so it does not depend on the initialisation order of other globals.
std::unique_ptr<CSNGStoryMgr>& instance()
{
    static std::unique_ptr<CSNGStoryMgr> mgr;
    return mgr;
}

// CF3 holds ten C and ten R attributes of 30 stories each.
constexpr int kBitsPerAttribute = 30;
constexpr int kAttributes = 10;
constexpr int kMaxStories = kBitsPerAttribute * kAttributes;
// Types above this are always counted as met.
constexpr int kLastPlayableType = 4;

// Names are kept only when longer than one character ("0" or "-" stand for none).
std::string nameOf(const char* text) { return text && std::string_view(text).size() > 1 ? std::string(text) : std::string(); }

// Reads one attribute such as C1 or R10 as a bit set. A missing attribute gives 0, so its 30
// stories count as neither cleared nor delivered.
uint32_t attributeBits(XmlNode* story, char kind, int k)
{
    char name[8];
    std::snprintf(name, sizeof name, "%c%d", kind, k);
    const char* text = first_attributeChar(story, name);
    if (!text)
        return 0;
    // An unsigned number of which the low 30 bits count; anything else reads as 0.
    const unsigned long long value = std::strtoull(text, nullptr, 10);
    // The mask is 2^30 - 1, so bits 30 and up are dropped and the result fits 32 bits.
    return static_cast<uint32_t>(value & ((1ULL << kBitsPerAttribute) - 1));
}

} // namespace

CSNGStoryMgr::CSNGStoryMgr() : m_world(StoryWorld::live()) {}

// The instance is stored before its table is read. A failed read therefore still leaves a usable
// manager with an empty table, and the read is not tried again on later calls.
CSNGStoryMgr* CSNGStoryMgr::getInstance()
{
    if (!instance()) {
        instance().reset(new CSNGStoryMgr());
        instance()->ReadStoryMainData();
    }
    return instance().get();
}

// Returns null when no manager exists; unlike getInstance it does not create one or read files.
CSNGStoryMgr* CSNGStoryMgr::existing() { return instance().get(); }

// Drops table, states and queue together. Pointers and references into the manager are dangling
// afterwards, and the next getInstance starts with statesRead false.
void CSNGStoryMgr::destroyInstance() { instance().reset(); }

// --- the table ---------------------------------------------------------------------------------

void CSNGStoryMgr::ReadStoryMainData(const char* path)
{
    // Cleared before the file is opened, so a failed read leaves an empty table, not the old one.
    // Pointers from fnBeforStoryClearCheck do not survive this call.
    m_table.clear();
    std::unique_ptr<XmlTable> file = XmlTable::read(path, false);
    XmlNode* root = file ? file->root("StoryData") : nullptr;
    if (!root) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    for (XmlNode* info = root->first_node("StoryInfo"); info; info = info->next_sibling("StoryInfo")) {
        StoryMainData s;
        s.SI = attributeAs<int>(info, "SI");
        s.STI = attributeAs<int>(info, "STI");
        s.ST = attributeAs<uint8_t>(info, "ST");
        s.REQLV = attributeAs<uint16_t>(info, "REQLV");
        s.DM = attributeAs<uint8_t>(info, "DM");
        s.DMT = attributeAs<uint8_t>(info, "DMT");
        s.CD1 = attributeAs<uint16_t>(info, "CD1");
        s.CD2 = attributeAs<uint16_t>(info, "CD2");
        s.CD3 = attributeAs<uint16_t>(info, "CD3");
        s.CI = attributeAs<int>(info, "CI");
        s.STN = nameOf(first_attributeChar(info, "STN"));
        s.ILIMG = nameOf(first_attributeChar(info, "ILIMG"));
        s.ILT = attributeAs<int>(info, "ILT");
        m_table.push_back(std::move(s));
    }
    // An exchange sort, as the table's order is the album's: equal titles keep no promised order.
    for (std::size_t i = 0; i < m_table.size(); ++i)
        for (std::size_t j = i + 1; j < m_table.size(); ++j)
            if (m_table[j].STI < m_table[i].STI)
                std::swap(m_table[i], m_table[j]);
}

// Finds a row by its SI with a linear search, since the table is ordered by title and not by SI.
// The pointer goes into m_table and is valid only until the table is read again.
const StoryMainData* CSNGStoryMgr::fnBeforStoryClearCheck(int index) const
{
    if (index == 0)
        return nullptr;
    for (const StoryMainData& s : m_table)
        if (s.SI == index)
            return &s;
    return nullptr;
}

// --- the pages ---------------------------------------------------------------------------------

void CSNGStoryMgr::ReadStorySubData(const std::string& name)
{
    // The old pages go first, so a missing file leaves none and the previous story's pages cannot
    // appear under a new story.
    m_pages.clear();
    const std::string path = std::string(kPageFolder) + name + ".csv";
    std::optional<CsvReader> csv = ReadCsvTable(path.c_str(), {"Index"}, false);
    if (!csv) {
        engine::logf("Script Size = 0 FileName %s", path.c_str());
        return;
    }
    auto num = [&](int row, const std::string& column) { return csv->getDataVal(row, column.c_str()); };
    auto text = [&](int row, const std::string& column) { return nameOf(csv->getDataChar(row, column.c_str())); };
    // Row 0 is not read as a page. Pages keep the order of the file's rows; Index is stored but
    // not used for sorting.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        StorySubData page;
        page.Index = clampTo<uint8_t>(num(row, "Index"));
        page.SceneType = clampTo<uint8_t>(num(row, "SceneType"));
        page.StoryTitleIndex = clampTo<int>(num(row, "StoryTitleIndex"));
        page.TextIndex = clampTo<int>(num(row, "TextIndex"));
        page.TextColor = clampTo<int>(num(row, "TextColor"));
        page.Sound = text(row, "Sound");
        page.SoundBG = text(row, "SoundBG");
        // The three portraits use columns with suffixes 1 to 3, so portraits[0] comes from
        // Enable1, SpriteName1 and so on.
        for (int n = 0; n < 3; ++n) {
            const std::string k = std::to_string(n + 1);
            StorySubData::Portrait& p = page.portraits[n];
            p.Enable = num(row, "Enable" + k) != 0;
            p.SpriteName = text(row, "SpriteName" + k);
            p.SpriteX = clampTo<uint16_t>(num(row, "SpriteX" + k));
            p.SpriteY = clampTo<uint16_t>(num(row, "SpriteY" + k));
            p.SpriteFace = clampTo<uint8_t>(num(row, "SpriteFace" + k));
            p.Direction = clampTo<uint8_t>(num(row, "Direction" + k));
            p.Action = clampTo<uint8_t>(num(row, "Action" + k));
            // The raw text is looked at first, to tell an empty cell from a written number: an
            // empty scale means full size, 1.0.
            const char* scale = csv->getDataChar(row, ("Scale" + k).c_str());
            p.Scale = scale && *scale ? static_cast<float>(num(row, "Scale" + k)) : 1.0f;
            p.FocusAble = num(row, "FocusAble" + k) != 0;
        }
        m_pages.push_back(std::move(page));
    }
}

std::vector<StorySubData> CSNGStoryMgr::getStorySubData() const
{
    if (m_pages.empty())
        engine::logf("Empty StorySubData");
    return m_pages;
}

// --- the states --------------------------------------------------------------------------------

void CSNGStoryMgr::get_story_info()
{
    // Each login's answer is the truth: states and waiting stories of an earlier login go.
    m_states.clear();
    m_waiting.clear();
    // Reset before parsing, so an empty or unreadable answer, or one without CF3, leaves the due
    // passes switched off.
    m_statesRead = false;
    const std::string answer = appApi().CZQGameLayer.getget_cafe_login_info();
    AnswerDocument doc;
    AnswerDocument::Node* root = !answer.empty() && doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    if (AnswerDocument::Node* cf3 = root ? root->first_node("CF3") : nullptr)
        ReadServerStoryInfoData(cf3);
}

// Turns the C (cleared) and R (delivered) bits into one state per story number. Without a Story
// element it returns early and leaves states and statesRead as they were.
void CSNGStoryMgr::ReadServerStoryInfoData(XmlNode* cf3)
{
    XmlNode* story = cf3 ? cf3->first_node("Story") : nullptr;
    if (!story)
        return;
    m_statesRead = true;
    // One slot more than there are attributes, so k from 1 to 10 indexes directly; slot 0 stays
    // unused.
    uint32_t cleared[kAttributes + 1] = {};
    uint32_t delivered[kAttributes + 1] = {};
    for (int k = 1; k <= kAttributes; ++k) {
        cleared[k] = attributeBits(story, 'C', k);
        delivered[k] = attributeBits(story, 'R', k);
    }
    // Only numbers that name a story of the table: the table may be shorter than the 300 bits.
    const int count = std::min(kMaxStories, static_cast<int>(m_table.size()));
    for (int n = 1; n <= count; ++n) {
        // Story numbers start at 1, hence the n - 1. Story 30 is bit 29 of C1/R1, story 31 gives k
        // = 30 / 30 + 1 = 2 and bit 0, and story 300 is bit 29 of C10/R10.
        const int k = (n - 1) / kBitsPerAttribute + 1;
        const uint32_t bit = 1U << ((n - 1) % kBitsPerAttribute);
        // Cleared is tested before delivered, so a story with both bits set counts as cleared.
        int state = kUnseen;
        if (m_table[static_cast<std::size_t>(n - 1)].ST > kLastPlayableType || (cleared[k] & bit) != 0)
            state = kCleared;
        else if ((delivered[k] & bit) != 0)
            state = kDelivered;
        // emplace does not overwrite: a state already in the map stays, which is why
        // get_story_info empties the map first.
        m_states.emplace(n, state);
    }
}

// Adds or overwrites the entry in memory only, with no check of the story number or of the state's
// range.
void CSNGStoryMgr::set_story(int story, int state) { m_states[story] = state; }

// A story without an entry also reads as unseen; callers that must tell the two apart ask
// hasState.
int CSNGStoryMgr::getState(int story) const
{
    const auto found = m_states.find(story);
    return found == m_states.end() ? kUnseen : found->second;
}
