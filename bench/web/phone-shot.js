// The page on a phone held upright (390x844 at device scale 3, touch), its
// start screen, and a moment into a run started by a tap on Play; and the
// start screen on the phone turned sideways.
//   node bench/web/phone-shot.js START.png RUN.png LANDSCAPE.png
'use strict';

const { withBrowser, phone, scriptAddress, traceRecord, frames, playButton } = require('../../tests/web/support/page');
const { fingers } = require('../../tests/web/support/touch');

const [startFile, runFile, landscapeFile] = process.argv.slice(2);

async function startScreen(server, context) {
  const page = await context.newPage();
  await page.goto(scriptAddress(server, 'hold.txt'));
  await traceRecord(page, (r) => r.kind === 'screen' && r.name === 'GameStartMenu' && r.shown);
  await frames(page, 30);
  return page;
}

withBrowser({}, async (server, browser) => {
  const page = await startScreen(server, await phone(browser));
  await page.screenshot({ path: startFile });
  await (await fingers(page)).tap(playButton({ width: 390, height: 844 }));
  await traceRecord(page, (r) => r.kind === 'state' && r.state === 'Playing');
  await frames(page, 150);
  await page.screenshot({ path: runFile });
  await (await startScreen(server, await phone(browser, { sideways: true }))).screenshot({ path: landscapeFile });
}).catch((err) => {
  console.error(err);
  process.exit(1);
});
