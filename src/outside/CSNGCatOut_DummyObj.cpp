// Placeholder bodies until this file is written.
#include "outside/CSNGCatOut_DummyObj.h"

CSNGCatOut_DummyObj::CSNGCatOut_DummyObj() = default;
CSNGCatOut_DummyObj::~CSNGCatOut_DummyObj() = default;
void CSNGCatOut_DummyObj::Create() { }
int CSNGCatOut_DummyObj::IsTouchedEvent(VAZPanZoomLayer*, engine::Point) { return 0; }
CSNGCatOut_DummyObj::Kind CSNGCatOut_DummyObj::kindOf(int) { return {}; }
void CSNGCatOut_DummyObj::PlayDeleteAction() { }
void CSNGCatOut_DummyObj::DeleteThis(engine::Node*, void*) { }
void CSNGCatOut_DummyObj::Recive_update_clearing_obj(AsyncHttpClient*, AsyncHttpResponse*) { }
void CSNGCatOut_DummyObj::Recive_update_clearing_obj_with_ribbon(AsyncHttpClient*, AsyncHttpResponse*) { }
bool CSNGCatOut_DummyObj::ReadServerScript_update_clearing_obj(const char*) { return false; }
