// Screenshots of the page for a review: the title, the load, a room, a fight, the shop's
// list and a help page, at a desktop size and on a narrow (phone) window.
//   node tools/web/screenshots.mjs OUT-DIR      (the page built in build/web)
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { serve, launch, tempDir, open, type, waitForText, atPrompt, removeAll } from '../../web/tests/helpers.mjs';

const out = process.argv[2];
if (!out) throw new Error('usage: node tools/web/screenshots.mjs OUT-DIR');
mkdirSync(out, { recursive: true });
const server = await serve();
const sizes = { wide: { width: 1024, height: 640 }, narrow: { width: 390, height: 760 } };
try {
  for (const [label, viewport] of Object.entries(sizes)) {
    const profile = tempDir('shots');
    const browser = await launch(profile, viewport);
    const page = await browser.newPage();
    const shot = (name) => page.screenshot({ path: join(out, `${label}-${name}.png`) });
    await open(page, server.url);
    await shot('1-title');
    await type(page, ' 1');
    await page.waitForSelector('#box:not([hidden])');
    await shot('2-welcome-box');
    await type(page, 'x xsyDemo\ndemo');
    await waitForText(page, 'Enter password:');
    await shot('3-load');
    await type(page, '\nxxnx');
    let at = await waitForText(page, 'You are standing in a tavern');
    await shot('4-room');
    await type(page, '\ns\ne\nlist\n');
    at = await waitForText(page, '<More>', at);
    await shot('5-shop-list');
    await type(page, 'x');
    at = await waitForText(page, 'total items in the shop', at);
    await type(page, 'help\n');
    at = await waitForText(page, 'Use these commands:', at);
    await shot('6-help');
    await type(page, 'xxxx');  // its pages and the last screen
    await atPrompt(page);
    await type(page, 'w\nw\nn\nkill rat\n');
    at = await waitForText(page, '[(F)ight/(C)ast/(R)un/(A)uto]:', at);
    await type(page, 'f');
    at = await waitForText(page, '[(F)ight/(C)ast/(R)un/(A)uto]:', at);
    await shot('7-fight');
    await browser.close();
    removeAll(profile);
  }
} finally {
  server.stop();
}
