// The landmark buff's time window and object, the pictures of the shown missions and type-2
// slots, and the mileage shop's category lists.
#include "events/CZQMonthEventAdmin.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "events/EventsApi.h"
#include "events/MonthEventTables.h"
#include "guests/CZQGuestMgr.h"
#include "net/ServerTime.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "player/ZQBuffData.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQImageWnd.h"

namespace {

// The reward kind of an event gacha box.
constexpr int kEventGachaKind = 6;
// The live pet of a type-2 pet mission: facing, motion, depth and place on its picture.
constexpr int kLivePetFacing = 3;
constexpr unsigned short kLivePetMotion = 13;
constexpr int kLivePetDepth = 100;
constexpr float kLivePetShiftX = -40.0f, kLivePetDrop = 70.0f;
constexpr int kTextPetFailedTitle = 114;
constexpr int kTextPetFailed = 12122;

// The goods of type 9 with this index: the picture of the facility that makes it.
std::pair<std::string, int> facilityPicture(int goodsIndex)
{
    // Either shared table may be absent, so both are tested along with the goods before use. An
    // empty name stands for "no picture", and fnSetTargetUIImg then leaves the window's image as
    // it was.
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjData* goods = objects ? objects->FindObjData(9, goodsIndex) : nullptr;
    if (!goods || !kinds)
        return {};
    const int facility = goods->getReqFacil();
    // This lookup is only an existence test, its result is dropped. The file name comes from the
    // kinds table under the same facility number.
    if (!objects->FindObjData(facility, 1, 0))
        return {};
    return {kinds->getFilename(facility, 1), 0};
}

// The gacha box's category picture.
std::pair<std::string, int> gachaBoxPicture()
{
    const CZQObjectInfo* kinds = CZQObjectInfo::_sm_SharedGameObjInfo;
    return {kinds ? kinds->getFilename(71, 1) : std::string(), 0};
}

std::string npcPicture(int guestIndex)
{
    char name[32];
    // The guest index is turned into its VIP number first, so number 12 gives "quest_npc12.spr".
    // Even the longest int leaves the name at 24 characters, within the 32 of the buffer.
    std::snprintf(name, sizeof name, "quest_npc%d.spr", CZQGuestMgr::fnGetVIPNum(guestIndex));
    return name;
}

} // namespace

// --- landmark buff -------------------------------------------------------------------------------

void CZQMonthEventAdmin::fnSettingLandMarkBuffData(const std::string& text)
{
    // The text reads start^end^object, and the object is split again at '#', where its first field
    // is not read. "100^200^0#74#2#1" gives start 100, end 200, type 74, subtype 2 and frame 1. A
    // field that is missing leaves its member at the former value.
    const auto parts = monthevent::split(text, '^');
    if (parts.size() > 0)
        m_buffStart = static_cast<uint32_t>(monthevent::number(parts[0]));
    if (parts.size() > 1)
        m_buffEnd = static_cast<uint32_t>(monthevent::number(parts[1]));
    if (parts.size() < 3)
        return;
    const auto object = monthevent::split(parts[2], '#');
    if (object.size() > 1)
        m_buffType = monthevent::toInt(object[1]);
    if (object.size() > 2)
        m_buffSubtype = monthevent::toInt(object[2]);
    if (object.size() > 3)
        m_buffFrame = monthevent::toInt(object[3]);
}

// Returns the time left for the buff, or 0 when it does not run. The object type, the placed
// object and the start time are checked in turn before the end time counts.
int CZQMonthEventAdmin::fnLandBuffTimer() const
{
    switch (m_buffType) {
    case 74:
    case 15:
    case 16:
    case 61:
    case 63: break;
    default: return 0;
    }
    // The world hook may be unset, which counts as "not placed". The object has to match type,
    // subtype and frame.
    if (!m_world.buffObjectPlaced || !m_world.buffObjectPlaced(m_buffType, m_buffSubtype, m_buffFrame))
        return 0;
    const uint32_t now = server_time::serverNow();
    // A negative elapsed time means that the start still lies ahead.
    if (server_time::elapsed(now, m_buffStart) < 0)
        return 0;
    const int64_t left = server_time::remaining(now, m_buffEnd);
    // The 64-bit rest is cut to the int range before the cast: 3000000000 comes out as 2147483647,
    // and a rest of -5 as 0.
    return left >= 0 ? static_cast<int>(std::min<int64_t>(left, INT32_MAX)) : 0;
}

