#!/usr/bin/env python3
"""Makes the built-in word data, question list and their sounds from packaged Debian data.

Reads libchewing3-data (Taiwan readings and word frequencies), unicode-data
(Unihan grade levels, frequencies, Big5 levels, variants) and rime-essay (word
counts), together with the checked-in tables in data/, and writes into assets/:
  Content/default_word_data.json   Content/default_questions.json   Content/NOTICE
  Sounds/Game/Word/*.ogg   Sounds/Game/WordForming/*.ogg   Sounds/Game/Intro/*.ogg
The same inputs always give the same bytes.
"""

import argparse
import json
import os
import pathlib
import shutil
import sys
import time

import checks
import formings
import singles
import sounds
import sources
import word_data

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE / "data"
DEFAULT_ASSETS = HERE.parent.parent / "assets"


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    path.write_text(text + "\n", encoding="utf-8")


def build_content():
    """(word data, question list) made from the packaged data and the checked-in tables."""
    overrides = load_json(DATA / "overrides.json")
    plan = load_json(DATA / "questions.json")
    phrases = sources.read_chewing()
    big5 = sources.read_big5_level1()
    required = list(dict.fromkeys(overrides["required"] + word_data.plan_characters(plan)))
    chosen = singles.choose_singles(phrases, sources.read_unihan_ranks(), big5, sources.read_essay_counts(big5),
                                    overrides, required)
    table = formings.phrase_readings(phrases)
    words = formings.read_list(DATA / "formings.txt")
    data = {
        "singles": [word_data.single_record(ch, syllable) for ch, syllable in chosen],
        "formings": [word_data.forming_record(w, formings.reading_of(w, table, overrides["forming_readings"]))
                     for w in words],
    }
    return data, word_data.question_entries(plan)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", type=pathlib.Path, default=DEFAULT_ASSETS,
                        help="the assets folder to write into (default: the repository's)")
    parser.add_argument("--no-sounds", action="store_true", help="write the texts only")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="sounds made at once")
    args = parser.parse_args(argv)

    started = time.monotonic()
    try:
        data, questions = build_content()
        errors = checks.check_word_data(data) + checks.check_questions(questions, data)
        if errors:
            raise singles.ContentError("\n".join(errors))
        content = args.assets / "Content"
        write_json(content / "default_word_data.json", data)
        write_json(content / "default_questions.json", questions)
        shutil.copyfile(DATA / "NOTICE", content / "NOTICE")
        if not args.no_sounds:
            jobs = sounds.plan(data, questions, load_json(DATA / "speech.json"))
            sounds.write_all(args.assets, jobs, args.jobs)
            errors = checks.check_sounds(args.assets, data, questions)
            if errors:
                raise sounds.SoundError("\n".join(errors))
    except (OSError, ValueError, LookupError, RuntimeError) as e:
        print(f"generate_content: {e}", file=sys.stderr)
        return 1
    print(f"generate_content: {len(data['singles'])} singles, {len(data['formings'])} formings, "
          f"{len(questions)} question entries in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
