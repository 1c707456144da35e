/*
 * Turns the server's event answer into the state of three events and answers timed questions about
 * them. read_server_get_cafe_event sets the clock first, then reads the pet-matching fields, the
 * first event and the second, in that order. An event node of a type other than 0 becomes a new
 * record through readEvent, which relies on the list readers for items and rewards. The same pass
 * switches the effects of the two event objects. The check methods at the end change nothing: they
 * compare the stored values with the server clock at the moment of the call.
 */
#include "events/CSNGEventMgr.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CZQTimer.h"
#include "net/ServerTime.h"
#include "player/UserData.h"
#include "ui/CZQWndControler.h"

namespace {

CSNGEventMgr* s_instance = nullptr;

// Types whose Compare is a number (bonus rate, multiplier, sale percent); the others list items.
bool comparesNumber(int type) { return type == 1 || type == 2 || (type >= 10 && type <= 13); }
constexpr int kSaleType = 13;
// The pet-hotel sale is for players above this level.
constexpr int kSaleLevel = 4;
// A sale event without a percentage takes half off.
constexpr float kDefaultSale = 0.5f;
// The pet-matching value is a multiplier: 1 or less is no bonus.
constexpr int kNoMatchingBonus = 1;
// The event objects' data and the effects they wear while their event runs.
constexpr int kEventObjectType = 42;
constexpr int kEventObjectSubtype = 12;
constexpr int kDeliveryObjectSubtype = 14;
constexpr int kEventEffect = 17;
constexpr int kDeliveryEffect = 18;
constexpr float kEffectScale = 1.2f;

// Fields between separators, an empty field kept in its place (a field left out is 0, and the
// values after it must not move forward).
std::vector<std::string> fields(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    // The bound includes text.size(), so a trailing separator gives a last empty field: "1##3#"
    // splits into "1", "", "3" and "".
    while (from <= text.size()) {
        const std::size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    return out;
}

// Field `i` as a number within [low, high]: an empty or missing field is 0; anything else that is
// not such a number refuses the list.
template <class T>
bool fieldAs(const std::vector<std::string>& f, std::size_t i, T& out)
{
    out = 0;
    if (i >= f.size() || f[i].empty())
        return true;
    int64_t v = 0;
    const char* first = f[i].data();
    const char* last = first + f[i].size();
    const auto [end, ec] = std::from_chars(first, last, v);
    // from_chars must use up the whole field, so "12a" is refused, as is a leading blank or plus
    // sign. The range test works on the 64-bit value before the cast: for uint8_t, 255 passes,
    // while 256 or -1 is refused instead of wrapping round.
    if (ec != std::errc() || end != last || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return false;
    out = static_cast<T>(v);
    return true;
}

std::string attrText(rapidxml::xml_node<char>* node, const char* name)
{
    // Reading takes the attribute off its node, so a second read of the same name would not find
    // it again; the returned copy outlives the document.
    const char* v = first_attributeChar(node, name);
    return v ? std::string(v) : std::string();
}

// A sprite name from the server becomes a file path: only a plain name is taken.
bool plainName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

int playerLevel()
{
    UserData* record = cafereq::playerRecord();
    // Without a player record the level is 0, which keeps the level-bound sale closed.
    return record ? record->getLevel() : 0;
}

int recordEventCount()
{
    UserData* record = cafereq::playerRecord();
    return record ? record->getEventCount() : 0;
}

CSNGCatInnerObj* eventObject(int id)
{
    // The cast gives null for an object of another class, so callers must test the result.
    return dynamic_cast<CSNGCatInnerObj*>(cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId(id));
}

// The object wears its event effect while the event runs, in the own cafe only.
void markObject(int id, int subtype, int effect)
{
    CSNGCatInnerObj* object = eventObject(id);
    const ObjData* data = object ? object->getObjData() : nullptr;
    if (data && data->getType() == kEventObjectType && data->getSubtype() == subtype &&
        !appApi().CZQGameLayer.getisFriendMap())
        object->SetObjEffect(effect);
}

void imageMessage(int textId)
{
    if (CZQWndControler* controller = CZQWndControler::sharedUIController())
        controller->VAZImageMessageBox(0, text(textId).c_str(), nullptr, nullptr);
}

} // namespace

int EventDataItem::itemCount() const
{
    // Counts filled slots, which need not be adjacent: types 5, 0, 7 give 2, so the result is no
    // bound for indexing.
    int n = 0;
    for (const EventItemId& item : CompareItems)
        n += item.type != 0 ? 1 : 0;
    return n;
}

CSNGEventMgr* CSNGEventMgr::getInstance()
{
    if (!s_instance)
        s_instance = new CSNGEventMgr();
    return s_instance;
}

void CSNGEventMgr::deleteInstance()
{
    if (s_instance)
        s_instance->release();
    s_instance = nullptr;
}

// --- lists ---------------------------------------------------------------------------------

std::optional<std::array<EventItemId, 3>> CSNGEventMgr::readCompareItems(const std::string& text)
{
    std::array<EventItemId, 3> items{};
    const std::vector<std::string> list = text.empty() ? std::vector<std::string>() : fields(text, '^');
    // Items past the third are ignored and missing ones stay zero: "5#2#1^7" gives 5/2/1, 7/0/0
    // and 0/0/0. One bad field discards the whole list, the items already read included.
    for (std::size_t i = 0; i < list.size() && i < items.size(); ++i) {
        const std::vector<std::string> f = fields(list[i], '#');
        if (!fieldAs(f, 0, items[i].type) || !fieldAs(f, 1, items[i].subtype) || !fieldAs(f, 2, items[i].frame)) {
            engine::logf("CSNGEventMgr: the required items \"%s\" are refused", text.c_str());
            return std::nullopt;
        }
    }
    return items;
}

std::optional<std::array<RewardTier, 3>> CSNGEventMgr::readRewards(const std::string& text)
{
    // A scratch record, used for its tier(), which maps the order of the list onto the reversed
    // storage. A first entry "10#2#0#5#1#0" lands in Reward[2] with goal 10, count 2, lead 0 and
    // item 5/1/0.
    EventDataItem tiers;
    const std::vector<std::string> list = text.empty() ? std::vector<std::string>() : fields(text, '^');
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
        const std::vector<std::string> f = fields(list[i], '#');
        RewardTier& t = tiers.tier(static_cast<int>(i) + 1);
        if (!fieldAs(f, 0, t.goal) || !fieldAs(f, 1, t.count) || !fieldAs(f, 2, t.lead) ||
            !fieldAs(f, 3, t.item.type) || !fieldAs(f, 4, t.item.subtype) || !fieldAs(f, 5, t.item.frame)) {
            engine::logf("CSNGEventMgr: the reward tiers \"%s\" are refused", text.c_str());
            return std::nullopt;
        }
    }
    return tiers.Reward;
}

// --- parsing ---------------------------------------------------------------------------------

std::unique_ptr<EventDataItem> CSNGEventMgr::readEvent(rapidxml::xml_node<char>* node, int type)
{
    auto e = std::make_unique<EventDataItem>();
    e->EventType = static_cast<uint8_t>(type);
    const std::string compare = attrText(node, "CMP");
    if (comparesNumber(type)) {
        // A missing or non-numeric CMP reads as 0, which the sale check later takes as no
        // percentage given.
        e->fCompare = static_cast<float>(std::strtod(compare.c_str(), nullptr));
    } else if (const auto items = readCompareItems(compare)) {
        e->CompareItems = *items;
    }
    // A refused list leaves the zeroed defaults in place; the event is still kept with its other
    // fields.
    if (const auto tiers = readRewards(attrText(node, "RWD")))
        e->Reward = *tiers;
    e->Start = attributeAs<int32_t>(node, "ST");
    e->End = attributeAs<int32_t>(node, "ET");
    const std::string npc = attrText(node, "NPC");
    const std::string image = attrText(node, "IMG");
    if (plainName(npc))
        e->Npc = npc + ".spr";
    if (!image.empty() && plainName(image))
        e->Image = image + ".spr";
    // Id 0, also the result of a missing attribute, means no text and leaves the string empty.
    if (const int id = attributeAs<int>(node, "TT"))
        e->Title = text(id);
    if (const int id = attributeAs<int>(node, "EP"))
        e->Explain = text(id);
    return e;
}

void CSNGEventMgr::showObjectEffect(int objectId, bool on)
{
    CSNGCatInnerObj* object = eventObject(objectId);
    CZQBaseSprite* effect = object ? object->getEffect() : nullptr;
    if (!effect)
        return;
    if (on) {
        effect->setScale(kEffectScale);
        effect->StartAnimation();
    } else {
        effect->StopAnimation();
    }
    effect->setVisible(on);
}

void CSNGEventMgr::read_server_get_cafe_event(const char* answer, bool fresh)
{
    AnswerDocument doc;
    rapidxml::xml_node<char>* root = answer && doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    // An unreadable or refused answer ends here, before a member has changed, so the state from
    // the previous answer stays.
    if (!root || doc.result() == -1)
        return;
    if (fresh)
        CZQTimer::getShareLocalizaion()->fnSetServerTime(attributeAs<unsigned>(root, "timestamp"));
    // Taken after the clock update above, since the start and end tests below compare against the
    // server's time.
    const int64_t now = static_cast<int64_t>(server_time::serverNow());

    if (rapidxml::xml_node<char>* pod = root->first_node("POD")) {
        const std::vector<std::string> f = fields(attrText(pod, "EV"), '^');
        int64_t v = 0;
        // fieldAs would give 0 for a missing field, so the size tests keep the earlier values when
        // the list is short; a malformed field keeps them too, but an empty one sets 0.
        // "3^100^200^2" reads as kind 3, start 100, end 200, value 2.
        if (f.size() > 0 && fieldAs(f, 0, v))
            nPetMatchingKind = static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
        if (f.size() > 1 && fieldAs(f, 1, v))
            nPetMatchingStart = v;
        if (f.size() > 2 && fieldAs(f, 2, v))
            nPetMatchingEnd = v;
        if (f.size() > 3 && fieldAs(f, 3, v))
            nPetMatchingValue = static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }

    rapidxml::xml_node<char>* ev = root->first_node("EV");
    // Saturated to 0 through 255: 300 reads as 255, and a negative value as 0, the same as no
    // event.
    const int type = ev ? attributeAs<uint8_t>(ev, "T") : 0;
    if (ev) {
        nEventType = type;
        nEventCount = recordEventCount();
    }
    if (ev && type != 0) {
        // This assignment frees the old record, so a pointer from getEventData() must not be held
        // across a parse.
        pEventData = readEvent(ev, type);
        showObjectEffect(kEventObjectId, true);
        // The subtraction is done in 64 bits and cannot overflow. An event whose End equals now
        // counts as over.
        if (pEventData->End - now > 0) {
            if (pEventData->Start < now)
                isEventCheck = true;
        } else {
            isEventCheck = false;
            eventsApi().CSNGEventWnd.setShow_Event(false);
            imageMessage(kTextNoEvent);
            // Only the type is cleared and the record stays, so a non-null getEventData() does not
            // prove that an event runs.
            nEventType = 0;
        }
        markObject(kEventObjectId, kEventObjectSubtype, kEventEffect);
    } else {
        // Type 0 swaps in a blank record, while an answer without EV leaves the old record in
        // place under type 0.
        if (ev)
            pEventData = std::make_unique<EventDataItem>();
        showObjectEffect(kEventObjectId, false);
        nEventType = 0;
    }

    rapidxml::xml_node<char>* ev2 = root->first_node("EV2");
    if (!ev2) {
        showObjectEffect(kDeliveryObjectId, false);
        nEventType2 = 0;
        isEventCheck2 = false;
        return;
    }
    const int type2 = attributeAs<uint8_t>(ev2, "T");
    nEventType2 = type2;
    // Both events share this one counter, filled from the player's record.
    nEventCount = recordEventCount();
    if (type2 == 0) {
        pEventData2 = std::make_unique<EventDataItem>();
        showObjectEffect(kDeliveryObjectId, false);
        return;
    }
    pEventData2 = readEvent(ev2, type2);
    showObjectEffect(kDeliveryObjectId, true);
    if (pEventData2->End - now > 0) {
        if (pEventData2->Start < now)
            isEventCheck2 = true;
    } else {
        // The second event ends quietly: no window closes, no message.
        isEventCheck2 = false;
        nEventType2 = 0;
    }
    markObject(kDeliveryObjectId, kDeliveryObjectSubtype, kDeliveryEffect);
}

// --- checks ----------------------------------------------------------------------------------

float CSNGEventMgr::fnPetHotelGachaSaleEventCheck() const
{
    // The player must be level 5 or higher. A parse that finds the event over has already cleared
    // nEventType2, so the end test below matters for an event that runs out between two parses.
    if (!pEventData2 || nEventType2 != kSaleType || playerLevel() <= kSaleLevel)
        return 0;
    // The sale still answers on its end second; the start plays no part.
    if (static_cast<int64_t>(pEventData2->End) - static_cast<int64_t>(server_time::serverNow()) < 0)
        return 0;
    // A stored 30 gives 0.3 and a stored 0 gives 0.5; the zeros returned above mean no sale.
    return pEventData2->fCompare == 0 ? kDefaultSale : pEventData2->fCompare / 100.0f;
}

int CSNGEventMgr::fnPetMatchingEventCheck() const
{
    const int64_t now = server_time::serverNow();
    // Both bounds are excluded: with start 100 and end 200 the bonus runs from 101 through 199.
    // Until a POD has been read the kind is 0 and the check gives 0.
    if (nPetMatchingKind <= 0 || nPetMatchingStart >= now || now >= nPetMatchingEnd)
        return 0;
    return nPetMatchingValue > kNoMatchingBonus ? nPetMatchingValue : 0;
}

int64_t CSNGEventMgr::fnPetMatchingEventTimer() const
{
    // Time left until the end, negative once it has passed. Before any POD is read the end is 0,
    // so the result is minus the current time and callers must not take it for a running event.
    return nPetMatchingEnd - static_cast<int64_t>(server_time::serverNow());
}
