"""The mini-games' effect sounds under Sounds/Game/Effect/, named after the games that play them.

Each is soft and short, with no hard highs: filtered noise for scrapes and steps, sine sweeps for
knocks and hops, bells for finds and finishes. Looping sounds are marked with their loop length.
"""

import random

from instruments import arpeggio, bell, burst, shimmer, thump, voiced
from synth import chain, hz, num, sound, tone, vibrato

EFFECT = "Sounds/Game/Effect/"


@sound(EFFECT + "D03_T11_Chopping", level=-6)
def chopping():
    """A piece lands on the board: one woody knife chop."""
    return [thump(0, 200, 120, 0.12), burst(0, 0.06, 1300, 1.2, gain=-3), burst(0.004, 0.03, 3000, 1.0, gain=-14)]


@sound(EFFECT + "D04_T10_car_engine", level=-5)
def car_engine():
    """A toy car drives off: an engine revving up with a throaty putter."""
    parts = []
    for detune, gain in ((1.0, 0), (1.02, -3)):
        parts.append(tone(0, 1.5, f"{num(62 * detune)}/{num(140 * detune)}", "sawtooth", attack=0.12, release=0.5,
                          gain=gain, fx=("tremolo", "24", "60", "lowpass", "700")))
    return parts + [burst(0, 1.5, 250, 1.5, "brownnoise", decay=12, gain=-12, attack=0.1)]


@sound(EFFECT + "D05_dig", level=-10, loop=1.0)
def groundhog_dig():
    """A groundhog digging, looped: quick scrapes in soft earth with a little thud."""
    scrapes = ((0.0, 1500, 0), (0.25, 1900, -4), (0.5, 1300, -1), (0.75, 1750, -5))
    return ([burst(at, 0.14, centre, 1.5, decay=24, gain=gain, attack=0.02) for at, centre, gain in scrapes]
            + [thump(0.0, 130, 80, 0.08, gain=-8), thump(0.5, 120, 75, 0.08, gain=-10)])


@sound(EFFECT + "D05_jump", level=-9)
def groundhog_jump():
    """A groundhog hops out: a quick slide-whistle "whoop" up."""
    return [thump(0, 160, 90, 0.06, gain=-8),
            tone(0.02, 0.24, "300/950", decay=12, attack=0.01, release=0.06),
            tone(0.02, 0.24, "600/1900", "triangle", decay=20, attack=0.01, release=0.06, gain=-16)]


def bubbles(starts, pitches, gain=0.0):
    """Rising bloops, one per start time (s) and starting pitch (Hz)."""
    return [tone(at, 0.07, f"{num(f)}/{num(f * 2.3)}", decay=18, attack=0.003, release=0.015, gain=gain - i)
            for i, (at, f) in enumerate(zip(starts, pitches))]


@sound(EFFECT + "D07_T06_bubble", level=-7)
def dolphin_bubbles():
    """A dolphin blows the cards out: a handful of bubbles."""
    return bubbles((0.0, 0.07, 0.15, 0.21, 0.3, 0.36), (480, 640, 420, 760, 560, 700))


@sound(EFFECT + "T15_bubble", level=-7)
def raccoon_bubble():
    """T15's new question: one big bubble with a small one after it."""
    return bubbles((0.0, 0.11), (260, 620))


@sound(EFFECT + "Explosion", level=-6)
def explosion():
    """A wrong card goes up (T14) or a planet is hit: a soft, round cartoon "poof"."""
    return [burst(0, 0.9, 300, 2.0, "brownnoise", decay=40, attack=0.004),
            thump(0, 110, 40, 0.4, gain=-2),
            burst(0, 0.15, 1200, 1.5, decay=30, gain=-10)]


@sound(EFFECT + "Laser", level=-8)
def laser():
    """The plane fires at a planet: a soft space "pew"."""
    return [tone(0, 0.28, "1600/280", decay=18, attack=0.002, release=0.05),
            tone(0, 0.28, "1600/280", "square", decay=24, attack=0.002, release=0.05, gain=-18, fx=("lowpass", "3000"))]


