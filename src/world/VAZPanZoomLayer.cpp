#include "world/VAZPanZoomLayer.h"

#include "app/AppApi.h"
#include "ui/Updata_User_Info.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Director.h"
#include "engine/render/TMXTiledMap.h"
#include "player/CSNGStorageMgr.h"
#include "world/CPanZoomInfo.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// One re-sort timer for every world view.
float s_sortTimer = 0;
// The world view the subsystems' links answer for: the last one that entered the running scene.
VAZPanZoomLayer* s_linked = nullptr;

} // namespace

VAZPanZoomLayer* VAZPanZoomLayer::current() { return s_linked; }

VAZPanZoomLayer* VAZPanZoomLayer::create()
{
    auto* view = new VAZPanZoomLayer();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

VAZPanZoomLayer::VAZPanZoomLayer() = default;

VAZPanZoomLayer::~VAZPanZoomLayer()
{
    if (s_linked == this)
        s_linked = nullptr;
    m_depthList.clear();
    m_depthIndex.clear();
    m_outDepthList.clear();
    // The layers go with their manager; they were children of this view, which goes now too.
    m_mainMapLayer = nullptr;
    m_mapMgr.reset();
}

bool VAZPanZoomLayer::init()
{
    if (!LayerPanZoom::init())
        return false;
    s_linked = this;
    return true;
}

float VAZPanZoomLayer::sortTimer() { return s_sortTimer; }
void VAZPanZoomLayer::setSortTimer(float seconds) { s_sortTimer = seconds; }

void VAZPanZoomLayer::onEnter()
{
    LayerPanZoom::onEnter();
    s_linked = this;
}

void VAZPanZoomLayer::onExit()
{
    if (s_linked == this)
        s_linked = nullptr;
    LayerPanZoom::onExit();
}

void VAZPanZoomLayer::setZoomInfo(CPanZoomInfo* info)
{
    m_zoomInfo = info;
}

void VAZPanZoomLayer::setMapSize(int width, int height)
{
    m_mapWidth = width;
    m_mapHeight = height;
    ZSortData::_mapWidth = width;
    ZSortData::_mapHeight = height;
}

void VAZPanZoomLayer::setInitMapScale(bool flag)
{
    (void)flag;
    // Straight to the engine: the scale may lie below the minimum until the next pinch.
    engine::Node::setScale(0.2f);
    recoverPositionAndScale(false);
}

VAZPanZoomLayer* VAZPanZoomLayer::gameWorldView()
{
    if (auto* shown = dynamic_cast<VAZPanZoomLayer*>(appApi().CZQGameLayer.getCurrentMap()))
        return shown;
    return this;
}

void VAZPanZoomLayer::update(float dt)
{
    if (!Updata_User_Info::GetInstance()->getGameLodingEnd() || !isVisible())
        return;

    if (m_flickActive) {
        m_flickTime += dt;
        if (m_flickSpeed > kFlickSpeedCap)
            m_flickSpeed = kFlickSpeedCap;
        // The offset uses the speed before this frame's decay.
        const engine::Point offset = m_flickDirection * m_flickSpeed;
        m_flickSpeed -= m_flickSpeed / 10;
        setClampedPosition(getPosition() + offset);
        if (m_flickSpeed <= kFlickStopSpeed) {
            m_flickTime = 0;
            m_flickActive = false;
        }
    }

    switch (m_edgeScrollDir) {
    case kEdgeLeft: setClampedPosition(getPosition() + engine::Point{kEdgeScrollStep, 0}); break;
    case kEdgeRight: setClampedPosition(getPosition() + engine::Point{-kEdgeScrollStep, 0}); break;
    case kEdgeTop: setClampedPosition(getPosition() + engine::Point{0, -kEdgeScrollStep}); break;
    case kEdgeBottom: setClampedPosition(getPosition() + engine::Point{0, kEdgeScrollStep}); break;
    default: break;
    }

    s_sortTimer += dt;
    if (s_sortTimer > kSortInterval && m_UpdateZSort) {
        ZOrderSorting(m_AllZSort);
        m_AllZSort = false;
        s_sortTimer = 0;
    }

    m_UIHideTick += dt;
    if (m_UIHideTick > kUIHideSeconds)
        m_UIHideTick = 0;
}

void VAZPanZoomLayer::tick_for_Stock(float dt)
{
    // The countdown, the batch in flight and the upload are the storage manager's.
    if (!CSNGStorageMgr::getStorageMgr()->fnStockTick(dt))
        unschedule(engine::schedule_selector(&VAZPanZoomLayer::tick_for_Stock));
}
