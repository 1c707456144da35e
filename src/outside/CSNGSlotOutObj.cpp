// Placeholder bodies until this file is written.
#include "outside/CSNGSlotOutObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"

CSNGSlotOutObj::CSNGSlotOutObj() = default;
CSNGSlotOutObj::~CSNGSlotOutObj() = default;
int CSNGSlotOutObj::IsTouchedEvent(VAZPanZoomLayer*, engine::Point) { return 0; }
bool CSNGSlotOutObj::fnInputProductCheck() const { return false; }
void CSNGSlotOutObj::get_sys_objs_order_for_login_Xml(const char*) { }
void CSNGSlotOutObj::get_sys_objs_order() { }
void CSNGSlotOutObj::get_sys_objs_order_FromServer(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGSlotOutObj::fnRecvcreate_sys_objs_order(int, const char*) { }
void CSNGSlotOutObj::fnSettingItem() { }
void CSNGSlotOutObj::fnProductionTick(float) { }
void CSNGSlotOutObj::Setting_Production_Item() { }
