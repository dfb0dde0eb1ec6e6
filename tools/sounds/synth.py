"""Sounds built from sox's synthesizer: parts placed in time, mixed, shaped and packed as Ogg Vorbis.

Every sox call gets -R, which fixes the seed of its noise, pluck and dither generators and the Ogg
stream serial, so the same description always gives the same bytes.
"""

import dataclasses
import os
import tempfile

import soxtool

RATE = 44100
# Parts are kept as 32-bit float so mixing them adds no rounding and no dither.
FLOAT = ["-e", "floating-point", "-b", "32"]


SoundError = soxtool.SoxError


@dataclasses.dataclass(frozen=True)
class Part:
    """sox effects rendered from silence (or from `wav`, the bytes of a WAV file), starting at `at` s.

    `length` is the length the effects make (None when it depends on `wav`).
    """
    at: float
    length: float
    effects: tuple
    wav: bytes = None


@dataclasses.dataclass(frozen=True)
class Sound:
    """A sound file: its parts mixed, then `post` effects, normalized to a peak of `level` dBFS.

    A looping sound is exactly `loop` seconds long and wraps the tail of its `post` effects (an echo,
    a reverb) round to its start, so it repeats without a seam.
    """
    path: str
    parts: tuple
    level: float = -6.0
    post: tuple = ()
    loop: float = 0.0
    quality: int = 3


# Sounds by resource path (without extension): (function of no arguments giving the parts, Sound options).
SOUNDS = {}


def sound(path, **options):
    """Registers the decorated function's list of parts as the sound at `path` (options as in Sound)."""
    def register(build):
        SOUNDS[path] = (build, options)
        return build
    return register


def make(path):
    build, options = SOUNDS[path]
    return Sound(path, tuple(build()), **options)


NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """The equal-tempered frequency of a note name such as "A4", "F#5" or "Bb3"."""
    steps = NOTE_STEPS[note[0]] + note.count("#") - note.count("b") + 12 * (int(note.lstrip("ABCDEFG#b")) - 4)
    return 440.0 * 2 ** (steps / 12)


def num(x):
    """A number as sox reads it, written the same way on every run."""
    return format(round(float(x), 6), "g")


def tone(at, length, freq=None, kind="sine", *, decay=0.0, attack=0.004, release=0.02, gain=0.0, fx=()):
    """A `kind` tone (or noise, when `kind` names one and `freq` is None) of `length` s starting at `at`.

    `freq` is Hz, a note name ("C5") or a sweep ("300/900" exponential, "300:900" linear); the tone
    loses `decay` dB evenly in dB over its length, fades in over `attack` and out over `release`
    seconds, and `fx` are further sox effects (filters, tremolo) applied before the gain.
    """
    if kind != "sine" and freq is not None:
        # sox 14.4 renders a falling smooth exponential sweep of any wave but a sine as silence;
        # its stepped exponential sweep ("-") is right for them.
        freq = str(freq).replace("/", "-")
    effects = ["synth", num(length), kind] + ([str(freq)] if freq is not None else [])
    if decay:
        # An exponential wave of one cycle per tone, used as amplitude modulation, falls from full
        # scale by 2 dB per step of its last parameter.
        effects += ["synth", num(length), "exp", "amod", num(1 / length), "0", "0", "0", num(decay / 2)]
    # 6 dB of headroom, so that the pitch bend and filters that ring never clip; the mix is normalized.
    effects += ["fade", "h", num(attack), num(length), num(release), "gain", "-6"]
    return Part(at, length, tuple(effects) + tuple(fx) + ("gain", num(gain)))


def rest(length):
    return ("synth", num(length), "sine", "0", "vol", "0")


def chain(parts):
    """One part playing non-overlapping `parts` one after another, with silence between them.

    A single sox call renders the whole run, which keeps long sequences (a melody, a crowd's claps) fast.
    """
    effects, cursor = [], 0.0
    for part in sorted(parts, key=lambda p: p.at):
        if part.at < cursor - 1e-9:
            raise SoundError(f"parts of a chain overlap at {part.at} s")
        if part.at > cursor:
            effects += [*rest(part.at - cursor), ":"]
        effects += [*part.effects, ":"]
        cursor = part.at + part.length
    return Part(0.0, cursor, tuple(effects[:-1]))


def vibrato(length, rate, cents):
    """sox `bend` effect swinging the pitch ±`cents` at `rate` Hz for `length` s."""
    quarter = 1 / (4 * rate)
    swings = [f"0,{num(cents)},{num(quarter)}"]
    for i in range(int((length - quarter) / (2 * quarter))):
        swings.append(f"0,{num(-2 * cents if i % 2 == 0 else 2 * cents)},{num(2 * quarter)}")
    return ("bend", "-f", "80", "-o", "32", *swings)


def run_sox(args, work, stdin=None):
    """sox with its temporary files in the folder `work`; a clipped sample is a failure too."""
    soxtool.run(args, stdin, temp=work, refuse=("clipped",))


def render_part(part, target, work):
    source = ["-t", "wav", "-"] if part.wav else ["-r", str(RATE), "-c", "1", "-n"]
    placed = ["pad", num(part.at)] if part.at else []
    run_sox([*source, "-r", str(RATE), "-c", "1", *FLOAT, target, *part.effects, *placed], work, part.wav)


def check_length(sound, packed):
    """A sound shorter than its parts (or than its loop) was cut short by a failing tool."""
    found = soxtool.facts(packed)
    if found is None:
        raise SoundError(f"{sound.path}: sox wrote a file that does not decode")
    if sound.loop:
        if abs(found.length - sound.loop) > 1 / RATE:
            raise SoundError(f"{sound.path}: lasts {found.length} s, its loop is {sound.loop} s")
        return
    extent = max([p.at + p.length for p in sound.parts if p.length is not None], default=0.0)
    if found.length < extent - 1 / RATE:
        raise SoundError(f"{sound.path}: lasts {found.length} s, its parts {extent} s")


def render(sound, target):
    """Writes `sound` into the Ogg file `target`, whole or not at all."""
    fd, packed = tempfile.mkstemp(suffix=".ogg", dir=os.path.dirname(target))
    os.close(fd)
    try:
        with tempfile.TemporaryDirectory(prefix="zg-sound-") as work:
            inputs = []
            for i, part in enumerate(sound.parts):
                inputs.append(os.path.join(work, f"{i}.wav"))
                render_part(part, inputs[-1], work)
            mix = (["-m"] if len(inputs) > 1 else []) + inputs
            out = ["-C", str(sound.quality), packed]
            if sound.loop:
                samples = f"{round(sound.loop * RATE)}s"
                dry = os.path.join(work, "dry.wav")
                run_sox([*mix, *FLOAT, dry, "pad", "0", num(sound.loop), "trim", "0", samples], work)
                # Played twice through the effects, the second round carries the first one's tail.
                run_sox(["-D", dry, dry, *out, *sound.post, "trim", samples, samples, "norm", num(sound.level)], work)
            else:
                run_sox(["-D", *mix, *out, *sound.post, "norm", num(sound.level)], work)
        check_length(sound, packed)
        os.replace(packed, target)
    finally:
        if os.path.exists(packed):
            os.remove(packed)
