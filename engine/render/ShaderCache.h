#pragma once
// Shader programs by name, with the engine's built-in programs always present.
#include <map>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace engine {

class ShaderCache {
public:
    // Textured and tinted: sprites, labels, tiles.
    static constexpr const char* kPositionTextureColor = "PositionTextureColor";
    // Tinted, no texture: solid rectangles.
    static constexpr const char* kPositionColor = "PositionColor";

    // The source texts of the built-in programs, for game shaders that reuse one half.
    static const std::string& positionTextureColorVertexSource();
    static const std::string& positionTextureColorFragmentSource();
    static const std::string& positionColorVertexSource();
    static const std::string& positionColorFragmentSource();

    static ShaderCache& instance();

    // Replaces a game program of the same name; the built-in names cannot be taken over.
    void addProgram(ShaderProgram* program, const std::string& name);
    // Null for an unknown name.
    ShaderProgram* programForKey(const std::string& name) const;
    // Rebuilds the built-in programs in place, so every holder keeps a valid one (after the GL
    // context was lost).
    void reloadDefaultShaders();
    // Drops the game's programs; the built-in ones stay.
    void removeCustomPrograms();

private:
    ShaderCache();
    void loadDefault(ShaderProgram& program, const std::string& vertex, const std::string& fragment);

    std::map<std::string, RefPtr<ShaderProgram>> m_programs;
};

} // namespace engine
