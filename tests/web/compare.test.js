// The web page and the desktop build play the same script with the same seed
// and date to the same phases, screens, host calls, events and stored values,
// frame for frame. What physics decides (distances, positions) is left out:
// native and WebAssembly floating point may differ in the last bits.
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { it, before, after } = require('node:test');

const { serve, launch, scriptAddress, trace, done, repo } = require('./support/page');

const binary = process.env.VELMO_BINARY || path.join(repo, 'build', 'debug', 'app', 'velmo');
const seed = 11;
const date = '2026-12-24 18:30:00';

// The records that do not depend on physics, each as one comparable line.
function outline(records) {
  return records.flatMap((r) => {
    switch (r.kind) {
      case 'state': return [`${r.frame} state ${r.state}`];
      case 'screen': return [`${r.frame} screen ${r.name} ${r.shown}`];
      case 'host': return [`${r.frame} host ${r.method}`];
      case 'event': return [`${r.frame} event ${r.name}`];
      case 'prefs': return [`${r.frame} prefs ${r.key}=${JSON.stringify(r.value)}`];
      default: return [];
    }
  });
}

function desktopRun(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-compare-'));
  const file = path.join(dir, 'trace.jsonl');
  try {
    execFileSync(binary, ['--headless', '--script', path.join(__dirname, 'scripts', script), '--seed', String(seed),
                          '--date', date, '--prefs', path.join(dir, 'prefs.db'), '--trace', file],
                 { stdio: ['ignore', 'ignore', 'inherit'] });
    return fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

let server, browser;
before(async () => {
  assert.ok(fs.existsSync(binary), `no desktop build at ${binary}`);
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

it('plays a script through the menus as the desktop does', async () => {
  const desktop = outline(desktopRun('menus.txt'));
  // A small page: this is about the game's course, not the phone's screen.
  const context = await browser.newContext({ viewport: { width: 270, height: 480 } });
  const page = await context.newPage();
  await page.goto(scriptAddress(server, 'menus.txt', seed, date));
  assert.strictEqual(await done(page, 240000), 0);
  const web = outline(await trace(page));
  await context.close();
  assert.ok(desktop.some((line) => line.includes('screen PauseMenu true')), 'the script reached the pause screen');
  assert.deepStrictEqual(web, desktop);
});
