// The page in a real Chromium: a player's first steps, saves that outlive a reload and a
// browser restart, one window per character, characters made in the page and moved to and
// from the terminal game, and the walkthrough replayed to the end with the same text
// stream as the headless game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  serve, launch, tempDir, open, type, loadCharacter, waitForText, atPrompt, transcript, nativeGame, nativeRun,
  removeAll, WALKER_KEYS, WORLD,
} from './helpers.mjs';

let server;
before(async () => { server = await serve(); });
after(() => server?.stop());

const TAVERN = 'You are standing in a tavern with creaky wooden floors.';

test('the first steps, a save, a reload and a browser restart', async () => {
  const profile = tempDir('profile');
  let browser = await launch(profile);
  try {
    let page = await browser.newPage();
    await open(page, server.url);
    await loadCharacter(page, 'Demo', 'demo');
    let at = await waitForText(page, TAVERN);
    // step | what its answer must hold
    const steps = [
      ['look', TAVERN], ['i', 'You have nothing on hand.'], ['s', 'You are standing on main street.'],
      ['e', 'You are standing in the village shop.'], ['list', 'total items in the shop'],
      ['w', 'You are standing on main street.'], ['w', 'You are walking along the western road'],
      ['n', 'You are standing in a large stableyard.'], ['get staff', 'oak staff:Ok.'],
      ['examine staff', 'A stout oak staff'], ['drop staff', 'dropped'], ['get staff', 'oak staff:Ok.'],
      ['s', 'You are walking along the western road'], ['e', 'You are standing on main street.'],
      ['n', TAVERN], ['save', "Mordimar's spell has worn off..."],
    ];
    for (const [keys, answer] of steps) {
      await type(page, `${keys}\n`);
      if (keys === 'list') await type(page, 'x');  // the list waits for a key
      at = await waitForText(page, answer, at);
    }
    // Saved once the game says so, and not before.
    await waitForText(page, 'Saving Demo...\nDone.', at);
    const expectStaff = async (p) => {
      await open(p, server.url);
      await loadCharacter(p, 'Demo', 'demo');
      const from = await waitForText(p, TAVERN);
      await type(p, 'i\n');
      await waitForText(p, 'oak staff', from);
    };
    await page.reload();
    await expectStaff(page);
    await browser.close();
    browser = await launch(profile);
    page = await browser.newPage();
    await expectStaff(page);
  } finally {
    await browser.close();
    removeAll(profile);
  }
});

test('a second tab on the same character is refused by name', async () => {
  const profile = tempDir('profile');
  const browser = await launch(profile);
  try {
    const first = await browser.newPage(), second = await browser.newPage();
    await open(first, server.url);
    await loadCharacter(first, 'Demo', 'demo');
    await waitForText(first, TAVERN);
    await open(second, server.url);
    await loadCharacter(second, 'Demo', 'demo');
    await waitForText(second, 'Demo is being played in another window.');
    assert.ok(!(await transcript(second)).includes(TAVERN));
  } finally {
    await browser.close();
    removeAll(profile);
  }
});

test('a character moves from the terminal game to the page and back', async () => {
  const profile = tempDir('profile'), from = nativeGame('Mover', 'mover1'), back = nativeGame();
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await open(page, server.url);
    const archive = join(from, 'Mover.tar');
    execFileSync('sh', ['-c', 'tar --format=ustar -cf Mover.tar Mover.*'], { cwd: from });
    await page.setInputFiles('#upload', archive);
    await page.waitForFunction(() => document.querySelector('#note').textContent.includes('Mover is back'));
    // The digest the terminal game wrote is checked in the page.
    await loadCharacter(page, 'Mover', 'mover1');
    const at = await waitForText(page, TAVERN);
    await type(page, 'save\n');
    await waitForText(page, 'Saving Mover...\nDone.', at);

    await page.click('#download');
    await page.fill('#download-dialog input[name=name]', 'Mover');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-dialog button[value=go]')]);
    await download.saveAs(join(back, 'Mover.tar'));
    execFileSync('tar', ['-xf', 'Mover.tar'], { cwd: back });
    const out = nativeRun(back, ['--headless', '--seed', '3'], ' 1 xsyMover\nmover1\nxxnx\nquit\nn\n');
    assert.ok(out.includes(TAVERN), 'the terminal game loads what the page saved');

    // A file that is not the character's is refused, and nothing is replaced.
    await page.setInputFiles('#upload', { name: 'thor.dat', mimeType: 'text/plain', buffer: Buffer.from('x') });
    await page.waitForFunction(() => document.querySelector('#note').textContent.startsWith('Nothing was brought back'));
  } finally {
    await browser.close();
    removeAll(profile, from, back);
  }
});

