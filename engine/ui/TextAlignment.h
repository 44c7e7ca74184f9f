#pragma once

namespace engine {

// Where lines sit across a label's box.
enum class TextHAlignment { Left, Center, Right };
// Where the block of lines sits from top to bottom of a label's box.
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
