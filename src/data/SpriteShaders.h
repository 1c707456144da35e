#pragma once
// The grey looks of sprites: fragment shaders over the engine's standard textured vertex shader.
#include <string>

#include "engine/render/ShaderProgram.h"

namespace spriteshaders {

// Luma grey with the NTSC weights (0.299, 0.587, 0.114).
const std::string& greyFragmentSource();
// A darker grey that follows mostly the blue channel, weights (0.1, 0.1, 0.5).
const std::string& blueGreyFragmentSource();

// A new linked program of the standard vertex shader and `fragment`, attributes bound as every
// engine program binds them, with the standard uniforms. Autoreleased.
engine::ShaderProgram* makeProgram(const std::string& fragment);

} // namespace spriteshaders
