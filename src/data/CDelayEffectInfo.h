#pragma once
// The sound and sparkle an effect plays when a delay inside its sequence has run out. The action
// that plays it owns it, so a node removed before its turn takes the record along.
#include <string>

#include "engine/core/Geometry.h"

class CDelayEffectInfo {
public:
    CDelayEffectInfo() = default;
    virtual ~CDelayEffectInfo() = default;

    // A full path, or empty for no sound.
    virtual const std::string& getSoundName() const { return m_soundName; }
    virtual void setSoundName(const std::string& name) { m_soundName = name; }
    // A sprite script file name, or empty for no sparkle.
    virtual const std::string& getSprName() const { return m_sprName; }
    virtual void setSprName(const std::string& name) { m_sprName = name; }
    virtual engine::Point getPos() const { return m_pos; }
    virtual void setPos(const engine::Point& pos) { m_pos = pos; }

private:
    std::string m_soundName;
    std::string m_sprName;
    engine::Point m_pos;
};
