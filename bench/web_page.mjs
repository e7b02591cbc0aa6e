// The browser page's figures, measured in Debian's chromium (tools/web/build.sh first):
//   node bench/web_page.mjs [RUNS]
// - the size of the page's files compressed (gzip -9, as a static host would send them);
// - the first screen: from the start of navigation to the game's first drawn screen, on a
//   first visit (empty storage: the game directory is made) and a later one;
// - a command's answer: from the Enter of `look` or `i` in the tavern to the game drawn and
//   waiting for the next key, the next frame painted.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch, tempDir, open, type, loadCharacter, waitForText, atPrompt, removeAll, PAGE_DIR }
  from '../web/tests/helpers.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(0)} ms`;

let total = 0, raw = 0;
for (const f of readdirSync(PAGE_DIR)) {
  const bytes = readFileSync(join(PAGE_DIR, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  total += packed;
  console.log(`${f.padEnd(12)} ${String(bytes.length).padStart(9)} bytes, ${String(packed).padStart(8)} compressed`);
}
console.log(`page, in all: ${(raw / 1048576).toFixed(2)} MB, compressed ${(total / 1048576).toFixed(2)} MB`);

const server = await serve();
try {
  const first = [], later = [];
  for (let i = 0; i < runs; ++i) {
    const profile = tempDir('bench');
    const browser = await launch(profile);
    for (const into of [first, later]) {
      const page = await browser.newPage();
      await open(page, server.url);
      into.push(await page.evaluate(() => window.ostrelHost.firstScreen));
      await page.close();
    }
    await browser.close();
    removeAll(profile);
  }
  console.log(`first screen, first visit: median ${ms(median(first))} (${first.map(ms).join(', ')})`);
  console.log(`first screen, later visit: median ${ms(median(later))} (${later.map(ms).join(', ')})`);

  const profile = tempDir('bench');
  const browser = await launch(profile);
  const page = await browser.newPage();
  await open(page, server.url);
  await loadCharacter(page, 'Demo', 'demo');
  await waitForText(page, 'You are standing in a tavern');
  await atPrompt(page);
  const answers = [];
  for (let i = 0; i < 10 * runs; ++i) {
    await type(page, i % 2 ? 'i' : 'look');
    answers.push(await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now();
      window.ostrelHost.waited = () => requestAnimationFrame(() => resolve(performance.now() - t0));
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    })));
  }
  answers.sort((a, b) => a - b);
  console.log(`a command's answer (look, i): median ${answers[answers.length >> 1].toFixed(1)} ms, ` +
    `worst ${answers[answers.length - 1].toFixed(1)} ms of ${answers.length}`);
  await browser.close();
  removeAll(profile);
} finally {
  server.stop();
}
