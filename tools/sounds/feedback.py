"""The interface's own sounds: the five fixed effects of the audio manager and the earphone hint."""

import pathlib
import random
import subprocess
import sys

from instruments import arpeggio, bell, burst, shimmer, thump
from synth import Part, SoundError, hz, num, sound, tone

# The hint is spoken with the same voice as the content's words and intros.
sys.path.append(str(pathlib.Path(__file__).resolve().parent.parent / "content"))
import sounds as speech  # noqa: E402


@sound("Sounds/click", level=-9)
def click():
    """Every button tap (and the hammer blow of T08): a short, soft tick."""
    return [tone(0, 0.035, "2000/800", decay=30, attack=0.001, release=0.01),
            burst(0, 0.012, 3500, 1.5, gain=-12)]


@sound("Sounds/Game/correct", level=-5)
def correct():
    """A right answer: two bright bell notes, rising a fifth."""
    return bell(0, hz("C6"), 0.45) + bell(0.11, hz("G6"), 0.7) + [tone(0.11, 0.5, num(hz("G5")), decay=30, gain=-10)]


@sound("Sounds/Game/incorrect", level=-8)
def incorrect():
    """A wrong answer: one gentle, low, rounded bonk that sinks a little."""
    return [tone(0, 0.34, "240/140", decay=36, attack=0.003, release=0.06),
            tone(0, 0.34, "480/280", "triangle", decay=45, gain=-16, fx=("lowpass", "1200")),
            burst(0, 0.03, 600, 1.0, gain=-18)]


def brass(at, length, note, gain=0.0):
    """A soft horn note: a rounded sawtooth with a gentle swell."""
    freq = num(hz(note))
    return [tone(at, length, freq, "sawtooth", decay=8, attack=0.025, release=0.08, gain=gain, fx=("lowpass", "1800")),
            tone(at, length, freq, "triangle", decay=8, attack=0.02, release=0.08, gain=gain - 4)]


@sound("Sounds/Game/win", level=-5, post=("reverb", "30", "50", "60"))
def win():
    """The end of a run: a short "ta-da-da-daa" fanfare on a C major chord with a glint on top."""
    parts = []
    for at, length, note in ((0.0, 0.14, "G4"), (0.15, 0.14, "C5"), (0.3, 0.14, "E5"), (0.45, 0.28, "G5"),
                             (0.76, 0.13, "E5")):
        parts += brass(at, length, note)
    for note in ("C5", "E5", "G5", "C6"):
        parts += brass(0.92, 1.1, note, gain=-3)
    return parts + arpeggio(0.92, [hz(n) for n in ("C7", "E7", "G7")], 0.06, 0.9, gain=-12, fade=2)


@sound("Sounds/medal", level=-6)
def medal():
    """A medal or the lucky card: a sparkling run up a bright scale and a final ring."""
    scale = [hz(n) for n in ("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7")]
    return (arpeggio(0, scale, 0.04, 0.35, gain=-4) + bell(0.38, hz("C7"), 1.0) + bell(0.38, hz("E7"), 1.0, gain=-6)
            + shimmer(random.Random(7), 0.1, 1.1, 14))


def spoken(at, text):
    """A part speaking Hanyu Pinyin `text` (tone digits) in the content's voice, trimmed and normalized."""
    run = subprocess.run(["espeak-ng", "-v", speech.VOICE, "-p", speech.PITCH, "-s", speech.INTRO_SPEED, "--stdout",
                          text], capture_output=True, check=False)
    if run.returncode or not run.stdout:
        raise SoundError(f"espeak-ng failed on {text!r}: {run.stderr.decode(errors='replace')}")
    return Part(at, None, tuple(speech.SOX_EFFECTS), run.stdout)


@sound("Sounds/earphone_3", level=-3)
def earphone():
    """The stage map's first-time hint: a soft "ding-dong", then "請戴上耳機" (please put on earphones)."""
    return bell(0, hz("E6"), 0.6, gain=-6) + bell(0.25, hz("C6"), 0.8, gain=-6) + [
        spoken(0.7, "qing3 dai4 shang4 er3 ji1")]
