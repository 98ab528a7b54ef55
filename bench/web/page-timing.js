// Time to the first frame in headless Chromium, and the page's frame cost
// against the desktop build's on the same machine, seed and bot.
//   node bench/web/page-timing.js DESKTOP_BINARY
//
// What the frame cost measures: the engine's work per frame in steady state,
// as CPU time. Both sides play the same ten minutes of game time (36000
// frames) undrawn (--headless) and back to back, and both are measured over
// the same frames: from a third of the run to five sixths of it. The first
// third is the warm-up: the scene's set-up, and in the page the browser's
// optimising compiler replacing the baseline compiler's code of functions as
// they get hot, in the background, as it does for a player in the first
// seconds of play. The browser runs with no flag a player's browser lacks.
//   desktop  CPU time of every thread (the settings store's writer thread
//            included): a run stopped at the window's end less a run stopped
//            at its start (the median of three such pairs)
//   page     CPU time of the page's process, every thread (the browser's own
//            threads beside the game's included), read with the frame count
//            at the window's start and at its end; and of its main thread
//            alone: the frames, the store's commits (made there), and the
//            browser's work around each batch of frames
// CPU time, not time passed, so that other work on the machine counts on
// neither side. The two sides take turns, five rounds; each ratio is the median
// of the rounds' ratios, and the aim is for the process's.
//
// With VELMO_BOUNDED=1 it runs its brief form, as `./velmo test` does: one
// start, and one round of thirty seconds of play (scripts/autoplay-brief.txt),
// the desktop side once; that it still runs end to end, its figures meaning nothing.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withBrowser, phone, done } = require('../../tests/web/support/page');

const binary = process.argv[2];
const seed = 5;
const date = '2026-12-24 20:00:00';
const brief = Boolean(process.env.VELMO_BOUNDED);
const scriptName = brief ? 'autoplay-brief.txt' : 'autoplay.txt';
const script = path.join(__dirname, 'scripts', scriptName);
const rounds = brief ? 1 : 5;
const starts = brief ? 1 : 5;
const desktopPairs = brief ? 1 : 3;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const list = (xs, digits) => xs.map((x) => x.toFixed(digits)).join(', ');

async function firstFrameMs(browser, server) {
  const context = await phone(browser);  // a fresh profile: nothing cached
  const page = await context.newPage();
  await page.goto(`${server.url}index.html`);
  await page.waitForFunction(() => window.velmoFirstFrameMs !== undefined, null, { timeout: 60000 });
  const ms = await page.evaluate(() => window.velmoFirstFrameMs);
  await context.close();
  return ms;
}

// The page's frame count and the CPU milliseconds so far of its process
// (every thread) and of its main thread, read together (no frame ran between
// the two readings of the count).
async function pageReading(cdp) {
  const frames = () => cdp.send('Runtime.evaluate', {
    expression: 'window.velmoFrameCost ? window.velmoFrameCost.frames : 0', returnByValue: true,
  }).then((r) => r.result.value);
  for (;;) {
    const [before, metrics, after] = await Promise.all([frames(), cdp.send('Performance.getMetrics'), frames()]);
    const ms = (name) => metrics.metrics.find((m) => m.name === name).value * 1000;
    if (before === after) return { frames: before, ms: ms('ProcessTime'), threadMs: ms('ThreadTime') };
  }
}

// The page's run, read at the start of each of its first five sixths and at
// the end of the fifth (where each reading fell).
async function pageRun(browser, server, frames) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const query = new URLSearchParams({ script: `bench/${scriptName}`, seed: String(seed), date, headless: '1' });
  await page.goto(`${server.url}index.html?${query}`);
  const readings = [];
  for (let sixth = 0; sixth <= 5; ++sixth) {
    const target = Math.floor((frames * sixth) / 6);
    // Checked from inside the page, whose thread the checks would otherwise cost.
    await page.evaluate((n) => new Promise((reached) => {
      const check = () => (window.velmoFrameCost && window.velmoFrameCost.frames >= n ? reached() : setTimeout(check, 20));
      check();
    }), target);
    readings.push(await pageReading(cdp));
  }
  const status = await done(page, 600000);
  if (status !== 0) throw new Error(`the page's run ended with status ${status}`);
  await context.close();
  const cost = (a, b, of = 'ms') => (b[of] - a[of]) / (b.frames - a.frames);
  return {
    from: readings[2].frames,
    to: readings[5].frames,
    ms: cost(readings[2], readings[5]),
    threadMs: cost(readings[2], readings[5], 'threadMs'),
    sixths: readings.slice(1).map((r, i) => cost(readings[i], r, 'threadMs')),
  };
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

function withFolder(job) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-bench-'));
  try {
    return job(dir);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function desktopFrames() {
  return withFolder((dir) => {
    const summary = execFileSync(binary, ['--headless', '--seed', String(seed), '--date', date, '--prefs',
                                          path.join(dir, 'count.db'), '--script', script, '--summary'], { encoding: 'utf8' });
    return Number(/^frames: (\d+)/m.exec(summary)[1]);
  });
}

// The desktop's cost a frame from frame `from` to `to`: a run stopped at `to`
// less a run stopped at `from`, the median of three such pairs.
function desktopRun(from, to) {
  return withFolder((dir) => median(Array.from({ length: desktopPairs }, () =>
    (desktopCpuMs(dir, ['--frames', String(to)]) - desktopCpuMs(dir, ['--frames', String(from)])) / (to - from))));
}

const scripts = { bench: path.join(__dirname, 'scripts') };

(async () => {
  const frames = desktopFrames();
  await withBrowser(scripts, async (server, browser) => {
    const firsts = [];
    for (let i = 0; i < starts; ++i) firsts.push(await firstFrameMs(browser, server));
    console.log(`== first frame (phone, headless Chromium): median ${median(firsts).toFixed(0)} ms of ${list(firsts, 0)}`);

    const pages = [], desktops = [], ratios = [], threadRatios = [];
    for (let round = 0; round < rounds; ++round) {
      const page = await pageRun(browser, server, frames);
      const desktop = desktopRun(page.from, page.to);
      pages.push(page);
      desktops.push(desktop);
      ratios.push(page.ms / desktop);
      threadRatios.push(page.threadMs / desktop);
    }
    const froms = pages.map((p) => p.from), tos = pages.map((p) => p.to);
    console.log(`== frame cost, the bot playing seed ${seed} headless for ${frames} frames, steady state: ` +
                `frames ${Math.min(...froms) + 1}-${Math.max(...froms) + 1} to ${Math.min(...tos)}-${Math.max(...tos)}, ${rounds} rounds`);
    console.log(`  desktop (CPU time, every thread)           ${median(desktops).toFixed(4)} ms a frame (median of ${list(desktops, 4)})`);
    const page = (of, what, r) => console.log(`  ${what} ${median(pages.map((p) => p[of])).toFixed(4)} ms a frame (median of ` +
                                             `${list(pages.map((p) => p[of]), 4)})  ratio ${median(r).toFixed(2)}x (median of the rounds' ${list(r, 2)})`);
    page('ms', 'page, its process (CPU time, every thread)', ratios);
    page('threadMs', 'page, its main thread (CPU time)        ', threadRatios);
    const sixths = [0, 1, 2, 3, 4].map((i) => median(pages.map((p) => p.sixths[i])));
    console.log(`  the page's main thread over the first five sixths of the run (median of the rounds; ` +
                `the first two are the warm-up): ${list(sixths, 4)} ms a frame`);
  });
})().catch((err) => {
  console.error(err);
  process.exit(1);
});
