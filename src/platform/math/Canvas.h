#pragma once
// The virtual portrait canvas the interface is laid out on and the pointer is
// read in, in every mode: 1080 by 1920, whatever the window.

namespace velmo::platform {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

}  // namespace velmo::platform
