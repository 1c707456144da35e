// The talk tables (the guests' order lines per VIP list, the manager's answers, the balloon texts
// and conversations) and the balloons they put over guests and the manager NPC.
#include "guests/CZQGuestMgr.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "data/CWellRandom.h"
#include "data/CZQLocalizaion.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuest.h"
#include "quests/QuestsApi.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Talk-type order lines are not asked for while this tutorial quest is current.
constexpr int kQuietQuest = 33;

// The element names of the balloon types, in type order.
constexpr std::array<const char*, BALLOON_HELLO> kGuestTextNames = {
    "Order", "Rating", "DrinkBad", "Greeting", "Manager", "GuestMaxBad",
    "ActionPetBad", "SnackBad", "SnackPetBad", "TableMatchSuccess", "CounterMatchFail"};
// The entry for a type sits at type - BALLOON_HELLO, the same offset getConversations uses, so the
// names must stay in enum order. The enum sets the array's size: a type added there without a name
// here leaves a null entry, which rapidxml takes as "any child".
constexpr std::array<const char*, BALLOON_TYPE_COUNT - BALLOON_HELLO> kConversationNames = {
    "Hello", "COrder", "CDrinkBad", "CSnackBad", "CSnackPetBad"};

// Position in a talk row's five texts of each talk type.
constexpr std::array<std::size_t, 5> kTalkColumn = {2, 0, 1, 3, 4};

// Ids of zero or below mean "no text" and give an empty string without asking the string table.
std::string localised(int32_t id) { return id > 0 ? text(id) : std::string(); }

// A table that is there but does not read is told apart from one that is missing or empty. The
// talk tables lie plain.
void reportUnread(const char* path, const char* failMessage, const char* emptyLine)
{
    std::optional<DataText> file = ReadDataFile(path, false);
    // A missing or empty file is just logged. Reaching the alert means the file has bytes and yet
    // no table came out of it.
    if (!file || file->length() == 0)
        engine::logf("%s", emptyLine);
    else
        engine::AlertBox::show(failMessage, "CSV Read Fail");
}

// The draw is unsigned, so taking it modulo a list size always gives an index from 0 to size - 1.
// The size must not be zero.
uint32_t wellDraw() { return CWellRandom::getInstance()->WELLRNG512a(); }

} // namespace

// --- reading ----------------------------------------------------------------------------------------

void CZQGuestMgr::ReadScript_TalkText()
{
    // The old rows go before the read, so a failed read leaves the lists empty instead of keeping
    // stale lines.
    for (auto& rows : m_talkRows)
        rows.clear();
    std::optional<CsvReader> csv = ReadCsvTable(kTalkText, {"VipIndex"}, false);
    if (!csv) {
        reportUnread(kTalkText, " --TalkText.csv Read Fail--", "Script Size = 0 FileName Data / TalkText.csv");
        return;
    }
    for (int row = 1; row < csv->getRowCount(); ++row) {
        const int vip = csv->getDataInt(row, "VipIndex");
        // The list number is used as an array index below, so a row outside 0 to kTalkLists - 1 is
        // logged and dropped while the rest of the table still loads.
        if (vip < 0 || vip >= kTalkLists) {
            engine::logf("TalkText: row %d names list %d; row skipped", row, vip);
            continue;
        }
        TalkRow talk;
        // The five texts are kept in this column order, not in talk-type order. kTalkColumn
        // translates between the two, so a change here needs the matching change there.
        talk.texts = {csv->getDataInt(row, "OrderText1"), csv->getDataInt(row, "OrderText2"),
                      csv->getDataInt(row, "OrderBoardText"), csv->getDataInt(row, "PettoyText"),
                      csv->getDataInt(row, "CuteText")};
        // A row's position in its list is the index the balloons use later. File order within one
        // VIP list therefore decides which guest line goes with which manager answer.
        m_talkRows[static_cast<std::size_t>(vip)].push_back(talk);
    }
}

