// The game as a web page on a phone: Debian's Chromium, headless, emulating a
// 390x844 phone at device scale 3 with touch, against the page served on the
// loopback. What a player does there: sees the start screen, taps Play,
// steers with a finger, switches away, comes back to the settings kept.
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');

const { serve, launch, phone, scriptAddress, frames, frameCount, frameNumber, firstFrame, trace, traceRecord, done, canvasPoint, playButton } = require('./support/page');
const { band, bars } = require('./support/pixels');
const { fingers } = require('./support/touch');

const viewport = { width: 390, height: 844 };
const play = playButton(viewport);
const states = async (page) => (await trace(page)).filter((r) => r.kind === 'state').map((r) => r.state);

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the start screen on a phone', () => {
  it('fills the screen with the portrait canvas, sharp at the device pixel ratio, with the Play button and labels drawn', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(scriptAddress(server, 'hold.txt'));
    await firstFrame(page);
    await frames(page, 30);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepStrictEqual(size, [390 * 3, 844 * 3], 'the drawing buffer is the screen in device pixels');
    const { above } = await bars(page);
    assert.ok(above < 0.05, `the canvas reaches the top of a screen taller than 9:16 (black there: ${above})`);
    assert.ok((await band(page, 0.05, 0.15)).sky > 0.5, 'sky at the top of the canvas');
    assert.ok((await band(page, 0.81, 0.87)).green > 0.3, 'the green Play button near the bottom edge');
    const errors = (await trace(page)).filter((r) => r.kind === 'log' && r.level === 'error').map((r) => r.text);
    assert.deepStrictEqual(errors, [], 'nothing went wrong on the way (the fonts for the labels were found)');
    const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
    assert.ok(scroll[0] <= scroll[1], 'nothing to scroll');
    assert.strictEqual(await page.evaluate(() => document.querySelector('#bar > div').style.width), '100%',
                       'the loading bar filled while the game downloaded');
    await context.close();
  });

  it('letterboxes the canvas on a phone turned sideways', async () => {
    const context = await phone(browser, { sideways: true });
    const page = await context.newPage();
    await page.goto(scriptAddress(server, 'hold.txt'));
    await firstFrame(page);
    await frames(page, 30);
    const { above, left } = await bars(page);
    assert.ok(left > 0.95 && above < 0.05, `bars at the sides, none above (black at the left ${left}, at the top ${above})`);
    assert.ok((await band(page, 0.76, 0.84)).green > 0.3, 'the Play button where a 9:16 canvas has it');
    await context.close();
  });

  it('says plainly when the browser has no WebGL 2', async () => {
    const context = await phone(browser);
    await context.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(`${server.url}index.html`);
    await page.waitForSelector('#message', { state: 'visible' });
    assert.match(await page.textContent('#message'), /needs WebGL 2/);
    await context.close();
  });
});

describe('playing by touch', () => {
  let context, page, touch;
  before(async () => {
    context = await phone(browser);
    page = await context.newPage();
    await page.goto(scriptAddress(server, 'hold.txt'));
    await firstFrame(page);
    touch = await fingers(page);
  });
  after(() => context.close());

  it('starts a run on a tap on Play', async () => {
    await traceRecord(page, (r) => r.kind === 'screen' && r.name === 'GameStartMenu' && r.shown);
    await frames(page, 20);
    await touch.tap(play);
    await traceRecord(page, (r) => r.kind === 'state' && r.state === 'Playing');
  });

  it('pauses the game when the page is hidden', async () => {
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    // The pause comes at once: a hidden page gets no animation frames to wait for.
    assert.strictEqual((await states(page)).at(-1), 'Pause');
  });
});

