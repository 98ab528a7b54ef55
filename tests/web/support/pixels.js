// Reading what the page shows, from the browser's own screenshot: colour
// shares and positions in a band of the portrait canvas, tolerant of the
// renderer's exact shades.
'use strict';

const { canvasRect } = require('./canvas');
const { decodePng } = require('./png');

async function shot(page) {
  return decodePng(await page.screenshot());
}

// Within the canvas rows fy0..fy1 (fractions), the share of pixels of each
// kind, and the mean x (canvas fraction) of the near-white ones (the ball)
// and of the track's blue ones.
async function band(page, fy0, fy1) {
  const { width, height, rgba } = await shot(page);
  const r = canvasRect(width, height);
  const w = Math.round(r.width), h = Math.round(r.height);
  const left = Math.round(r.left), top = Math.round(r.top);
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

// The bars beside the canvas: the shares of black pixels in the top twentieth
// of the screen's middle fifth of columns, and in the left twentieth of its
// middle fifth of rows.
async function bars(page) {
  const { width, height, rgba } = await shot(page);
  const share = (x0, x1, y0, y1) => {
    let black = 0, total = 0;
    for (let y = Math.round(y0); y < Math.round(y1); y += 2) {
      for (let x = Math.round(x0); x < Math.round(x1); x += 2) {
        const i = (y * width + x) * 4;
        total++;
        if (rgba[i] < 20 && rgba[i + 1] < 20 && rgba[i + 2] < 20) black++;
      }
    }
    return black / total;
  };
  return {
    above: share(width * 0.4, width * 0.6, 0, height * 0.05),
    left: share(0, width * 0.05, height * 0.4, height * 0.6),
  };
}

module.exports = { band, bars };
