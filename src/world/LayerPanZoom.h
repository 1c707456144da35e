#pragma once
// The map's layer: takes the touches of the map, zooms by a two-finger pinch about the pinch's
// centre, and keeps its scale between the two bounds and its position such that it always covers
// the window. One-finger panning, flicks and edge scrolling belong to the world view above it,
// which moves the layer through setClampedPosition.
#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/input/Layer.h"
#include "engine/input/Touch.h"

namespace engine {
class Scheduler;
}

class LayerPanZoom : public engine::Layer {
public:
    static constexpr std::size_t kTouchCapacity = 10;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The frame mode of the layer is not used by the game; the world view replaces this.
    void update(float dt) override;

    // Engine scale clamped to [minScale, maxScale]. The scale actions bypass it on purpose.
    void setScale(float scale) override;

    // The clamped move the map's callers ask for by name. The engine's own position setter stays
    // unclamped, so timed camera moves can end exactly on the bounds they compute themselves.
    void setClampedPosition(engine::Point position);

    // Each stores its bound and pulls the current scale inside at once.
    void setMaxScale(float scale);
    float maxScale() const { return m_maxScale; }
    void setMinScale(float scale);
    float minScale() const { return m_minScale; }
    // Pan mode 1 forces the ratio to 0.
    void setRubberEffectRatio(float ratio);
    float rubberEffectRatio() const { return m_rubberEffectRatio; }
    void setPanMode(int mode) { m_panMode = mode; }
    int panMode() const { return m_panMode; }
    // minScale while no pan-bounds rectangle is set, which the game never does.
    float minPossibleScale() const;
    // Nothing to recover without a pan-bounds rectangle.
    void recoverPositionAndScale(bool force);
    void recoverEnded() { m_recovering = false; }
    bool isRecovering() const { return m_recovering; }

    virtual float getmaxTouchDistanceToClick() const { return m_maxTouchDistanceToClick; }
    virtual void setmaxTouchDistanceToClick(float v) { m_maxTouchDistanceToClick = v; }
    virtual const engine::RefArray<engine::Touch>& gettouches() const { return m_touches; }
    virtual void settouches(const engine::RefArray<engine::Touch>& v) { m_touches = v; }
    virtual float gettouchDistance() const { return m_touchDistance; }
    virtual void settouchDistance(float v) { m_touchDistance = v; }
    virtual float getminSpeed() const { return m_minSpeed; }
    virtual void setminSpeed(float v) { m_minSpeed = v; }
    virtual float getmaxSpeed() const { return m_maxSpeed; }
    virtual void setmaxSpeed(float v) { m_maxSpeed = v; }
    virtual float gettopFrameMargin() const { return m_topFrameMargin; }
    virtual void settopFrameMargin(float v) { m_topFrameMargin = v; }
    virtual float getbottomFrameMargin() const { return m_bottomFrameMargin; }
    virtual void setbottomFrameMargin(float v) { m_bottomFrameMargin = v; }
    virtual float getleftFrameMargin() const { return m_leftFrameMargin; }
    virtual void setleftFrameMargin(float v) { m_leftFrameMargin = v; }
    virtual float getrightFrameMargin() const { return m_rightFrameMargin; }
    virtual void setrightFrameMargin(float v) { m_rightFrameMargin = v; }
    virtual engine::Scheduler* getscheduler() const { return m_scheduler; }
    virtual void setscheduler(engine::Scheduler* v) { m_scheduler = v; }
    virtual float getrubberEffectRecoveryTime() const { return m_rubberEffectRecoveryTime; }
    virtual void setrubberEffectRecoveryTime(float v) { m_rubberEffectRecoveryTime = v; }
    virtual engine::Point gettouchPositionInLayer() const { return m_touchPositionInLayer; }
    virtual void settouchPositionInLayer(engine::Point v) { m_touchPositionInLayer = v; }

    void touchesBegan(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    void touchesMoved(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    void touchesEnded(const engine::TouchSet& touches, engine::TouchEvent* event) override;
    void touchesCancelled(const engine::TouchSet& touches, engine::TouchEvent* event) override;

    std::string_view kindName() const override { return "LayerPanZoom"; }

protected:
    LayerPanZoom() = default;

    // A GL point (window, origin bottom left) in this layer's own coordinates.
    engine::Point toLayer(engine::Point gl) const { return convertToNodeSpace(gl); }

private:
    float m_maxTouchDistanceToClick = 315;
    engine::RefArray<engine::Touch> m_touches;
    float m_touchDistance = 0;
    float m_minSpeed = 100;
    float m_maxSpeed = 1000;
    float m_topFrameMargin = 100;
    float m_bottomFrameMargin = 100;
    float m_leftFrameMargin = 100;
    float m_rightFrameMargin = 100;
    engine::Scheduler* m_scheduler = nullptr;
    float m_rubberEffectRecoveryTime = 0.2f;
    engine::Point m_touchPositionInLayer;
    float m_maxScale = 3.0f;
    float m_minScale = 0.7f;
    int m_panMode = 0;
    float m_rubberEffectRatio = 0;
    bool m_recovering = false;
};