@sound(EFFECT + "T02_squirrel", level=-11, loop=0.6)
def squirrel_scamper():
    """A squirrel climbing or running, looped: light claw taps in a gallop."""
    taps = (0.0, 0.045, 0.15, 0.195, 0.3, 0.345, 0.45, 0.495)
    return [burst(at, 0.018, 3800 if i % 2 else 3000, 1.2, decay=30, gain=-5 * (i % 2), attack=0.0005)
            for i, at in enumerate(taps)] + [thump(at, 300, 200, 0.03, gain=-14) for at in taps[::2]]


@sound(EFFECT + "T03_clap", level=-7, post=("fade", "h", "0.05", "2.4", "0.9"))
def applause():
    """The dog race is over: a little crowd clapping."""
    rng = random.Random(3)
    crowd = []
    for _ in range(10):
        centre, period = rng.uniform(1000, 2200), rng.uniform(0.2, 0.28)
        at = rng.uniform(0, 0.15)
        claps = []
        while at < 2.3:
            claps.append(burst(at, 0.03, centre, 1.2, decay=30, gain=rng.uniform(-6, 0), attack=0.0005))
            at += period + rng.uniform(-0.02, 0.02)
        crowd.append(chain(claps))
    return crowd


@sound(EFFECT + "T03_dog_bark", level=-8, post=("pad", "0", "0.1"))
def dog_bark():
    """A puppy runs a step: one short, friendly "woof" (played twice in a row)."""
    return voiced(0, 0.17, "560/360", ((700, 1.2, 0), (1500, 1.0, -6), (3000, 1.0, -18)), attack=0.008,
                  release=0.06) + [burst(0, 0.08, 1200, 1.5, decay=30, gain=-14)]


@sound(EFFECT + "T03_dog_rank", level=-8)
def dog_rank():
    """A dog crosses the finish line: a bright little bell."""
    return bell(0, hz("A6"), 0.9) + bell(0, hz("A6") * 1.006, 0.9, gain=-6) + bell(0.08, hz("E7"), 0.6, gain=-10)


@sound(EFFECT + "T04_dig", level=-9)
def pickaxe():
    """The miner's pick strikes rock: a short "tink" on stone."""
    ring = ((2200, 0), (3350, -6), (4900, -11))
    return ([tone(0, 0.16, num(f), decay=40, attack=0.0008, release=0.04, gain=g) for f, g in ring]
            + [burst(0, 0.04, 1500, 1.5, gain=-4), thump(0, 150, 90, 0.08, gain=-6)])


@sound(EFFECT + "T04_diamond", level=-7)
def diamond():
    """A diamond turns up: three quick glints."""
    return arpeggio(0, [hz(n) for n in ("E6", "B6", "E7")], 0.07, 0.5) + shimmer(random.Random(11), 0.05, 0.6, 6)


@sound(EFFECT + "T04_diamond_final", level=-5, post=("reverb", "40", "50", "70"))
def diamond_final():
    """The last, big diamond: a sparkling run and a ringing major chord."""
    run = arpeggio(0, [hz(n) for n in ("C6", "E6", "G6", "C7", "E7", "G7")], 0.05, 0.5, gain=-3)
    chord = []
    for note in ("C5", "E5", "G5", "C6"):
        chord += bell(0.32, hz(note), 1.4, gain=-4)
    return run + chord + shimmer(random.Random(13), 0.3, 1.5, 12)


@sound(EFFECT + "T07_ball", level=-7)
def ball_hit():
    """The ball hits the board: a hollow "pock" and a short whoosh."""
    return [tone(0, 0.07, "950/620", decay=40, attack=0.0008, release=0.02),
            tone(0, 0.05, "1900/1240", "triangle", decay=40, attack=0.0008, release=0.02, gain=-12),
            burst(0, 0.03, 2400, 1.0, gain=-6),
            burst(0.03, 0.45, 900, 2.0, decay=6, gain=-14, attack=0.12)]


@sound(EFFECT + "T10_fireworks", level=-5)
def fireworks():
    """A firework whistles up, bursts softly and crackles."""
    rng = random.Random(17)
    crackle = []
    at = 0.85
    while at < 2.0:
        crackle.append(burst(at, 0.015, rng.uniform(2500, 5000), 1.0, gain=-2 - 12 * (at - 0.85), attack=0.0005))
        at += rng.uniform(0.03, 0.08)
    return ([tone(0, 0.7, "700/1900", attack=0.05, release=0.06, gain=-10, fx=vibrato(0.7, 12, 20)),
             burst(0.72, 0.8, 400, 2.0, "brownnoise", decay=40, attack=0.003),
             thump(0.72, 90, 40, 0.3, gain=-3), chain(crackle)]
            + shimmer(rng, 0.8, 1.8, 8, gain=-22))


