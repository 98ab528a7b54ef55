// Reading what the page shows, from the browser's own screenshot: colour
// shares and positions in a band of the portrait canvas, tolerant of the
// renderer's exact shades.
'use strict';

const { decodePng } = require('./png');

async function shot(page) {
  return decodePng(await page.screenshot());
}

// Within the canvas rows fy0..fy1 (fractions), the share of pixels of each
// kind, and the mean x (canvas fraction) of the near-white ones (the ball)
// and of the track's blue ones.
async function band(page, fy0, fy1) {
  const { width, height, rgba } = await shot(page);
  const scale = Math.min(width / 1080, height / 1920);
  const w = Math.round(1080 * scale), h = Math.round(1920 * scale);
  const left = Math.round((width - w) / 2), top = Math.round((height - h) / 2);
  let total = 0, green = 0, white = 0, whiteX = 0, sky = 0, track = 0, trackX = 0;
  for (let y = top + Math.round(fy0 * h); y < top + Math.round(fy1 * h); y += 2) {
    for (let x = left; x < left + w; x += 2) {
      const i = (y * width + x) * 4;
      const r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
      total++;
      if (g > r + 40 && g > b + 10) green++;
      if (r > 225 && g > 225 && b > 225) {
        white++;
        whiteX += (x - left) / w;
      }
      if (b > 200 && r < 170 && g > 140) sky++;
      if (b > 130 && r < 90 && g < 110) {
        track++;
        trackX += (x - left) / w;
      }
    }
  }
  return { green: green / total, white: white / total, sky: sky / total, whiteX: white ? whiteX / white : null,
           trackX: track ? trackX / track : null };
}

// The share of black pixels in the top twentieth of the screen, above the canvas.
async function barsAbove(page) {
  const { width, height, rgba } = await shot(page);
  let black = 0, total = 0;
  for (let y = 0; y < Math.round(height * 0.05); y += 2) {
    for (let x = 0; x < width; x += 2) {
      const i = (y * width + x) * 4;
      total++;
      if (rgba[i] < 20 && rgba[i + 1] < 20 && rgba[i + 2] < 20) black++;
    }
  }
  return black / total;
}

module.exports = { band, barsAbove };
