// The bot in headless chromium for SECONDS (default 60): prints the report's
// first full frame and frames per second. Used by scripts/bench-web.
const path = require('node:path');
const { serve, launch, openGame, botReport } = require(path.join(__dirname, '..', 'tests', 'web', 'harness'));

(async () => {
  const seconds = Number(process.argv[2] || 60);
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    const page = await openGame(context, `http://127.0.0.1:${server.address().port}/index.html?autoplay=1&seed=7&seconds=${seconds}`);
    const r = await botReport(page, (seconds + 90) * 1000);
    console.log(`web-fps: first full frame ${r.firstFullFrameMs} ms after main, ${r.presentedPerSecond.toFixed(1)} frames/s, planet ${r.planetIndex}`);
  } finally {
    await browser.close();
    server.close();
  }
})();