void CZQGuestMgr::ReadScript_TalkTextManager()
{
    // Must run after m_guestList is filled: the VIP numbers found there decide how many answer
    // columns are read. With an empty guest list just the Guest0 columns are taken.
    m_managerRows.clear();
    std::optional<CsvReader> csv = ReadCsvTable(kTalkTextManager, {}, false);
    if (!csv) {
        reportUnread(kTalkTextManager, " --TalkTextManager.csv Read Fail--",
                     "Script Size = 0 FileName Data / TalkTextManager.csv");
        return;
    }
    int highest = 0;
    for (const GUEST_LIST& guest : m_guestList)
        highest = std::max<int>(highest, guest.IsVip);
    // The cap keeps v inside the answer arrays, which are indexed from 0 (a guest without a VIP
    // number) up to and including kVipCount.
    highest = std::min(highest, kVipCount);
    for (int row = 1; row < csv->getRowCount(); ++row) {
        ManagerRow answer;
        // The column names are built per VIP number: v = 2 reads OrderText1_Guest2 and
        // OrderText2_Guest2. Numbers above the highest one found keep the values a new ManagerRow
        // starts with.
        for (int v = 0; v <= highest; ++v) {
            const std::string first = "OrderText1_Guest" + std::to_string(v);
            const std::string second = "OrderText2_Guest" + std::to_string(v);
            answer.order1[static_cast<std::size_t>(v)] = csv->getDataInt(row, first.c_str());
            answer.order2[static_cast<std::size_t>(v)] = csv->getDataInt(row, second.c_str());
        }
        // Rows without any answer are kept as well, so the positions stay equal to those in the
        // file and go on matching the guests' rows.
        m_managerRows.push_back(answer);
    }
}

bool CZQGuestMgr::ReadTextScript(const char* path)
{
    // Both sets of lists are emptied before the path is even looked at, so after a false result no
    // balloon text is left from an earlier script.
    for (auto& list : m_guestTexts)
        list.clear();
    for (auto& list : m_conversations)
        list.clear();
    std::unique_ptr<XmlTable> table = path ? XmlTable::read(path) : nullptr;
    if (!table) {
        engine::logf("Script Size = 0 FileName %s", path ? path : "");
        return false;
    }
    XmlNode* root = table->root("GuestText");
    // A file that reads but has no GuestText root counts as success with empty lists. False is
    // kept for a table that could not be read at all.
    if (!root)
        return true;
    if (XmlNode* talk = root->first_node("Conversation")) {
        for (std::size_t i = 0; i < kConversationNames.size(); ++i) {
            XmlNode* list = talk->first_node(kConversationNames[i]);
            // A missing list element gives a null start node, so the loop does not run and that
            // type stays empty. The order of the data elements becomes the index that
            // addBalloonToGuest takes and returns.
            for (XmlNode* d = list ? list->first_node("data") : nullptr; d; d = d->next_sibling("data")) {
                CONVERSATION_TEXT c;
                // The kind is stored in one byte, so the script's values have to stay within 0 to
                // 255.
                c.guestKind = static_cast<uint8_t>(attributeAs<int64_t>(d, "Guest_kind"));
                c.guestTextId = attributeAs<int32_t>(d, "Guest_Text");
                c.guestText = localised(c.guestTextId);
                c.managerKind = attributeAs<int32_t>(d, "Manager_kind");
                c.managerText = localised(attributeAs<int32_t>(d, "Manager_Text"));
                m_conversations[i].push_back(std::move(c));
            }
        }
    }
    // These lists hang directly under the root, while the conversations sit one level deeper in
    // their own element.
    for (std::size_t i = 0; i < kGuestTextNames.size(); ++i) {
        XmlNode* list = root->first_node(kGuestTextNames[i]);
        for (XmlNode* d = list ? list->first_node("data") : nullptr; d; d = d->next_sibling("data")) {
            GUEST_TEXT t;
            t.kind = static_cast<uint8_t>(attributeAs<int64_t>(d, "kind"));
            t.textId = attributeAs<int32_t>(d, "text");
            t.text = localised(t.textId);
            m_guestTexts[i].push_back(std::move(t));
        }
    }
    return true;
}

