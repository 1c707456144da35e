#pragma once
// Text alignment shared by labels and text fields.
namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

} // namespace engine
