#pragma once
// One finger on the screen, from the touch that put it down to the one that lifts it.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, const Point& view) { setTouchInfo(id, view); }

    int getID() const { return m_id; }

    // View coordinates: frame pixels from the top left, as the host reported them.
    const Point& getLocationInView() const { return m_point; }
    const Point& getPreviousLocationInView() const { return m_previous; }
    const Point& getStartLocationInView() const { return m_start; }

    // GL coordinates: design points from the bottom left (Director::convertToGL of the above).
    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getStartLocation() const;
    // Last move, in GL coordinates.
    Point getDelta() const { return getLocation() - getPreviousLocation(); }

    // Design points from the top left of the design area: the 800 x 480 screen with y down
    // that the game's bounds checks use, whatever the frame size.
    Point getLocationInDesign() const;

    // The first report of a touch sets all three points; later ones keep the start.
    void setTouchInfo(int id, const Point& view);
    void moveTo(const Point& view);

private:
    int m_id = 0;
    Point m_point, m_previous, m_start;
};

} // namespace engine
