#!/usr/bin/env python3
"""A deterministic, varied mix of game commands drawn from a seed, for whole-process runs.

Prints the key stream for a headless game: the title and the Demo load, then COUNT command
lines (walks, looks, takes and drops, fights, shops, menus, stray digits and keys), then a
save and a quit.  The same seed always gives the same stream, so two builds fed the same
stream with the same --seed must print the same transcript.

Usage: bench/command_mix.py SEED [COUNT]      (COUNT defaults to 5000)
"""
import pathlib
import random
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def object_words():
    text = (ROOT / "content/world/objects.toml").read_text()
    words = set()
    for _, name, keyword in re.findall(r'\{n=(\d+), name="([^"]*)"(?:, keyword="([^"]*)")?', text):
        word = (keyword or name).lower().split()[-1]
        if word.isalpha():
            words.add(word)
    return sorted(words)


MOVES = ["n", "s", "e", "w", "u", "d", "north", "south", "east", "west", "up", "down"]
VERBS = ["get", "take", "drop", "wield", "unwield", "wear", "remove", "examine", "exa", "kill",
         "buy", "sell", "use", "drink", "read", "assess", "demand", "give", "put", "lock",
         "unlock", "appraise", "look at"]
PLAIN = ["look", "i", "inventory", "score", "time", "wealth", "list", "hint", "skills", "pray",
         "allies", "bodyguard", "calendar", "character", "say hello", "light torch", "return",
         "revive", "drop all", "sell all", "get all from bag", "put all in bag", "shine armor",
         "death chart", "history", "scores", "hiscore", "events", "fire", "dispell", "learn",
         "level up", "search", "enter portal", "drink water", "play", "sound", "no music",
         "verbose", "no verbose", "help", "fhelp", "faldor follow", "faldor wait", "faldor, stay",
         "tell faldor to follow", "!!", "", "and", "n then s", "get key and drop key",
         "z", "z", "z"]  # "z" answers the interrogation's and the show's "Press 'z'..."
KEYS = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "y", "n", "x", "q", "r", "s", "f", "g",
        " ", "d", "\x1b"]


def command(rng, words):
    r = rng.random()
    if r < 0.30:
        return rng.choice(MOVES)
    if r < 0.60:
        return rng.choice(VERBS) + " " + rng.choice(words)
    if r < 0.85:
        return rng.choice(PLAIN)
    if r < 0.95:
        return rng.choice(KEYS)
    return str(rng.randint(-5, 40000))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    seed = int(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    rng = random.Random(seed)
    words = object_words()
    out = [" 1 xsyDemo\ndemo\nxxnx"]  # title, load, autosave off, introduction
    for _ in range(count):
        out.append(command(rng, words) + "\n")
    out.append("save\nquit\ny\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
