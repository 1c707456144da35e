// The avatar's per-frame tick: its state, the balloon's life, the own name, the end of a visit and
// the minute's stamina regeneration that every map avatar offers.
#include <algorithm>

#include "app/AppApi.h"
#include "net/ServerTime.h"
#include "data/CZQEffectAction.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "ui/Updata_User_Info.h"

namespace {

// Stamina comes back once a minute.
constexpr int64_t kStaminaPeriod = 59;
constexpr int kRiseStamina = 14;

void regenerateStamina(CZQAvata& avatar, uint32_t now)
{
    CSNGUser* player = playersvc::player();
    UserData* record = player ? player->getUserData() : nullptr;
    // At 59 elapsed the call still returns; at 60 it goes on.
    if (!record || server_time::elapsed(now, static_cast<uint32_t>(record->getHpTime())) <= kStaminaPeriod)
        return;
    player->setUser_HealthRecovery();
    // The time is shared through the player's record, so the first avatar to get here takes the
    // minute and the others find it already used. It also moves on when stamina is full.
    record->setHpTime(static_cast<int32_t>(now));
    const int max = player->getUserHpMax();
    const int current = record->getUserHp();
    const int amount = record->getChargeHp();
    if (current >= max || amount <= 0)
        return;
    // The gain stops at the maximum: 48 with a charge of 5 and a maximum of 50 becomes 50, and the
    // log total grows by 2.
    const int topped = std::min(current + amount, max);
    record->setUserHp(static_cast<int16_t>(topped));
    CZQOrvaneLog& log = CZQOrvaneLog::instance();
    log.setAvataHPRegen(log.getAvataHPRegen() + (topped - current));
    CZQEffectAction::GetInstance()->SetEffectAction_UpAni(&avatar, kRiseStamina, 0, 0, amount, nullptr, 0);
    appApi().CZQGameLayer.fnAvataHPPushRegist();
}

} // namespace

void CZQAvata::tick(float dt)
{
    // Until loading has ended nothing below runs, neither states nor countdowns.
    if (!Updata_User_Info::loadingEnded())
        return;
    // A state may let the owner drop the avatar.
    engine::RefPtr<CZQAvata> keep(this);
    m_stateMachine->update();

    if (m_balloonTime > 0) {
        // The time is set by setBalloon; zero means that no timed balloon is running.
        m_balloonTime -= dt;
        if (m_balloonTime < 0)
            fnRemoveBalloon();
    }

    // Tried again on each tick until the player's record is there and the label has been made.
    if (m_AvataType == AVATA_MINE && !m_nameLabel)
        if (const UserData* record = playersvc::record())
            setName(record->getName(), false);

    const uint32_t now = server_time::serverNow();
    if (m_AvataType == AVATA_RANDOM_FRIEND) {
        const int64_t remaining = server_time::remaining(now, m_ChangeTimer);
        auto& window = socialApi().VAZRandomFriendWnd;
        if (window.isVisible().value_or(false))
            window.fnSettingTimer(m_RandomFriendCafeID, remaining);
        // Both values must be set, and the visit ends only once the remaining time is below zero,
        // not at zero.
        if (m_RandomFriendCafeID != 0 && m_ChangeTimer != 0 && remaining < 0) {
            // Copied because the member is cleared below while the windows still need the id.
            const uint32_t cafeId = m_RandomFriendCafeID;
            if (CSNGUser* player = playersvc::player())
                if (CSNGFriendMgr* friends = player->getFriendMgr())
                    friends->fnDestroyRandomFriendInfo(static_cast<int32_t>(cafeId), false);
            window.fnRandomFriendCheck(cafeId);
            hudApi().CSNGPopUp_Lake.fnRandomFriendCheck(cafeId);
            // Cleared before the state change, so the following ticks do not end the same visit
            // again.
            m_ChangeTimer = 0;
            m_RandomFriendCafeID = 0;
            m_stateMachine->changeState(FSA_OUT_LANDMARK);
        }
    } else if (m_AvataType == AVATA_BUS_HELP) {
        const int64_t remaining = server_time::remaining(now, m_ChangeTimer);
        auto& window = socialApi().VAZBusOrderHelpFriendWnd;
        const bool shown = window.isVisible().value_or(false);
        if (shown)
            window.fnSettingTimer(remaining);
        if (m_ChangeTimer != 0 && remaining < 0) {
            // Zero marks the help as over, which keeps this branch from running twice.
            m_ChangeTimer = 0;
            if (shown)
                window.fnBusOrderHelpFriendShow(false);
            socialApi().CZQFavorInfoAdmin.fnClearBusOrderHelpFriend();
            if (CZQGuestMgr* manager = CZQGuestMgr::shared())
                manager->fnBusOrderHelpAvataFriendGetOut();
        }
    }

    // Preview avatars take no part in regeneration; all other types offer it, and the shared time
    // keeps it to once a minute.
    if (m_AvataType != AVATA_PREVIEW)
        regenerateStamina(*this, now);
}
