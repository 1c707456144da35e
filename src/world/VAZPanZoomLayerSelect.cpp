// Picking objects up in redesign: the moving copy, the placeholder, the outline, multi-select.
#include "cafe/CafeApi.h"
#include "engine/render/RenderTexture.h"
#include "world/VAZPanZoomLayer.h"

engine::RenderTexture* VAZPanZoomLayer::createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                                     uint8_t opacity)
{
    (void)sprite;
    (void)width;
    (void)colour;
    (void)opacity;
    return nullptr;  // PLACEHOLDER
}

void VAZPanZoomLayer::RemoveStroke() { m_currentStroke = nullptr; /* PLACEHOLDER */ }
void VAZPanZoomLayer::createSelectStroke() { /* PLACEHOLDER */ }
void VAZPanZoomLayer::tintStroke(bool free) { (void)free; /* PLACEHOLDER */ }
bool VAZPanZoomLayer::SetSelectTouchObject(engine::Touch* touch)
{
    (void)touch;
    return false;  // PLACEHOLDER
}
bool VAZPanZoomLayer::SetSelectTouchOutObject(engine::Touch* touch)
{
    (void)touch;
    return false;  // PLACEHOLDER
}
void VAZPanZoomLayer::SetSelectObject(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
void VAZPanZoomLayer::SetSelect_OutObject(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
void VAZPanZoomLayer::freePickedTiles(engine::Node* object) { (void)object; /* PLACEHOLDER */ }
