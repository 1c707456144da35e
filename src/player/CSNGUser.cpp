/*
 * Reads the player's record from the server's login answer, from the User node of a later answer
 * or from a local XML file, and derives the manager stats, HP ceiling, recovery charge and advert
 * wait from it. The login and local readers fill a fresh UserData and hand it to installRecord,
 * while fnApplyUserNode changes the held record in place. Numbers pass through UdReader and
 * UD_SET, which convert to the return type of the field's getter. Because the derived values read
 * the held record, the fields they depend on must be set before setUser_HealthRecovery runs. The
 * HUD, guest, shop and event screens are reached through their Api accessors.
 */
#include "player/CSNGUser.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "data/CZQObjectTables.h"
#include "data/DataFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/XmlDepth.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/ZQBuffData.h"
#include "app/AppApi.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "shop/ShopApi.h"

using userdata_xml::toWidth;

namespace {

using XmlNode = rapidxml::xml_node<char>;

// The attendance kind whose HUD button (child 144) appears once the player reaches level 8.
constexpr int kAttendanceKindWithButton = 2;
constexpr int kAttendanceButtonLevel = 8;
constexpr int kHudAttendanceButton = 144;

// Popularity-stand bonus of stat type 1, 2 or 3; 0 while no stand buff manager exists.
int standStatBonus(int statType)
{
    if (statType < 1 || statType > 3)
        return 0;
    // The cast to unsigned char limits the bonus to 0 to 255.
    CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    return buffs ? static_cast<unsigned char>(buffs->getActiveValue(statType)) : 0;
}

// Reads numbers off one `UD` element into a record.
struct UdReader {
    // A bare pointer into the parsed document, so a reader must not outlive the document it was
    // made from.
    XmlNode* ud;
    double raw(const char* code) const { return userdata_xml::number(ud, code); }
    template <class T>
    std::optional<T> num(const char* code) const { return userdata_xml::fieldValue<T>(raw(code)); }
};

// A refused number leaves the field as it is.
#define UD_SET(reader, record, field, code)                                              \
    do {                                                                                 \
        if (auto value_ = (reader).num<decltype((record)->get##field())>(code))          \
            (record)->set##field(*value_);                                               \
    } while (0)

// `AHP` + 8, and 8 when `AHP` is 0 or less; summed as a double so a huge `AHP` cannot overflow,
// and refused when the sum is past the 16-bit field.
std::optional<int16_t> addChargeHp(const UdReader& in)
{
    const double ahp = std::trunc(in.raw("AHP"));
    // NaN has to be caught first: it fails every comparison, so the test below would turn an
    // unreadable AHP into 8.
    if (std::isnan(ahp))
        return std::nullopt;
    // An AHP of 5.9 is cut to 5 and gives 13, -3 gives 8, and 32760 would give 32768, one past the
    // field's limit, so nothing comes back.
    return userdata_xml::fieldValue<int16_t>(ahp > 0 ? ahp + 8 : 8);
}

// The favour count of the answer when the last favour lies within the server day, else 0.
void readFavourCount(const UdReader& in, UserData* r)
{
    // The day check reads the last favour time from the record, not from the element, so LFT must
    // be stored before this is called. A refused FC on the same day leaves the count as it was.
    const std::optional<uint8_t> favours = in.num<uint8_t>("FC");
    if (CZQTimer::getShareLocalizaion()->fnTimeStampNextDayCheck(r->getLastFavorTime()))
        r->setFavoerCount(0);
    else if (favours)
        r->setFavoerCount(*favours);
}

// The slots, the feature timers and the quest indices: plain fields that the login record and
// an answer's update read alike.
void readSlotsTimersAndQuests(const UdReader& in, UserData* r)
{
    // On a fresh record a refused number leaves the field's default, on the held record the value
    // of the previous answer. LMI and LMUT are among these fields, so the landmark gift log and
    // the recovery charge must come after this call when they are to see the new values.
    UD_SET(in, r, MaxTruckCount, "TC");
    UD_SET(in, r, TourBusCount, "BS");
    UD_SET(in, r, AD_StartTime, "AT");
    UD_SET(in, r, SellStandSlot, "SSSL");
    UD_SET(in, r, BusTime, "BTS");
    UD_SET(in, r, SalonTime, "SLTS");
    UD_SET(in, r, MagicTime, "MTS");
    UD_SET(in, r, SpeedyTime, "SPTS");
    UD_SET(in, r, FlowerTime, "FTS");
    UD_SET(in, r, HotelTime, "HTS");
    UD_SET(in, r, SecretGardenTime, "SGTS");
    UD_SET(in, r, DressShopTime, "DTS");
    UD_SET(in, r, UpgradeObjTime, "USTS");
    UD_SET(in, r, QIdx_Tuto, "TQI");
    UD_SET(in, r, QIdx_Salong, "SLQI");
    UD_SET(in, r, QIdx_Speedy, "SPQI");
    UD_SET(in, r, QIdx_Bus, "BQI");
    UD_SET(in, r, QIdx_Magic, "MQI");
    UD_SET(in, r, QIdx_Expand, "EQI");
    UD_SET(in, r, QIdx_Garden, "SGQI");
    UD_SET(in, r, QIdx_DressShop, "DSQI");
    UD_SET(in, r, QIdx_UpgradeObj, "USQI");
    UD_SET(in, r, QIdx_HotelObj, "HTQI");
    UD_SET(in, r, QIdx_Daily, "VC");
    UD_SET(in, r, StampCnt, "FS");
    UD_SET(in, r, QIdx_AvataUpgrade, "AUT");
    UD_SET(in, r, QIdx_HurdleDelete, "SHT");
    UD_SET(in, r, EventCount, "ECT");
    UD_SET(in, r, LMI, "LMI");
    UD_SET(in, r, LMUT, "LMUT");
    UD_SET(in, r, LMET, "LMET");
}

void debugLog(const UserData* r, unsigned gold, unsigned cash)
{
    const std::string inner = engine::formatString(" $$$ UserUpDate Result = %d,%d,%d,%d,%d,%d,%d $$$", r->getCafeId(),
                                                   r->getLevel(), gold, cash, r->getEXP(), r->getREXP(),
                                                   clampTo<int>(r->getCafeAppeal()));
    engine::logf("$$$  %s  $$$ ", inner.c_str());
}

} // namespace

// The friend manager is handed a pointer back to this player. The inventory manager is not made
// here but by ReadAllMgr or setInvenMgr.
CSNGUser::CSNGUser() : m_friendMgr(std::make_unique<CSNGFriendMgr>(this)) {}

// Defined here, where the headers of both managers are included, because deleting them needs their
// complete types.
CSNGUser::~CSNGUser() = default;

// Takes ownership of the manager and deletes the previous one; null just drops it. Passing the
// manager already held must do nothing, since reset would delete it and keep the dangling pointer.
void CSNGUser::setInvenMgr(CSNGInvenMgr* mgr)
{
    if (mgr != m_invenMgr.get())
        m_invenMgr.reset(mgr);
}

// The same ownership rule as setInvenMgr, including the check for the manager already held.
void CSNGUser::setFriendMgr(CSNGFriendMgr* mgr)
{
    if (mgr != m_friendMgr.get())
        m_friendMgr.reset(mgr);
}

// The result is 100 times the square of the level: level 7 needs 70 * 70 = 4900. The product is
// taken as a double, so level 4635 reaches 2148322500 intact and is then clamped to 2147483647
// instead of overflowing.
int32_t CSNGUser::requiredExp(unsigned level)
{
    const float tenLevels = 10.0f * static_cast<float>(level);
    const double squared = static_cast<double>(tenLevels) * static_cast<double>(tenLevels);
    // Levels from 4635 up need more than the 32-bit field holds.
    return clampTo<int32_t>(squared);
}

// The numeric codes of the server's record, built once on first use. The list is kept by hand
// apart from the UD_SET calls, so a code added to one does not appear in the other. Text
// attributes such as LID, NM and LDI are not in it.
const std::vector<std::string>& CSNGUser::recordNumberCodes()
{
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> list = {
            "AID",  "CID",  "SX",   "E",    "CL",   "RE",   "G",    "C",    "COC",   "CP",   "QCP",  "PCP",
            "CM",   "CMP",  "APL",  "PMEC", "CFC",  "CSC",  "CIG",  "CSG",  "BF",    "HP",   "AHP",  "HPLT",
            "TIT",  "DCP",  "PHT",  "PHTC", "LLT",  "MPN",  "LFT",  "FC",   "VBC",   "RC",   "TC",   "BS",
            "AT",   "SSSL", "BTS",  "SLTS", "USTS", "MTS",  "SPTS", "FTS",  "HTS",   "SGTS", "DTS",  "TQI",
            "SLQI", "SPQI", "BQI",  "MQI",  "EQI",  "SGQI", "DSQI", "USQI", "HTQI",  "VC",   "FS",   "AUT",
            "SHT",  "ECT",  "LMI",  "LMUT", "LMET", "BLMUT", "HSL", "SSL",  "KSL"};
        // Numbered from 1, as in the login loop that reads these codes.
        for (int n = 1; n <= UserData::kGuestFriendlyCount; ++n)
            list.push_back("GuestFriendly_" + std::to_string(n));
        return list;
    }();
    return codes;
}

// Replaces the held record, so a pointer fetched from m_userData before this call no longer refers
// to the current one.
void CSNGUser::installRecord(UserData* record)
{
    m_userData.reset(record);
}

// Fails on text that does not parse and on a Result of -1. An answer without a top element counts
// as success but changes nothing, so true does not prove that a record was installed.
bool CSNGUser::ReadServerScriptInfo(const char* text)
{
    AnswerDocument answer;
    if (!answer.parse(text))
        return false;
    XmlNode* root = answer.top();
    if (root) {
        const char* result = first_attributeChar(root, "Result");
        // A missing Result attribute is not an error; reading goes on.
        if (result && std::atoi(result) == -1)
            return false;
    }
    // The clock is set before anything else reads "today".
    if (!root)
        return true;
    CZQTimer::getShareLocalizaion()->fnSetServerTime(toWidth<uint32_t>(first_attributeVal(root, "timestamp")));

    if (XmlNode* adi = root->first_node("ADI"))
        shopApi().ZQAd.fnSettingAdmobFullScreanCoolTime(adi, true);

    for (XmlNode* user = root->first_node("User"); user; user = user->next_sibling("User")) {
        // Each UD element builds and installs a record of its own, so with several of them the
        // last one stays.
        for (XmlNode* ud = user->first_node("UD"); ud; ud = ud->next_sibling("UD")) {
            UdReader in{ud};
            // Filled apart from the held record, which stays in place until installRecord.
            engine::RefPtr<UserData> record(UserData::create());
            UserData* r = record.get();

            UD_SET(in, r, AccountId, "AID");
            UD_SET(in, r, CafeId, "CID");
            if (const char* ldi = first_attributeChar(ud, "LDI"))
                eventsApi().CZQMonthEventAdmin.fnSettingLandMarkBuffData(ldi);
            r->setLoginId(userdata_xml::base64Text(ud, "LID"));
            UD_SET(in, r, Sex, "SX");
            r->setName(userdata_xml::base64Text(ud, "NM"));

            // Kept as a double because it has two uses with different limits: 3000000000 still
            // fits the unsigned REXP field, but the leaderboard score below is clamped to
            // 2147483647.
            const double serverExp = in.raw("E");
            UD_SET(in, r, Level, "CL");
            UD_SET(in, r, EXP, "RE");
            if (auto rexp = userdata_xml::fieldValue<uint32_t>(serverExp))
                r->setREXP(*rexp);

            UD_SET(in, r, Gold, "G");
            UD_SET(in, r, Cash, "C");
            // The shown and the true balance start out equal. fnApplyUserNode later compares the
            // two to find out whether the HUD has to count.
            r->setRealGold(r->getGold());
            r->setRealCash(r->getCash());

            UD_SET(in, r, TimeCoupon, "CP");
            UD_SET(in, r, SpeedyCoupon, "QCP");
            UD_SET(in, r, PetCardCount, "PCP");
            UD_SET(in, r, EventMileage, "CM");
            CZQOrvaneLog::instance().fnChangeMoney(static_cast<int>(r->getCash()), static_cast<int>(r->getGold()),
                                                   r->getTimeCoupon(), r->getSpeedyCoupon(), r->getPetCardCount(),
                                                   r->getEventMileage());
            if (appApi().CZQGameLayer.getIsGoogleLogin())
                setAddGoogleLeaderboard(1, clampTo<int>(serverExp));

            UD_SET(in, r, CurrentMaxPet, "CMP");
            UD_SET(in, r, CafeAppeal, "APL");
            UD_SET(in, r, PetMatchEnterCount, "PMEC");
            UD_SET(in, r, FruiteCount, "CFC");
            UD_SET(in, r, PetBoxCount, "CSC");
            UD_SET(in, r, Refri_UpgradeCount, "CIG");
            UD_SET(in, r, SnackBooth_UpgradeCount, "CSG");
            UD_SET(in, r, BFCafeID, "BF");
            UD_SET(in, r, UserHp, "HP");
            // A refused sum gives what a missing one gives.
            r->setAddChargeHp(addChargeHp(in).value_or(int16_t{8}));
            UD_SET(in, r, HpTime, "HPLT");
            UD_SET(in, r, TitleIndex, "TIT");
            UD_SET(in, r, FreeDyeCount, "DCP");
            UD_SET(in, r, PetGachaCount, "PHT");
            UD_SET(in, r, PetHotelSlotCount, "PHTC");
            UD_SET(in, r, LastLuckyTime, "LLT");
            UD_SET(in, r, PackageLevel, "MPN");

            // Must precede readFavourCount, which takes this time from the record.
            UD_SET(in, r, LastFavorTime, "LFT");
            readFavourCount(in, r);

            UD_SET(in, r, VisitCount, "VBC");
            UD_SET(in, r, ReviewCount, "RC");
            m_ReqEXP = requiredExp(r->getLevel());

            auto& profile = appApi().UserFacebookData;
            // The profile texts are copied only when they are not empty, so an absent profile does
            // not blank the record's fields.
            if (const std::string url = profile.getFacebookUrl(); !url.empty())
                r->setFacebookUrl(url);
            if (const std::string name = profile.getFacebookName(); !name.empty())
                r->setFacebookName(name);
            if (const std::string id = profile.getFacebookId(); !id.empty())
                r->setFacebookId(id);

            readSlotsTimersAndQuests(in, r);
            UD_SET(in, r, BLMUT, "BLMUT");

            // Looks at the record held so far, not the one being built.
            fnLandMarkBuffGiftLog();

            for (int n = 1; n <= UserData::kGuestFriendlyCount; ++n) {
                const std::string code = "GuestFriendly_" + std::to_string(n);
                if (auto value = in.num<int32_t>(code.c_str()))
                    r->setGuestFriendly(n, *value);
            }

            // setUser_HealthRecovery works on the held record, so installing has to come before
            // it. The training levels below are still written through r, which points at the
            // record just installed.
            installRecord(r);
            debugLog(r, r->getGold(), r->getCash());

            // The health level feeds the health stat, and a seventh of that stat goes into the
            // recovery charge, so it is set before the charge is worked out.
            UD_SET(in, r, UserHealthLevel, "HSL");
            UD_SET(in, r, UserSkillLevel, "SSL");
            UD_SET(in, r, UserKindnessLevel, "KSL");
            setUser_HealthRecovery();
        }
    }
    return true;
}

// A pending reset overrides the given path and reads the original data files instead. The result
// depends on the user file alone: a missing or broken collection file is logged and still gives
// true.
bool CSNGUser::ReadScriptInfo(const char* path)
{
    const bool reset = appApi().CZQGameLayer.getIsReset();
    const char* file = reset ? "Data/Org_UserData.xml" : (path ? path : "Data/UserData.xml");
    if (!readLocalFile(file))
        return false;

    // The collection file is parsed for its root only; nothing of it is used yet.
    const char* collection = reset ? "Data/Org_PetCollection.xml" : "Data/PetCollection.xml";
    std::optional<DataText> text = ReadDataFile(collection, false);
    if (!text) {
        engine::logf("Script Size = 0 FileName %s", "PetCollection.xml");
        return true;
    }
    rapidxml::xml_document<char> doc;
    try {
        // The throw sends an over-deep document to the same handler as a syntax error.
        if (!engine::xmlDepthAllowed(text->c_str()))
            throw rapidxml::parse_error("nested too deeply", text->data());
        doc.parse<0>(text->data());
        (void)doc.first_node("Data");
    } catch (const rapidxml::parse_error&) {
        engine::logf("Script Size = 0 FileName %s", "PetCollection.xml");
    }
    return true;
}

// Reads the spelled-out attribute names of the local files instead of the server's short codes.
// False means a missing file, bad XML, or no UserData element under User.
bool CSNGUser::readLocalFile(const char* path)
{
    std::optional<DataText> text = ReadDataFile(path, false);
    if (!text) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    rapidxml::xml_document<char> doc;
    try {
        // The depth is checked before parsing because rapidxml descends into nested elements by
        // recursion, and deep nesting could exhaust the stack.
        if (!engine::xmlDepthAllowed(text->c_str()))
            throw rapidxml::parse_error("nested too deeply", text->data());
        // rapidxml parses in place: it writes into the buffer and its nodes point there, so text
        // has to live as long as doc is used.
        doc.parse<0>(text->data());
    } catch (const rapidxml::parse_error&) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    XmlNode* root = doc.first_node("User");
    if (!root)
        return false;
    // Becomes true with the first record installed; when there are several, the last one is kept.
    bool any = false;
    for (XmlNode* e = root->first_node("UserData"); e; e = e->next_sibling("UserData")) {
        UdReader in{e};
        engine::RefPtr<UserData> record(UserData::create());
        UserData* r = record.get();
        UD_SET(in, r, AccountId, "AccountId");
        r->setName(userdata_xml::text(e, "Name"));
        UD_SET(in, r, Level, "Level");
        UD_SET(in, r, EXP, "EXP");
        UD_SET(in, r, Gold, "Gold");
        UD_SET(in, r, Cash, "Cash");
        UD_SET(in, r, CurrentMaxPet, "CurrentMaxPet");
        UD_SET(in, r, VillaCount, "VillaCount");
        UD_SET(in, r, CurQuestIndex, "CurQuestIndex");
        UD_SET(in, r, FruiteCount, "CafeFruitsCount");
        UD_SET(in, r, PetBoxCount, "cafeSnackCount");
        UD_SET(in, r, Mixer_UpgradeCount, "CafeMixerGrade");
        UD_SET(in, r, Refri_UpgradeCount, "CafeIceboxGrade");
        UD_SET(in, r, SnackBooth_UpgradeCount, "CafeSnackGrade");
        UD_SET(in, r, Oven_UpgradeCount, "CafeOvenGrade");
        m_ReqEXP = requiredExp(r->getLevel());
        installRecord(r);
        any = true;
    }
    return any;
}

// Starts with an empty inventory manager and deletes the previous one, so pointers to the old
// manager become invalid.
void CSNGUser::ReadAllMgr()
{
    m_invenMgr = std::make_unique<CSNGInvenMgr>();
}

// Adds the stand bonus, the base, the growth by level and the weighted training level. With a base
// of 10, level 5, training level 3 and no stand bonus, Health is 10 + 8 + 2 * 3 = 24, and its
// maximum is 10 + 8 + 2 * 5 = 28. Without a record it is 0.
int CSNGUser::managerStat(ManagerStat stat, bool maximum) const
{
    const UserData* r = m_userData.get();
    if (!r)
        return 0;
    const int level = r->getLevel();
    int base = 0, growth = 0, trained = 0, weight = 1;
    switch (stat) {
    case ManagerStat::Health:
        base = r->getUserHealthStat();
        growth = 2 * (level - 1);
        trained = r->getUserHealthLevel();
        weight = 2;
        break;
    case ManagerStat::Skill:
        base = r->getUserSkillStat();
        growth = level - 1;
        trained = r->getUserSkillLevel();
        break;
    case ManagerStat::Kindness:
        base = r->getUserKindnessStat();
        // Half a point per level above the first, cut to a whole number: level 8 gives 3.5 and
        // counts as 3.
        growth = static_cast<int>(static_cast<float>(level - 1) * 0.5f);
        trained = r->getUserKindnessLevel();
        break;
    }
    // The maximum is what the stat reaches once trained up to the player's level.
    return standStatBonus(static_cast<int>(stat)) + base + growth + weight * (maximum ? level : trained);
}

int CSNGUser::getUser_HealthStat() const { return managerStat(ManagerStat::Health, false); }
int CSNGUser::getUser_SkillStat() const { return managerStat(ManagerStat::Skill, false); }
// The sum is made in whole numbers before the conversion, so the float has no fraction.
float CSNGUser::getUser_KindnessStat_float() const { return static_cast<float>(managerStat(ManagerStat::Kindness, false)); }
int CSNGUser::getUser_KindnessStat() const { return managerStat(ManagerStat::Kindness, false); }
int CSNGUser::getUser_HealthMaxStat() const { return managerStat(ManagerStat::Health, true); }
int CSNGUser::getUser_SkillMaxStat() const { return managerStat(ManagerStat::Skill, true); }
int CSNGUser::getUser_KindnessMaxStat() const { return managerStat(ManagerStat::Kindness, true); }

// A health stat of 24 gives 3 * 24 + 48 = 120. While there is no record or no avatar the answer is
// 0, which callers must not take for a real ceiling.
int CSNGUser::getUserHpMax() const
{
    if (!m_userData || !guestsApi().CZQGuestMgr.getAvata())
        return 0;
    return 3 * getUser_HealthStat() + 48;
}

void CSNGUser::setUser_HealthRecovery()
{
    CSNGUser* player = appApi().CZQGameLayer.getUser();
    // The landmark buffs apply to the game layer's own player; another CSNGUser keeps the charge
    // it has.
    if (player != this || !m_userData)
        return;
    UserData* r = m_userData.get();
    // Wide enough for any field and buff value; the 16-bit field takes the sum saturated.
    const int64_t base = int64_t{r->getAddChargeHp()} + getUser_HealthStat() / 7;
    const int lmi = r->getLMI();
    // A value from check 2 is tied to a level: above lv it is added to the base, otherwise it
    // replaces the base. With a base of 16, a value of 5 and lv 10, level 11 charges 21 and level
    // 10 charges 5. When check 2 gives 0, the value of check 10 is added without a level
    // condition.
    const int b2 = ZQBuffData::getShareGameBuffData()->fnCheckBuffAndRetunValue(lmi, 2);
    int64_t charge;
    if (b2 != 0) {
        const int lv = ZQBuffData::getShareGameBuffData()->fnEndConditionIndexToValue(lmi, 1);
        charge = r->getLevel() > lv ? base + b2 : b2;
    } else {
        charge = base + ZQBuffData::getShareGameBuffData()->fnCheckBuffAndRetunValue(lmi, 10);
    }
    r->setChargeHp(clampTo<int16_t>(static_cast<double>(charge)));
}

// Call this after changes that affect the health stat, the level or the landmark buff, since it
// also works out the recovery charge again.
void CSNGUser::setUserUpdate()
{
    engine::logLine("setUserupdate");
    hudApi().CZQHudInfoLayer.setUserdata(m_userData.get());
    setUser_HealthRecovery();
}

// Refreshes the HUD without touching the recovery charge, whose calculation here does not read the
// cafe appeal.
void CSNGUser::setUserCafeAppealUpdate()
{
    engine::logLine("setUserAppealUpdate");
    hudApi().CZQHudInfoLayer.setUserdata(m_userData.get());
}

// BLMUT remembers the LMUT that was last logged, so each change is sent once. With LMUT 500 and
// BLMUT 0 one entry goes out and BLMUT becomes 500; a repeat with the same LMUT sends nothing.
void CSNGUser::fnLandMarkBuffGiftLog()
{
    UserData* r = m_userData.get();
    if (!r || r->getLMUT() == r->getBLMUT())
        return;
    CZQOrvaneLog::instance().SendLog("gift", "land_mark_buff_gift", engine::formatString("BI:%d", r->getLMI()));
    r->setBLMUT(r->getLMUT());
}

// Applies the first UD of the node to the held record. Without a record, without a UD, or with
// foreign ids, the outcome comes back with its defaults and nothing has changed. Refused numbers
// keep their old values.
UserUpdateOutcome CSNGUser::fnApplyUserNode(XmlNode* userNode)
{
    UserUpdateOutcome out;
    UserData* r = m_userData.get();
    XmlNode* ud = userNode ? userNode->first_node("UD") : nullptr;
    if (!r || !ud)
        return out;
    UdReader in{ud};
    // Another account's or cafe's record is never applied.
    if (in.num<int32_t>("AID") != r->getAccountId() || in.num<int32_t>("CID") != r->getCafeId())
        return out;  // an id past its range matches nothing
    out.applied = true;

    // Taken before the setters below overwrite them; the level-up and the coupon change are found
    // by comparing with these.
    const unsigned levelBefore = r->getLevel();
    const int couponsBefore = r->getTimeCoupon();
    // UD_SET protects numbers only, so the name needs its own test to survive an answer that does
    // not carry it.
    if (ud->first_attribute("NM"))
        r->setName(userdata_xml::base64Text(ud, "NM"));

    UD_SET(in, r, Level, "CL");
    UD_SET(in, r, EXP, "RE");
    UD_SET(in, r, REXP, "E");
    // The new balances go into the true fields alone. Writing Gold and Cash here as well would
    // erase the difference that tells the HUD to count.
    UD_SET(in, r, RealGold, "G");
    UD_SET(in, r, RealCash, "C");
    UD_SET(in, r, OrderCombo, "COC");
    UD_SET(in, r, TimeCoupon, "CP");
    UD_SET(in, r, SpeedyCoupon, "QCP");
    UD_SET(in, r, PetCardCount, "PCP");
    UD_SET(in, r, EventMileage, "CM");

    CZQOrvaneLog::instance().fnChangeMoney(static_cast<int>(r->getRealCash()), static_cast<int>(r->getRealGold()),
                                           r->getTimeCoupon(), r->getSpeedyCoupon(), r->getPetCardCount(),
                                           r->getEventMileage());
    const bool couponsChanged = r->getTimeCoupon() != couponsBefore;
    // With 100 gold shown, a true 150 sets both flags, while a true 80 sets only countUp. Changed
    // coupons set both even when the gold falls; a change in cash alone sets only countUp.
    out.countUp = r->getGold() != r->getRealGold() || r->getCash() != r->getRealCash() || couponsChanged;
    out.countUpDelayed = out.countUp && (r->getRealGold() > r->getGold() || couponsChanged);
    if (out.countUp) {
        auto& hud = hudApi().CZQHudInfoLayer;
        if (hud.setbAction.linked()) {
            // A rise (or new coupons) shows at once on the next tick; a fall rolls down.
            if (out.countUpDelayed)
                hud.setfDelayTime(2.5f);
            hud.setbAction(true);
        } else {
            // No HUD rolls the counters up to the true values: they show them at once.
            r->setGold(r->getRealGold());
            r->setCash(r->getRealCash());
        }
    }

    UD_SET(in, r, CurrentMaxPet, "CMP");
    UD_SET(in, r, CafeAppeal, "APL");
    UD_SET(in, r, PetMatchEnterCount, "PMEC");
    UD_SET(in, r, FruiteCount, "CFC");
    UD_SET(in, r, PetBoxCount, "CSC");
    UD_SET(in, r, Refri_UpgradeCount, "CIG");
    UD_SET(in, r, SnackBooth_UpgradeCount, "CSG");
    UD_SET(in, r, UserHp, "HP");
    appApi().CZQGameLayer.fnAvataHPPushRegist();
    UD_SET(in, r, BFCafeID, "BF");
    // Unlike at login, a refused sum keeps the charge already held, because this record has an
    // earlier value to fall back on.
    if (auto charge = addChargeHp(in))
        r->setAddChargeHp(*charge);
    UD_SET(in, r, HpTime, "HPLT");
    UD_SET(in, r, TitleIndex, "TIT");
    UD_SET(in, r, FreeDyeCount, "DCP");
    UD_SET(in, r, PetGachaCount, "PHT");
    UD_SET(in, r, PetHotelSlotCount, "PHTC");
    UD_SET(in, r, LastLuckyTime, "LLT");
    UD_SET(in, r, PackageLevel, "MPN");
    UD_SET(in, r, LastFavorTime, "LFT");
    readFavourCount(in, r);
    UD_SET(in, r, VisitCount, "VBC");
    readSlotsTimersAndQuests(in, r);
    // Runs once the answer's LMUT is in the record. BLMUT is not read from the answer here, so it
    // still holds the value logged last.
    fnLandMarkBuffGiftLog();
    UD_SET(in, r, UserHealthLevel, "HSL");
    UD_SET(in, r, UserSkillLevel, "SSL");
    UD_SET(in, r, UserKindnessLevel, "KSL");
    // Placed after the level, AHP, LMI and training levels, since the charge is worked out from
    // them.
    setUser_HealthRecovery();
    UD_SET(in, r, ReviewCount, "RC");
    setUserUpdate();

    if (r->getLevel() > levelBefore) {
        out.levelUp = true;
        out.newLevel = r->getLevel();
        // Levelling up refills the HP to the ceiling of the new level, replacing the HP the answer
        // gave. The ceiling reads the level and health training, so both must be set by now.
        r->setUserHp(clampTo<int16_t>(getUserHpMax()));
        // A bill busy with an order or on screen opens the congratulation when it closes.
        auto& receipt = guestsApi().VAZReceiptWnd;
        if (receipt.getisOrder() || receipt.isVisible())
            receipt.setisLevelUp(true);
        else
            hudApi().CSNGCongratulationWnd_LevelUp.setShow(out.newLevel);
        if (appApi().CZQGameLayer.getAttendanceKind() == kAttendanceKindWithButton && out.newLevel == kAttendanceButtonLevel)
            if (engine::Node* button = hudApi().CZQHudInfoLayer.WndAtIndex(kHudAttendanceButton))
                button->setVisible(true);
        sendPartyTrackJNI(0, std::to_string(out.newLevel).c_str());
        if (appApi().CZQGameLayer.getIsGoogleLogin()) {
            static constexpr int kThresholds[] = {4, 9, 14, 19, 24, 29, 34, 39};
            for (int i = 0; i < 8; ++i) {
                // Each threshold passed counts, not just the newest: reaching level 10 passes 4
                // and 9 and reports achievements 1 and 2. Those passed at earlier level-ups are
                // reported again.
                if (out.newLevel > kThresholds[i]) {
                    out.achievements.push_back(i + 1);
                    setAddGoogleAchive(i + 1);
                }
            }
        }
    }
    // With a HUD linked, the gold and cash logged here may still be the shown amounts from before
    // the answer.
    debugLog(r, r->getGold(), r->getCash());
    return out;
}

// Gives the first entry of that sub-species, or null when there is none. The collection keeps
// ownership, so the caller must not delete the result.
PetCollection* CSNGUser::getPetCollectedArray(int subSpecies) const
{
    for (const auto& entry : m_petCollection)
        if (entry->getSubSpecies() == subSpecies)
            return entry.get();
    return nullptr;
}

void CSNGUser::addPetCollection(PetCollection* entry)
{
    // Null is turned away here because getPetCollectedArray uses the entries without a test.
    // Duplicates are not: a second entry of the same sub-species stays hidden behind the first.
    if (entry)
        m_petCollection.emplace_back(entry);
}

// Counts down from 300 since the advert's start. With a start of 1000, a server time of 1100
// leaves 200 and 1300 leaves 0. A start that is still ahead of the server clock gives the full
// 300, so the result stays within 0 to 300.
int CSNGUser::getSellStand_AD_Remaining_Time() const
{
    if (!m_userData)
        return 0;
    // Both times are widened to signed 64 bits so that the subtraction cannot wrap.
    const long long now = CZQTimer::getShareLocalizaion()->ServerTime;
    const long long start = m_userData->getAD_StartTime();
    if (now <= start)
        return 300;
    const long long passed = now - start;
    return passed > 300 ? 0 : static_cast<int>(300 - passed);
}

// The price follows from the remaining wait through the object tables, so it can change from one
// call to the next. Without the tables it is 0.
int CSNGUser::fnReAdvertisingCash() const
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return tables ? tables->getNeedRibbonAtOrderTime(getSellStand_AD_Remaining_Time()) : 0;
}
