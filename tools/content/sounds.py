"""Spoken sounds of the content: Mandarin from espeak-ng, trimmed and packed as Ogg Vorbis by sox."""

import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile

import zhuyin

sys.path.append(str(pathlib.Path(__file__).resolve().parent.parent / "sounds"))
import soxtool  # noqa: E402

# The Pinyin voice reads tone digits (5 for the neutral tone); the cmn voice would
# spell characters out in English, so it is never given characters.
VOICE = "cmn-latn-pinyin+f3"
PITCH = "60"
WORD_SPEED = "130"
INTRO_SPEED = "150"
# -R makes sox's output repeatable (fixed Ogg stream serial); silence below -45 dB is cut at
# both ends, a short pad keeps the onset clean, and each sound is normalized to -3 dB.
SOX_EFFECTS = ["silence", "1", "0.01", "-45d", "reverse", "silence", "1", "0.01", "-45d", "reverse",
               "pad", "0.03", "0.05", "norm", "-3"]
SOX_QUALITY = "2"
# What a spoken sound may last (seconds) and how loud it is (dBFS), by folder: a file outside these
# was cut short or spoiled by a tool.
LENGTHS = {"Sounds/Game/Word": (0.15, 3.0), "Sounds/Game/WordForming": (0.3, 4.0), "Sounds/Game/Intro": (1.0, 15.0)}
PEAKS = (-6.0, 0.0)
QUIETEST = -35.0

SoundError = soxtool.SoxError


def judge(assets, path):
    """Problems of the spoken sound at `path` (under `assets`, without extension)."""
    return soxtool.judge(assets / (path + ".ogg"), LENGTHS[os.path.dirname(path)], PEAKS, QUIETEST)


def plan(data, questions, speech):
    """[(path under assets without extension, text for the synthesizer, speed)] for every content sound."""
    jobs = {}
    for s in data["singles"]:
        jobs[f"Sounds/Game/Word/{s['pinyin']}"] = (zhuyin.speech_of(s["pinyin"]), WORD_SPEED)
    for key, text in speech["symbols"].items():
        jobs[f"Sounds/Game/Word/{key}"] = (text, WORD_SPEED)
    for name, text in speech["tone_pieces"].items():
        jobs[f"Sounds/Game/Word/{name}"] = (text, WORD_SPEED)
    for f in data["formings"]:
        text = " ".join(zhuyin.speech_of(p) for p in f["pinyin"].split("_"))
        jobs[f"Sounds/Game/WordForming/{f['pinyin']}"] = (text, WORD_SPEED)
    for q in questions:
        if q["intro"]:
            if q["intro"] not in speech["intros"]:
                raise SoundError(f"no spoken text for intro {q['intro']}")
            jobs[f"Sounds/Game/Intro/{q['intro']}"] = (speech["intros"][q["intro"]][1], INTRO_SPEED)
    return [(path, text, speed) for path, (text, speed) in sorted(jobs.items())]


def synthesize(text, speed, assets, path):
    """Speaks `text` into the sound at `path` under `assets`, written whole and checked, or not at all."""
    target = str(assets / (path + ".ogg"))
    speak = subprocess.run(["espeak-ng", "-v", VOICE, "-p", PITCH, "-s", speed, "--stdout", text],
                           capture_output=True, check=False)
    if speak.returncode or not speak.stdout:
        raise SoundError(f"espeak-ng failed on {text!r}: {speak.stderr.decode(errors='replace')}")
    fd, partial = tempfile.mkstemp(suffix=".ogg", dir=os.path.dirname(target))
    os.close(fd)
    try:
        with tempfile.TemporaryDirectory(prefix="zg-speech-") as work:
            soxtool.run(["-t", "wav", "-", "-C", SOX_QUALITY, partial] + SOX_EFFECTS, speak.stdout, temp=work)
        problems = soxtool.judge(pathlib.Path(partial), LENGTHS[os.path.dirname(path)], PEAKS, QUIETEST)
        if problems:
            raise SoundError(f"{path} spoken from {text!r}: {'; '.join(problems)}")
        os.replace(partial, target)
    finally:
        if os.path.exists(partial):
            os.remove(partial)


def write_all(assets, jobs, workers):
    """Writes every planned sound and removes stale ones from the content's sound folders."""
    folders = {os.path.dirname(path) for path, _, _ in jobs}
    for folder in folders:
        os.makedirs(assets / folder, exist_ok=True)
    wanted = {str(assets / (path + ".ogg")) for path, _, _ in jobs}
    for folder in folders:
        for name in os.listdir(assets / folder):
            full = str(assets / folder / name)
            if name.endswith((".ogg", ".wav")) and full not in wanted:
                os.remove(full)
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = [pool.submit(synthesize, text, speed, assets, path) for path, text, speed in jobs]
        for future in futures:
            future.result()
