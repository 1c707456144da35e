/*
 * Settles the meeting between the pet and the guest that the guest manager holds as match guest.
 * OnUpdate compares the pet's data with the guest's wish, tells the guest the outcome and clears
 * the match guest, so one meeting is settled once. A success moves the pet to PET_FS_CHANGEMOTION
 * and is reported to the server; a failure starts the countdown in m_leave, after which the pet
 * walks again.
 */
#include "pets/FS_Match.h"

#include <cstdlib>

#include "cafe/CafeRequest.h"
#include "data/PetData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "guests/GuestsApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetWalk.h"

namespace {

constexpr int64_t kFailLeaveMillis = 2000;
// Guest states and their events.
constexpr int kGuestMatchWait = 6;
constexpr int kMatchSucceeded = 2;
constexpr int kMatchFailed = 3;
// Match effects (CZQPet::SetMatchEffect).
constexpr int kEffectFailed = 2;
constexpr int kEffectSucceeded = 3;
constexpr int kEffectSucceededVip = 4;

// The quotation marks are part of the text: level 3 and kind 5 give "Count,SuccLv3,K5" with the
// quotes included.
std::string matchLogText(int level, int kind)
{
    std::string text = "\"Count,SuccLv";
    text += std::to_string(level);
    text += ",K";
    text += std::to_string(kind);
    text += '"';
    return text;
}

}  // namespace

int FS_Match::successLevel(int species, int subSpecies, int kind, int wantSpecies, int wantSubSpecies, int wantGrade)
{
    if (wantSpecies != species)
        return 0;
    if (wantSubSpecies != subSpecies)
        return 1;
    // Grades repeat every three kinds: kind 5 has grade (5 - 1) % 3 = 1, so a wish for grade 1
    // gives 3 and another grade gives 2.
    return wantGrade == (kind - 1) % 3 ? 3 : 2;
}

void FS_Match::OnEnter(CZQPet* pet)
{
    m_leave.reset();
    pet->ChangeMotion(1);
}

void FS_Match::OnLeave(CZQPet* pet)
{
    m_leave.reset();
    if (isIdleMotion(pet->getCurMotion()))
        pet->ChangeMotion(1);
}

// Acts only when the open care popup shows this very pet. The two are compared by server index,
// and a selection that is not a CZQPet counts as another pet.
void FS_Match::closeCare(CZQPet* pet)
{
    auto& care = petcareApi().CSNGCarepopupWnd;
    if (!care.isVisible())
        return;
    const auto* shown = dynamic_cast<const CZQPet*>(care.getSelPet());
    const PetInfo* mine = pet->getPetInfo();
    const PetInfo* theirs = shown ? shown->getPetInfo() : nullptr;
    if (!mine || !theirs || mine->getIndex() != theirs->getIndex())
        return;
    care.setChargeProgress(1000.0f);
    if (CZQBaseSprite* ani = pet->getEffCareAni())
        ani->setVisible(false);
    care.setShowTouchCare(false, pet);
}

bool FS_Match::send_matching_guest(int level, int kind, bool vip)
{
    CZQOrvaneLog::instance().setAddInfo(matchLogText(level, kind));
    RequestParams params(cafereq::playerCafeId());
    // The second value is 3 for a VIP guest and 2 otherwise; the third joins level and kind, such
    // as "3#5".
    params.add(vip ? 3 : 2).add(std::to_string(level) + "#" + std::to_string(kind));
    CurlApi api;
    // Blocking: the effect shows what the server said.
    const bool answered = api.easyCmdCurlByPost("cafe", "matching_guest", params.text(), false);
    AnswerDocument doc;
    // The order matters: the root is looked at only after an answer came and parsed. An answer
    // without a Result attribute counts as not answered.
    const bool hasRoot = answered && doc.parseFromFirstTag(api.getResponseXml()) && doc.top() &&
                         doc.top()->first_attribute("Result");
    const bool done = matching_guest_FromServer(hasRoot, api.getResult());
    if (!done)
        CZQOrvaneLog::instance().setAddInfo(matchLogText(level, kind));
    return done;
}

bool FS_Match::matching_guest_FromServer(bool answered, double result)
{
    if (!answered) {
        engine::logf("FS_Match: matching_guest not answered");
        return false;
    }
    return result == 1;
}

void FS_Match::OnUpdate(CZQPet* pet)
{
    auto& mgr = guestsApi().CZQGuestMgr;
    auto& guests = guestsApi().CZQGuest;
    if (engine::Node* guest = mgr.getmatchGuest()) {
        const PetData* data = pet->getPetData();
        const int species = data ? data->getSpecies() : -1;
        const int sub = data ? data->getSubSpecies() : -1;
        const int kind = data ? data->getKind() : 0;
        // A pet without data gets level 0 and so takes the failure branch.
        const int level = data ? successLevel(species, sub, kind, guests.getReqPetMatchSpecies(guest),
                                              guests.getReqPetMatchSubspecies(guest),
                                              guests.getReqPetMatchGrade(guest))
                               : 0;
        if (level > 0) {
            const bool vip = guests.getpetMatchVIP(guest);
            const uint16_t motion = (::lrand48() & 1) ? 13 : 15;
            if (auto* machine = pet->getStateMachine()) {
                // The motion, 13 or 15 by the lowest random bit, is sent ahead of the change to
                // the state that it is meant for.
                machine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, 1});
                machine->changeState(PET_FS_CHANGEMOTION);
            }
            guests.sendMsg(guest, kGuestMatchWait, kMatchSucceeded, 0);
            pet->setSellLock(false);
            pet->setWaitNPC(false);
            closeCare(pet);
            // The guest and the locks are already settled here, so a refused or lost report costs
            // only the success effect.
            if (send_matching_guest(level, kind, vip))
                pet->SetMatchEffect(vip ? kEffectSucceededVip : kEffectSucceeded);
        } else if (!m_leave) {
            // Only the first failure sets the time, so a further mismatch during the countdown
            // does not prolong it.
            m_leave = engine::Clock::nowMillis() + kFailLeaveMillis;
            guests.sendMsg(guest, kGuestMatchWait, kMatchFailed, 0);
            pet->setSellLock(false);
            pet->setWaitNPC(false);
            pet->SetMatchEffect(kEffectFailed);
            closeCare(pet);
        }
        mgr.setmatchGuest(nullptr);
    }
    // The stored time is the end of the wait: a failure at 10000 stores 12000, and the first
    // update after 12000 leaves.
    if (m_leave && engine::Clock::nowMillis() - *m_leave > 0)
        changePetState(pet, PET_FS_MOVE);
}
