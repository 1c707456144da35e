/*
 * Holds a program's state as plain data; new sources clear what was bound before, so attributes,
 * linking and uniforms come after initWithSources.
 */
#include "engine/render/ShaderProgram.h"

namespace engine {

ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    auto* program = new ShaderProgram();
    if (!program->initWithSources(vertexSource, fragmentSource)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool ShaderProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource)
{
    // Refused before anything is stored, so a failed call leaves the earlier sources and state as
    // they were.
    if (vertexSource.empty() || fragmentSource.empty())
        return false;
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    reset();
    return true;
}

int ShaderProgram::attributeLocation(const std::string& name) const
{
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? -1 : it->second;
}

bool ShaderProgram::link()
{
    m_linked = !m_vertexSource.empty() && !m_fragmentSource.empty();
    return m_linked;
}

const std::vector<float>* ShaderProgram::uniform(const std::string& name) const
{
    auto it = m_uniforms.find(name);
    // Points into the map: later setUniform calls with this name show through it, and reset
    // invalidates it.
    return it == m_uniforms.end() ? nullptr : &it->second;
}

void ShaderProgram::reset()
{
    // The sources stay, so the program can be bound and linked again without passing them in.
    m_attributes.clear();
    m_uniforms.clear();
    m_linked = false;
    m_standardUniforms = false;
}

} // namespace engine
