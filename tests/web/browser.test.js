// The browser build in a real browser: Debian's chromium (or CHROMIUM), driven
// by playwright-core, against build-web/ served on localhost.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, openGame, botReport, hide, pixel, isGrey } = require('./harness');

const shots = path.join(__dirname, '..', '..', 'build-web', 'screenshots');
let server, browser, base;

test.before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/index.html`;
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the page loads, a tap plays, START starts a level', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  const page = await openGame(context, base);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shots, 'main-panel.png') });
  const idle = await page.screenshot();
  await page.touchscreen.tap(195, 742); // the START button
  await page.waitForTimeout(2500);
  const playing = await page.screenshot();
  await page.screenshot({ path: path.join(shots, 'play.png') });
  assert.notDeepStrictEqual(idle, playing, 'the screen changes once the level starts');
  await context.close();
});

test('the bot plays 60 s, and its progress survives a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await openGame(context, `${base}?autoplay=1&seed=7&seconds=60`);
  const first = await botReport(page, 150000);
  await page.screenshot({ path: path.join(shots, 'bot-60s.png') });
  assert.ok(first.frames > 600, `frames presented: ${first.frames}`);
  assert.ok(first.planetIndex >= 1, `planet ${first.planetIndex}`);
  assert.strictEqual(first.firstSession !== undefined, true);
  await page.goto(`${base}?autoplay=1&seed=7&seconds=1`);
  await page.click('#play');
  const again = await botReport(page, 60000);
  assert.ok(again.planetIndex >= first.planetIndex, `after the reload: planet ${again.planetIndex} < ${first.planetIndex}`);
  await context.close();
});

test('a hidden page saves in its event: that save is what the next visit starts from', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await openGame(context, `${base}?autoplay=1&seed=7&seconds=600`);
  await page.waitForTimeout(20000);
  const before = await page.evaluate(() => window.shardfall.digest('/data/product.sav'));
  const saved = await hide(page);
  assert.ok(saved, 'the hidden page holds a save');
  assert.notStrictEqual(saved, before, 'the hide wrote a new save');
  await page.waitForTimeout(500);
  await page.reload();
  await page.waitForFunction(() => window.shardfall && window.shardfall.saveAtStart() !== null, null, { timeout: 60000 });
  assert.strictEqual(await page.evaluate(() => window.shardfall.saveAtStart()), saved);
  await context.close();
});

test('offline, the video buttons grey out', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await openGame(context, base);
  await page.waitForTimeout(1500);
  const watch = { x: 53, y: 655 }; // the first card's WATCH button
  assert.ok(!isGrey(await pixel(page, watch)), 'online, the video button is coloured');
  await context.setOffline(true);
  await page.waitForTimeout(6500); // reachability is read again every 5 s
  await page.screenshot({ path: path.join(shots, 'offline.png') });
  assert.ok(isGrey(await pixel(page, watch)), 'offline, the video button is grey');
  await context.close();
});
