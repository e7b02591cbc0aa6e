#!/usr/bin/env python3
"""Records the walkthrough (tests/walkthrough/walker.keys) from the route plan.

    python3 tools/walkthrough/record.py [BUILD_DIR]      (default: build/asan)

The plan (tools/walkthrough/route_plan.txt) is the route as a player walks it, one command
a line, with three kinds of marks:
    "w @2202"        a move and the room it must reach ("room" is typed after it to check)
    "FIGHT orc"      "kill orc" and a line of 'a' keys (auto) for the rounds
    "MUST text"      the stretch before it must print the text (a drink bought, ...)
    "RAW text"       a line typed as it is (keys at a prompt that reads single keys)
    "END"            the walk must end at THE END
Each replay is the game's own (--replay, seed 11, a new character "Walker" with the
password "walker1"), so it is the same every time.  Where a move is dropped (the first move
of a new day, the mud, an event that takes the turn) the move is typed once more; where a
stretch ends in a lost fight, a death or the Inspector's interrogation, "look" lines are
put before the stretch (each shifts the dice and the clock) until it goes well.
"""
import os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.join(ROOT, sys.argv[1] if len(sys.argv) > 1 else 'build/asan')
GAME, GAMEDIR = os.path.join(BUILD, 'ostrel'), os.path.join(BUILD, 'gamedir')
HEADER = ["# Ostrel Road key recording", "version 18.00 (Aug 2, 2001)", "seed 11", "keys", "x1 x", "",
          "yWalker", "\\{password}", "xxnxroom"]


def keys(plan):
    out = list(HEADER)
    for l in plan:
        if l.startswith('FIGHT '):
            out += ['kill ' + l[6:], 'a' * 100]
        elif l.startswith('RAW '):
            out.append(l[4:])
        elif '@' in l:
            out += [l.split('@')[0].strip(), 'room']
        else:
            out.append(l)
    return '\n'.join(out) + '\n'


def replay(plan):
    d = tempfile.mkdtemp(prefix='walk')
    try:
        game = os.path.join(d, 'game')
        shutil.copytree(GAMEDIR, game)
        subprocess.run([GAME, '--dir', game, '--new-character', 'Walker', '--headless'],
                       input=b'walker1\nwalker1\n', stdout=subprocess.DEVNULL, check=True)
        with open(os.path.join(d, 'walker.keys'), 'w') as f:
            f.write(keys(plan))
        env = dict(os.environ, OSTREL_REPLAY_PASSWORD='walker1')
        r = subprocess.run([GAME, '--replay', os.path.join(d, 'walker.keys'), '--headless'], cwd=game, env=env,
                           stdin=subprocess.DEVNULL, capture_output=True)
        return r.stdout.decode(errors='replace')
    finally:
        shutil.rmtree(d)


def fix_moves(trial):
    """Types a dropped move once more; returns the plan, the run and what went wrong."""
    for _ in range(40):
        out = replay(trial)
        rooms = [int(x) for x in re.findall(r'You are in room: (\d+)', out)]
        checked = [i for i, l in enumerate(trial) if '@' in l]
        prev, got = (rooms[0] if rooms else 2201), rooms[1:]
        for k, i in enumerate(checked):
            if k >= len(got):
                return trial, out, 'the walk ended early'
            want = int(trial[i].split('@')[1])
            if got[k] == want:
                prev = got[k]
                continue
            if got[k] != prev:
                return trial, out, 'off the path at %s: in room %d' % (trial[i], got[k])
            trial = trial[:i] + [trial[i].split('@')[0].strip()] + trial[i:]
            break
        else:
            return trial, out, None
    return trial, out, 'a move that never goes'


def main():
    plan = [l for l in open(os.path.join(ROOT, 'tools/walkthrough/route_plan.txt')).read().split('\n')
            if l.strip() and not l.startswith('#')]
    fixed, stretch = [], []
    for l in plan:
        if not (l.startswith('FIGHT ') or l.startswith('MUST ') or l == 'END'):
            stretch.append(l)
            continue
        for pad in range(16):
            trial, out, err = fix_moves(fixed + ['look'] * pad + stretch + ([l] if l.startswith('FIGHT ') else []))
            if l == 'END':
                good = err is None and 'THE END' in out
            elif l.startswith('MUST '):
                good = err is None and l[5:] in out
            else:
                seg = out[out.rfind('>kill ' + l[6:]):]
                seg = seg[:seg.find('\n>', seg.find('aaaa'))]
                good = err is None and 'died.' in seg and "isn't here" not in seg
            good = good and 'You die' not in out and "Press 'z'..." not in out
            print(l, 'with', pad, 'looks:', 'ok' if good else 'no', err or '', file=sys.stderr, flush=True)
            if good:
                break
        else:
            sys.exit('no way through: ' + l)
        fixed, stretch = trial, []
    with open(os.path.join(ROOT, 'tests/walkthrough/walker.keys'), 'w') as f:
        f.write(keys(fixed))
    print('tests/walkthrough/walker.keys: %d lines' % len(keys(fixed).split('\n')), file=sys.stderr)


main()
