// Placeholder bodies until this file is written.
#include "outside/ZQUpgradeObjectData.h"
#include "cafe/CSNGCatInnerObj.h"
#include "outside/CSNGSlotOutObj.h"

ZQUpgradeObjectData* ZQUpgradeObjectData::getShareUpgradeObjectData() { return nullptr; }
void ZQUpgradeObjectData::destroyShared() { }
ZQUpgradeObjectData::~ZQUpgradeObjectData() = default;
int ZQUpgradeObjectData::fnUpgradeavilityAddValue(int, int) const { return 0; }
int ZQUpgradeObjectData::fnUpgradeAvilityLimitLevel(int, int) const { return 0; }
int ZQUpgradeObjectData::fnObjUpgradeDurability(int, int) const { return 0; }
int ZQUpgradeObjectData::fnObjUpgradeTimeReduction(int, int) const { return 0; }
int ZQUpgradeObjectData::fnObjUpgradeAvataHP(int, int) const { return 0; }
tagUPGRADEITEMINFO* ZQUpgradeObjectData::fnGetObjFindTypeTimeOrder(int, int) const { return nullptr; }
float ZQUpgradeObjectData::fnUpgradeEXAddValue(int) const { return 0; }
int ZQUpgradeObjectData::fnDurabilityValueMax(int) const { return 0; }
int ZQUpgradeObjectData::fnDurabilityValue(CSNGCatInnerObj*, int) { return 0; }
int ZQUpgradeObjectData::fnDurabilityValueMax_Out(const CSNGSlotOutObj*) const { return 0; }
int ZQUpgradeObjectData::fnDurabilityValue_Out(CSNGSlotOutObj*, int) { return 0; }
int ZQUpgradeObjectData::fnUpgradeItemInfoFindData(const tagUPGRADEITEMINFO*) const { return 0; }
const tagGOODSNEEDFORUPGRADEOBJ* ZQUpgradeObjectData::fnGetNeedMatInfo(int) const { return nullptr; }
bool ZQUpgradeObjectData::fnUpgradeObjLevelCheck() const { return false; }
bool ZQUpgradeObjectData::fnObjUpgradeCheck(const tagUPGRADEITEMINFO*) const { return false; }
bool ZQUpgradeObjectData::fnAllObjUpgradeCheck() const { return false; }
void ZQUpgradeObjectData::get_sys_objs_info() { }
void ZQUpgradeObjectData::fnAddCreateObjInfo(int) { }
void ZQUpgradeObjectData::fnAddCreateOutObjInfo(CSNGSlotOutObj*) { }
void ZQUpgradeObjectData::friend_get_sys_objs_info(long) { }
void ZQUpgradeObjectData::fnFriendDestroyData() { }
void ZQUpgradeObjectData::fnDestroyData() { }
void ZQUpgradeObjectData::upgrade_sys_obj(tagUPGRADEITEMINFO*, eUPGRADE_STAT_KIND, const tagGOODSNEEDFORUPGRADEOBJ*) { }
void ZQUpgradeObjectData::Recive_upgrade_sys_obj(AsyncHttpClient*, AsyncHttpResponse*) { }
void ZQUpgradeObjectData::upgrade_sys_obj_with_ribbon(int, int) { }
void ZQUpgradeObjectData::Recive_upgrade_sys_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse*) { }
ZQUpgradeObjectData::ZQUpgradeObjectData() = default;
void ZQUpgradeObjectData::readTables() { }
