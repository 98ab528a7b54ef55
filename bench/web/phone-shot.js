// The page on a phone held upright (390x844 at device scale 3, touch), its
// start screen, and a moment into a run started by a tap on Play.
//   node bench/web/phone-shot.js START.png RUN.png
'use strict';

const { withBrowser, phone, scriptAddress, traceRecord, frames, canvasPoint } = require('../../tests/web/support/page');
const { fingers } = require('../../tests/web/support/touch');

const [startFile, runFile] = process.argv.slice(2);
withBrowser({}, async (server, browser) => {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(scriptAddress(server, 'hold.txt'));
  await traceRecord(page, (r) => r.kind === 'screen' && r.name === 'GameStartMenu' && r.shown);
  await frames(page, 30);
  await page.screenshot({ path: startFile });
  await (await fingers(page)).tap(canvasPoint({ width: 390, height: 844 }, 0.5, 0.8));
  await traceRecord(page, (r) => r.kind === 'state' && r.state === 'Playing');
  await frames(page, 150);
  await page.screenshot({ path: runFile });
}).catch((err) => {
  console.error(err);
  process.exit(1);
});
