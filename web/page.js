// The page around the game: draws the console the program describes, passes keys to it,
// keeps the game directory in IndexedDB, holds the Web Locks of the game's windows, and
// makes, downloads and brings back characters.  The game itself (ostrel.js, ostrel.wasm)
// knows none of this: it talks to `Module.ostrel`, the host object made here.
'use strict';

(() => {
  const GAME_DIR = '/game';
  const REPLAY_FILE = '/tmp/replay.keys';
  const MAX_FILE = 16 * 1024 * 1024;  // as the game's own limit for one file

  // Key numbers of the game (shell/console.h); printable characters carry PAGE_CHARACTER
  // over their Unicode value.
  const PAGE_CHARACTER = 0x200000;
  const KEYS = {
    Enter: 13, Escape: 27, Backspace: 8, F1: 0x13b, Home: 0x147, ArrowUp: 0x148, ArrowLeft: 0x14b,
    ArrowRight: 0x14d, End: 0x14f, ArrowDown: 0x150, Delete: 0x153,
  };
  // The line editor's control keys; the browser keeps the others (Ctrl-C copies).
  const CTRL_KEYS = { a: 1, e: 5, u: 21, w: 23 };

  const $ = (id) => document.getElementById(id);
  const note = (text, error = false) => {
    $('note').textContent = text;
    $('note').classList.toggle('error', !!error);
  };

  // ---------------------------------------------------------------- storage
  // Two object stores: the files by name, and a stamp per file that changes with every
  // write, so a tab can tell which files another tab has changed since it read them.
  function openDb() {
    return new Promise((resolve, reject) => {
      const r = indexedDB.open('ostrel', 1);
      r.onupgradeneeded = () => {
        r.result.createObjectStore('files');
        r.result.createObjectStore('stamps');
      };
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }
  const finished = (tx) => new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve(true);
    tx.onerror = tx.onabort = () => reject(tx.error || new Error('transaction aborted'));
  });
  const asked = (r) => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const newStamp = () => `${Date.now()}-${crypto.getRandomValues(new Uint32Array(1))[0]}`;
  // A write that reaches the disk before it counts: a save is a save.
  const writing = (db) => db.transaction(['files', 'stamps'], 'readwrite', { durability: 'strict' });

  class Store {
    constructor(db) {
      this.db = db;
      this.FS = null;
      this.known = new Map();  // name -> stamp of what this tab's file system holds
    }
    // Every stored file into the module's file system, before the program starts.
    async loadInto(FS, dir) {
      this.FS = FS;
      const tx = this.db.transaction(['files', 'stamps'], 'readonly');
      const [names, datas, stampNames, stamps] = await Promise.all([
        asked(tx.objectStore('files').getAllKeys()), asked(tx.objectStore('files').getAll()),
        asked(tx.objectStore('stamps').getAllKeys()), asked(tx.objectStore('stamps').getAll())]);
      const stampOf = new Map(stampNames.map((n, i) => [n, stamps[i]]));
      names.forEach((n, i) => {
        FS.writeFile(`${dir}/${n}`, datas[i]);
        this.known.set(n, stampOf.get(n));
      });
    }
    read(dir, name) {
      const path = `${dir}/${name}`;
      return this.FS.analyzePath(path).exists ? this.FS.readFile(path) : null;
    }
    // Stores `name` as the file system has it now, or its absence.
    async keep(dir, name) {
      try {
        const data = this.read(dir, name);
        const tx = writing(this.db), stamp = newStamp();
        if (data) {
          tx.objectStore('files').put(data, name);
          tx.objectStore('stamps').put(stamp, name);
        } else {
          tx.objectStore('files').delete(name);
          tx.objectStore('stamps').delete(name);
        }
        await finished(tx);
        if (data) this.known.set(name, stamp); else this.known.delete(name);
        return 1;
      } catch (e) {
        console.error('storage:', e);
        return 0;
      }
    }
    // A rename in one transaction: the storage holds the old name or the new, never both
    // or neither.
    async rename(dir, from, to) {
      try {
        const data = this.read(dir, to);
        const tx = writing(this.db), stamp = newStamp();
        tx.objectStore('files').put(data, to);
        tx.objectStore('stamps').put(stamp, to);
        tx.objectStore('files').delete(from);
        tx.objectStore('stamps').delete(from);
        await finished(tx);
        this.known.set(to, stamp);
        this.known.delete(from);
        return 1;
      } catch (e) {
        console.error('storage:', e);
        return 0;
      }
    }
    // The files another tab wrote or removed since this one read them.  A failure leaves
    // this tab's files as they are (the game goes on; its next write says what is wrong).
    async refresh(dir) {
      try {
        await this.refreshOrThrow(dir);
      } catch (e) {
        console.error('storage:', e);
      }
    }
    async refreshOrThrow(dir) {
      const tx = this.db.transaction(['files', 'stamps'], 'readonly');
      const [names, stamps] = await Promise.all([asked(tx.objectStore('stamps').getAllKeys()),
        asked(tx.objectStore('stamps').getAll())]);
      const now = new Map(names.map((n, i) => [n, stamps[i]]));
      const changed = names.filter((n) => this.known.get(n) !== now.get(n));
      const datas = changed.length ? await Promise.all(changed.map((n) =>
        asked(this.db.transaction('files', 'readonly').objectStore('files').get(n)))) : [];
      changed.forEach((n, i) => {
        if (datas[i]) this.FS.writeFile(`${dir}/${n}`, datas[i]);
        this.known.set(n, now.get(n));
      });
      for (const n of [...this.known.keys()]) {
        if (now.has(n)) continue;
        if (this.FS.analyzePath(`${dir}/${n}`).exists) this.FS.unlink(`${dir}/${n}`);
        this.known.delete(n);
      }
    }
  }

  // ---------------------------------------------------------------- locks
  // The directory's lock (held while files are replaced) and a lock per character in
  // play, over every tab of this site; a closed tab gives its locks up.
  class Locks {
    constructor() {
      this.releaseDir = null;
      this.releaseCharacter = null;
    }
    async directory() {
      await new Promise((got) => navigator.locks.request('ostrel:directory',
        () => new Promise((release) => { this.releaseDir = release; got(); })));
    }
    releaseDirectory() {
      const r = this.releaseDir;
      this.releaseDir = null;
      if (r) r();
    }
    async claim(name) {
      let release = null;
      const ok = await new Promise((answer) => navigator.locks.request(characterLock(name), { ifAvailable: true },
        (lock) => {
          if (!lock) { answer(false); return undefined; }
          answer(true);
          return new Promise((r) => { release = r; });
        }));
      if (!ok) return 0;
      if (this.releaseCharacter) this.releaseCharacter();
      this.releaseCharacter = release;
      return 1;
    }
    releaseAll() {
      this.releaseDirectory();
      if (this.releaseCharacter) this.releaseCharacter();
      this.releaseCharacter = null;
    }
  }
  const characterLock = (name) => `ostrel:character:${name}`;

  // ---------------------------------------------------------------- the console
  class ConsoleView {
    constructor(el) {
      this.el = el;
      this.rows = [];
      this.html = [];
      this.glyphs = null;
      this.cursor = document.createElement('div');
      this.cursor.className = 'cursor';
      this.shownRows = 0;
      this.splashUp = false;
      this.resize(25);
      window.addEventListener('resize', () => this.fit());
    }
    resize(n) {
      while (this.rows.length < n) {
        const row = document.createElement('div');
        row.className = 'row';
        this.el.appendChild(row);
        this.rows.push(row);
        this.html.push(null);
      }
      this.rows.forEach((r, i) => { r.hidden = i >= n; });
      this.shownRows = n;
      this.el.appendChild(this.cursor);
      this.fit();
    }
    // The largest font at which 80 x rows cells fit the stage: the console keeps its shape.
    fit() {
      const stage = this.el.parentElement;
      const w = stage.clientWidth, h = stage.clientHeight;
      const size = Math.max(4, Math.floor(Math.min(w / (80 * 0.602), h / (this.shownRows * 1.2)) * 4) / 4);
      this.el.style.fontSize = `${size}px`;
      document.documentElement.style.setProperty('--console-font', `${size}px`);
    }
    static escape(s) { return s.replace(/&/g, '&amp;').replace(/</g, '&lt;'); }
    draw(cells, rows, cursorRow, cursorCol, cursorOn) {
      if (rows !== this.shownRows) this.resize(rows);
      let changed = false;
      for (let r = 0; r < rows; ++r) {
        let out = '', run = '', attr = -1;
        for (let c = 0; c < 80; ++c) {
          const v = cells[r * 80 + c], a = (v >>> 8) & 0xff;
          if (a !== attr) {
            if (attr >= 0) out += `<span class="f${attr & 15} b${attr >> 4}">${ConsoleView.escape(run)}</span>`;
            attr = a;
            run = '';
          }
          run += this.glyphs[v & 0xff];
        }
        out += `<span class="f${attr & 15} b${attr >> 4}">${ConsoleView.escape(run)}</span>`;
        if (out !== this.html[r]) {
          this.rows[r].innerHTML = out;
          this.html[r] = out;
          changed = true;
        }
      }
      this.cursor.hidden = !cursorOn;
      this.cursor.style.left = `${(cursorCol - 1) * 0.602}em`;
      this.cursor.style.top = `${(cursorRow - 1) * 1.2 + 1.0}em`;
      if (changed && this.splashUp) {
        $('splash').hidden = true;
        this.splashUp = false;
      }
    }
  }

  // ---------------------------------------------------------------- keys
  class Keys {
    constructor() {
      this.queue = [];
      this.waiter = null;
    }
    push(k) {
      if (this.waiter) {
        const w = this.waiter;
        this.waiter = null;
        w(k);
      } else {
        this.queue.push(k);
      }
    }
    // The next key, or -1 after `timeout` ms (a negative timeout waits for ever).
    next(timeout) {
      if (this.queue.length) return Promise.resolve(this.queue.shift());
      return new Promise((resolve) => {
        let timer = null;
        this.waiter = (k) => { if (timer) clearTimeout(timer); resolve(k); };
        if (timeout >= 0) timer = setTimeout(() => { this.waiter = null; resolve(-1); }, timeout);
      });
    }
  }

  function pageKey(e) {
    if (e.altKey || e.metaKey) return null;
    if (e.ctrlKey) return CTRL_KEYS[e.key.toLowerCase()] ?? null;
    if (KEYS[e.key] !== undefined) return KEYS[e.key];
    const chars = [...e.key];
    return chars.length === 1 ? (PAGE_CHARACTER | chars[0].codePointAt(0)) : null;
  }

  // ---------------------------------------------------------------- the host
  // What the program's console and files call (Module.ostrel).
  function makeHost(store, locks, view, keys) {
    const reader = $('reader');
    return {
      store,
      locks,
      transcript: '',
      draw(cells, rows, cr, cc, on) {
        view.draw(cells, rows, cr, cc, on);
        if (this.firstScreen === undefined) this.firstScreen = performance.now();
      },
      // `waited`, when set, hears when the game next waits for a key (bench/web_page.mjs
      // times a command's answer with it).
      nextKey(timeout) {
        if (timeout < 0 && this.waited) {
          const w = this.waited;
          this.waited = null;
          w();
        }
        return keys.next(timeout);
      },
      sleep: (ms) => new Promise((r) => setTimeout(r, ms)),
      title: (t) => { document.title = t || 'Ostrel Road'; },
      note: (t) => note(t),
      say: (t, error) => note(t, error),
      // The text stream: kept for whoever asks (the tests) and read by a screen reader.
      stream(text) {
        this.transcript += text;
        const lines = text.split('\n').filter((l) => l.trim() !== '');
        for (const l of lines) {
          const p = document.createElement('p');
          p.textContent = l;
          reader.appendChild(p);
        }
        while (reader.childElementCount > 60) reader.firstElementChild.remove();
      },
      async box(caption, text, wait) {
        const box = $('box');
        box.querySelector('.caption').textContent = caption;
        box.querySelector('.lines').textContent = text;
        box.hidden = false;
        if (wait) {
          await keys.next(-1);
          box.hidden = true;
        } else {
          setTimeout(() => { box.hidden = true; }, 0);
        }
      },
      splash(title, line) {
        const s = $('splash');
        s.querySelector('.lines').textContent = line ? `${title}\n${line}` : title;
        s.hidden = false;
        view.splashUp = true;
      },
      takePassword: () => null,
    };
  }

  // ---------------------------------------------------------------- tar
  // A character's files travel as one ustar archive: what `tar xf` unpacks.
  function tar(files) {
    const blocks = [];
    const enc = new TextEncoder();
    for (const { name, data } of files) {
      const h = new Uint8Array(512);
      const put = (text, at, len) => h.set(enc.encode(text).subarray(0, len), at);
      const octal = (n, len) => n.toString(8).padStart(len - 1, '0');
      put(name, 0, 100);
      put(octal(0o644, 8), 100, 8);
      put(octal(0, 8), 108, 8);
      put(octal(0, 8), 116, 8);
      put(octal(data.length, 12), 124, 12);
      put(octal(Math.floor(Date.now() / 1000), 12), 136, 12);
      put('        ', 148, 8);
      h[156] = 0x30;  // a regular file
      put('ustar', 257, 6);
      put('00', 263, 2);
      let sum = 0;
      for (const b of h) sum += b;
      put(`${octal(sum, 7)}\0 `, 148, 8);
      blocks.push(h, data);
      const pad = (512 - (data.length % 512)) % 512;
      if (pad) blocks.push(new Uint8Array(pad));
    }
    blocks.push(new Uint8Array(1024));
    return new Blob(blocks, { type: 'application/x-tar' });
  }

  function untar(bytes) {
    const out = [];
    const dec = new TextDecoder();
    for (let at = 0; at + 512 <= bytes.length;) {
      const h = bytes.subarray(at, at + 512);
      if (h.every((b) => b === 0)) break;
      const field = (from, len) => dec.decode(h.subarray(from, from + len)).replace(/\0.*$/s, '');
      const size = parseInt(field(124, 12).trim() || '0', 8);
      if (!Number.isFinite(size) || size < 0 || size > MAX_FILE) throw new Error('not an archive of the game\'s files');
      const type = String.fromCharCode(h[156]);
      // Only a POSIX archive has a name prefix there; GNU tar keeps other things in it.
      const prefix = dec.decode(h.subarray(257, 263)) === 'ustar\0' ? field(345, 155) : '';
      const name = (prefix ? `${prefix}/` : '') + field(0, 100);
      if (type === '0' || type === '\0') out.push({ name: name.split('/').pop(), data: bytes.slice(at + 512, at + 512 + size) });
      at += 512 + Math.ceil(size / 512) * 512;
    }
    return out;
  }

  // ---------------------------------------------------------------- start
  async function start() {
    // Web Locks (and a lasting storage) are there only at a secure address: https, or
    // this machine.
    if (!navigator.locks || !window.indexedDB) {
      note('This page needs a secure address (https:// or http://localhost) to keep its games.', true);
      return;
    }
    const db = await openDb();
    // Asked once: a game directory the browser may not clear when space runs short.
    if (navigator.storage?.persist) navigator.storage.persist().catch(() => {});
    const view = new ConsoleView($('console'));
    const keys = new Keys();
    const store = new Store(db);
    const locks = new Locks();
    const host = makeHost(store, locks, view, keys);
    window.ostrelHost = host;  // the tests read the text stream here
    let ended = false;
    host.finished = () => {
      ended = true;
      locks.releaseAll();
      if (!$('note').classList.contains('error')) note('The game has ended. Press Enter to play again.');
    };

    const params = new URLSearchParams(location.search);
    const args = [];
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    const replay = sessionStorage.getItem('ostrel-replay');
    sessionStorage.removeItem('ostrel-replay');
    if (replay !== null) args.push('--replay', REPLAY_FILE);

    const game = await createOstrel({
      ostrel: host,
      noInitialRun: true,
      preRun: [(m) => {
        m.FS.mkdir(GAME_DIR);
        m.addRunDependency('storage');
        store.loadInto(m.FS, GAME_DIR).then(() => m.removeRunDependency('storage'),
          (e) => note(`The browser's storage cannot be read: ${e}`, true));
      }],
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onAbort: (what) => note(`The game stopped: ${what}`, true),
    });
    const codePage = game.UTF8ToString(game._ostrel_code_page());
    view.glyphs = [...codePage];
    if (replay !== null) {
      game.FS.writeFile(REPLAY_FILE, replay);
      note('Replaying a recording.');
    }

    const console_ = $('console');
    document.addEventListener('keydown', (e) => {
      if (document.querySelector('dialog[open]')) return;
      if (ended) {
        if (e.key === 'Enter') location.reload();
        return;
      }
      const k = pageKey(e);
      if (k === null) return;
      e.preventDefault();
      keys.push(k);
    });
    // A touch keyboard types into the text input without key events worth reading.
    const touch = $('touch');
    touch.addEventListener('input', () => {
      for (const ch of touch.value) keys.push(ch === '\n' ? KEYS.Enter : (PAGE_CHARACTER | ch.codePointAt(0)));
      touch.value = '';
    });
    const focusKeys = () => touch.focus({ preventScroll: true });
    console_.addEventListener('click', focusKeys);
    $('keyboard').addEventListener('click', () => { touch.classList.toggle('shown'); focusKeys(); });
    focusKeys();

    wireCharacters(game, db, store);
    wireReplay();
    game.callMain(args);
    window.ostrelStarted = performance.now();
  }

  // The names of a character's files, as the game makes them ([] for a name it refuses).
  function characterFiles(game, name) {
    const n = game.lengthBytesUTF8(name) + 1, p = game._malloc(n);
    game.stringToUTF8(name, p, n);
    const list = game.UTF8ToString(game._ostrel_character_files(p));
    game._free(p);
    return list.split('\n').filter((l) => l);
  }

  function wireCharacters(game, db, store) {
    // A new character is made by a second copy of the program, as --new-character does,
    // with the password given from the form and forgotten at once.
    const dlg = $('new-dialog'), form = $('new-form');
    $('new-character').addEventListener('click', () => {
      form.querySelector('.answer').textContent = '';
      dlg.showModal();
    });
    form.addEventListener('submit', async (e) => {
      if (e.submitter && e.submitter.value !== 'make') return;
      e.preventDefault();
      const f = form.elements;
      const answer = form.querySelector('.answer');
      answer.textContent = 'Making the character...';
      $('make').disabled = true;  // one making at a time
      let passwords = [f.password.value, f.again.value];
      f.password.value = f.again.value = '';
      let said = '', failed = false;
      const locks = new Locks(), maker = new Store(db);
      const host = {
        store: maker,
        locks,
        say: (t, error) => { said = t; failed = error; },
        takePassword: (which) => { const p = passwords[which]; passwords[which] = null; return p ?? null; },
        note: () => {}, stream: () => {},
        finished: () => { locks.releaseAll(); made(); },
      };
      let made;
      try {
        await new Promise((resolve, reject) => {
          made = resolve;
          createOstrel({
            ostrel: host,
            noInitialRun: true,
            preRun: [(m) => {
              m.FS.mkdir(GAME_DIR);
              m.addRunDependency('storage');
              maker.loadInto(m.FS, GAME_DIR).then(() => m.removeRunDependency('storage'), reject);
            }],
            print: () => {}, printErr: (t) => console.warn(t),
            onAbort: (what) => reject(new Error(what)),
          }).then((m) => m.callMain(['--new-character', f.name.value.trim(), '--class', f.class.value,
            '--gender', f.gender.value]));
        });
      } catch (err) {
        said = `The character could not be made: ${err.message}`;
        failed = true;
      }
      passwords = null;
      $('make').disabled = false;
      answer.textContent = failed ? said : `${said} Load it at the title's saved-game question.`;
    });

    const dl = $('download-dialog'), dlForm = dl.querySelector('form');
    $('download').addEventListener('click', () => {
      dlForm.querySelector('.answer').textContent = '';
      dl.showModal();
    });
    dlForm.addEventListener('submit', async (e) => {
      if (e.submitter && e.submitter.value !== 'go') return;
      e.preventDefault();
      const name = dlForm.elements.name.value.trim();
      const answer = dlForm.querySelector('.answer');
      const names = characterFiles(game, name);
      if (!names.length) { answer.textContent = `${name} is not a name the game can have.`; return; }
      const tx = db.transaction('files', 'readonly');
      const datas = await Promise.all(names.map((n) => asked(tx.objectStore('files').get(n))));
      const files = names.map((n, i) => ({ name: n, data: datas[i] })).filter((f) => f.data);
      if (!files.some((f) => f.name === `${name}.sav`)) {
        answer.textContent = `No saved game of ${name} is kept in this browser.`;
        return;
      }
      const a = document.createElement('a');
      a.href = URL.createObjectURL(tar(files));
      a.download = `${name}.tar`;
      document.body.appendChild(a);
      a.click();
      a.remove();
      answer.textContent = `${name}.tar: ${files.length} files.`;
    });

    // A character brought back: the files of one character (an archive, or the files
    // themselves), never while it is in play, replacing what this browser kept of it.
    $('upload').addEventListener('change', async (e) => {
      const chosen = [...e.target.files];
      e.target.value = '';
      try {
        let files = [];
        for (const f of chosen) {
          if (f.size > MAX_FILE) throw new Error(`${f.name} is too large to be a file of the game`);
          const bytes = new Uint8Array(await f.arrayBuffer());
          if (f.name.endsWith('.tar')) files = files.concat(untar(bytes));
          else files.push({ name: f.name, data: bytes });
        }
        const sav = files.find((f) => f.name.endsWith('.sav'));
        if (!sav) throw new Error('a character\'s files include its saved game (NAME.sav)');
        const name = sav.name.slice(0, -4);
        const allowed = characterFiles(game, name);
        if (!allowed.length) throw new Error(`${name} is not a name the game can have`);
        const strangers = files.filter((f) => !allowed.includes(f.name)).map((f) => f.name);
        if (strangers.length) throw new Error(`not files of ${name}: ${strangers.join(', ')}`);
        const kept = await asked(db.transaction('files', 'readonly').objectStore('files').get(`${name}.sav`));
        if (kept && !confirm(`Replace the character ${name} this browser keeps?`)) return;
        const taken = await navigator.locks.request(characterLock(name), { ifAvailable: true }, async (lock) => {
          if (!lock) return false;
          const tx = writing(db);
          for (const n of allowed) {
            tx.objectStore('files').delete(n);
            tx.objectStore('stamps').delete(n);
          }
          for (const f of files) {
            tx.objectStore('files').put(f.data, f.name);
            tx.objectStore('stamps').put(newStamp(), f.name);
          }
          await finished(tx);
          return true;
        });
        if (!taken) throw new Error(`${name} is being played in another window`);
        note(`${name} is back: load it at the title's saved-game question.`);
      } catch (err) {
        note(`Nothing was brought back: ${err.message}.`, true);
      }
    });
  }

  function wireReplay() {
    // A recording plays in a fresh start of the page, as --replay plays it headless.
    $('replay').addEventListener('change', async (e) => {
      const f = e.target.files[0];
      e.target.value = '';
      if (!f) return;
      if (f.size > MAX_FILE) { note('That file is too large to be a key recording.', true); return; }
      sessionStorage.setItem('ostrel-replay', await f.text());
      location.reload();
    });
  }

  start().catch((e) => note(`The game cannot start here: ${e.message}`, true));
})();