const std::vector<GUEST_TEXT>& CZQGuestMgr::getGuestTexts(int type) const
{
    // The shared empty list lets the method return a reference for a bad type too, so callers can
    // ask for the size without a check first. The same is done for the conversations.
    static const std::vector<GUEST_TEXT> none;
    if (type < 0 || type >= BALLOON_HELLO)
        return none;
    return m_guestTexts[static_cast<std::size_t>(type)];
}

const std::vector<CONVERSATION_TEXT>& CZQGuestMgr::getConversations(int type) const
{
    static const std::vector<CONVERSATION_TEXT> none;
    if (type < BALLOON_HELLO || type >= BALLOON_TYPE_COUNT)
        return none;
    // Conversation types start at BALLOON_HELLO, so that type reads slot 0 and the next one slot
    // 1.
    return m_conversations[static_cast<std::size_t>(type - BALLOON_HELLO)];
}

// --- balloons by balloon type ------------------------------------------------------------------------

int CZQGuestMgr::addBalloonToGuest(CZQGuest* guest, int type, int index, int seconds)
{
    // The result is the index of the line shown, or -1 when no balloon was set.
    if (type < 0 || type >= BALLOON_TYPE_COUNT || !guest)
        return -1;
    const bool conversation = type >= BALLOON_HELLO;
    const std::size_t size = conversation ? getConversations(type).size() : getGuestTexts(type).size();
    // An empty list has nothing to draw from, and an index past it names nothing.
    if (size == 0)
        return -1;
    // A negative index asks for a random line. With 5 lines, a draw of 13 gives 13 % 5 = 3. A
    // given index is used as it is, so 5 would be refused by the next check.
    if (index < 0)
        index = static_cast<int>(wellDraw() % size);
    if (static_cast<std::size_t>(index) >= size)
        return -1;
    bool big = false;
    std::string line;
    if (conversation) {
        const CONVERSATION_TEXT& c = getConversations(type)[static_cast<std::size_t>(index)];
        big = c.guestKind != 0;
        // The line is looked up by its id at the moment it is shown; the text stored while reading
        // the script is not used here.
        line = localised(c.guestTextId);
    } else {
        const GUEST_TEXT& t = getGuestTexts(type)[static_cast<std::size_t>(index)];
        big = t.kind != 0;
        line = localised(t.textId);
    }
    // The caller's seconds count for BALLOON_TABLE_MATCH_SUCCESS alone, and there from 1 upwards.
    // For the other types the argument is ignored and m_ratingWait sets the time.
    int lasts = m_ratingWait;
    if (type == BALLOON_TABLE_MATCH_SUCCESS && seconds >= 1)
        lasts = seconds;
    guest->setBalloon(big, lasts, line);
    return index;
}

// --- the talk tables ------------------------------------------------------------------------------------

int CZQGuestMgr::getTalkText_AtGuestIndex(int vip, int talk, int index, bool manager) const
{
    // Zero stands for "no text" throughout the talk tables, so it is also the answer to a bad
    // argument.
    if (talk < 0 || talk > TALK_CUTE || index < 0 || vip < 0)
        return 0;
    const auto at = static_cast<std::size_t>(index);
    const auto v = static_cast<std::size_t>(vip);
    if (manager) {
        // The bound is inclusive because the answer arrays have a place for VIP 0 as well as for
        // kVipCount.
        if (vip > kVipCount || at >= m_managerRows.size())
            return 0;
        // The manager has answers for the two order types; other talk types fall through to 0.
        if (talk == TALK_ORDER1)
            return m_managerRows[at].order1[v];
        if (talk == TALK_ORDER2)
            return m_managerRows[at].order2[v];
        return 0;
    }
    // The VIP bound has to be tested first, since the second half of the condition already indexes
    // m_talkRows with it.
    if (vip >= kTalkLists || at >= m_talkRows[v].size())
        return 0;
    // Talk type 0 reads texts[2], the OrderBoardText column, and type 1 reads texts[0], the
    // OrderText1 column.
    return m_talkRows[v][at].texts[kTalkColumn[static_cast<std::size_t>(talk)]];
}