test('a character made in the page plays the walkthrough to THE END, as the headless game does', async () => {
  const profile = tempDir('profile'), native = nativeGame('Walker', 'walker1');
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await open(page, server.url);
    await page.click('#new-character');
    const form = '#new-form';
    await page.fill(`${form} input[name=name]`, 'Walker');
    await page.fill(`${form} input[name=password]`, 'walker1');
    await page.fill(`${form} input[name=again]`, 'walker1');
    await page.click('#make');
    await page.waitForFunction(() => document.querySelector('#new-form .answer').textContent.includes('Character Walker made.'));
    // The same name twice is refused.
    await page.fill(`${form} input[name=password]`, 'walker1');
    await page.fill(`${form} input[name=again]`, 'walker1');
    await page.click('#make');
    await page.waitForFunction(() => /Walker/.test(document.querySelector('#new-form .answer').textContent)
      && !document.querySelector('#new-form .answer').textContent.includes('made.'));
    await page.click(`${form} button[value=cancel]`);

    await page.setInputFiles('#replay', WALKER_KEYS);
    // Each password entry of the recording is typed by whoever watches (twice: the walk
    // loads the character again on its way).
    for (let entries = 0; ; ++entries) {
      const next = await page.waitForFunction(() => {
        if (document.querySelector('#note').textContent.includes('enters a password')) return 'password';
        return window.ostrelHost.transcript.includes('THE END') ? 'end' : false;
      }, null, { timeout: 120000, polling: 100 });
      if ((await next.jsonValue()) === 'end') break;
      assert.ok(entries < 5, 'the replay keeps asking for the password');
      await type(page, 'walker1\n');
      await page.waitForFunction(() => !document.querySelector('#note').textContent.includes('enters a password'));
    }
    await page.waitForFunction(() => document.querySelector('#note').textContent.includes('The game has ended'));

    const headless = nativeRun(native, ['--replay', WALKER_KEYS, '--headless'], '', { OSTREL_REPLAY_PASSWORD: 'walker1' });
    assert.equal(await transcript(page), headless);
  } finally {
    await browser.close();
    removeAll(profile, native);
  }
});

test('the keyboard and the touch input reach the line editor, and a reader hears the game', async () => {
  const profile = tempDir('profile');
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await open(page, server.url);
    await loadCharacter(page, 'Demo', 'demo');
    await waitForText(page, TAVERN);
    await atPrompt(page);
    const command = async (keys, line) => {
      const from = (await transcript(page)).length - 1;  // the prompt is there already
      for (const k of keys) {
        if (/^[A-Z][A-Za-z]+$|\+/.test(k)) await page.keyboard.press(k);
        else await page.keyboard.type(k);
      }
      await page.keyboard.press('Enter');
      // The line enters the stream as it stood when Enter ended it.
      await waitForText(page, `>${line}\n`, from);
      await atPrompt(page);
    };
    // keys | the line they leave
    await command(['l', 'k', 'ArrowLeft', 'o', 'o', 'End', 'x', 'Backspace'], 'look');
    await command(['x', 'i', 'Home', 'Delete'], 'i');
    await command(['z', 'z', 'Control+U', 'i'], 'i');
    await command(['drop', ' ', 'staff', 'Control+W', 'Control+A', 'Delete', 'Control+E', 'i'], 'rop i');
    await command(['ArrowUp', 'ArrowUp'], 'i');
    await command(['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowDown'], 'i');
    // A touch keyboard types into the text input.
    const from = (await transcript(page)).length - 1;
    await page.fill('#touch', 'look');
    await page.keyboard.press('Enter');
    await waitForText(page, TAVERN, await waitForText(page, '>look\n', from));
    assert.ok((await page.textContent('#reader')).includes(TAVERN), 'the live region reads the room');
  } finally {
    await browser.close();
    removeAll(profile);
  }
});

