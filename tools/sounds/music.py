"""The background tune: a sunny 24-bar melody in C major over bass, picked chords and a light beat.

At 120 beats a minute every note is a whole number of eighths (0.25 s = 11025 samples), so the
voices stay in step to the sample; the tune is 48 s and loops without a seam.
"""

import re

from instruments import burst, thump
from synth import chain, hz, num, sound, tone

BEAT = 0.5
BAR = 4 * BEAT
LOOP = 24 * BAR
LENGTHS = {"e": 0.5, "q": 1, "dq": 1.5, "h": 2, "dh": 3}  # in beats

# One bar a line: note (or "-" for a rest) and length. Sections A (bars 1-8), B (9-16), A' (17-24).
A_OPENING = """
E5q G5q G5e A5e G5q
E5q C5q A4h
F5q A5q A5e G5e F5q
D5q E5e F5e G5h
E5q G5q C6q B5e A5e
A5q G5e E5e C5h
"""
MELODY = A_OPENING + """
F5e E5e F5e A5e G5e F5e E5e D5e
C5dh -q
A5dq G5e F5q A5q
B5dq A5e G5h
G5q E5q B4q E5q
C6dq B5e A5h
A5e G5e F5e G5e A5q F5q
G5e F5e E5e F5e G5q D5q
E5q C5q D5q F5q
G5q F5q E5q D5q
""" + A_OPENING + """
F5e A5e C6q B5e G5e D5q
C5q G4q B4q D5q
"""

# The chords of each bar, one per bar or two of two beats each.
HARMONY = """
C | Am | F | G | C | Am | F G | C |
F | G | Em | Am | F | G | C Dm | G |
C | Am | F | G | C | Am | F G | C G7
"""
CHORDS = {"C": "CEG", "Am": "ACE", "F": "FAC", "G": "GBD", "Em": "EGB", "Dm": "DFA", "G7": "GBDF"}


def melody_notes():
    """[(start s, length s, note or None)] of the melody."""
    notes, at = [], 0.0
    for bar, line in enumerate(line for line in MELODY.splitlines() if line.strip()):
        beats = 0.0
        for token in line.split():
            name, length = re.fullmatch(r"([A-G][#b]?\d|-)(e|q|dq|h|dh)", token).groups()
            notes.append((at, LENGTHS[length] * BEAT, None if name == "-" else name))
            at += LENGTHS[length] * BEAT
            beats += LENGTHS[length]
        if beats != 4:
            raise ValueError(f"melody bar {bar + 1} holds {beats} beats")
    if at != LOOP:
        raise ValueError(f"the melody lasts {at} s, not {LOOP} s")
    return notes


def chord_spans():
    """[(start s, length s, chord name)] of the harmony."""
    spans = []
    for bar, chords in enumerate(HARMONY.replace("\n", " ").split("|")):
        names = chords.split()
        for i, name in enumerate(names):
            spans.append((bar * BAR + i * BAR / len(names), BAR / len(names), name))
    if bar * BAR + BAR != LOOP:
        raise ValueError(f"the harmony holds {bar + 1} bars")
    return spans


def placed(letter, low):
    """The note of pitch letter `letter` at or above the note `low`, within an octave."""
    for octave in range(int(low[-1]), int(low[-1]) + 2):
        if hz(f"{letter}{octave}") >= hz(low) - 0.01:
            return f"{letter}{octave}"
    raise ValueError(letter)


def melody_voice(notes, kind, octave_ratio, gain):
    parts = [tone(at, length, num(hz(note) * octave_ratio), kind, decay=min(24.0, 14 * length), attack=0.01,
                  release=0.06, gain=gain, fx=("lowpass", "3000")) for at, length, note in notes if note]
    return chain(parts)


def bass_voice(spans):
    """Root and fifth in turn, a quarter note each, low and round."""
    parts = []
    for start, length, name in spans:
        root = placed(CHORDS[name][0], "E2")
        fifth = placed(CHORDS[name][2], root)
        for i in range(int(length / BEAT)):
            parts.append(tone(start + i * BEAT, BEAT, num(hz(root if i % 2 == 0 else fifth)), "triangle", decay=18,
                              attack=0.005, release=0.05, gain=-3, fx=("lowpass", "600")))
    return chain(parts)


def picked_voice(spans):
    """The chord picked in eighths: lowest, highest, middle, highest."""
    parts = []
    for start, length, name in spans:
        notes = sorted((placed(letter, "G3") for letter in CHORDS[name]), key=hz)
        pattern = (notes[0], notes[-1], notes[1], notes[-1])
        for i in range(int(length / (BEAT / 2))):
            parts.append(tone(start + i * BEAT / 2, BEAT / 2, num(hz(pattern[i % 4])), "pluck", decay=20,
                              attack=0.003, release=0.04, fx=("lowpass", "2200")))
    return chain(parts)


def beat_voices(length):
    """A soft kick on beats 1 and 3 and a shaker on every off-beat."""
    bars = int(length / BAR)
    kicks = [thump(bar * BAR + beat * BEAT, 110, 50, 0.15, gain=-4) for bar in range(bars) for beat in (0, 2)]
    shakes = [burst(i * BEAT + BEAT / 2, 0.05, 7000, 1.5, decay=20, gain=-14, attack=0.01) for i in range(bars * 4)]
    return [chain(kicks), chain(shakes)]


PATH = "Sounds/tunewell-sunny"


@sound(PATH, level=-10, loop=LOOP, quality=2, post=("reverb", "30", "50", "60"))
def tune():
    notes, spans = melody_notes(), chord_spans()
    return [melody_voice(notes, "triangle", 1, 0), melody_voice(notes, "sine", 2, -14), bass_voice(spans),
            picked_voice(spans)] + beat_voices(LOOP)
