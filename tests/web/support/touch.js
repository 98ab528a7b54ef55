// Fingers on the phone's screen: touch events through the browser's own input
// pipeline (the page sees them as pointer events, as on a real phone).
'use strict';

const { frames } = require('./page');

async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const down = new Map();  // finger id -> point
  const send = (type) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...down].map(([id, p]) => ({ id, x: p.x, y: p.y })) });
  const api = {
    press: (id, p) => {
      down.set(id, p);
      return send('touchStart');
    },
    // Moves finger `id` evenly to `to` in `steps` steps, one every `perStep` game frames.
    slide: async (id, to, steps = 6, perStep = 2) => {
      const from = down.get(id);
      for (let i = 1; i <= steps; ++i) {
        await frames(page, perStep);
        down.set(id, { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
        await send('touchMove');
      }
    },
    lift: (id) => {
      down.delete(id);
      return send('touchEnd');
    },
    tap: async (p) => {
      await api.press(0, p);
      await frames(page, 2);
      await api.lift(0);
    },
  };
  return api;
}

module.exports = { fingers };
