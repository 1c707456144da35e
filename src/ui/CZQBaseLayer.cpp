/*
 * Initialises the base layer; when that fails, the creator keeps its reference.
 */
#include "ui/CZQBaseLayer.h"

bool CZQBaseLayer::init()
{
    if (!engine::Layer::init())
        return false;
    setTouchEnabled(false);
    autorelease();
    return true;
}