// Compares with the object stored by fnSettingLandMarkBuffData and looks at neither the time
// window nor the placement, so a match alone does not mean that the buff runs.
bool CZQMonthEventAdmin::fnLandMarkBuffObjectCheck(int type, int subtype, int frame) const
{
    return type == m_buffType && subtype == m_buffSubtype && frame == m_buffFrame;
}

// --- pictures ------------------------------------------------------------------------------------

std::pair<std::string, int> CZQMonthEventAdmin::targetImage(int index, int entry, int mode) const
{
    if (!m_current)
        return {};
    // In mode 1 the index is a mission position for fnGetMissionData, in mode 2 a zero-based slot.
    // Other modes yield no picture.
    if (mode == 1) {
        const tagMONTHEVENTMISSION* m = fnGetMissionData(index);
        if (!m)
            return {};
        // An icon named by the mission itself wins over the picture of its kind.
        if (!m->missionIcon.empty())
            return {m->missionIcon, 0};
        switch (m->kind) {
        // Condition 0 names no particular guest, so a general slot picture stands in. Kind 3 does
        // the same with the next frame.
        case 1: return m->condition == 0 ? std::pair<std::string, int>{"slot_m.spr", 0} : std::pair{npcPicture(m->condition), 0};
        case 2: return {"icon_truck.spr", 0};
        case 3: return m->condition == 0 ? std::pair<std::string, int>{"slot_m.spr", 1} : std::pair{npcPicture(m->condition), 0};
        case 4: return facilityPicture(m->condition);
        case 5: return {"icon_pet_status.spr", 1};
        case 6: return {"help_btn_purple.spr", 0};
        case 9: return {"attr07_ani_icon.spr", 0};
        case 10: return {"icon_pet_status.spr", 6};
        case 11: return {"icon_pet_status.spr", 7};
        case 12: return {"landmark_baloon_heart.spr", 1};
        case 13: return {"icon_friendorder_a.spr", 0};
        case 14: return {"event_costumebox_a.spr", m->avatarDressFrame};
        case 15: return {"icon_pet_dye.spr", 0};
        case 17: return {"hotel_icon_adopt.spr", 0};
        case 16: {
            // A type-2 event shows a live pet instead, which is not a picture.
            const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
            const PetData* pet = m_current->type == 1 && pets ? pets->getPetData(m->condition) : nullptr;
            return pet ? std::pair<std::string, int>{pet->getPetImage_FileName(), pet->getFrameNumber()}
                       : std::pair<std::string, int>{};
        }
        case 18: return {"icon_movie_big.spr", 0};
        case 19: return gachaBoxPicture();
        // Kinds 7, 8 and 20 end up here without a picture, because fnSetTargetUIImg draws them
        // through the buff table. The entry matters only there.
        default: (void)entry; return {};
        }
    }
    if (mode == 2 && index >= 0 && index < kSlots) {
        const auto& s = m_slots[static_cast<std::size_t>(index)];
        // Slot types are numbered apart from mission kinds: 2 is the truck as a mission kind but
        // frame 1 of slot_m.spr as a slot type, where the truck is 4. The two switches can't be
        // merged.
        switch (s.missionType) {
        case 1: return {"slot_m.spr", 0};
        case 2: return {"slot_m.spr", 1};
        case 3: return {npcPicture(s.condition), 0};
        case 4: return {"icon_truck.spr", 0};
        case 5:
        case 10: return facilityPicture(s.condition);
        case 6: return {"icon_pet_status.spr", 1};
        case 7: return {"icon_pet_status.spr", 6};
        case 8: return {"icon_pet_status.spr", 7};
        case 9: return {"balloon_c.spr", 0};
        case 11: return {"icon_pet_garden.spr", 0};
        case 12: return {"help_btn_purple.spr", 0};
        case 13: return {"icon_friendorder_a.spr", 0};
        case 14: return {"icon_movie_big.spr", 0};
        case 15: return {"hotel_icon_adopt.spr", 0};
        case 16: return gachaBoxPicture();
        case 17: return {"icon_pet_dye.spr", 0};
        default: return {};
        }
    }
    return {};
}

