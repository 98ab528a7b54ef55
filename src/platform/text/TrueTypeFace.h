#pragma once
// A TrueType file read into memory and opened with stb_truetype, for the text
// module's own files. The face points into its bytes, so it stays where it is made.

#include <string>
#include <vector>

// The packer first: stb_truetype packs atlases with it when it is there.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace velmo::platform {

struct TrueTypeFace {
  // Throws std::runtime_error naming the file when it cannot be read or is not a font.
  explicit TrueTypeFace(const std::string& path);
  TrueTypeFace(const TrueTypeFace&) = delete;
  TrueTypeFace& operator=(const TrueTypeFace&) = delete;

  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

}  // namespace velmo::platform
