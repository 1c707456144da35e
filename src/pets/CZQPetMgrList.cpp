// The texts that fill the pet manager: the server pet list (pet/get_pets), the local pet list of
// a cafe reset, the physical-state bands and the talk table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQPetData.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/PetData.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "player/UserData.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

// This path and the next are fixed, whereas the local pet list's path is passed in by the caller
// of ReadScriptInfo.
constexpr const char* kPhysicalStateFile = "Data/PhysicalState.xml";
constexpr const char* kTalkFile = "Data/pet_talk.csv";
// A missing map coordinate puts the pet here.
constexpr float kDefaultTile = 7.0f;
// A pet in this state has its care flags and baby time read even when its level is above 0.
constexpr uint8_t kBabyCareState = 5;
// The skill-book texts the skill-book window reads, whatever the server sent.
constexpr const char* kSkillBook1 = "113210320000000000000000000";
constexpr const char* kSkillBook2 = "11321032040/501000000000000";
constexpr const char* kSkillBook3 = "1232/030140/51062071181/000";
// Used for favored friend id 1, whatever address the server sent.
constexpr const char* kNpcFriendPicture = "Data/images/aUI/profile_npc01_pic.png";
constexpr const char* kDefaultFriendPicture = "Data/images/aUI/profile_default_pic.png";

int32_t i32(XmlNode* e, const char* name) { return attributeAs<int32_t>(e, name); }
int16_t i16(XmlNode* e, const char* name) { return attributeAs<int16_t>(e, name); }
// Unsigned fields keep the low bits of the truncated value.
uint32_t u32(XmlNode* e, const char* name) { return static_cast<uint32_t>(attributeAs<int64_t>(e, name)); }
// 65537 becomes 1 here, since only the low 16 bits stay.
uint16_t u16(XmlNode* e, const char* name) { return static_cast<uint16_t>(attributeAs<int64_t>(e, name)); }
// Only the low 8 bits stay: 300 becomes 44.
uint8_t u8(XmlNode* e, const char* name) { return static_cast<uint8_t>(attributeAs<int64_t>(e, name)); }
// Any value other than 0 counts as true, not just 1.
bool flag(XmlNode* e, const char* name) { return first_attributeVal(e, name) != 0; }
std::string textOf(XmlNode* e, const char* name)
{
    // A missing attribute comes back as null, which std::string must not be built from, so it
    // becomes an empty text.
    const char* value = first_attributeChar(e, name);
    return value ? std::string(value) : std::string();
}
float tileOf(XmlNode* e, const char* name)
{
    const auto v = static_cast<float>(first_attributeVal(e, name));
    // Zero and negative values count as missing too: 0 and -3 both give 7, while 0.5 is kept.
    return v <= 0 ? kDefaultTile : v;
}

// Null means either that the pet table is not loaded or that it has no such kind; the callers
// treat both alike.
const PetData* kindRow(int kind)
{
    return CZQPetData::_sm_SharedPetData ? CZQPetData::_sm_SharedPetData->getPetData(kind) : nullptr;
}

// Must run after the favored friend's id and address are set on the record, since it decides by
// the first and rewrites the second.
void fixFriendPicture(PetInfo& record)
{
    // Without a favored friend the address stays as it is.
    if (record.getFavorId() <= 0)
        return;
    if (record.getFavorId() == 1) {
        record.setFavorFriend_url(kNpcFriendPicture);
        return;
    }
    const std::string& url = record.getFavorFriend_url();
    // The endings are looked for anywhere in the address and in lower case only, so one with
    // ".JPG" gets the default picture, as does an empty one.
    if (url.find(".jpg") == std::string::npos && url.find(".png") == std::string::npos)
        record.setFavorFriend_url(kDefaultFriendPicture);
    else {
        std::string name;
        record.setFavorFriend_url(appApi().CZQGameLayer.ProfileUrlConvertDownload(url.c_str(), name));
    }
}

// Index 1, 2 and 3 of the text, read from the end down; index 0 and anything past 3 unused.
void readReadyFlags(PetInfo& record, const std::string& at)
{
    // Besides skipping texts that have no flag, this keeps size() - 1 below from wrapping round on
    // an empty text.
    if (at.size() < 2)
        return;
    // With "0110", index 3 clears grace, index 2 sets charming and index 1 sets skill. With "01"
    // only skill is set and the other two keep their values.
    for (std::size_t i = std::min<std::size_t>(at.size() - 1, 3); i >= 1; --i) {
        // Any other character leaves its flag untouched rather than clearing it.
        if (at[i] != '0' && at[i] != '1')
            continue;
        const bool on = at[i] == '1';
        if (i == 1)
            record.setSkill_Ready(on);
        else if (i == 2)
            record.setCharming_Ready(on);
        else
            record.setGrace_Ready(on);
    }
}

