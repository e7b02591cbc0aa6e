// What the browser tests share: the page served from build/web on a free loopback port,
// Debian's chromium driven by playwright-core, the native game for comparison, and a
// player's ways of typing.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, cpSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const PAGE_DIR = join(ROOT, 'build/web');
export const NATIVE = join(ROOT, 'build/release/ostrel');
export const WORLD = join(ROOT, 'build/release/gamedir');
export const WALKER_KEYS = join(ROOT, 'tests/walkthrough/walker.keys');

export function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// python3's static server on a port the system picks; resolves to the page's address.
export function serve() {
  return new Promise((resolvePromise, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', PAGE_DIR, '0'],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    server.stdout.on('data', (d) => {
      seen += d;
      const m = /port (\d+)/.exec(seen);
      if (m) resolvePromise({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the static server ended (${code})`)));
  });
}

export function tempDir(what) { return mkdtempSync(join(tmpdir(), `ostrel-web-${what}-`)); }

// A browser whose storage lives in `profile`: closing it and launching it again on the
// same folder is a browser restart.
export function launch(profile, viewport = { width: 1000, height: 700 }) {
  return chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), headless: true, viewport });
}

export const transcript = (page) => page.evaluate(() => window.ostrelHost?.transcript ?? '');

// Waits until the text stream holds `text` after position `from`; returns where it ends.
// A failure says what was awaited and how the stream ends.
export async function waitForText(page, text, from = 0, timeout = 20000) {
  try {
    const handle = await page.waitForFunction(([t, f]) => {
      const s = window.ostrelHost?.transcript ?? '';
      const at = s.indexOf(t, f);
      return at >= 0 ? at + t.length : false;
    }, [text, from], { timeout, polling: 50 });
    return handle.jsonValue();
  } catch (e) {
    const seen = await transcript(page).catch(() => '');
    throw new Error(`no "${text}" in the text stream; it ends:\n${seen.slice(-800)}`);
  }
}

export async function open(page, url, seed = 3) {
  await page.goto(`${url}?seed=${seed}`);
  await waitForText(page, 'PRESS ANY KEY TO BEGIN!');
}

// Keys as a player types them: "\n" is Enter.
export async function type(page, keys) {
  for (const part of keys.split(/(\n)/)) {
    if (part === '\n') await page.keyboard.press('Enter');
    else if (part) await page.keyboard.type(part);
  }
}

// From the first screen to the tavern with a saved character (the README's first steps 1-2).
// The welcome box waits for a key of its own, as a dialogue's button does on a terminal:
// the game never reads that key (a headless run has no box to close).
export async function loadCharacter(page, name, password) {
  await type(page, ' 1');
  await page.waitForSelector('#box:not([hidden])');
  await type(page, 'x');
  await type(page, ` xsy${name}\n${password}\nxxnx\n`);
}

// A game directory of the native game, with `name` made by --new-character.
export function nativeGame(name, password) {
  const dir = tempDir('native');
  cpSync(WORLD, dir, { recursive: true });
  if (name) execFileSync(NATIVE, ['--dir', dir, '--new-character', name, '--headless'], { input: `${password}\n${password}\n` });
  return dir;
}

export function nativeRun(dir, args, input = '', env = {}) {
  return execFileSync(NATIVE, args, { cwd: dir, input, env: { ...process.env, ...env }, encoding: 'utf8', maxBuffer: 64 << 20 });
}

export function removeAll(...dirs) { for (const d of dirs) rmSync(d, { recursive: true, force: true }); }

// Until the game waits at its prompt (the stream is passed on whenever the game waits, so a
// stream that ends in the prompt is a game waiting there).
export async function atPrompt(page, timeout = 60000) {
  await page.waitForFunction(() => (window.ostrelHost?.transcript ?? '').endsWith('\n>'), null, { timeout, polling: 100 });
}
