#pragma once
// One world view definition of the map definition file: the tile map and its layer name, the key
// of the view, and the pan mode and scale bounds of its pan-and-zoom layer.
#include <string>

#include "engine/core/Ref.h"

class CPanZoomInfo : public engine::Ref {
public:
    static CPanZoomInfo* create() { return engine::create<CPanZoomInfo>(); }
    bool init() { return true; }

    virtual std::string getMapFileName() const { return m_MapFileName; }
    virtual void setMapFileName(std::string v) { m_MapFileName = std::move(v); }
    virtual std::string getMapName() const { return m_MapName; }
    virtual void setMapName(std::string v) { m_MapName = std::move(v); }
    virtual int getIndex() const { return m_Index; }
    virtual void setIndex(int v) { m_Index = v; }
    virtual int getMode() const { return m_Mode; }
    virtual void setMode(int v) { m_Mode = v; }
    virtual float getMinScale() const { return m_MinScale; }
    virtual void setMinScale(float v) { m_MinScale = v; }
    virtual float getMaxScale() const { return m_MaxScale; }
    virtual void setMaxScale(float v) { m_MaxScale = v; }
    virtual float getrubberEffect() const { return m_rubberEffect; }
    virtual void setrubberEffect(float v) { m_rubberEffect = v; }
    // Kept from the file; nothing reads it.
    virtual float getPanZomDefaultScale() const { return m_PanZomDefaultScale; }
    virtual void setPanZomDefaultScale(float v) { m_PanZomDefaultScale = v; }

private:
    std::string m_MapFileName;
    std::string m_MapName;
    int m_Index = 0;
    int m_Mode = 0;
    float m_MinScale = 0;
    float m_MaxScale = 0;
    float m_rubberEffect = 0;
    float m_PanZomDefaultScale = 0;
};
