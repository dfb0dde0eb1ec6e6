"""Small instruments shared by the effects and the music, each a list of synth parts."""

from synth import num, tone, vibrato

# A bell's partials: (frequency ratio, gain in dB, decay in dB over the bell's length). The upper
# ones are weaker and die sooner, which is what makes a struck bar or bell sound round, not shrill.
BELL_PARTIALS = ((1.0, 0, 40), (2.0, -10, 55), (3.0, -18, 70), (5.4, -26, 80))


def bell(at, freq, length=0.8, gain=0.0, partials=BELL_PARTIALS):
    return [tone(at, length, num(freq * ratio), decay=decay, attack=0.002, release=0.05, gain=gain + level)
            for ratio, level, decay in partials]


def arpeggio(at, freqs, step, length=0.6, gain=0.0, fade=0.0):
    """Bells struck one after another `step` s apart, each `fade` dB softer than the one before."""
    parts = []
    for i, freq in enumerate(freqs):
        parts += bell(at + i * step, freq, length, gain - i * fade)
    return parts


def shimmer(rng, start, end, count, gain=-14.0):
    """`count` tiny high glints scattered between `start` and `end` s (times and pitches from `rng`)."""
    return [tone(rng.uniform(start, end), 0.12, num(rng.uniform(3500, 6500)), decay=40, attack=0.001,
                 release=0.03, gain=gain + rng.uniform(-6, 0)) for _ in range(count)]


def thump(at, high, low, length=0.12, gain=0.0):
    """A soft low knock: a sine falling from `high` to `low` Hz and dying fast."""
    return tone(at, length, f"{num(high)}/{num(low)}", decay=40, attack=0.002, release=0.03, gain=gain)


def band(centre, octaves):
    """sox band-pass filter `octaves` wide around `centre` Hz."""
    return ("sinc", "-a", "50", f"{num(centre / 2 ** (octaves / 2))}-{num(centre * 2 ** (octaves / 2))}")


def burst(at, length, centre, octaves=1.0, colour="pinknoise", decay=30, gain=0.0, attack=0.001):
    """A breath of noise around `centre` Hz: a scrape, a crack, a step on sand.

    Filtered noise keeps only a sliver of its power, so it is brought to the peak a tone has (-6 dB)
    before `gain`, which then means the same for both.
    """
    return tone(at, length, None, colour, decay=decay, attack=attack, release=min(0.03, length / 3), gain=gain,
                fx=band(centre, octaves) + ("norm", "-6"))


def voiced(at, length, freq, formants, *, wobble=None, attack=0.015, release=0.04, gain=0.0):
    """A vowel-like sound: a sawtooth at `freq` (Hz or a sweep) shaped by formants (centre Hz, octaves, dB).

    `wobble` = (rate Hz, cents) adds a bleating vibrato and the same tremolo.
    """
    wobbling = vibrato(length, *wobble) + ("tremolo", num(wobble[0]), "45") if wobble else ()
    return [tone(at, length, freq, "sawtooth", attack=attack, release=release, gain=gain + level,
                 fx=band(centre, octaves) + wobbling) for centre, octaves, level in formants]
