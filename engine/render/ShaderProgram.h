#pragma once
// A GL program as the renderer would build it: its two source texts, the attribute locations it
// binds and the values of its named uniforms. Nothing is compiled here; linking checks only that
// both sources are present.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class ShaderProgram : public Ref {
public:
    // The attribute names and locations every program of the engine uses.
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";
    static constexpr int kVertexAttribPosition = 0;
    static constexpr int kVertexAttribColor = 1;
    static constexpr int kVertexAttribTexCoord = 2;

    // Null when either source is empty.
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);

    void addAttribute(const std::string& name, int location) { m_attributes[name] = location; }
    // -1 for an attribute never bound.
    int attributeLocation(const std::string& name) const;
    const std::map<std::string, int>& attributes() const { return m_attributes; }

    bool link();
    bool isLinked() const { return m_linked; }
    // Registers the engine's standard uniforms (matrices, sampler) that the renderer feeds.
    void updateUniforms() { m_standardUniforms = true; }
    bool hasStandardUniforms() const { return m_standardUniforms; }

    void setUniform(const std::string& name, float x) { m_uniforms[name] = {x}; }
    void setUniform(const std::string& name, float x, float y) { m_uniforms[name] = {x, y}; }
    void setUniform(const std::string& name, float x, float y, float z) { m_uniforms[name] = {x, y, z}; }
    void setUniform(const std::string& name, float x, float y, float z, float w) { m_uniforms[name] = {x, y, z, w}; }
    // The last values set (one to four floats); null when never set.
    const std::vector<float>* uniform(const std::string& name) const;

    const std::string& vertexSource() const { return m_vertexSource; }
    const std::string& fragmentSource() const { return m_fragmentSource; }
    // Puts the program back to its state after initWithSources (the GL context was lost).
    void reset();

private:
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, int> m_attributes;
    std::map<std::string, std::vector<float>> m_uniforms;
    bool m_linked = false;
    bool m_standardUniforms = false;
};

} // namespace engine
