// Serving build-web/ on localhost and driving Debian's chromium for the browser tests.
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const root = path.join(__dirname, '..', '..', 'build-web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true,
    // WebGL 2 on the CPU (SwiftShader), and none of the browser's own network traffic.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--autoplay-policy=no-user-gesture-required'] });
}

async function openGame(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.goto(url);
  await page.waitForSelector('#play', { state: 'visible', timeout: 60000 });
  await page.click('#play');
  return page;
}

async function botReport(page, timeout) {
  const handle = await page.waitForFunction(() => window.shardfall && window.shardfall.report(), null,
    { timeout, polling: 500 });
  return JSON.parse(await handle.jsonValue());
}

// What a phone does when the player switches app: the page turns hidden. The
// save as the files hold it right after the event, before any other task runs.
async function hide(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    return window.shardfall.digest('/data/product.sav');
  });
}

// One pixel of the page as shown, from a 1x1 screenshot (a PNG: one row, a
// filter byte, then RGB or RGBA).
async function pixel(page, { x, y }) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 } });
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('ascii', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const row = zlib.inflateSync(Buffer.concat(chunks));
  return [row[1], row[2], row[3]];
}

function isGrey([r, g, b]) {
  return Math.max(r, g, b) - Math.min(r, g, b) < 40;
}

module.exports = { serve, launch, openGame, botReport, hide, pixel, isGrey };
