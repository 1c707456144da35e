/*
 * Keeps shader programs in one map by name and fills it with two built-in ones when instance is
 * first called. loadDefault gives a program its sources, attributes and link state, and
 * reloadDefaultShaders repeats that on the same objects. Lookups return a pointer held by the
 * cache, so a caller that keeps one retains it, as Sprite does.
 */
#include "engine/render/ShaderCache.h"

namespace engine {

const std::string& ShaderCache::positionTextureColorVertexSource()
{
    // The literal opens on this line so that the text has no blank first line. Its attribute names
    // must match ShaderProgram's constants, which loadDefault binds by name.
    static const std::string source = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
    return source;
}

const std::string& ShaderCache::positionTextureColorFragmentSource()
{
    static const std::string source = R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
    return source;
}

const std::string& ShaderCache::positionColorVertexSource()
{
    // No texture coordinate appears in this text, which is how loadDefault knows not to bind one.
    static const std::string source = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";
    return source;
}

const std::string& ShaderCache::positionColorFragmentSource()
{
    static const std::string source = R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";
    return source;
}

ShaderCache& ShaderCache::instance()
{
    static ShaderCache* cache = new ShaderCache();  // lives to the end of the process
    return *cache;
}

ShaderCache::ShaderCache()
{
    // Both entries must exist before reloadDefaultShaders runs, as its at() throws for a missing
    // key.
    for (const char* name : {kPositionTextureColor, kPositionColor}) {
        auto* program = new ShaderProgram();
        m_programs.emplace(name, program);
        program->release();  // the cache's RefPtr holds it now
    }
    reloadDefaultShaders();
}

void ShaderCache::loadDefault(ShaderProgram& program, const std::string& vertex, const std::string& fragment)
{
    // Has to come first: it resets the program, which would wipe attributes, the link state and
    // the standard uniforms flag if they were set earlier.
    program.initWithSources(vertex, fragment);
    program.addAttribute(ShaderProgram::kAttributePosition, ShaderProgram::kVertexAttribPosition);
    program.addAttribute(ShaderProgram::kAttributeColor, ShaderProgram::kVertexAttribColor);
    if (vertex.find(ShaderProgram::kAttributeTexCoord) != std::string::npos)
        program.addAttribute(ShaderProgram::kAttributeTexCoord, ShaderProgram::kVertexAttribTexCoord);
    program.link();
    program.updateUniforms();
}

void ShaderCache::reloadDefaultShaders()
{
    // Uniform values set on a built-in program are cleared by this too and have to be set again.
    loadDefault(*m_programs.at(kPositionTextureColor), positionTextureColorVertexSource(), positionTextureColorFragmentSource());
    loadDefault(*m_programs.at(kPositionColor), positionColorVertexSource(), positionColorFragmentSource());
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& name)
{
    if (!program || name == kPositionTextureColor || name == kPositionColor)
        return;
    // A program replaced here lives on for those who retained it; the cache drops only its own
    // reference.
    m_programs[name] = RefPtr<ShaderProgram>(program);
}

ShaderProgram* ShaderCache::programForKey(const std::string& name) const
{
    auto it = m_programs.find(name);
    return it == m_programs.end() ? nullptr : it->second.get();
}

void ShaderCache::removeCustomPrograms()
{
    // reloadDefaultShaders reaches both built-in names through at(), so they must survive.
    std::erase_if(m_programs, [](const auto& entry) {
        return entry.first != kPositionTextureColor && entry.first != kPositionColor;
    });
}

} // namespace engine
