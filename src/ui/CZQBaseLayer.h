#pragma once
// The studio's base layer under the game layer, the download layer, the title layer and the map
// layers: an engine layer with two script hooks that its subclasses may fill.
#include "engine/input/Layer.h"

class CZQBaseLayer : public engine::Layer {
public:
    CZQBaseLayer() = default;
    ~CZQBaseLayer() override = default;

    // Touches off; the creator's reference goes to the pool.
    bool init() override;

    virtual void AddLayerScript(const char* file) { (void)file; }
    virtual void SaveLayerScript() {}

    std::string_view kindName() const override { return "CZQBaseLayer"; }
};
