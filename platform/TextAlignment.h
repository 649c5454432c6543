/*
 * Names the horizontal and vertical placements that text layout offers.
 */
#pragma once

namespace platform {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace platform