// The care text is read from its end: flag i is the character at (length - 1 - i).
void readBabyCare(PetInfo& record, const std::string& cc)
{
    std::vector<bool> flags = record.getIsCares();
    // A record with no flags yet gets as many as its kind's row says, so the kind must already be
    // set. Without a row there are none, and the loop below does nothing.
    if (flags.empty()) {
        const PetData* row = kindRow(record.getKind());
        flags.assign(row ? row->getNumber() : 0, false);
    }
    // With "011" and four flags, flags 0 and 1 become true, flag 2 false, and flag 3 false because
    // the text is too short. The length test comes before the index so that the subtraction cannot
    // wrap. A text of fewer than two characters clears every flag.
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = cc.size() >= 2 && i < cc.size() && cc[cc.size() - 1 - i] == '1';
    record.setIsCares(std::move(flags));
}

// strtok-like: runs of separators count as one, empty parts are skipped.
std::vector<std::string_view> tokens(std::string_view text, char separator)
{
    // The parts are views into the caller's text, which must outlive them. "a##b" split at '#'
    // gives "a" and "b", so an empty part moves the later ones forward.
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = text.find(separator, at);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        if (end > at)
            parts.push_back(text.substr(at, end - at));
        // After the last part end equals the text's size, so this steps past it and ends the loop.
        at = end + 1;
    }
    return parts;
}

// Entries are split by '^' and their numbers by '#': "1#10#5#2^11#20#8#3" gives {1, 10, 5, 2} and
// {11, 20, 8, 3}, in the field order of tagPETTALKDATAADD.
std::vector<tagPETTALKDATAADD> countInfo(const char* cell)
{
    std::vector<tagPETTALKDATAADD> entries;
    if (!cell)
        return entries;
    for (std::string_view entry : tokens(cell, '^')) {
        const std::vector<std::string_view> parts = tokens(entry, '#');
        // Starts at zero, so "1#10" gives {1, 10, 0, 0}; parts after the fourth are ignored.
        std::array<int32_t, 4> values{};
        for (std::size_t i = 0; i < values.size() && i < parts.size(); ++i)
            values[i] = std::atoi(std::string(parts[i]).c_str());
        entries.push_back({values[0], values[1], values[2], values[3]});
    }
    return entries;
}

void logEmpty(const char* path) { engine::logf("Script Size = 0 FileName %s", path); }

} // namespace