@sound(EFFECT + "T12_door", level=-7)
def door():
    """A door opens or shuts: a latch click and a soft wooden clunk."""
    return [tone(0, 0.015, "2400/1700", attack=0.0005, release=0.005, gain=-14),
            thump(0.03, 130, 85, 0.2), burst(0.03, 0.12, 500, 1.5, decay=30, gain=-6)]


@sound(EFFECT + "T12_girl_laugh", level=-8)
def girl_laugh():
    """The girl giggles: "hee-hee-hee-hee-hee", each a little lower."""
    vowel_i = ((330, 1.0, 0), (2600, 0.8, -12), (3300, 0.8, -20))
    parts = []
    for i, at in enumerate((0.0, 0.15, 0.29, 0.42, 0.55)):
        f = 640 - 25 * i
        parts += [burst(at, 0.03, 3000, 1.5, gain=-16)]
        parts += voiced(at + 0.02, 0.1, f"{num(f)}/{num(f * 0.9)}", vowel_i, attack=0.015, release=0.04)
    return parts


@sound(EFFECT + "T15_laugh", level=-8)
def raccoon_laugh():
    """The raccoon chuckles: a cheeky, lower "he-he-he-he-he-he"."""
    vowel_e = ((560, 1.0, 0), (1800, 0.8, -6), (2600, 0.8, -14))
    parts = []
    for i in range(6):
        at, f = i * 0.13, 330 - 12 * i
        parts += [burst(at, 0.025, 2000, 1.5, gain=-14)]
        parts += voiced(at + 0.015, 0.09, f"{num(f)}/{num(f * 0.92)}", vowel_e, attack=0.012, release=0.035)
    return parts


def boing(at, low, high, length, gain=0.0):
    """A spring: a wobbling sine rising from `low` to `high` Hz."""
    return tone(at, length, f"{num(low)}/{num(high)}", decay=24, attack=0.004, release=0.08, gain=gain,
                fx=vibrato(length, 16, 150))


@sound(EFFECT + "T12_jump", level=-7)
def girl_jump():
    """The girl jumps for joy: a springy "boing"."""
    return [thump(0, 150, 90, 0.06, gain=-8), boing(0.02, 220, 520, 0.45)]


@sound(EFFECT + "T12_motor", level=-6)
def scooter():
    """The ride comes along: a little motor putt-putting, and two cheerful beeps of the horn."""
    horn = []
    for at in (1.7, 1.95):
        horn += [tone(at, 0.14, num(hz("A5")), "triangle", attack=0.01, release=0.03, gain=-10),
                 tone(at, 0.14, num(hz("C#6")), "triangle", attack=0.01, release=0.03, gain=-12)]
    return [tone(0, 2.3, "48/62", "sawtooth", attack=0.2, release=0.6, fx=("tremolo", "11", "80", "lowpass", "500")),
            tone(0, 2.3, "96/124", "square", attack=0.2, release=0.6, gain=-14, fx=("tremolo", "11", "80", "lowpass",
                                                                                    "800"))] + horn


@sound(EFFECT + "T13_sheep", level=-6)
def sheep():
    """A sheep: "baa-a-a" with its bleating wobble."""
    vowel_a = ((750, 1.0, 0), (1250, 1.0, -4), (2600, 0.7, -14))
    return voiced(0, 0.9, "300/265", vowel_a, wobble=(7, 40), attack=0.06, release=0.25)


@sound(EFFECT + "T13_whistle", level=-11)
def shepherd_whistle():
    """The shepherd whistles for the dog: "fweet-fweeoo"."""
    return [tone(0, 0.25, "1500/2300", attack=0.03, release=0.04),
            tone(0.3, 0.45, "2300/1600", attack=0.02, release=0.12, fx=vibrato(0.45, 6, 25)),
            burst(0, 0.75, 2000, 1.0, decay=6, gain=-22, attack=0.03)]


