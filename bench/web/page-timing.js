// Time to the first frame in headless Chromium, and the page's frame cost
// against the desktop build's on the same machine, seed and bot.
//   node bench/web/page-timing.js DESKTOP_BINARY
//
// Both sides run the bot's frames undrawn (--headless) and back to back, and
// both are measured over the second half of the run only: its first half
// holds the scene's set-up, and in the page the browser's compiler optimising
// the hot functions in the background. The desktop's figure is CPU time, so
// the settings store's writer thread counts as the page's commits inside the
// frame do.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withBrowser, phone, done } = require('../../tests/web/support/page');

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

// The page's run, its frame count and cost read once half its frames are run
// and again at its end.
async function pageRun(browser, server, frames) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const query = new URLSearchParams({ script: 'bench/autoplay.txt', seed: String(seed), date, headless: '1' });
  await page.goto(`${server.url}index.html?${query}`);
  const half = await page
    .waitForFunction((n) => window.velmoFrameCost && window.velmoFrameCost.frames >= n && { ...window.velmoFrameCost },
                     Math.floor(frames / 2), { timeout: 600000, polling: 1 })
    .then((h) => h.jsonValue());
  const status = await done(page, 600000);
  if (status !== 0) throw new Error(`the page's run ended with status ${status}`);
  const end = await page.evaluate(() => window.velmoFrameCost);
  await context.close();
  if (end.frames !== frames) throw new Error(`the page ran ${end.frames} frames, the desktop ${frames}`);
  return { half: half.frames, ms: (end.milliseconds - half.milliseconds) / (end.frames - half.frames) };
}

// CPU milliseconds of a desktop run (user and system, every thread).
function desktopCpuMs(dir, extra) {
  const prefs = path.join(dir, `prefs-${Date.now()}-${Math.random()}.db`);
  const args = [binary, '--headless', '--seed', String(seed), '--date', date, '--prefs', prefs, '--script', script, ...extra];
  const out = execFileSync('python3', ['-c', [
    'import resource, subprocess, sys',
    'subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)',
    'r = resource.getrusage(resource.RUSAGE_CHILDREN)',
    'print((r.ru_utime + r.ru_stime) * 1000)',
  ].join('\n'), ...args], { encoding: 'utf8' });
  return Number(out.trim());
}

// The desktop's frames from `from` on: the whole run less a run stopped there.
function desktopRun(from) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-bench-'));
  try {
    const summary = execFileSync(binary, ['--headless', '--seed', String(seed), '--date', date, '--prefs',
                                          path.join(dir, 'count.db'), '--script', script, '--summary'], { encoding: 'utf8' });
    const frames = Number(/^frames: (\d+)/m.exec(summary)[1]);
    if (from === undefined) return { frames };
    const whole = median([0, 1, 2, 3, 4].map(() => desktopCpuMs(dir, [])));
    const part = median([0, 1, 2, 3, 4].map(() => desktopCpuMs(dir, ['--frames', String(from)])));
    return { frames, ms: (whole - part) / (frames - from) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page's frames from the first half's end on, the median of three runs.
async function pageFrames(server, browser, frames) {
  const runs = [];
  for (let i = 0; i < 3; ++i) runs.push(await pageRun(browser, server, frames));
  return { ...runs.sort((a, b) => a.ms - b.ms)[1], all: runs.map((r) => r.ms.toFixed(4)).join(', ') };
}

// The browser compiles the module with its baseline compiler first and
// optimises functions in the background as they get hot; a run of undrawn
// frames back to back is over in about a second, mostly before that is done.
// The second browser compiles every function optimised before the game starts,
// as the first one does for a player after a while of play.
const optimisedAtOnce = ['--js-flags=--no-liftoff --no-wasm-lazy-compilation'];
const scripts = { bench: path.join(__dirname, 'scripts') };

(async () => {
  const { frames } = desktopRun();
  const asLoaded = await withBrowser(scripts, async (server, browser) => {
    const firsts = [];
    for (let i = 0; i < 5; ++i) firsts.push(await firstFrameMs(browser, server));
    console.log(`== first frame (phone, headless Chromium): median ${median(firsts).toFixed(0)} ms of ${firsts.map((m) => m.toFixed(0)).join(', ')}`);
    return pageFrames(server, browser, frames);
  });
  const optimised = await withBrowser(scripts, (server, browser) => pageFrames(server, browser, frames), optimisedAtOnce);
  const desktop = desktopRun(asLoaded.half);
  console.log(`== frame cost, the bot playing seed ${seed}, headless: from frame ${asLoaded.half + 1} to ${frames}`);
  console.log(`  desktop          ${desktop.ms.toFixed(4)} ms a frame (CPU time, every thread)`);
  console.log(`  page as loaded   ${asLoaded.ms.toFixed(4)} ms a frame (median of ${asLoaded.all})  ratio ${(asLoaded.ms / desktop.ms).toFixed(2)}x`);
  console.log(`  page optimised   ${optimised.ms.toFixed(4)} ms a frame (median of ${optimised.all})  ratio ${(optimised.ms / desktop.ms).toFixed(2)}x`);
})().catch((err) => {
  console.error(err);
  process.exit(1);
});
