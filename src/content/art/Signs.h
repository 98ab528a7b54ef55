#pragma once
// Pictures with words for signs in the world, in the game's own face (the
// system's DejaVu Sans Bold). They are painted the first time they are drawn,
// so a run without a screen never reads the font.

#include <string>

#include "content/art/Textures.h"

namespace velmo::content::art {

// A white panel with rounded corners in a coloured frame, `text` in dark letters on it,
// `width` x `height` texels; the text is as large as the panel allows.
TexturePtr SignPanel(const std::string& text, int width = 512, int height = 192);

}  // namespace velmo::content::art
