#pragma once
// A node that covers the design area and can take touches and device keys.
//
// A layer with touches enabled registers with the touch dispatcher when it enters the running
// scene and unregisters when it leaves it; switching touches on or off, or changing the mode or
// the priority, while it runs takes effect at once.
#include "engine/core/Node.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode {
        AllAtOnce,  // a standard delegate: touchesBegan and the rest, with every touch of a report
        OneByOne,   // a targeted delegate: touchBegan and the rest, one touch at a time
    };

    static Layer* create() { return engine::create<Layer>(); }
    // Origin at the position, the size of the design area.
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    // Targeted mode only: a claimed touch is offered to nobody after this layer.
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return m_swallowsTouches; }

    // Registers with the touch dispatcher by the mode, the priority and the swallow flag.
    // Layers that register in their own way override it.
    virtual void registerWithTouchDispatcher();
    // Removes this layer from the touch dispatcher, in whichever mode it registered.
    void unregisterWithTouchDispatcher();

    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    void onEnter() override;
    void onExit() override;

    std::string_view kindName() const override { return "Layer"; }
    void describe(std::string& out) const override;

private:
    void reregister();

    bool m_touchEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

} // namespace engine
