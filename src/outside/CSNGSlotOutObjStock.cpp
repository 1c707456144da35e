// Placeholder bodies until this file is written.
#include "outside/CSNGSlotOutObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"

bool CSNGSlotOutObj::Havest() { return false; }
int CSNGSlotOutObj::harvestCost(const ObjData*) const { return 0; }
void CSNGSlotOutObj::tick_for_Stock(float) { }
void CSNGSlotOutObj::SendServer_stock_sys_obj_order() { }
void CSNGSlotOutObj::Recive_stock_sys_obj_order(AsyncHttpClient*, AsyncHttpResponse*) { }