test('a save reaches the storage as a set: its files, then the journal, then the renames', async () => {
  const profile = tempDir('profile');
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await open(page, server.url);
    await loadCharacter(page, 'Demo', 'demo');
    const at = await waitForText(page, TAVERN);
    await atPrompt(page);
    await page.evaluate(() => {
      const store = window.ostrelHost.store;
      const events = window.storageEvents = [];
      const keep = store.keep.bind(store), rename = store.rename.bind(store);
      store.keep = (dir, name) => { events.push(['keep', name, store.FS.analyzePath(`${dir}/${name}`).exists]); return keep(dir, name); };
      store.rename = (dir, from, to) => { events.push(['rename', from, to]); return rename(dir, from, to); };
    });
    await type(page, 'save\n');
    await waitForText(page, 'Saving Demo...\nDone.', at);
    const events = await page.evaluate(() => window.storageEvents);
    // The journal is written as any file is: a temporary renamed to its name.
    const journal = events.findIndex(([op, , to]) => op === 'rename' && to === 'ostrel.jnl');
    assert.ok(journal > 0, 'the journal is stored');
    const gone = events.findIndex(([op, name, there], i) => i > journal && op === 'keep' && name === 'ostrel.jnl' && !there);
    assert.ok(gone > journal, 'the journal is removed from the storage after the set');
    const renames = events.slice(journal + 1, gone).filter(([op]) => op === 'rename');
    assert.ok(renames.some(([, , to]) => to === 'Demo.sav'), 'the saved game is one of the set');
    for (const [, from] of renames) {
      const stored = events.findIndex(([op, name, there]) => op === 'keep' && name === from && there);
      assert.ok(stored >= 0 && stored < journal, `${from} is stored before the journal`);
    }
    const left = await page.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.open('ostrel');
      r.onsuccess = () => {
        const q = r.result.transaction('files').objectStore('files').getAllKeys();
        q.onsuccess = () => resolve(q.result.filter((n) => n.endsWith('.tmp~') || n === 'ostrel.jnl'));
      };
    }));
    assert.deepEqual(left, [], 'no temporary and no journal stay behind');
  } finally {
    await browser.close();
    removeAll(profile);
  }
});

test('a later visit brings the world data up to date and leaves what the player made', async () => {
  const profile = tempDir('profile');
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await open(page, server.url);
    const stored = (name, data) => page.evaluate(([n, d]) => new Promise((resolve, reject) => {
      const r = indexedDB.open('ostrel');
      r.onsuccess = () => {
        const tx = r.result.transaction(['files', 'stamps'], 'readwrite');
        if (d !== null) {
          tx.objectStore('files').put(new TextEncoder().encode(d), n);
          tx.objectStore('stamps').put('changed by the test', n);
        }
        const q = tx.objectStore('files').get(n);
        tx.oncomplete = () => resolve(q.result ? new TextDecoder().decode(q.result) : null);
        tx.onerror = () => reject(tx.error);
      };
    }), [name, data]);
    const world = readFileSync(join(WORLD, 'thor.dat'), 'latin1');
    // An old world file, and a demo character the player has played.
    await stored('thor.dat', 'left by an older page');
    await stored('Demo.sav', 'the player\'s own saved game');
    await page.close();
    const again = await browser.newPage();
    await open(again, server.url);
    const now = await again.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.open('ostrel');
      r.onsuccess = () => {
        const tx = r.result.transaction('files');
        const a = tx.objectStore('files').get('thor.dat'), b = tx.objectStore('files').get('Demo.sav');
        tx.oncomplete = () => resolve([new TextDecoder('latin1').decode(a.result), new TextDecoder().decode(b.result)]);
      };
    }));
    assert.equal(now[0], world, 'the world file is the page\'s again');
    assert.equal(now[1], 'the player\'s own saved game', 'the demo character the player played stays');
  } finally {
    await browser.close();
    removeAll(profile);
  }
});
