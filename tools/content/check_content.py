#!/usr/bin/env python3
"""Checks the built-in content in assets/ and, with --rerun, that regenerating it gives the same content.

Exits 0 when every check passes, 1 otherwise (each failure is printed).
  check_content.py                 counts, spellings, keys; each sound decodes with a fitting length and loudness
  check_content.py --rerun         also regenerates into a temporary folder: the data must be the same byte
                                   for byte, the sounds the same set, each passing the same checks (the speech
                                   and audio tools need not give identical bytes)
  check_content.py --no-sounds     leaves the sound files out of both
The synthesized effects and music are checked (and regenerated) by ../sounds/check_effects.py,
which this runs too unless --no-sounds is given.
"""

import argparse
import filecmp
import json
import pathlib
import subprocess
import sys
import tempfile

import checks

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_ASSETS = HERE.parent.parent / "assets"
DATA = "Content"
SOUND_FOLDERS = ["Sounds/Game/Word", "Sounds/Game/WordForming", "Sounds/Game/Intro"]
EFFECTS_CHECK = HERE.parent / "sounds" / "check_effects.py"


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f), []
    except (OSError, ValueError) as e:
        return None, [f"cannot read {path}: {e}"]


def compare_trees(ours, fresh, folders, same_bytes):
    """Both runs made the same files in `folders`; with `same_bytes`, byte for byte."""
    errors = []
    for folder in folders:
        a, b = ours / folder, fresh / folder
        names = sorted({p.name for p in a.glob("*")} | {p.name for p in b.glob("*")})
        for name in names:
            if not (a / name).is_file() or not (b / name).is_file():
                errors.append(f"{folder}/{name}: present in only one of the two runs")
            elif same_bytes and not filecmp.cmp(a / name, b / name, shallow=False):
                errors.append(f"{folder}/{name}: differs when generated again")
    return errors


def compare_runs(ours, fresh, with_sounds, data, questions):
    errors = compare_trees(ours, fresh, [DATA], same_bytes=True)
    if with_sounds:
        errors += compare_trees(ours, fresh, SOUND_FOLDERS, same_bytes=False)
        errors += checks.check_sounds(fresh, data, questions)
    return errors


def check_effects(assets, rerun):
    run = subprocess.run([sys.executable, str(EFFECTS_CHECK), "--assets", str(assets)] + (["--rerun"] if rerun else []),
                         capture_output=True, text=True)
    if run.returncode == 0:
        return []
    return run.stderr.strip().splitlines() or [f"{EFFECTS_CHECK.name} failed"]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=pathlib.Path, default=DEFAULT_ASSETS)
    parser.add_argument("--rerun", action="store_true", help="regenerate and compare")
    parser.add_argument("--no-sounds", action="store_true", help="skip the sound files")
    args = parser.parse_args(argv)

    data, errors = load(args.assets / "Content" / "default_word_data.json")
    questions, more = load(args.assets / "Content" / "default_questions.json")
    errors += more
    if not errors:
        errors += checks.check_naming()
        errors += checks.check_word_data(data)
        errors += checks.check_questions(questions, data)
        errors += checks.check_blend_examples(data)
        if not args.no_sounds:
            errors += checks.check_sounds(args.assets, data, questions)
    if args.rerun and not errors:
        with tempfile.TemporaryDirectory() as fresh:
            command = [sys.executable, str(HERE / "generate_content.py"), "--assets", fresh]
            run = subprocess.run(command + (["--no-sounds"] if args.no_sounds else []), capture_output=True, text=True)
            if run.returncode:
                errors.append(f"regeneration failed: {run.stderr.strip()}")
            else:
                errors += compare_runs(args.assets, pathlib.Path(fresh), not args.no_sounds, data, questions)
    if not args.no_sounds:
        errors += check_effects(args.assets, args.rerun)
    for error in errors:
        print(f"check_content: {error}", file=sys.stderr)
    print(f"check_content: {'FAILED, ' + str(len(errors)) + ' problems' if errors else 'all checks passed'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
