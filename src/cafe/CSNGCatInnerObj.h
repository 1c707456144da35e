#pragma once
// One interior object on a map layer of the shown cafe: a sprite of the object pack bound to its
// instance record and to the table row that the record's (type, subtype, frame) names.
#include <cstdint>
#include <string>

#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

class ObjData;
namespace engine {
class RenderTexture;
}

class CSNGCatInnerObj : public CZQBaseSprite {
public:
    // Record types the base acts on.
    enum Type {
        kTypeFridge = 5,
        kTypeMixer = 6,
        kTypeSnackBooth = 7,
        kTypeOven = 8,
        kTypeOrder = 9,
        kTypeTable = 10,
        kTypeChair = 11,
        kTypeWall = 12,
        kTypeFloor = 13,
        kTypeDoor = 14,
    };
    // Tints of a wall piece, unmirrored and mirrored.
    static constexpr uint8_t kWallShade = 240;
    static constexpr uint8_t kWallLit = 255;
    // Tag of the selection outline in the parent.
    static constexpr int kTagStroke = 100001;
    // Child tags: the pet-toy upgrade mark, the working animation, the quest guide arrow.
    static constexpr int kTagUpgradeMark = 8;
    static constexpr int kTagDirect = 9;
    static constexpr int kTagGuideArrow = 201;
    // Child tag of the disable text.
    static constexpr int kTagDisableText = 6;
    // DISABLETEXT kinds 0 to 4 name these text ids.
    static constexpr int kFirstDisableText = 3465;
    static constexpr int kDisableTextKinds = 5;

    // Where a buildable object stands: built, building, or built and waiting to be opened.
    enum class BuildState { Built, Building, Unopened };

    CSNGCatInnerObj();
    ~CSNGCatInnerObj() override;

    virtual void Create() {}
    // Binds the object to a record it then owns; false without a record or a table row.
    virtual bool CreateInnerObj(CSNGObjectInfo* info);

    CSNGObjectInfo* getObjInfo() const { return m_info.get(); }
    ObjData* getObjData() const { return m_row; }

    // Hit test in the parent's coordinates: the shown frame's touch rectangles (mirrored inside
    // the box when the record is), else nothing.
    bool IsTouch(const engine::Point& point) override;

    // The selection outline: the object drawn 24 times around itself into a render texture that
    // lives in the parent (tag kTagStroke), tinted green; null without a texture or a size.
    engine::RenderTexture* createStroke(int width, const engine::Color3B& colour, uint8_t opacity);
    void RemoveStroke();
    engine::RenderTexture* getStroke() const { return m_stroke.get(); }

    // The object's opacity and its children's; system buildings and gardens keep theirs unless
    // forced.
    virtual void setObjOpacity(uint8_t opacity, bool force);
    virtual void setPutSelectOpacity() { setObjOpacity(255, false); }

    // Flips the object: mode < 0 toggles, 0 unflips, > 0 flips.
    void setMirrorEffrct(int mode);
    // A red text over the object for a few seconds; the text is shown as it stands.
    void setDisableText(int kind);
    void EndDisableText();

    int getLayerIndex() const { return m_layerIndex; }
    void setLayerIndex(int index) { m_layerIndex = index; }
    bool isUnderConstruction() const { return m_buildState != BuildState::Built; }
    BuildState getBuildState() const { return m_buildState; }
    bool getCompleteFlag() const { return m_complete; }
    void setCompleteFlag(bool on) { m_complete = on; }
    bool getTouchSelect() const { return m_touchSelect; }
    void setTouchSelect(bool on) { m_touchSelect = on; }
    virtual bool getCompleteGrow() const { return m_completeGrow; }
    virtual void setCompleteGrow(bool on) { m_completeGrow = on; }
    virtual bool getInven() const { return m_inven; }
    virtual void setInven(bool on) { m_inven = on; }
    virtual bool getUseAttr() const { return m_useAttr; }
    virtual void setUseAttr(bool on) { m_useAttr = on; }

    std::string_view kindName() const override { return "CSNGCatInnerObj"; }
    void describe(std::string& out) const override;

protected:
    // The build state and the wall tint after binding.
    void applyLook();

private:
    engine::RefPtr<CSNGObjectInfo> m_info;
    engine::RefPtr<engine::RenderTexture> m_stroke;
    ObjData* m_row = nullptr;
    int m_layerIndex = -1;
    BuildState m_buildState = BuildState::Built;
    bool m_touchSelect = true;
    bool m_complete = true;
    bool m_completeGrow = false;
    bool m_inven = false;
    bool m_useAttr = false;
};
