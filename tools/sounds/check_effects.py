#!/usr/bin/env python3
"""Checks the synthesized effects and music in assets/ and, with --rerun, that regenerating them still works.

Exits 0 when every check passes, 1 otherwise (each failure is printed).
  check_effects.py            every sound is there, decodes, and has a fitting length and loudness; nothing
                              stale; every sound path written in the game's sources has a file
  check_effects.py --rerun    also regenerates into a temporary folder and checks those sounds the same way
                              (sox need not give identical bytes)
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

import generate_effects
import music
import soxtool
import synth

HERE = pathlib.Path(__file__).resolve().parent
SOURCES = HERE.parent.parent / "app"
LONGEST_EFFECT = 5.0       # seconds
MUSIC_LENGTH = (30.0, 60.0)
PEAK_SLACK = 3.0           # dB the packed peak may stray from the level a sound is normalized to
QUIETEST = -45.0           # dBFS overall
BUDGET = 1536 * 1024       # bytes for all of them together
# A whole resource path in a string literal ("Sounds/Game/Effect/T07_ball"), not a folder prefix.
SOUND_LITERAL = re.compile(r'"(Sounds/[^"\s]*[^"\s/])"')
EXTENSIONS = (".wav", ".ogg", ".mp3")  # what the resource store tries for a sound


def check_sound(assets, path, options):
    loop = options.get("loop", 0.0)
    if loop:
        lengths = (loop - 1 / synth.RATE, loop + 1 / synth.RATE)
    else:
        lengths = MUSIC_LENGTH if path == music.PATH else (0.01, LONGEST_EFFECT)
    level = options.get("level", synth.Sound.level)
    peaks = (level - PEAK_SLACK, min(0.0, level + PEAK_SLACK))
    return soxtool.judge(assets / (path + ".ogg"), lengths, peaks, QUIETEST)


def check_assets(assets):
    errors = []
    for path, (_, options) in sorted(synth.SOUNDS.items()):
        errors += check_sound(assets, path, options)
    expected = {path + ".ogg" for path in synth.SOUNDS}
    own = assets / generate_effects.OWN_FOLDER
    for file in sorted(own.glob("*")) if own.is_dir() else []:
        if f"{generate_effects.OWN_FOLDER}/{file.name}" not in expected:
            errors.append(f"{file} is not made by the generator")
    size = sum((assets / name).stat().st_size for name in expected if (assets / name).is_file())
    if size > BUDGET:
        errors.append(f"the effects and music take {size} bytes, more than {BUDGET}")
    return errors


def check_named_in_sources(assets, sources):
    """Every sound the game's code names by its whole path exists."""
    errors = []
    for source in sorted(p for p in sources.rglob("*") if p.suffix in (".h", ".cpp")):
        for path in sorted(set(SOUND_LITERAL.findall(source.read_text(encoding="utf-8", errors="replace")))):
            if not any((assets / (path + ext)).is_file() for ext in EXTENSIONS):
                errors.append(f"{source.relative_to(sources.parent)} names {path}, which has no sound file")
    return errors


def check_rerun():
    with tempfile.TemporaryDirectory() as fresh:
        run = subprocess.run([sys.executable, str(HERE / "generate_effects.py"), "--assets", fresh],
                             capture_output=True, text=True, check=False)
        if run.returncode:
            return [f"regeneration failed: {run.stderr.strip()}"]
        return check_assets(pathlib.Path(fresh))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=pathlib.Path, default=generate_effects.DEFAULT_ASSETS)
    parser.add_argument("--rerun", action="store_true", help="regenerate and check again")
    args = parser.parse_args(argv)

    errors = check_assets(args.assets) + check_named_in_sources(args.assets, SOURCES)
    if args.rerun and not errors:
        errors += check_rerun()
    for error in errors:
        print(f"check_effects: {error}", file=sys.stderr)
    print(f"check_effects: {'FAILED, ' + str(len(errors)) + ' problems' if errors else 'all checks passed'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
