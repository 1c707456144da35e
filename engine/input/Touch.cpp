/*
 * Keeps a finger's points as the host reported them and converts them through the Director on each
 * read.
 */
#include "engine/input/Touch.h"

#include "engine/core/Director.h"

namespace engine {

Point Touch::getLocation() const { return Director::instance().convertToGL(m_point); }
Point Touch::getPreviousLocation() const { return Director::instance().convertToGL(m_previous); }
Point Touch::getStartLocation() const { return Director::instance().convertToGL(m_start); }

Point Touch::getLocationInDesign() const
{
    const Director& d = Director::instance();
    const Point gl = d.convertToGL(m_point);
    // Turns y over: in a design area 480 high, a GL y of 100 becomes 380.
    return {gl.x, d.getWinSize().height - gl.y};
}

void Touch::setTouchInfo(int id, const Point& view)
{
    m_id = id;
    m_point = m_previous = m_start = view;
}

void Touch::moveTo(const Point& view)
{
    // Saved first, or the previous point would equal the new one.
    m_previous = m_point;
    m_point = view;
}

} // namespace engine
