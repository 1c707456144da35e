#pragma once
// A person's avatar as a still-standing portrait for windows and effects: the avatar's part data
// and pack, the front stand (motion 46) only, always mirrored; no states, tick or labels. The
// costume parts take the colours of the player's own map avatar. It may be clipped to a
// rectangle of the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class CZQAvataPhoto : public engine::Node {
public:
    static constexpr uint16_t kMotion = 46;
    static constexpr uint16_t kCompanionPart = 38;

    CZQAvataPhoto();
    ~CZQAvataPhoto() override;
    std::string_view kindName() const override { return "CZQAvataPhoto"; }
    // The worn looks of parts 20 to 26 and 38, and the clipping.
    void describe(std::string& out) const override;

    // Builds one part in a look; the same look again does nothing unless `force`.
    void ChangeLooks(uint16_t part, uint16_t look, bool force);
    // Puts the built parts into draw order; run once after the looks are set.
    void fnZSort();
    bool CopyPetSprite(const std::string& pList, const std::string& png, const std::string& name,
                       uint16_t motion, uint16_t part, CZQBaseSprite* sprite);
    // Clip rectangle: x and y offsets, width and height, in the node's unscaled points.
    void fnSetClipping(int x, int y, int width, int height);
    void fnCloseClipping();
    virtual bool getClipping() const { return m_clipping; }
    virtual void setClipping(bool on) { m_clipping = on; }

    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;

    // Read-only views for windows and tests.
    uint16_t getLooks(uint16_t part) const { return part < m_looks.size() ? m_looks[part] : 0; }
    CZQBaseSprite* getPartSprite(uint16_t part) const
    {
        return part < m_partSprites.size() ? m_partSprites[part].get() : nullptr;
    }

private:
    void dropPart(uint16_t part);

    std::vector<uint16_t> m_looks;
    std::vector<engine::RefPtr<CZQBaseSprite>> m_partSprites;
    bool m_clipping = false;
    int32_t m_clipX = 0;
    int32_t m_clipY = 0;
    int32_t m_clipWidth = 0;
    int32_t m_clipHeight = 0;
};
