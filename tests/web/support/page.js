// What the browser tests share: the built page served on the loopback by
// python3's http.server, Debian's Chromium driven by playwright-core, a phone
// to hold it, and the page's automation hooks (window.velmoTrace, velmoDone).
'use strict';

const assert = require('node:assert');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { canvasRect } = require('./canvas');

const repo = path.resolve(__dirname, '..', '..', '..');
const site = process.env.VELMO_WEB_SITE || path.join(repo, 'build', 'web', 'site');
const scripts = path.join(__dirname, '..', 'scripts');

// The site with folders of scripts beside it (name -> folder; the test
// scripts are /scripts/), in a folder of links.
function servedFolder(folders) {
  assert.ok(fs.existsSync(path.join(site, 'velmo.wasm')), `no web build in ${site}: run scripts/web/build`);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-web-'));
  for (const name of fs.readdirSync(site)) fs.symlinkSync(path.join(site, name), path.join(root, name));
  for (const [name, folder] of Object.entries({ scripts, ...folders })) fs.symlinkSync(folder, path.join(root, name));
  return root;
}

// Starts the server on a free loopback port; resolves to {url, stop}.
function serve(folders = {}) {
  const root = servedFolder(folders);
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let said = '';
    const onData = (chunk) => {
      said += chunk;
      const m = /port (\d+)/.exec(said);
      if (!m) return;
      server.stdout.off('data', onData);
      resolve({
        url: `http://127.0.0.1:${m[1]}/`,
        stop: () => {
          server.kill();
          fs.rmSync(root, { recursive: true, force: true });
        },
      });
    };
    server.stdout.on('data', onData);
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}): ${said}`)));
  });
}

function chromiumPath() {
  if (process.env.VELMO_CHROMIUM) return process.env.VELMO_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Debian's Chromium, headless, WebGL drawn by SwiftShader; `extra` flags after ours.
function launch(extra = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', ...extra,
    ],
  });
}

// Serves the site (with `folders` beside it, as serve() takes them), starts
// the browser (with `extra` flags), runs `job(server, browser)` and closes
// both, however it ends.
async function withBrowser(folders, job, extra = []) {
  const server = await serve(folders);
  let browser;
  try {
    browser = await launch(extra);
    return await job(server, browser);
  } finally {
    await browser?.close();
    server.stop();
  }
}

// A phone held upright: 390x844 CSS pixels at three device pixels each,
// touch; or the same phone turned sideways.
function phone(browser, { sideways = false } = {}) {
  const viewport = sideways ? { width: 844, height: 390 } : { width: 390, height: 844 };
  return browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
}

// The address that plays scripts/NAME with that seed and date.
function scriptAddress(server, name, seed = 7, date = '2026-12-24 12:00:00') {
  const query = new URLSearchParams({ script: `scripts/${name}`, seed: String(seed), date });
  return `${server.url}index.html?${query}`;
}

// Waits until the game has run `n` more frames. Script runs step game time by
// 1/60 s a frame, however fast the browser draws, so tests count frames.
async function frames(page, n, timeout = 120000) {
  await frameNumber(page, (await frameCount(page)) + n, timeout);
}

const frameCount = (page) => page.evaluate(() => (window.velmoFrameCost ? window.velmoFrameCost.frames : 0));

// Waits until the game's frame count reaches n.
function frameNumber(page, n, timeout = 120000) {
  return page.waitForFunction((m) => window.velmoFrameCost && window.velmoFrameCost.frames >= m, n, { timeout, polling: 20 });
}

function firstFrame(page, timeout = 60000) {
  return page.waitForFunction(() => window.velmoFirstFrameMs !== undefined, null, { timeout });
}

async function trace(page) {
  const lines = await page.evaluate(() => window.velmoTrace || []);
  return lines.map((line) => JSON.parse(line));
}

// Waits until a trace record passes `test`; returns it.
async function traceRecord(page, test, timeout = 60000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const found = (await trace(page)).find(test);
    if (found) return found;
    const done = await page.evaluate(() => window.velmoDone);
    if (done !== undefined) assert.fail(`the run ended (status ${done}) before the record came`);
    if (Date.now() > deadline) assert.fail('no such trace record in time');
    await page.waitForTimeout(100);
  }
}

function done(page, timeout = 120000) {
  return page
    .waitForFunction(() => window.velmoDone !== undefined && { status: window.velmoDone }, null, { timeout, polling: 100 })
    .then((h) => h.jsonValue())
    .then((v) => v.status);
}

// A canvas point (fractions of the canvas) in CSS pixels of the page.
function canvasPoint(viewport, fx, fy) {
  const r = canvasRect(viewport.width, viewport.height);
  return { x: r.left + fx * r.width, y: r.top + fy * r.height };
}

// The middle of the start screen's Play button, which hangs from the canvas's
// bottom edge (290 to 470 canvas pixels above it), in CSS pixels of the page.
function playButton(viewport) {
  const r = canvasRect(viewport.width, viewport.height);
  return { x: r.left + r.width / 2, y: r.top + r.height - (380 * r.width) / 1080 };
}

module.exports = { serve, launch, withBrowser, phone, scriptAddress, frames, frameCount, frameNumber, firstFrame, trace, traceRecord, done, canvasPoint, playButton, repo };
