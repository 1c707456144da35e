#pragma once
// One parsed binary sprite record, as the sprite read cache keeps it, and its frames.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// One parsed frame; a plain record copied by value.
struct SpriteFrameInfo {
    int frameNo = 0;        // base-frame index, or the number whose value + 1 names a cached frame
    float delay = 0;        // seconds
    float scaleX = 0;
    float scaleY = 0;
    float rotation = 0;     // degrees
    int offsetX = 0;        // pixels
    int offsetY = 0;
    uint8_t alpha = 0;      // transparency: 0 opaque, 255 invisible
    std::string sourceName; // make type 2 only
    std::vector<engine::Rect> rects;   // hit rectangles, widths and heights not negative
    std::vector<uint8_t> rectTypes;    // one per rectangle
};

class CZQSpriteReadInfo {
public:
    CZQSpriteReadInfo() = default;
    virtual ~CZQSpriteReadInfo() = default;

    // Differs between any two records and changes with every change of this one, so that what is
    // built from a record can be kept for the record as it is.
    uint64_t stamp() const { return m_stamp.value; }

    virtual uint8_t getMakeType() const { return m_makeType; }
    virtual void setMakeType(uint8_t v) { m_makeType = v; restamp(); }
    virtual const std::string& getFileName() const { return m_fileName; }
    virtual void setFileName(const std::string& v) { m_fileName = v; restamp(); }
    virtual const std::string& getRealFileName() const { return m_realFileName; }
    virtual void setRealFileName(const std::string& v) { m_realFileName = v; restamp(); }
    virtual float getAniTime() const { return m_aniTime; }
    virtual void setAniTime(float v) { m_aniTime = v; restamp(); }
    virtual uint16_t getWidthCount() const { return m_widthCount; }
    virtual void setWidthCount(uint16_t v) { m_widthCount = v; restamp(); }
    virtual uint16_t getTotalCount() const { return m_totalCount; }
    virtual void setTotalCount(uint16_t v) { m_totalCount = v; restamp(); }
    virtual uint8_t getAnchoType() const { return m_anchorType; }
    virtual void setAnchoType(uint8_t v) { m_anchorType = v; restamp(); }
    virtual engine::Size getFrameSize() const { return m_frameSize; }
    virtual void setFrameSize(engine::Size v) { m_frameSize = v; restamp(); }
    virtual engine::Point getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(engine::Point v) { m_anchorPoint = v; restamp(); }
    virtual engine::Point getOffSetPoint() const { return m_offsetPoint; }
    virtual void setOffSetPoint(engine::Point v) { m_offsetPoint = v; restamp(); }
    virtual const std::string& getScriptPath() const { return m_scriptPath; }
    virtual void setScriptPath(const std::string& v) { m_scriptPath = v; restamp(); }
    virtual bool getAniRepeat() const { return m_repeat; }
    virtual void setAniRepeat(bool v) { m_repeat = v; restamp(); }
    virtual const std::string& getSoundPath() const { return m_soundPath; }
    virtual void setSoundPath(const std::string& v) { m_soundPath = v; restamp(); }
    virtual uint16_t getSoundDelay() const { return m_soundDelay; }
    virtual void setSoundDelay(uint16_t v) { m_soundDelay = v; restamp(); }
    virtual bool getScreenEffect() const { return m_screenEffect; }
    virtual void setScreenEffect(bool v) { m_screenEffect = v; restamp(); }

    std::vector<SpriteFrameInfo>& frames()
    {
        restamp();
        return m_frames;
    }
    const std::vector<SpriteFrameInfo>& frames() const { return m_frames; }

private:
    // A copy is another record: it takes a stamp of its own.
    struct Stamp {
        static uint64_t next();
        uint64_t value = next();
        Stamp() = default;
        Stamp(const Stamp&) : value(next()) {}
        Stamp& operator=(const Stamp&)
        {
            value = next();
            return *this;
        }
    };
    void restamp() { m_stamp.value = Stamp::next(); }

    Stamp m_stamp;
    uint8_t m_makeType = 0;
    std::string m_fileName;
    std::string m_realFileName;
    float m_aniTime = 0;
    uint16_t m_widthCount = 0;
    uint16_t m_totalCount = 0;
    uint8_t m_anchorType = 5;
    engine::Size m_frameSize;
    engine::Point m_anchorPoint;
    engine::Point m_offsetPoint;
    std::string m_scriptPath;
    bool m_repeat = false;
    std::string m_soundPath;
    uint16_t m_soundDelay = 0;
    bool m_screenEffect = false;
    std::vector<SpriteFrameInfo> m_frames;
};
