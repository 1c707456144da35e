// Placeholder bodies until this file is written.
#include "outside/CSNGCatOutObj.h"

void CSNGCatOutObj::ServerPostBuyObject() { }
void CSNGCatOutObj::BuyObject(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGCatOutObj::update_outcafe_obj() { }
void CSNGCatOutObj::UpdateObject(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGCatOutObj::ServerPostSellObject() { }
void CSNGCatOutObj::SellObject(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGCatOutObj::fnComplete_system_obj() { }
void CSNGCatOutObj::CBComplete_system_obj(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGCatOutObj::fnComplete_system_obj_with_ribbon() { }
void CSNGCatOutObj::CBComplete_system_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGCatOutObj::ServerPostOutInvenObject() { }
void CSNGCatOutObj::OutInvenObject(AsyncHttpClient*, AsyncHttpResponse*) { }
bool CSNGCatOutObj::InInvenOutObject() { return false; }
int CSNGCatOutObj::ReadObjId(const char*) { return 0; }
void CSNGCatOutObj::removeSprite(engine::RefPtr<CZQBaseSprite>&) { }
void CSNGCatOutObj::removeTagged(int) { }
