// Shader programs: the built-in ones are always there and survive a reload, game programs
// register by name, and uniforms keep the values set.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ShaderCache.h"

using engine::ShaderCache;
using engine::ShaderProgram;

namespace {

// Programs are compared by pointer, because sprites and other holders keep the object and not its
// key.
class ShaderTest : public rendertest::RenderTest {};

TEST_F(ShaderTest, BuiltInProgramsAreLinkedWithTheStandardAttributes)
{
    auto& cache = ShaderCache::instance();
    ShaderProgram* textured = cache.programForKey(ShaderCache::kPositionTextureColor);
    ShaderProgram* solid = cache.programForKey(ShaderCache::kPositionColor);
    ASSERT_NE(textured, nullptr);
    ASSERT_NE(solid, nullptr);
    EXPECT_TRUE(textured->isLinked());
    EXPECT_TRUE(textured->hasStandardUniforms());
    EXPECT_EQ(textured->attributeLocation("a_position"), 0);
    EXPECT_EQ(textured->attributeLocation("a_color"), 1);
    EXPECT_EQ(textured->attributeLocation("a_texCoord"), 2);
    // The untextured program has no texture coordinate, and an attribute without a location is
    // reported as -1.
    EXPECT_EQ(solid->attributeLocation("a_texCoord"), -1);

    // Replacing a built-in name is refused; a reload keeps the same objects for their holders.
    cache.addProgram(ShaderProgram::create("v", "f"), ShaderCache::kPositionTextureColor);
    // The program offered under the built-in key was ignored, and the first one is still returned.
    EXPECT_EQ(cache.programForKey(ShaderCache::kPositionTextureColor), textured);
    // A value set before the reload serves as a marker: afterwards the object is the same and
    // linked, but the uniform is gone, so holders have to set their own values again.
    textured->setUniform("u_extra", 1.0f);
    cache.reloadDefaultShaders();
    EXPECT_EQ(cache.programForKey(ShaderCache::kPositionTextureColor), textured);
    EXPECT_TRUE(textured->isLinked());
    EXPECT_EQ(textured->uniform("u_extra"), nullptr);
}

TEST_F(ShaderTest, GameProgramsRegisterByNameAndKeepUniforms)
{
    auto& cache = ShaderCache::instance();
    // An empty vertex or fragment source is enough to refuse the program.
    EXPECT_EQ(ShaderProgram::create("", "f"), nullptr);
    EXPECT_EQ(ShaderProgram::create("v", ""), nullptr);

    ShaderProgram* grey = ShaderProgram::create(ShaderCache::positionTextureColorVertexSource(), "void main() {}");
    ASSERT_NE(grey, nullptr);
    // Creating does not link. The attribute is added before link(), since in OpenGL a binding
    // takes effect only at the next link.
    EXPECT_FALSE(grey->isLinked());
    grey->addAttribute(ShaderProgram::kAttributePosition, ShaderProgram::kVertexAttribPosition);
    EXPECT_TRUE(grey->link());
    cache.addProgram(grey, "grey");
    EXPECT_EQ(cache.programForKey("grey"), grey);
    EXPECT_EQ(cache.programForKey("green"), nullptr);

    grey->setUniform("u_weight", 0.5f);
    grey->setUniform("u_offset", 1.0f, 2.0f);
    grey->setUniform("u_tint", 1.0f, 2.0f, 3.0f);
    grey->setUniform("u_colour", 1.0f, 2.0f, 3.0f, 4.0f);
    // Setting a name again replaces its value, so a single 0.25 is expected and not two entries.
    grey->setUniform("u_weight", 0.25f);
    // The length of each list is checked with its values, so a two-part uniform has to be stored
    // as two floats, not padded to four.
    const std::pair<const char*, std::vector<float>> cases[] = {
        {"u_weight", {0.25f}},
        {"u_offset", {1, 2}},
        {"u_tint", {1, 2, 3}},
        {"u_colour", {1, 2, 3, 4}},
    };
    for (const auto& [name, values] : cases) {
        const std::vector<float>* got = grey->uniform(name);
        ASSERT_NE(got, nullptr) << name;
        EXPECT_EQ(*got, values) << name;
    }
    // A name that was never set gives null, which tells it apart from a uniform set to zero.
    EXPECT_EQ(grey->uniform("u_none"), nullptr);

    // Drops the programs games have added and leaves the built-in ones in place.
    cache.removeCustomPrograms();
    EXPECT_EQ(cache.programForKey("grey"), nullptr);
    EXPECT_NE(cache.programForKey(ShaderCache::kPositionTextureColor), nullptr);
}

} // namespace
