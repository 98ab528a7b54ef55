// The one implementation of stb_truetype and of the rectangle packer it packs
// atlases with, in the program.
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/text/TrueTypeFace.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velmo::platform {

TrueTypeFace::TrueTypeFace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font file " + path);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) throw std::runtime_error("not a TrueType font: " + path);
}

}  // namespace velmo::platform
