#pragma once
#include "engine/core/Node.h"

namespace engine {

// The root of what the director shows; it covers the design area.
class Scene : public Node {
public:
    static Scene* create() { return engine::create<Scene>(); }
    bool init() override;
    std::string_view kindName() const override { return "Scene"; }
};

} // namespace engine
