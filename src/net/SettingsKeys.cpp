/*
 * Turns typed keys into store calls and forms the key names that contain numbers. A key carries
 * its name and store kind; storeOf picks the store from the kind, and the overload chosen by the
 * key's type picks the matching getter or setter. The push check is the exception: it goes to the
 * plain store itself to supply a different default.
 */
#include "net/SettingsKeys.h"

#include <functional>
#include <mutex>
#include <set>

#include "engine/platform/SettingsStore.h"

namespace settings_keys {

namespace {

// Declared without a body, so a table row with a type other than the four below fails to compile.
template <class T>
constexpr SettingsType typeOf();
template <>
constexpr SettingsType typeOf<bool>() { return SettingsType::Bool; }
template <>
constexpr SettingsType typeOf<int>() { return SettingsType::Int; }
template <>
constexpr SettingsType typeOf<double>() { return SettingsType::Double; }
template <>
constexpr SettingsType typeOf<std::string>() { return SettingsType::Text; }

// Expands the same rows as the constants in the header, so names, types and stores cannot drift
// apart.
constexpr KeyInfo kTable[] = {
#define SETTINGS_KEY_INFO(name, type, store) {#name, typeOf<type>(), SettingsStoreKind::store},
    SETTINGS_KEYS(SETTINGS_KEY_INFO)
#undef SETTINGS_KEY_INFO
};

// Formed key names live for the run, so a key's view stays valid wherever it is kept.
std::string_view intern(const char* formed)
{
    // Guards the set, as keys may be formed on several threads at once.
    static std::mutex mutex;
    // A std::set never moves its elements on insertion, so views handed out earlier stay valid. A
    // repeated name returns the entry already there.
    static std::set<std::string, std::less<>> names;
    std::lock_guard<std::mutex> lock(mutex);
    return *names.emplace(formed).first;
}

template <class T>
SettingsKey<T> formed(const std::string& name)
{
    // Formed keys go to the plain store in every case.
    return SettingsKey<T>{intern(name.c_str()), SettingsStoreKind::Plain};
}

std::string num(int v) { return std::to_string(v); }

} // namespace

// The underscore keeps number pairs apart: (1, 12) gives "VSubQuest1_12" and (11, 2) gives
// "VSubQuest11_2".
SettingsKey<int> VSubQuest(int questLessOne, int counter) { return formed<int>("VSubQuest" + num(questLessOne) + "_" + num(counter)); }
SettingsKey<bool> MissionHand(int slot) { return formed<bool>("MissionHand_" + num(slot)); }
SettingsKey<int> NpcCallTime(int npcId) { return formed<int>("NpcCallTime_" + num(npcId)); }
SettingsKey<std::string> RandomFriend(int slot) { return formed<std::string>("RandomFriend" + num(slot)); }
SettingsKey<bool> ObjectSeen(int type, int subtype, int frame) { return formed<bool>("T" + num(type) + "S" + num(subtype) + "F" + num(frame)); }

const SettingsKey<int>* checkQuestKey(int number)
{
    // Position sets the number: 1 is kCQ_Stoage_1 and 25 is kCQ_USEBOSSTER. Reordering would shift
    // progress to other quests, and a new entry needs the bound below raised too.
    static constexpr const SettingsKey<int>* kQuests[] = {
        &kCQ_Stoage_1, &kCQ_Stoage_2, &kCQ_Market_1, &kCQ_Market_2, &kCQ_Extend,
        &kCQ_MagicCafe, &kCQ_Trainnig, &kCQ_Album, &kCQ_Pettoy_1, &kCQ_Pettoy_2,
        &kCQ_Pettoy_3, &kCQ_Popularity, &kCQ_Ranking, &kCQ_TourBus, &kCQ_PetSalon,
        &kCQ_Magic, &kCQ_Pet_Sub, &kCQ_Pet_Order, &kCQ_Pet_Info, &kCQ_RandMark,
        &kCQ_DailyEvent, &kCQ_AvataUpgrade, &kCQ_QuestStart, &kCQ_PetHotel, &kCQ_USEBOSSTER,
    };
    if (number < 1 || number > 25)
        return nullptr;
    return kQuests[number - 1];
}

const SettingsKey<bool>* pushCategoryKey(int kind)
{
    // Several kinds can share one switch; 7 has none, so isPushKindAllowed(7) is true.
    switch (kind) {
    case 2: return &kpushChar;
    case 3: return &kpushObj;
    case 4: return &kpushTruck;
    case 5: case 6: case 8: return &kpushPet;
    case 9: case 10: return &kpushSocial;
    case 11: case 12: case 13: case 20: return &kpushBus;
    case 14: return &kpushKiosk;
    default: return nullptr;
    }
}

// A switch the player never touched is on: only a stored false turns a category off.
bool isPushKindAllowed(int kind)
{
    const SettingsKey<bool>* key = pushCategoryKey(kind);
    // readSetting would give false for a missing value, hence the direct read with true as
    // default.
    return !key || engine::SettingsStore::instance().getBool(std::string(key->name), true);
}

const KeyInfo* allKeys(std::size_t* count)
{
    // The count is optional; a null pointer just skips it.
    if (count)
        *count = sizeof kTable / sizeof kTable[0];
    return kTable;
}

} // namespace settings_keys

namespace {

engine::SettingsStore& storeOf(SettingsStoreKind kind)
{
    // Both stores are used through one interface, so the callers below need no branch of their
    // own.
    if (kind == SettingsStoreKind::Protected)
        return engine::ProtectedStore::instance();
    return engine::SettingsStore::instance();
}

} // namespace

bool readSetting(const SettingsKey<bool>& key) { return storeOf(key.store).getBool(std::string(key.name)); }
int readSetting(const SettingsKey<int>& key) { return storeOf(key.store).getInt(std::string(key.name)); }
double readSetting(const SettingsKey<double>& key) { return storeOf(key.store).getDouble(std::string(key.name)); }
std::string readSetting(const SettingsKey<std::string>& key) { return storeOf(key.store).getString(std::string(key.name)); }

bool writeSetting(const SettingsKey<bool>& key, bool value)
{
    // The value is set before the flush is requested, so that flush includes it.
    auto& store = storeOf(key.store);
    store.setBool(std::string(key.name), value);
    store.flushLater();
    return true;
}

bool writeSetting(const SettingsKey<int>& key, int value)
{
    auto& store = storeOf(key.store);
    store.setInt(std::string(key.name), value);
    store.flushLater();
    return true;
}

bool writeSetting(const SettingsKey<double>& key, double value)
{
    auto& store = storeOf(key.store);
    store.setDouble(std::string(key.name), value);
    store.flushLater();
    return true;
}

bool writeSetting(const SettingsKey<std::string>& key, const std::string& value)
{
    auto& store = storeOf(key.store);
    store.setString(std::string(key.name), value);
    store.flushLater();
    return true;
}
