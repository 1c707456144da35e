// The two upgrade commands, each request beside its answer: raising one stat of a system object
// and buying upgrade materials with ribbons.
#include <climits>
#include <cstdint>
#include <string>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "system_objs";
constexpr int kMaterialType = 9;
constexpr int kMaterialSubtype = 24;
constexpr int kCurrencyCash = 18;
constexpr int kVillageUpgrade = 112;
// The font of the owned-currency labels shrinks past these amounts.
constexpr int kCashLabelBound = 100;
constexpr int kGoldLabelBound = 1000000;

// Type and subtype are the same for all upgrade materials, so the frame alone picks one. Null when
// there are no tables.
ObjData* materialRow(int frame)
{
    const CZQObjectData* tables = CZQObjectData::_sm_SharedGameObjData;
    return tables ? tables->FindObjData(kMaterialType, kMaterialSubtype, frame) : nullptr;
}

// The analytics text of a finished upgrade; empty for an entry with nothing behind it.
std::string upgradeDetail(const tagUPGRADEITEMINFO& entry, int kind)
{
    long id = 0;
    int type = 0;
    int subtype = 0;
    int frame = 0;
    if (const CSNGObjectInfo* m = entry.innerObj ? entry.innerObj->getObjInfo() : nullptr) {
        id = static_cast<long>(m->getObjsId());
        type = m->getObjType();
        subtype = m->getObjSubType();
        frame = m->getObjSpriteFrame();
    } else if (const CSNGOutObjectInfo* b = entry.outerObj ? entry.outerObj->getVazObjInfo() : nullptr) {
        id = b->getObjsId();
        type = b->getObjType();
        subtype = b->getObjSubType();
        frame = b->getObjSpriteFrame();
    } else {
        return std::string();
    }
    // TL is the sum over all stats and KL the level of the raised one: levels 3, 1, 0, 2 with kind
    // 0 give TL:6 and KL:3. The caller raises the level first, so both are the values after the
    // upgrade.
    int sum = 0;
    for (uint8_t level : entry.level)
        sum += level;
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const std::string name = buffs ? buffs->setWndLBGtype(0, type, subtype, frame, true) : std::string();
    return "OD:" + std::to_string(id) + "; OT:" + std::to_string(type) + "; TL:" + std::to_string(sum) +
           "; K:" + std::to_string(kind) + "; KL:" + std::to_string(entry.level[static_cast<size_t>(kind)]) +
           "; Name:" + name;
}

void setLabel(engine::Node* node, uint32_t amount, int bound)
{
    auto* label = dynamic_cast<CZQLabelTTFWnd*>(node);
    if (!label)
        return;
    // The amount is unsigned but the label takes an int: 3000000000 is shown as 2147483647 instead
    // of turning negative.
    const int shown = amount > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(amount);
    label->setInt(shown);
    label->fnResizeFontSize(shown, bound);
}

} // namespace

// --- one stat up ---------------------------------------------------------------------------------

void ZQUpgradeObjectData::upgrade_sys_obj(tagUPGRADEITEMINFO* entry, eUPGRADE_STAT_KIND kind,
                                          const tagGOODSNEEDFORUPGRADEOBJ* materials)
{
    // All checks come before the pending fields are written, so a refused call leaves the data of
    // an upgrade under way untouched.
    if (!cafereq::passGate("ZQUpgradeObjectData:1147") || !entry)
        return;
    // A kind the server has no code for would index past the levels.
    const int stat = static_cast<int>(kind);
    if (statCode(stat) < 0)
        return;
    // The levels of all stats together must reach the limit for this stat at its present level.
    // With levels 4, 3, 2, 0 the sum is 9, so a limit of 10 ends the call here.
    int sum = 0;
    for (uint8_t level : entry->level)
        sum += level;
    if (sum < fnUpgradeAvilityLimitLevel(stat, entry->level[static_cast<size_t>(stat)]))
        return;
    const std::string key = objectKey(*entry);
    if (key.empty() || !materials)
        return;
    // The answer's handler learns from these fields what was upgraded, so they must be set before
    // the request is sent.
    m_pendingItem = entry;
    m_pendingStat = kind;
    // The row is copied and m_pendingMat points to the copy, so the caller's row need not live
    // until the answer comes.
    m_pendingMatCopy = *materials;
    m_pendingMat = &m_pendingMatCopy;
    RequestParams params(cafereq::playerCafeId());
    params.add(key).add(statCode(stat));
    cafereq::send(kCategory, "upgrade_sys_obj", params, this,
                  httpresponse_selector(&ZQUpgradeObjectData::Recive_upgrade_sys_obj),
                  "ZQUpgradeObjectData::Recive_upgrade_sys_obj");
}

