/*
 * Declares typed setting keys from one macro table and the functions that read and write through
 * them. Each table row is expanded twice: here into a constant for callers, and in the source file
 * into a KeyInfo entry for code that walks all keys. Callers pass a constant or a formed key to
 * readSetting or writeSetting, where the key's type selects the overload and its store field
 * selects the store. A new fixed key therefore needs just one new row.
 */
#pragma once
// Every key of the settings store, with its value type and the store it lives in. Reads take the
// store's own default (false, 0, 0.0, empty text); every write is flushed at once so a value
// survives a sudden end of the app. Secrets live only in the protected store.
#include <cstddef>
#include <string>
#include <string_view>

// The run-time counterpart of a key's template type, for code that walks the table and has no T to
// go by.
enum class SettingsType { Bool, Int, Double, Text };
// Travels inside the key, so callers never name a store themselves. Changing the kind in a table
// row makes reads look in the other store; nothing here moves a value already saved.
enum class SettingsStoreKind { Plain, Protected };

// No field uses T; it exists to select the overload, so a bool key cannot be passed where an int
// key is expected. The struct stays a plain aggregate, which lets the constants below be
// brace-initialised at compile time.
template <class T>
struct SettingsKey {
    // Not owned. The constants point at string literals and the formed keys at names kept for the
    // whole run; a key built by hand needs text that outlives it.
    std::string_view name;
    // A key given just a name goes to the plain store, so a protected key must say so.
    SettingsStoreKind store = SettingsStoreKind::Plain;
};

// The one table: constant name (= the key text), value type, store.
#define SETTINGS_KEYS(X)                                                                    \
    X(InGameLanguage, std::string, Plain)                                                   \
    X(InGameCountry, std::string, Plain)                                                    \
    X(IsLogin, bool, Plain)                                                                 \
    X(IsFacebook_Login, bool, Plain)                                                        \
    X(IsLogin_GooglePlay, bool, Plain)                                                      \
    X(LoginAccoutId, int, Plain)                                                            \
    X(CafeId, std::string, Plain)                                                           \
    X(TestLoginID, std::string, Protected)                                                  \
    X(SaveUKey, std::string, Protected)                                                     \
    X(seckey, std::string, Protected)                                                       \
    X(LoginPw, std::string, Protected)                                                      \
    X(setRID, std::string, Plain)                                                           \
    X(isFristLogin, bool, Plain)                                                            \
    X(IsBGM, bool, Plain)                                                                   \
    X(IsFX, bool, Plain)                                                                    \
    X(IsAlarm, bool, Plain)                                                                 \
    X(IsZoom, bool, Plain)                                                                  \
    X(pushChar, bool, Plain)                                                                \
    X(pushObj, bool, Plain)                                                                 \
    X(pushTruck, bool, Plain)                                                               \
    X(pushPet, bool, Plain)                                                                 \
    X(pushSocial, bool, Plain)                                                              \
    X(pushBus, bool, Plain)                                                                 \
    X(pushKiosk, bool, Plain)                                                               \
    X(Noty, int, Plain)                                                                     \
    X(onedayclose, double, Plain)                                                           \
    X(Int_ReviewDay, int, Plain)                                                            \
    X(isReview, bool, Plain)                                                                \
    X(IsIntroPlay, bool, Plain)                                                             \
    X(DailyMission, bool, Plain)                                                            \
    X(AttendanceKind, int, Plain)                                                           \
    X(AttendanceIndex, int, Plain)                                                          \
    X(FirstPetColloectItem, bool, Plain)                                                    \
    X(petcollect, bool, Plain)                                                              \
    X(IsShowUpgradeWnd, bool, Plain)                                                        \
    X(IsShowPetHotelWnd, bool, Plain)                                                       \
    X(NewItemPopup, bool, Plain)                                                            \
    X(eventshoppopup, bool, Plain)                                                          \
    X(inappbonus, bool, Plain)                                                              \
    X(packageonday, bool, Plain)                                                            \
    X(packagepandent, bool, Plain)                                                          \
    X(packagepandentB, bool, Plain)                                                         \
    X(packageGacha, bool, Plain)                                                            \
    X(packageLandMark, bool, Plain)                                                         \
    X(NewPettoyPopupOneDay, bool, Plain)                                                    \
    X(BallonAD, int, Plain)                                                                 \
    X(CQ_Stoage_1, int, Plain)                                                              \
    X(CQ_Stoage_2, int, Plain)                                                              \
    X(CQ_Market_1, int, Plain)                                                              \
    X(CQ_Market_2, int, Plain)                                                              \
    X(CQ_Extend, int, Plain)                                                                \
    X(CQ_MagicCafe, int, Plain)                                                             \
    X(CQ_Trainnig, int, Plain)                                                              \
    X(CQ_Album, int, Plain)                                                                 \
    X(CQ_Pettoy_1, int, Plain)                                                              \
    X(CQ_Pettoy_2, int, Plain)                                                              \
    X(CQ_Pettoy_3, int, Plain)                                                              \
    X(CQ_Popularity, int, Plain)                                                            \
    X(CQ_Ranking, int, Plain)                                                               \
    X(CQ_TourBus, int, Plain)                                                               \
    X(CQ_PetSalon, int, Plain)                                                              \
    X(CQ_Magic, int, Plain)                                                                 \
    X(CQ_Pet_Sub, int, Plain)                                                               \
    X(CQ_Pet_Order, int, Plain)                                                             \
    X(CQ_Pet_Info, int, Plain)                                                              \
    X(CQ_RandMark, int, Plain)                                                              \
    X(CQ_DailyEvent, int, Plain)                                                            \
    X(CQ_AvataUpgrade, int, Plain)                                                          \
    X(CQ_QuestStart, int, Plain)                                                            \
    X(CQ_PetHotel, int, Plain)                                                              \
    X(CQ_USEBOSSTER, int, Plain)                                                            \
    X(MonthlyEvent, int, Plain)                                                             \
    X(MonthlyRank, int, Plain)                                                              \
    X(SecretQuestIndex, int, Plain)                                                         \
    X(m_nPetMatchingSuccess, int, Plain)                                                    \
    X(FriendBusOrderHelp, std::string, Plain)                                               \
    X(BUS_COME, bool, Plain)                                                                \
    X(eMINIMAP_CONDITION_CAFE_EXTENSION_LEVEL, int, Plain)                                  \
    X(eMINIMAP_CONDITION_NEW_PET, int, Plain)                                               \
    X(eMINIMAP_CONDITION_NEW_COSTUME, int, Plain)                                           \
    X(eMINIMAP_CONDITION_NEW_COSTUME_SET, int, Plain)                                       \
    X(eMINIMAP_CONDITION_NEW_EXCHANGE_ITEM, int, Plain)                                     \
    X(eMINIMAP_CONDITION_INTERIOR_GACHA, int, Plain)                                        \
    X(eMINIMAP_CONDITION_PET_MATCHING_OBJ, int, Plain)

