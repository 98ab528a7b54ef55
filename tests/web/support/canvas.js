// Where the game puts its portrait canvas in a page of a given size, as the
// game fits it: 1080 wide, extended downwards to fill a screen taller than
// 9:16 (up to 9:21), centred with bars on the other sides.
'use strict';

const canvasHeight = (width, height) => Math.min(2520, Math.max(1920, (1080 * height) / width));

// The canvas's rectangle in a page (or screenshot) width x height: left, top, width, height.
function canvasRect(width, height) {
  const tall = canvasHeight(width, height);
  const scale = Math.min(width / 1080, height / tall);
  const w = 1080 * scale, h = tall * scale;
  return { left: (width - w) / 2, top: (height - h) / 2, width: w, height: h };
}

module.exports = { canvasRect };
