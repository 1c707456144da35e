/*
 * Supplies two fragment shaders that turn a textured, tinted sprite grey, and builds programs from
 * such sources. Both come from one template and differ only in the channel weights. makeProgram
 * pairs a fragment source with the shared position, texture and colour vertex source.
 */
#include "data/SpriteShaders.h"

#include "engine/render/ShaderCache.h"

namespace spriteshaders {

namespace {
// The weights are three comma-separated numbers pasted into a vec3; alpha passes through
// unchanged.
std::string greyShader(const char* weights)
{
    return std::string("#ifdef GL_ES\n"
                       "precision mediump float;\n"
                       "#endif\n"
                       "uniform sampler2D u_texture;\n"
                       "varying vec2 v_texCoord;\n"
                       "varying vec4 v_fragmentColor;\n"
                       "void main(void)\n"
                       "{\n"
                       "    vec4 colour = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
                       "    float grey = dot(colour.rgb, vec3(") +
           weights +
           "));\n"
           "    gl_FragColor = vec4(grey, grey, grey, colour.a);\n"
           "}\n";
}
} // namespace

const std::string& greyFragmentSource()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string source = greyShader("0.299, 0.587, 0.114");
    return source;
}

const std::string& blueGreyFragmentSource()
{
    // These weights add up to 0.7, so white comes out as grey 0.7, and blue counts five times as
    // much as red or green.
    static const std::string source = greyShader("0.1, 0.1, 0.5");
    return source;
}

engine::ShaderProgram* makeProgram(const std::string& fragment)
{
    using engine::ShaderProgram;
    ShaderProgram* program = ShaderProgram::create(engine::ShaderCache::positionTextureColorVertexSource(), fragment);
    if (!program)
        return nullptr;
    // Attribute locations take effect at link time, so they are bound before it; uniforms can be
    // looked up only after it.
    program->addAttribute(ShaderProgram::kAttributePosition, ShaderProgram::kVertexAttribPosition);
    program->addAttribute(ShaderProgram::kAttributeColor, ShaderProgram::kVertexAttribColor);
    program->addAttribute(ShaderProgram::kAttributeTexCoord, ShaderProgram::kVertexAttribTexCoord);
    program->link();
    program->updateUniforms();
    return program;
}

} // namespace spriteshaders
