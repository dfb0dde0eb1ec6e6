#!/usr/bin/env python3
"""Synthesizes the game's effect sounds and its background music with sox into assets/Sounds/.

Writes, as Ogg Vorbis: the five fixed effects (Sounds/click, Sounds/Game/correct, Sounds/Game/incorrect,
Sounds/Game/win, Sounds/medal), the earphone hint (Sounds/earphone_3, spoken by espeak-ng), every
mini-game effect under Sounds/Game/Effect/ and the looping tune Sounds/tunewell-sunny. Stale files in
Sounds/Game/Effect/ are removed. The same description always gives the same bytes.
"""

import argparse
import concurrent.futures
import os
import pathlib
import sys
import time

import feedback  # noqa: F401  (each of these registers its sounds)
import game_effects
import music  # noqa: F401
import synth

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_ASSETS = HERE.parent.parent / "assets"
# The one folder that holds nothing but these sounds.
OWN_FOLDER = game_effects.EFFECT.rstrip("/")


def remove_stale(assets):
    folder = assets / OWN_FOLDER
    wanted = {path.rsplit("/", 1)[1] + ".ogg" for path in synth.SOUNDS if path.startswith(game_effects.EFFECT)}
    for name in sorted(os.listdir(folder)):
        if name.endswith((".ogg", ".wav")) and name not in wanted:
            os.remove(folder / name)


def write_all(assets, workers):
    """Renders every sound into `assets`; returns their paths."""
    targets = {path: assets / (path + ".ogg") for path in sorted(synth.SOUNDS)}
    for target in targets.values():
        target.parent.mkdir(parents=True, exist_ok=True)
    remove_stale(assets)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(synth.render, synth.make(path), str(target)) for path, target in targets.items()]
        for future in futures:
            future.result()
    return list(targets.values())


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=pathlib.Path, default=DEFAULT_ASSETS,
                        help="the assets folder to write into (default: the repository's)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="sounds made at once")
    args = parser.parse_args(argv)

    started = time.monotonic()
    try:
        written = write_all(args.assets, args.jobs)
    except (OSError, ValueError, RuntimeError) as e:
        print(f"generate_effects: {e}", file=sys.stderr)
        return 1
    size = sum(path.stat().st_size for path in written)
    print(f"generate_effects: {len(written)} sounds, {size / 1024:.0f} KiB in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
