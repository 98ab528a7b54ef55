#pragma once
// The virtual portrait canvas the interface is laid out on and the pointer is
// read in, in every mode: 1080 wide and 1920 tall, whatever the window. A
// screen taller than 9:16 (most phones held upright) may extend it downwards
// up to kCanvasTallestHeight (9:21), so that the screen is filled: the
// interface's elements hold to the edges they are anchored to, and the 3D view
// keeps its width and shows more above and below (Engine::SetCanvasHeight).

namespace velmo::platform {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kCanvasTallestHeight = 2520;

}  // namespace velmo::platform
