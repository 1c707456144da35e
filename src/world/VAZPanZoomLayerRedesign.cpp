// The map modes, entering and leaving redesign, the long press, multi-selection, the placement
// reset and the whole-floor or all-walls look.
#include "cafe/CafeApi.h"
#include "world/VAZPanZoomLayer.h"

void VAZPanZoomLayer::setMapMode(int mode) { (void)mode; /* PLACEHOLDER */ }
void VAZPanZoomLayer::setReDesign(bool on) { m_reDesign = on; /* PLACEHOLDER */ }
void VAZPanZoomLayer::setPutType(uint8_t type) { m_putType = type; /* PLACEHOLDER */ }
void VAZPanZoomLayer::startLongPress(engine::Node* object, engine::Node* outObject, engine::Touch* touch)
{
    (void)object;
    (void)outObject;
    (void)touch;  // PLACEHOLDER
}
void VAZPanZoomLayer::clearLongPress() { /* PLACEHOLDER */ }
void VAZPanZoomLayer::fnReDesignTick(float dt) { (void)dt; /* PLACEHOLDER */ }
void VAZPanZoomLayer::SelectObjsArrayInsert(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
void VAZPanZoomLayer::SelectObjsArrayDelete_all() { m_selectObjs.clear(); /* PLACEHOLDER */ }
void VAZPanZoomLayer::DeleteObject_at_Manyobject(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
void VAZPanZoomLayer::DeleteObject_SelectAll() { /* PLACEHOLDER */ }
bool VAZPanZoomLayer::DeleteObject() { return true; /* PLACEHOLDER */ }
void VAZPanZoomLayer::SetPutObjectPanLayer(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
int VAZPanZoomLayer::getAllbuy_Price(bool& isCash)
{
    isCash = false;
    return 0;  // PLACEHOLDER
}
void VAZPanZoomLayer::AllBuyObjs() { /* PLACEHOLDER */ }
engine::Node* VAZPanZoomLayer::getInnerObj_atKey(int id)
{
    (void)id;
    return nullptr;  // PLACEHOLDER
}