// The place in the material array is also the frame of the material: {2, 0, 1, 0} takes two of
// frame 0 and one of frame 2. A material without a row is skipped.
void ZQUpgradeObjectData::takeMaterials(const tagGOODSNEEDFORUPGRADEOBJ& row) const
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    for (int f = 0; f < 4; ++f) {
        const int need = row.material[static_cast<size_t>(f)];
        if (ObjData* material = materialRow(f); material && need > 0)
            storage->SubStorage_Obj(material, need);
    }
}

// Changes local data only after the server has agreed. The level goes up before the log and the
// result window, so both get the new one.
void ZQUpgradeObjectData::Recive_upgrade_sys_obj(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Taken out and reset before the reply is judged, so a failed upgrade leaves nothing pending
    // either. The local materials pointer stays good, because it points to m_pendingMatCopy, which
    // the reset does not touch.
    tagUPGRADEITEMINFO* entry = m_pendingItem;
    const int stat = static_cast<int>(m_pendingStat);
    const tagGOODSNEEDFORUPGRADEOBJ* materials = m_pendingMat;
    m_pendingItem = nullptr;
    m_pendingStat = kStatDurability;
    m_pendingMat = nullptr;
    if (!reply.succeeded())
        return;
    if (outsideApi().VAZUpgradeNewWnd.isVisible())
        outsideApi().VAZUpgradeNewWnd.fnUpgradeEffect();
    // The entry is null when its list was cleared while the request ran. The materials are still
    // taken then, the log gets an empty text and no result window opens.
    if (entry) {
        uint8_t& level = entry->level[static_cast<size_t>(stat)];
        // A level of 255 stays, as one more would wrap the byte to 0.
        if (level < UINT8_MAX)
            ++level;
    }
    if (materials)
        takeMaterials(*materials);
    CZQOrvaneLog::instance().SendLog(kCategory, "upgrade_sys_obj", entry ? upgradeDetail(*entry, stat) : std::string());
    if (entry)
        outsideApi().CSNGUpgradeResultWnd.fnUpgradeResultShow(true, entry, stat);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageUpgrade, 0, 0, 0, 0, 0, 0, 0);
}

// --- materials bought with ribbons ---------------------------------------------------------------

void ZQUpgradeObjectData::upgrade_sys_obj_with_ribbon(int frame, int count)
{
    if (!cafereq::passGate("ZQUpgradeObjectData:1058") || count < 1)
        return;
    const ObjData* material = materialRow(frame);
    if (!material)
        return;
    // Multiplied in 64 bits: 50000 pieces at 50000 ribbons make 2500000000, which is past INT_MAX
    // and refused below. That test stands first in the condition, so the cast to int never cuts a
    // price.
    const int64_t price = static_cast<int64_t>(count) * material->getNeedRibbon();
    CZQWndControler* windows = CZQWndControler::sharedUIController();
    if (price > INT_MAX || !windows || !windows->fnCheckCashGold(kCurrencyCash, static_cast<int>(price)))
        return;
    // Kept for the answer, which adds this many pieces to storage. The request carries the frame
    // and the count but not the price.
    m_pendingRibbonFrame = frame;
    m_pendingRibbonCount = count;
    RequestParams params(cafereq::playerCafeId());
    params.add(frame).add(count);
    cafereq::send(kCategory, "upgrade_sys_obj_with_ribbon", params, this,
                  httpresponse_selector(&ZQUpgradeObjectData::Recive_upgrade_sys_obj_with_ribbon),
                  "ZQUpgradeObjectData::Recive_upgrade_sys_obj_with_ribbon");
}

void ZQUpgradeObjectData::refreshCurrencyLabels() const
{
    const UserData* player = cafereq::playerRecord();
    if (!player)
        return;
    setLabel(outsideApi().VAZUpgradeNewWnd.getHaveCashLB(), player->getRealCash(), kCashLabelBound);
    setLabel(outsideApi().VAZUpgradeNewWnd.getHaveGoldLB(), player->getRealGold(), kGoldLabelBound);
}

void ZQUpgradeObjectData::Recive_upgrade_sys_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const int frame = m_pendingRibbonFrame;
    const int count = m_pendingRibbonCount;
    // Frame -1 and count 0 stand for no purchase under way; the count test below then keeps a
    // stray answer from adding anything.
    m_pendingRibbonFrame = -1;
    m_pendingRibbonCount = 0;
    if (!reply.succeeded()) {
        // What storage holds is unsure now: read it again.
        CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kProduct, nullptr);
        return;
    }
    // Storage is updated before the window is refreshed, so the new pieces are already there when
    // the window sets up its materials.
    if (ObjData* material = materialRow(frame); material && count > 0)
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(material, count, true);
    if (outsideApi().VAZUpgradeNewWnd.isVisible()) {
        outsideApi().VAZUpgradeNewWnd.fnNeedMatSettingUI();
        refreshCurrencyLabels();
    }
    CZQOrvaneLog::instance().SendLog(kCategory, "upgrade_sys_obj_with_ribbon", std::string());
}
