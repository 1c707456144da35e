// The friend bus-order help record and its stored copy under "FriendBusOrderHelp": 25 numbers and
// the friend's name joined by "^".
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/CSNGFriend.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "social/CZQFavorInfoAdmin.h"

namespace {

// The 25 numbers are 5 leading fields, 7 part ids, 7 looks and 6 order values. The name is read
// from the piece at this index, so a field added to storedOrder must raise this count too, or a
// number would be taken for the name.
constexpr int kNumbers = 25;
constexpr char kSeparator = '^';
// A requester of 0 or 1 counts as none, which is why the checks below compare with <=.
constexpr int32_t kNoRequester = 1;

// The numbers of the stored copy in their order, as pointers into the record.
std::vector<int32_t*> storedOrder(tagFRIENDBUSHELPINFO& r)
{
    // This order is the stored format: moving a field would load existing copies into the wrong
    // places. The stay end must stay second, because the load reads piece 1 before it touches the
    // record.
    std::vector<int32_t*> out{&r.requester, &r.stayEnd, &r.helpDeadline, &r.friendLevel, &r.titleIndex};
    for (int32_t& p : r.partIds)
        out.push_back(&p);
    for (int32_t& l : r.looks)
        out.push_back(&l);
    for (int32_t* v : {&r.orderItem, &r.experience, &r.gold, &r.neededCount, &r.completed, &r.slot})
        out.push_back(v);
    return out;
}

// The text cut at the first `n` separators; whatever follows the last cut is one piece, so a name
// holding the separator stays whole.
std::vector<std::string> splitFirst(const std::string& text, int n)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = text.find(kSeparator, from);
        if (at == std::string::npos)
            break;
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The rest is added even when it is empty, so the result has at least one piece. With n = 1,
    // "a^b^c" gives "a" and "b^c"; a text with fewer separators gives fewer pieces.
    out.push_back(text.substr(from));
    return out;
}

// The whole piece must be one integer that fits 32 bits. "12x" is refused because only 2 of its 3
// characters are used; an empty or far too long piece makes stoll throw, which also ends as none.
std::optional<int32_t> number(const std::string& piece)
{
    try {
        std::size_t used = 0;
        const long long v = std::stoll(piece, &used);
        if (used != piece.size() || v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(v);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

void CZQFavorInfoAdmin::fnFriendBusOrderHelpSave()
{
    if (!m_busHelp || m_busHelp->requester <= kNoRequester)
        return;
    tagFRIENDBUSHELPINFO copy = *m_busHelp;
    std::string text;
    for (const int32_t* v : storedOrder(copy))
        text += std::to_string(*v) + kSeparator;
    // The name goes last and without a separator after it, so exactly 25 separators stand before
    // it and any in the name itself survive the reading.
    text += copy.name;
    writeSetting(settings_keys::kFriendBusOrderHelp, text);
    engine::SettingsStore::instance().flush();
}

std::optional<tagFRIENDBUSHELPINFO> CZQFavorInfoAdmin::fnFriendBusOrderHelpLoad()
{
    const std::string text = readSetting(settings_keys::kFriendBusOrderHelp);
    if (text.empty())
        return m_busHelp;
    const std::vector<std::string> pieces = splitFirst(text, kNumbers);
    // Only a copy whose stay end lies ahead is taken (signed: the clock may be behind it).
    const std::optional<int32_t> stayEnd = pieces.size() > 1 ? number(pieces[1]) : std::nullopt;
    if (!stayEnd || server_time::remaining(server_time::serverNow(), static_cast<uint32_t>(*stayEnd)) <= 0)
        return m_busHelp;
    if (!m_busHelp)
        m_busHelp = tagFRIENDBUSHELPINFO{};
    // These pointers lead into the record itself, so it must not be replaced until the loop is
    // done.
    const std::vector<int32_t*> fields = storedOrder(*m_busHelp);
    // A piece that is no number leaves its field as it was, and a short copy fills only the
    // leading fields.
    for (std::size_t i = 0; i < fields.size() && i < pieces.size(); ++i)
        if (const std::optional<int32_t> v = number(pieces[i]))
            *fields[i] = *v;
    if (pieces.size() > static_cast<std::size_t>(kNumbers))
        m_busHelp->name = pieces[kNumbers];
    return m_busHelp;
}

void CZQFavorInfoAdmin::fnVisitFriendBusOrderHelpInfoInit()
{
    writeSetting(settings_keys::kFriendBusOrderHelp, std::string());
    engine::SettingsStore::instance().flush();
    // The deadline is taken out first because the next line replaces the whole record. Slot and
    // requester return to 0, which a new search for a friend requires.
    const int32_t deadline = m_busHelp ? m_busHelp->helpDeadline : 0;
    m_busHelp = tagFRIENDBUSHELPINFO{};
    m_busHelp->helpDeadline = deadline;
}

void CZQFavorInfoAdmin::fnFriendBusOrderHelpSetFriend()
{
    if (!m_busHelp || m_busHelp->requester <= kNoRequester || m_busHelp->requester == playersvc::cafeId())
        return;
    CSNGUser* user = playersvc::player();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    if (!friends)
        return;
    // The first friend with the requester's cafe id is used. Without a match the friend fields
    // keep their former values.
    for (const CSNGFriend* f : friends->getFriendList()) {
        const FriendInfo* r = f ? f->getFriendInfo() : nullptr;
        if (!r || r->getCafeId() != m_busHelp->requester)
            continue;
        m_busHelp->friendLevel = r->getLevel();
        m_busHelp->name = r->getName();
        m_busHelp->titleIndex = r->getFriendTitleIndex();
        for (int i = 0; i < tagFRIENDBUSHELPINFO::kParts; ++i) {
            m_busHelp->partIds[static_cast<std::size_t>(i)] = r->getLookKind(i);
            m_busHelp->looks[static_cast<std::size_t>(i)] = r->getLookValue(i);
        }
        return;
    }
}

void CZQFavorInfoAdmin::fnFriendBusOrderHelpSetEndTime(uint32_t stayEnd)
{
    if (m_busHelp)
        m_busHelp->stayEnd = static_cast<int32_t>(stayEnd);
}

void CZQFavorInfoAdmin::fnClearBusOrderHelpFriend()
{
    // Only the requester goes: the order fields and the stored copy stay. With requester 0,
    // busHelpOpen refuses and the save writes nothing.
    if (m_busHelp)
        m_busHelp->requester = 0;
}

long CZQFavorInfoAdmin::getBusOrderHelpFriend() const { return m_busHelp ? m_busHelp->requester : 0; }