// The same seed and the same frames with and without a gesture: script runs
// step 1/60 s a frame, so what differs between them is the gesture's doing.
// The finger stays down until the picture is taken, long enough for the ball
// to reach where the finger asks; the camera follows the ball sideways, so the
// track ahead shows the ball's place on it: a ball further right sees the
// track further left.
describe('steering by touch', () => {
  const at = (x) => canvasPoint(viewport, x, 0.6);
  async function trackAheadXAfter(gesture) {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(scriptAddress(server, 'hold.txt'));
    await traceRecord(page, (r) => r.kind === 'screen' && r.name === 'GameStartMenu' && r.shown);
    const touch = await fingers(page);
    await frames(page, 20);
    await touch.tap(play);
    await traceRecord(page, (r) => r.kind === 'state' && r.state === 'Playing');
    // Every run looks at the same frame, however long its gesture's steps took.
    const base = await frameCount(page);
    await frameNumber(page, base + 60);
    await gesture(touch);
    await frameNumber(page, base + 110);
    const x = (await band(page, 0.42, 0.5)).trackX;
    assert.deepStrictEqual(await states(page), ['Menu', 'Playing'], 'the ball is still rolling');
    await context.close();
    return x;
  }
  const held = async (touch) => touch.press(0, at(0.5));
  const drag = (toX) => async (touch) => {
    await touch.press(0, at(0.5));
    await touch.slide(0, at(toX), 3);
  };
  const secondFinger = async (touch) => {
    await touch.press(0, at(0.5));
    await touch.press(1, at(0.5));
    await touch.slide(1, at(0.15), 3);
  };

  it('moves the ball toward the side the finger drags, and ignores a second finger', async () => {
    // One page after another: they would only slow each other down. Each
    // gesture starts as a finger pressed in the middle and held there.
    const one = await trackAheadXAfter(held);
    const right = await trackAheadXAfter(drag(0.7));
    const left = await trackAheadXAfter(drag(0.3));
    const two = await trackAheadXAfter(secondFinger);
    assert.ok(right < one - 0.02, `a drag to the right moves the ball right (track ahead ${one} -> ${right})`);
    assert.ok(left > one + 0.02, `a drag to the left moves the ball left (track ahead ${one} -> ${left})`);
    // A second finger taken for the first would steer like a drag of 0.35 of the width to the left.
    assert.ok(Math.abs(two - one) < 0.015,
              `a second finger sliding left while the first holds still changes nothing (track ahead ${one} -> ${two})`);
  });
});

describe('the settings store', () => {
  // The store's files as the page keeps them in IndexedDB (the database and
  // its rollback journal: everything committed is in the database itself),
  // read with the sqlite3 tool.
  async function storedInt(page, key) {
    const files = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/velmo');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
        const found = {};
        const names = ['prefs.db', 'prefs.db-journal'];
        let left = names.length;
        for (const name of names) {
          const get = store.get(`/velmo/${name}`);
          get.onsuccess = () => {
            if (get.result && get.result.contents) found[name] = Array.from(get.result.contents);
            if (--left === 0) resolve(found);
          };
          get.onerror = () => reject(get.error);
        }
      };
    }));
    if (!files['prefs.db']) return null;
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-prefs-'));
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
    const out = execFileSync('sqlite3', [path.join(dir, 'prefs.db'), `SELECT value FROM prefs WHERE key='${key}'`],
                             { encoding: 'utf8' });
    fs.rmSync(dir, { recursive: true });
    return out.trim() === '' ? null : Number(out.trim());
  }

  // Taps Play and waits until the store in IndexedDB holds `balls` balls.
  async function tapPlayAndWaitForTheStore(page, touch, balls) {
    await frames(page, 30);
    await touch.tap(play);
    const deadline = Date.now() + 30000;
    let stored;
    while ((stored = await storedInt(page, 'BallCount')) !== balls && Date.now() < deadline) await page.waitForTimeout(200);
    return stored;
  }

  it('keeps what the game wrote across a reload, and the game reads it back', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(`${server.url}index.html`);
    await firstFrame(page);
    let touch = await fingers(page);
    assert.strictEqual(await tapPlayAndWaitForTheStore(page, touch, 14), 14, 'a run takes one of the 15 balls a new player has');

    await page.reload();
    await firstFrame(page);
    assert.strictEqual(await storedInt(page, 'BallCount'), 14, 'still there after the reload');
    touch = await fingers(page);
    assert.strictEqual(await tapPlayAndWaitForTheStore(page, touch, 13), 13, 'the next run counted on from the stored value');
    await context.close();
  });

  it('leaves the visitor\'s own store alone during a script run', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(`${server.url}index.html`);
    await firstFrame(page);
    assert.strictEqual(await tapPlayAndWaitForTheStore(page, await fingers(page), 14), 14);
    await page.goto(scriptAddress(server, 'one-run.txt'));
    assert.strictEqual(await done(page), 0);
    assert.ok((await trace(page)).some((r) => r.kind === 'prefs' && r.key === 'BallCount' && r.value === 14),
              'the script run starts on a fresh store');
    assert.strictEqual(await storedInt(page, 'BallCount'), 14);
    await context.close();
  });

  it('plays no script from another site', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(`${server.url}index.html?script=${encodeURIComponent('http://192.0.2.1/evil.txt')}`);
    assert.strictEqual(await done(page, 30000), 2);
    assert.match(await page.textContent('#message'), /only a file from this page's own server/);
    await context.close();
  });
});