// Queues records only; the pets themselves are built later, one per CreateLoadingPet call. The pet
// table must be loaded first, or every record is left out as an unknown kind.
bool CZQPetMgr::ReadServerScriptInfo(const char* text)
{
    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    // Not a pet list at all, or the server refused it.
    if (!root || doc.result(0) < 0)
        return false;
    // An accepted answer without this element is a list with no pets: the completion calls at the
    // end still run and the result is true.
    XmlNode* list = root->first_node("CharacterMgr");
    for (XmlNode* e = list ? list->first_node("PI") : nullptr; e; e = e->next_sibling()) {
        engine::RefPtr<PetInfo> record(new PetInfo());
        // Gives back the reference the new object starts with, leaving the RefPtr as its owner. A
        // record that is not queued is thus freed at the end of its turn.
        record->release();
        PetInfo& r = *record;
        r.setIndex(i32(e, "PID"));
        const float x = tileOf(e, "X");
        const float y = tileOf(e, "Y");
        r.setMapPos(engine::Point(x, y));
        // Set ahead of the table check and of readBabyCare, which both go by the kind.
        r.setKind(i16(e, "K"));
        if (!kindRow(r.getKind())) {
            // No row to build it from: the pet is left out of the map.
            engine::logf("CZQPetMgr: pet %d kind %d is not in the pet table", r.getIndex(), r.getKind());
            continue;
        }
        r.setSkinKindIndex(i32(e, "PSK"));
        r.setUserName(userdata_xml::base64Text(e, "PN"));
        r.setRunErrand(flag(e, "RE"));
        // Not taken from the answer, unlike in the local list, which reads it from "C".
        r.setPetCharacter(0);
        r.setLevel(i32(e, "L"));
        r.setEXP(i32(e, "E"));
        r.setRate(u8(e, "PR"));
        r.setActionState(i32(e, "CK"));
        r.setStageObjId(i32(e, "POID"));
        r.setPetOrderCount(u32(e, "POC"));
        r.setPetState(u8(e, "S"));
        r.setErrandTime(u32(e, "ET"));
        r.setCute(false);
        r.setSleeping(flag(e, "SP"));
        r.setType_1_Color(i16(e, "C1"));
        r.setType_2_Color(i16(e, "C2"));
        r.setType_3_Color(i16(e, "C3"));
        r.setFavorId(i32(e, "FavoredFriendId"));
        r.setFavorFriendType(i32(e, "FavoredFriendType"));
        r.setFavorName(userdata_xml::base64Text(e, "FavoredFriendName"));
        r.setFavorFacebookId(textOf(e, "FavoredFriendChannelId"));
        if (const char* url = first_attributeChar(e, "FavoredFriendUrl"))
            r.setFavorFriend_url(url);
        fixFriendPicture(r);
        if (const char* looks = first_attributeChar(e, "LX"))
            r.setLooks(looks);
        // Only a pet with IVI 0 goes onto the map; another one is still read in full and logged,
        // but not queued.
        const bool placed = i32(e, "IVI") == 0;
        if (placed) {
            // Queued before the remaining fields are filled. The list shares this same object, so
            // the setters below still reach it.
            m_loadingList.push_back(record);
            auto& game = appApi().CZQGameLayer;
            // Raised once per queued record, in step with the loading list.
            game.setCreateObjectCnt(game.getCreateObjectCnt() + 1);
        }
        r.setHP_Current(i32(e, "Hp"));
        r.setLoyal(u16(e, "LY"));
        r.setSkill(i32(e, "SB"));
        r.setGrace(i32(e, "GB"));
        r.setCharming(i32(e, "CB"));
        r.setSkill_Level(i32(e, "SL"));
        r.setGrace_Level(i32(e, "GL"));
        r.setCharming_Level(i32(e, "CL"));
        (void)first_attributeChar(e, "SKB1");
        (void)first_attributeChar(e, "SKB2");
        (void)first_attributeChar(e, "SKB3");
        r.setstrSkill_1(kSkillBook1);
        r.setstrSkill_2(kSkillBook2);
        r.setstrSkill_3(kSkillBook3);
        r.setBonusStat(i32(e, "BS"));
        readReadyFlags(r, textOf(e, "AT"));
        r.setPetToy_Index(i32(e, "PTID"));
        r.setStart_PetToy(i32(e, "PT"));
        r.setPetToy_Match_Count(i32(e, "N"));
        r.setNPC1(i32(e, "N1"));
        r.setNPC2(i32(e, "N2"));
        r.setNPC3(i32(e, "N3"));
        r.setNPC4(i32(e, "N4"));
        r.setNPC5(i32(e, "N5"));
        r.setNPC6(i32(e, "N6"));
        r.setNPC7(i32(e, "N7"));
        r.setNPC8(i32(e, "N8"));
        r.setNPC9(i32(e, "N9"));
        r.setNPC10(i32(e, "N10"));
        r.setSOrder_Count(i32(e, "SO"));
        r.setUExp_Count(i32(e, "UE"));
        r.setPetToyPlayStartTime(u32(e, "ST"));
        r.setStatus1(i32(e, "PT1"));
        r.setStatus2(i32(e, "PT2"));
        r.setStatus3(i32(e, "PT3"));
        r.setStatus4(i32(e, "PT4"));
        r.setWT(i32(e, "WT"));
        r.setPT(i32(e, "PLT"));
        // Level, state and kind must be set by now. For other pets the CC and BT attributes are
        // ignored.
        if (r.getLevel() == 0 || r.getPetState() == kBabyCareState) {
            readBabyCare(r, textOf(e, "CC"));
            r.setStart_BabyTime(i32(e, "BT"));
        }
        // Taken from the record, so the log shows the default tile where one was used; fractions
        // are cut off.
        const auto tileX = static_cast<int>(r.getMapPos().x);
        const auto tileY = static_cast<int>(r.getMapPos().y);
        if (placed)
            engine::logf("CZQPetMgr: read pet %d kind %d tile (%d, %d)", r.getIndex(), r.getKind(), tileX, tileY);
        else
            engine::logf("CZQPetMgr: read pet %d kind %d, not placed", r.getIndex(), r.getKind());
    }
    // Called once for the whole list, after its last record, rather than per pet.
    fnAllPetsErrandTimeCompleted();
    fnAllPetsWalkTimeCimpleted();
    appApi().CZQGameLayer.fnPetSleepCompleteTime();
    return true;
}