void CZQMonthEventAdmin::fnSetTargetUIImg(CZQImageWnd* picture, int index, int entry, int mode)
{
    if (!picture || !m_current)
        return;
    // Goods conditions show their reward-kind icon, which the buff table sets itself.
    if (const tagMONTHEVENTMISSION* m = mode == 1 ? fnGetMissionData(index) : nullptr; m && m->missionIcon.empty()) {
        ZQBuffData* icons = ZQBuffData::getShareGameBuffData();
        // An entry outside the list falls through to targetImage, which has no picture for these
        // kinds, so the window keeps its image.
        if ((m->kind == 7 || m->kind == 20) && entry >= 0 && static_cast<std::size_t>(entry) < m->conditionObjects.size()) {
            const tagADDPOINTOBJINFO& goods = m->conditionObjects[static_cast<std::size_t>(entry)];
            if (icons)
                icons->setWndImgGtype(picture, goods.kind, goods.type, goods.subtype, goods.frame, true, 0);
            return;
        }
        if (m->kind == 16 && m_current->type == 2) {
            showLivePet(*picture, m->condition);
            return;
        }
        // The first listed id stands for the mission. Id 0 accepts any box, as
        // fnCurrentMissionCountUp shows, so there is no single box to draw and the image stays as
        // it is.
        if (m->kind == 8) {
            if (icons && !m->conditionIds.empty() && m->conditionIds.front() != 0)
                icons->setWndImgGtype(picture, kEventGachaKind, m->conditionIds.front(), 0, 0, true, 0);
            return;
        }
    }
    // The frame is raised to at least 0 before the cast, since -1 would turn into 4294967295 as
    // unsigned.
    const auto [name, frame] = targetImage(index, entry, mode);
    if (!name.empty())
        picture->setWndImage(name.c_str(), static_cast<unsigned>(std::max(frame, 0)), true);
}

void CZQMonthEventAdmin::showLivePet(CZQImageWnd& picture, int skin)
{
    // One live pet exists at a time. The former one has its animation tick stopped and is taken
    // from its parent before the reference is dropped, otherwise it would stay on the old picture.
    if (m_displayPet) {
        m_displayPet->unschedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
        if (m_displayPet->getParent())
            m_displayPet->removeFromParent();
        m_displayPet = nullptr;
    }
    // The new record starts with one reference and the RefPtr adds its own, so the release leaves
    // the RefPtr as the sole holder here.
    engine::RefPtr<PetInfo> record(new PetInfo());
    record->release();
    record->setKind(static_cast<int16_t>(skin));
    CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(skin, record.get());
    // The former pet is already gone at this point, so after a failure no live pet is shown and
    // m_displayPet stays null.
    if (!pet) {
        CZQWndControler::messageBox(kTextPetFailedTitle, kTextPetFailed);
        return;
    }
    m_displayPet = engine::RefPtr<CZQPet>(pet);
    pet->hideNameLabel();
    pet->ChangeDirection(kLivePetFacing);
    if (fsm::StateMachine<CZQPet>* sm = pet->getStateMachine()) {
        // The message with the motion goes out ahead of the state change that is to use it.
        sm->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{kLivePetMotion, 0});
        sm->changeState(PET_FS_CHANGEMOTION);
    }
    pet->setScale(1.0f);
    pet->fnChangeParent(&picture, kLivePetDepth, 0);
    const engine::Point at = picture.getPosition();
    const engine::Size size = picture.getContentSize();
    // The place is reckoned from the picture's own position. At (100, 200) with a size of 80 by
    // 60, x is 100 + 40 - 40 = 100 and y is 200 - 60 - 70 = 70.
    pet->setPosition(at.x + size.width * 0.5f + kLivePetShiftX, at.y - size.height - kLivePetDrop);
}

int CZQMonthEventAdmin::fnMissionTotalRewardImgCount() const
{
    if (!m_current || !m_total)
        return 0;
    // The total reward adds 1 if it has its own image, then each open final mission with one adds
    // another. A total with an image and two such missions, one of them without an image, give 2.
    int n = m_total->changeRewardImage.empty() ? 0 : 1;
    for (const auto& m : m_current->missions)
        if (!m->rewarded && m->id > 0 && m->final && !m->changeRewardImage.empty())
            ++n;
    return n;
}

