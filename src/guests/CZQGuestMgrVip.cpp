// The guest manager's side of the VIP guests: the queue of called VIPs, the VIP who can take a
// special order, and the VIP names and numbers.
#include "guests/CZQGuestMgr.h"

#include <algorithm>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "data/CZQLocalizaion.h"
#include "guests/CZQGuest.h"

namespace {

// Name texts of VIP numbers 1 to 7; VIP 8 came later and has its own.
constexpr int kFirstVipName = 13111;
constexpr int kVip8Name = 13126;

} // namespace

void CZQGuestMgr::fnOpenNPCVip(int vip)
{
    if (vip < 1 || vip > kVipCount)
        return;
    if (std::find(m_calledVips.begin(), m_calledVips.end(), vip) == m_calledVips.end())
        m_calledVips.push_back(vip);
}

int CZQGuestMgr::findGuest_AbleVipMatchGuest() const
{
    for (const auto& guest : m_guestPool) {
        const uint8_t state = guest->getState();
        if ((state != GUEST_SEATED && state != GUEST_EATING) || guest->getVipNumber() == 0)
            continue;
        ODER_INFO order;
        if (!findOrderInfo_AtIndex(guest->getGuestIndex(), order) || order.specialItem != 0)
            continue;
        // Without a table there is no match flag to read, so no special order either.
        const CSNGCatInnerChairObj* chair = guest->getSitChair();
        const CSNGCatInnerTableObj* table = chair ? chair->getdependencyTable() : nullptr;
        if (!table || table->getMatching())
            continue;
        return guest->getGuestIndex();
    }
    return 0;
}

std::string CZQGuestMgr::fnGetVIPName(int vip) const
{
    if (vip >= 1 && vip <= 7)
        return text(kFirstVipName + vip - 1);
    if (vip == kVipCount)
        return text(kVip8Name);
    return {};
}

int CZQGuestMgr::fnGetVIPNum(int kind)
{
    switch (kind) {
    case 17: return 4;
    case 18: return 2;
    case 19: return 6;
    case 20: return 5;
    case 21: return 3;
    case 22: return 1;
    case 23: return 7;
    case 24: return 8;
    default: return 0;
    }
}
