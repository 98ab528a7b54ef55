// Time to the first frame in headless Chromium, and the page's frame cost
// against the desktop build's on the same machine, seed and bot.
//   node bench/web/page-timing.js DESKTOP_BINARY
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve, launch, phone, done } = require('../../tests/web/support/page');

const binary = process.argv[2];
const seed = 5;
const date = '2026-12-24 20:00:00';
const script = path.join(__dirname, 'scripts', 'autoplay.txt');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstFrameMs(browser, server) {
  const context = await phone(browser);  // a fresh profile: nothing cached
  const page = await context.newPage();
  await page.goto(`${server.url}index.html`);
  await page.waitForFunction(() => window.velmoFirstFrameMs !== undefined, null, { timeout: 60000 });
  const ms = await page.evaluate(() => window.velmoFirstFrameMs);
  await context.close();
  return ms;
}

async function webFrameMs(browser, server) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const query = new URLSearchParams({ script: 'bench/autoplay.txt', seed: String(seed), date, headless: '1' });
  await page.goto(`${server.url}index.html?${query}`);
  const status = await done(page, 600000);
  if (status !== 0) throw new Error(`the page's run ended with status ${status}`);
  const cost = await page.evaluate(() => window.velmoFrameCost);
  await context.close();
  return cost;
}

// Engine work per frame on the desktop: a long run less a one-frame run, so
// start-up is left out, over the extra frames.
function desktopFrameMs(frames) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-bench-'));
  const run = (extra) => {
    const start = process.hrtime.bigint();
    execFileSync(binary, ['--headless', '--seed', String(seed), '--date', date, '--prefs', path.join(dir, `p${extra.length}.db`),
                          ...extra], { stdio: 'ignore' });
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const whole = median([0, 1, 2].map(() => run(['--script', script])));
  const startUp = median([0, 1, 2].map(() => run(['--frames', '1'])));
  fs.rmSync(dir, { recursive: true, force: true });
  return (whole - startUp) / (frames - 1);
}

(async () => {
  const server = await serve({ bench: path.join(__dirname, 'scripts') });
  const browser = await launch();
  try {
    const firsts = [];
    for (let i = 0; i < 5; ++i) firsts.push(await firstFrameMs(browser, server));
    console.log(`== first frame (phone, headless Chromium): median ${median(firsts).toFixed(0)} ms of ${firsts.map((m) => m.toFixed(0)).join(', ')}`);
    const web = await webFrameMs(browser, server);
    const webMs = web.milliseconds / web.frames;
    const desktopMs = desktopFrameMs(web.frames);
    console.log(`== frame cost, the bot playing seed ${seed} for ${web.frames} frames, headless`);
    console.log(`  page     ${webMs.toFixed(3)} ms a frame`);
    console.log(`  desktop  ${desktopMs.toFixed(3)} ms a frame`);
    console.log(`  ratio    ${(webMs / desktopMs).toFixed(2)}x`);
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((err) => {
  console.error(err);
  process.exit(1);
});