namespace {

// A mission's picture: its change reward image, else its reward's icon.
void showMissionPicture(CZQImageWnd* picture, const tagMONTHEVENTMISSION& m, bool fit)
{
    std::string shown = m.changeRewardImage;
    if (!shown.empty())
        picture->setWndImage(shown.c_str(), 0, true);
    else if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
        shown = buff->setWndImgGtype(picture, m.rewardKind, m.rewardType, m.rewardSubtype, m.rewardFrame, fit, 2);
    // This picture is drawn facing the other way.
    if (shown == "petsofan_front_icon.spr")
        if (CZQBaseSprite* sprite = picture->getWndSprite()) {
            // setScale sets both axes, so the mirrored x scale must come after it or it would be
            // overwritten.
            sprite->setScale(0.92f);
            sprite->setScaleX(-0.92f);
        }
}

} // namespace

// Shows one picture and returns the cursor for the next call. With two open final missions, cursor
// 0 shows the first and returns 1, 1 shows the second and returns 2, and 2 shows the total reward
// and returns 0. A null picture only moves the cursor, and -1 means there is nothing to cycle
// through.
int CZQMonthEventAdmin::fnMissionTotalRewardImgSetting(CZQImageWnd* picture, int cursor)
{
    if (!m_current || !m_total)
        return -1;
    if (m_total->rewarded) {
        if (picture)
            showMissionPicture(picture, *m_total, true);
        return -1;
    }
    // The list is rebuilt on each call, so a mission rewarded in between moves the later ones up
    // by one.
    std::vector<const tagMONTHEVENTMISSION*> candidates;
    for (const auto& m : m_current->missions)
        if (!m->rewarded && m->id > 0 && m->final)
            candidates.push_back(m.get());
    if (cursor >= 0 && cursor < static_cast<int>(candidates.size())) {
        if (picture)
            showMissionPicture(picture, *candidates[static_cast<std::size_t>(cursor)], true);
        return cursor + 1;
    }
    if (picture)
        showMissionPicture(picture, *m_total, false);
    return 0;
}

void CZQMonthEventAdmin::fnSetRankingRewardItem(CZQImageWnd* picture, int* cursor)
{
    if (!picture || !cursor || !m_current)
        return;
    const tagRANKREWARDDATA* band = nullptr;
    // There is no break, so the last band that starts at rank 1 is taken.
    for (const auto& b : m_bands)
        if (b->highRank == 1)
            band = b.get();
    if (!band)
        return;
    std::vector<const tagPACKAGECELL*> objects;
    for (const auto& c : band->cells)
        if (c.kind == 0)
            objects.push_back(&c);
    if (objects.empty())
        return;
    *cursor = *cursor + 1;
    // The cursor was advanced before use, so a caller starting at -1 sees the first object. With
    // three objects, 2 becomes 3 and wraps to 0.
    if (*cursor < 0 || *cursor >= static_cast<int>(objects.size()))
        *cursor = 0;
    picture->setVisible(true);
    const tagPACKAGECELL& shown = *objects[static_cast<std::size_t>(*cursor)];
    if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
        buff->setWndImgGtype(picture, 0, shown.value, shown.subtype, shown.frame, true, 0);
}

// --- mileage shop --------------------------------------------------------------------------------

void CZQMonthEventAdmin::fnMaileageShopDataSetting(int category)
{
    // The entries are plain pointers to items owned by m_mileage, so this list has to be refilled
    // whenever those items are replaced. It is complete before the visible windows reset their
    // scroll.
    m_categoryItems.clear();
    for (const auto& item : m_mileage)
        if (item->Category == category)
            m_categoryItems.push_back(item.get());
    if (eventsApi().VAZMonthEventType2Wnd.isVisible())
        eventsApi().VAZMonthEventType2Wnd.fnMileageShopScrollReset();
    if (eventsApi().VAZMonthEventWnd.isVisible())
        eventsApi().VAZMonthEventWnd.fnMileageShopScrollReset();
}

int CZQMonthEventAdmin::fnMonthlyMileageShopTapCount() const
{
    // The set drops duplicates: items of categories 5, 1, 3 and 1 make 3 tabs.
    std::set<int> categories;
    for (const auto& item : m_mileage)
        categories.insert(item->Category);
    return static_cast<int>(categories.size());
}

int CZQMonthEventAdmin::fnFineFrameNumberforIndex(int i) const
{
    // The set is built as in fnMonthlyMileageShopTapCount, so tab i runs from 0 to that count less
    // one.
    std::set<int> categories;
    for (const auto& item : m_mileage)
        categories.insert(item->Category);
    if (i < 0 || i >= static_cast<int>(categories.size()))
        return 0;
    // The set is sorted, so for categories 5, 1 and 3 index 0 gives 1 and index 2 gives 5.
    return *std::next(categories.begin(), i);
}