// Does not use the loading list: each pet is built, filed and placed within this call. False means
// no path, or a missing or empty file, and initLoadinPet then drops the manager.
bool CZQPetMgr::ReadScriptInfo(const char* path)
{
    if (!path)
        return false;
    std::optional<DataText> file = ReadDataFile(path, false);
    if (!file || file->length() == 0) {
        logEmpty(path);
        return false;
    }
    AnswerDocument doc(file->text());
    // A text without this root adds no pets but still counts as read.
    XmlNode* root = doc.top("PetMgr");
    for (XmlNode* e = root ? root->first_node("PI") : nullptr; e; e = e->next_sibling()) {
        engine::RefPtr<PetInfo> record(new PetInfo());
        record->release();
        record->setIndex(i32(e, "PID"));
        record->setKind(i16(e, "K"));
        record->setUserName(userdata_xml::base64Text(e, "PN"));
        record->setLevel(i32(e, "L"));
        record->setEXP(i32(e, "E"));
        record->setPetCharacter(u8(e, "C"));
        for (std::size_t slot = 0; slot < PetInfo::kCostumeSlots; ++slot) {
            // The slots are named from PetCosIndex0 up to one below kCostumeSlots.
            const std::string name = "PetCosIndex" + std::to_string(slot);
            record->wornCostumes()[slot] = i32(e, name.c_str());
        }
        if (!kindRow(record->getKind())) {
            engine::logf("CZQPetMgr: pet %d kind %d is not in the pet table", record->getIndex(), record->getKind());
            continue;
        }
        if (CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(record->getKind(), record.get())) {
            // Filing comes first: if a PID repeats, the earlier pet leaves the map before the new
            // one is placed.
            AddObject(pet);
            placeOnMap(pet);
        }
    }
    return true;
}

// Whatever the file lacks keeps its current value, which is zero in a new manager; nothing reports
// the failure to the caller except the log line for a missing or empty file.
void CZQPetMgr::fnGetPhysicalStateXML()
{
    std::optional<DataText> file = ReadDataFile(kPhysicalStateFile, false);
    if (!file || file->length() == 0) {
        logEmpty(kPhysicalStateFile);
        return;
    }
    AnswerDocument doc(file->text());
    XmlNode* root = doc.top("PhysicalState");
    if (!root)
        return;
    // The order must match the Band enum, because the position in this array is also the index
    // into m_bands.
    const char* names[kBandCount] = {"LOW", "NOMAL", "HIGH"};
    for (int band = 0; band < kBandCount; ++band) {
        XmlNode* e = root->first_node(names[band]);
        if (!e)
            continue;
        tagPHYSICALSTATE& b = m_bands[static_cast<std::size_t>(band)];
        b.StartPer = i16(e, "StartPer");
        b.EndPer = i16(e, "EndPer");
        b.Return = i16(e, "Return");
    }
    if (XmlNode* wt = root->first_node("WT"))
        m_playTime.WT = i32(wt, "Time");
    if (XmlNode* pt = root->first_node("PT"))
        m_playTime.PT = i32(pt, "Time");
}

// Rows are added to those already there, so a second call would double the table.
void CZQPetMgr::fnPetTalkDataRead()
{
    std::optional<DataText> file = ReadDataFile(kTalkFile, true);
    if (!file || file->length() == 0) {
        logEmpty(kTalkFile);
        return;
    }
    CsvReader csv(",");
    if (!csv.CSVRead(std::move(*file)))
        return;
    // Row 0 holds the column names used for the lookups below, so the data starts at 1.
    for (int row = 1; row < csv.getRowCount(); ++row) {
        auto talk = std::make_unique<tagPETTALKDATA>();
        talk->TalkIndex = csv.getDataInt(row, "TalkIndex");
        talk->ReqLevelMin = csv.getDataInt(row, "ReqLevelMin");
        talk->ReqLevelMax = csv.getDataInt(row, "ReqLevelMax");
        talk->SpriteFrame = csv.getDataInt(row, "SpriteFrame");
        talk->CountInfo = countInfo(csv.getDataChar(row, "CountInfo"));
        // Each row is held by its own pointer, so its address stays the same while the vector
        // grows.
        m_talkRows.push_back(std::move(talk));
    }
}