@sound(EFFECT + "T14_box", level=-7)
def boxes():
    """The camel's boxes are set out: two soft cardboard thumps."""
    return [thump(0, 180, 110, 0.1), burst(0, 0.06, 700, 1.5, gain=-5),
            thump(0.13, 160, 100, 0.1, gain=-3), burst(0.13, 0.06, 650, 1.5, gain=-8)]


def footstep(at, gain=0.0):
    """A padded foot on sand."""
    return [burst(at, 0.16, 350, 1.5, "brownnoise", decay=20, gain=gain, attack=0.02),
            burst(at + 0.02, 0.1, 2500, 1.0, decay=20, gain=gain - 16, attack=0.01)]


def camel_bell(at, note, gain=-8.0):
    return bell(at, hz(note), 0.5, gain, partials=((1.0, 0, 30), (2.76, -12, 45), (5.4, -22, 60)))


@sound(EFFECT + "T14_walk", level=-9)
def camel_walk():
    """A camel walks in (2 s): slow padded steps and its little bell."""
    parts = []
    for i, at in enumerate((0.05, 0.55, 1.05, 1.55)):
        parts += footstep(at, gain=-3 * (i % 2))
    return parts + camel_bell(0.3, "G6") + camel_bell(1.3, "G6")


@sound(EFFECT + "T14_walk_end", level=-9, loop=2.0)
def caravan_walk():
    """The caravan leaves, looped: many steps and bells."""
    parts = []
    for i in range(8):
        parts += footstep(i * 0.25, gain=-2 * (i % 3))
    for at, note in ((0.1, "G6"), (0.6, "E6"), (1.1, "G6"), (1.6, "D6")):
        parts += camel_bell(at, note)
    return parts


@sound(EFFECT + "T14_camel_end", level=-6, post=("reverb", "30", "50", "60"))
def caravan_tune():
    """The caravan sets off: a happy little tune over camel bells."""
    tune = (("D5", 0.0, 0.2), ("E5", 0.2, 0.2), ("F#5", 0.4, 0.2), ("A5", 0.6, 0.4),
            ("B5", 1.0, 0.2), ("A5", 1.2, 0.2), ("F#5", 1.4, 0.2), ("D6", 1.6, 0.6))
    parts = [tone(at, length, num(hz(note)), "pluck", release=0.05, fx=("lowpass", "3000")) for note, at, length in tune]
    for at in (0.0, 0.6, 1.2, 1.6):
        parts += camel_bell(at, "A6", gain=-12)
    return parts


@sound(EFFECT + "T15_iron", level=-9)
def iron_pan():
    """A wrong tap in T15: a small iron pan goes "bonk" and rings softly."""
    ring = ((420, 0, 36), (1080, -8, 45), (1990, -14, 55), (2900, -20, 60))
    return ([tone(0, 0.7, f"{num(f)}/{num(f * 0.98)}", decay=d, attack=0.001, release=0.1, gain=g) for f, g, d in ring]
            + [thump(0, 180, 100, 0.1, gain=-6)])


@sound(EFFECT + "T15_end_apple", level=-6)
def apple():
    """The end of T15: an apple drops with a "whee", lands with a plop, and a twinkle follows."""
    return ([tone(0, 0.4, "1400/500", attack=0.02, release=0.05, gain=-8),
             thump(0.42, 300, 120, 0.14), burst(0.42, 0.08, 900, 1.5, gain=-8)]
            + arpeggio(0.62, [hz("G6"), hz("C7")], 0.09, 0.6, gain=-6))


@sound(EFFECT + "W02_train", level=-6)
def train():
    """The train leaves: a "toot" on its whistle and a run of chugs."""
    whistle = [tone(0, 0.7, num(f), attack=0.06, release=0.15, gain=g, fx=vibrato(0.7, 5, 10))
               for f, g in ((587, -6), (740, -8), (880, -10))]
    chugs = [burst(0.75 + 0.2 * i, 0.14, 700, 1.5, decay=20, gain=(0 if i % 2 else -5) - i, attack=0.01)
             for i in range(8)]
    return whistle + [burst(0, 0.7, 1200, 1.5, decay=3, gain=-24, attack=0.06)] + chugs