namespace settings_keys {

// The row X(IsBGM, bool, Plain) becomes kIsBGM, a SettingsKey<bool> holding "IsBGM" and the plain
// kind. The stored key text comes from the row's name, so renaming a row, even to correct its
// spelling, loses sight of values saved under the old name. Being inline, each constant is one
// object across the program, so a pointer from checkQuestKey or pushCategoryKey can be compared
// with the constant's address.
#define SETTINGS_KEY_CONSTANT(name, type, store) \
    inline constexpr SettingsKey<type> k##name{#name, SettingsStoreKind::store};
// The macro body ends with its own semicolon, so none follows here. SETTINGS_KEYS stays defined
// afterwards because the source file expands it again for the KeyInfo table.
SETTINGS_KEYS(SETTINGS_KEY_CONSTANT)
#undef SETTINGS_KEY_CONSTANT

// Keys formed from a pattern with numbers.
SettingsKey<int> VSubQuest(int questLessOne, int counter);     // "VSubQuest%d_%d"
// Slot 3 gives "MissionHand_3". The number is not range-checked, so a negative slot forms a key as
// well.
SettingsKey<bool> MissionHand(int slot);                       // "MissionHand_%d"
// Call 12 gives "NpcCallTime_12". It reads as 0 until a time is written, so callers must treat 0
// as no call recorded.
SettingsKey<int> NpcCallTime(int npcId);                       // "NpcCallTime_%d"
// The number follows the word directly, without an underscore: slot 2 gives "RandomFriend2".
// Adding one would lead to different stored entries.
SettingsKey<std::string> RandomFriend(int slot);               // "RandomFriend%d"
// The letters separate the numbers: (1, 23, 4) gives "T1S23F4" while (12, 3, 4) gives "T12S3F4".
// Each new combination adds one name that stays in memory for the run.
SettingsKey<bool> ObjectSeen(int type, int subtype, int frame);  // "T%dS%dF%d"

// The 25 check-quest keys, numbered 1..25; null outside.
const SettingsKey<int>* checkQuestKey(int number);
// The push category of a push kind; null for kinds without one.
const SettingsKey<bool>* pushCategoryKey(int kind);
// A kind without a category is always allowed; one with a category when its switch is on.
bool isPushKindAllowed(int kind);

// A key without its template type, so that keys of different types fit in one array. Formed keys
// are not listed, since their numbers are known only at run time.
struct KeyInfo {
    // The text under which the value is stored, without the k of the constant.
    std::string_view name;
    // Tells a walker which typed getter or setter fits this key.
    SettingsType type;
    // A walker must respect this, or it looks for a protected value in the plain store.
    SettingsStoreKind store;
};
// Every fixed key of the table, in table order.
const KeyInfo* allKeys(std::size_t* count);

} // namespace settings_keys

// A missing value reads as false, the same as a stored false. Where missing should mean on, ask
// the store with an explicit default, as isPushKindAllowed does.
bool readSetting(const SettingsKey<bool>& key);
// A result of 0 does not tell a key never written from one where 0 was stored.
int readSetting(const SettingsKey<int>& key);
// The key's type decides the call, not the variable that receives the result; assigning
// konedayclose to an int converts after the read.
double readSetting(const SettingsKey<double>& key);
// Returns a copy, so the result stays unchanged when the setting is written later.
std::string readSetting(const SettingsKey<std::string>& key);

// Each write reaches its store's file at the end of the frame, in one flush with the frame's other
// writes (and on pause and exit); true, as a failed flush shows only then.
bool writeSetting(const SettingsKey<bool>& key, bool value);
// The key fixes the type, and the value is converted to fit it: passing 2.7 with an int key stores
// 2.
bool writeSetting(const SettingsKey<int>& key, int value);
// A whole number passed with a double key is stored as a double, so it must also be read back
// through that key.
bool writeSetting(const SettingsKey<double>& key, double value);
// An empty text is stored like any other value; it does not remove the key, though both cases read
// back as empty.
bool writeSetting(const SettingsKey<std::string>& key, const std::string& value);
