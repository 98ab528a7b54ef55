/*
 * Colour arithmetic usable in constant expressions; nothing clamps, so large factors can take
 * channels past 1.
 */
#pragma once
// A linear RGBA colour, each channel 0..1.

#include <cstdint>

namespace velmo::platform {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0xRRGGBB, the way colours are usually picked.
  static constexpr Color Hex(uint32_t rgb, float a = 1) {
    // 0xFF8000 splits into 255, 128 and 0, giving r 1, g about 0.502 and b 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
  // Scales brightness only; alpha stays.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

// Blends alpha too: from 0.2 to 0.6, t = 0.25 gives 0.3.
constexpr Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace velmo::platform