int CZQGuestMgr::getTalkText(int vip, int talk, int index, bool manager) const
{
    return getTalkText_AtGuestIndex(vip, talk, index, manager);
}

namespace {

// Rows of a list whose text of the talk type is there.
template <class Rows, class TextOf>
int countPresent(const Rows& rows, TextOf textOf)
{
    // Callers use this count as the upper bound of a row index, which presumes that the filled
    // rows of a column come before the empty ones. With rows 0 to 3 filled out of 6, the count is
    // 4 and the indices 0 to 3 all have a text.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return textOf(r) != 0; }));
}

} // namespace

// Index 0 means "draw one" here, unlike in the other talk methods, where it names the first row.
// Larger indices are pulled back to the last filled row: with 4 filled rows, 9 becomes 3. A
// negative index is passed on and yields 0. The count comes from the guests' rows even when the
// manager's text is wanted.
int CZQGuestMgr::getTalkText_Rand(int vip, int talk, int index, bool manager) const
{
    if (vip < 0 || vip >= kTalkLists || talk < 0 || talk > TALK_CUTE)
        return 0;
    const std::size_t column = kTalkColumn[static_cast<std::size_t>(talk)];
    const int count = countPresent(m_talkRows[static_cast<std::size_t>(vip)],
                                   [column](const TalkRow& r) { return r.texts[column]; });
    if (count == 0)
        return 0;
    if (index == 0)
        index = static_cast<int>(wellDraw() % static_cast<uint32_t>(count));
    else if (index >= count)
        index = count - 1;
    return getTalkText_AtGuestIndex(vip, talk, index, manager);
}

int CZQGuestMgr::addTalkBalloonToGuest(int talk, int speaker, int seconds, CZQGuest* guest, int index)
{
    // Without a guest the plain list 0 is used, so the manager can still speak.
    const int vip = guest ? guest->getVipNumber() : 0;
    if (talk < 0 || talk > TALK_CUTE)
        return -1;
    int count = 0;
    // Just an index of -1 leads to a draw. A caller that continues an exchange passes the index
    // returned earlier and skips both the counting and the tutorial check.
    if (index == -1) {
        const std::size_t column = kTalkColumn[static_cast<std::size_t>(talk)];
        const int rows = vip < kTalkLists ? countPresent(m_talkRows[static_cast<std::size_t>(vip)],
                                                         [column](const TalkRow& r) { return r.texts[column]; })
                                          : 0;
        if (talk == TALK_ORDER1 || talk == TALK_ORDER2) {
            if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kQuietQuest)
                return -1;
            const bool first = talk == TALK_ORDER1;
            const auto v = static_cast<std::size_t>(vip);
            const int answers =
                vip <= kVipCount ? countPresent(m_managerRows,
                                                [first, v](const ManagerRow& r) { return first ? r.order1[v] : r.order2[v]; })
                                 : 0;
            // The smaller count wins, so that one index has both an order line and an answer. With
            // 6 order lines and 4 answers the draw stays within 0 to 3.
            count = std::min(rows, answers);
        } else {
            count = rows;
        }
    }
    if (index < 0 && count > 0)
        index = static_cast<int>(wellDraw() % static_cast<uint32_t>(count));
    // Nothing to say: an empty list, or an index no row has.
    if (index < 0)
        return -1;
    const bool byManager = speaker == kManagerSpeaker;
    // Guest and manager read different tables with the same index; that shared index is what ties
    // a question to its answer.
    CZQGuest* speakerNode = byManager ? getManager() : guest;
    const int id = getTalkText(vip, talk, index, byManager);
    // The exchange goes on with this index even when its speaker is not on the map (no manager
    // NPC yet) or its row has no line: the answer with the same index may.
    if (speakerNode && id != 0)
        speakerNode->setBalloon(true, seconds, text(id));
    // Callers should keep this value, since a drawn index can be learned in no other way and the
    // reply needs it.
    return index;
}
