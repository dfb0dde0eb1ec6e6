"""Choice of the built-in single-character words and of their readings."""

import collections

import zhuyin

# How many singles of each tone the built-in word data holds.
TONE_QUOTA = {"": 172, "ˊ": 104, "ˇ": 91, "ˋ": 156, "˙": 2}


class ContentError(ValueError):
    pass


def reading_weights(phrases):
    """Character -> Counter of syllable -> summed frequency of the phrases that read it so.

    Single-character entries carry no frequency in chewing; the words a character
    stands in tell which of its readings is the common one.
    """
    weights = collections.defaultdict(collections.Counter)
    own = collections.defaultdict(list)
    for phrase, syllables, freq in phrases:
        if len(phrase) == 1:
            if syllables[0] not in own[phrase]:
                own[phrase].append(syllables[0])
        else:
            for ch, syllable in zip(phrase, syllables):
                weights[ch][tuple(syllable)] += freq
    return own, weights


def common_reading(ch, own, weights):
    """The most used reading of a character that is not in the neutral tone, or None.

    A neutral reading of a single character is one it takes only inside words
    (子 in 桌子), so it is never the character's own reading here; the override
    table names the few particles that are read in the neutral tone on their own.
    """
    readings = [tuple(s) for s in own.get(ch, []) if s[3] != "˙"]
    if not readings:
        return None
    return max(readings, key=lambda s: (weights[ch][s], -readings.index(s)))


def _syllable_order(syllable):
    head, mid, tail, tone = syllable
    return (int(head or 0), int(mid or 0), int(tail or 0), zhuyin.TONE_MARKS.index(tone))


def choose_singles(phrases, ranks, big5_level1, essay, overrides, required):
    """The built-in singles as [(character, syllable)], in Zhuyin order.

    Every character of `required` is taken; the rest of each tone's quota is filled
    with the best-ranked common characters (Big5 level 1, low school grade, then
    high frequency). Within one syllable the required characters come first, so a
    look-up of a syllable's first word finds the one the content means.
    """
    own, weights = reading_weights(phrases)
    readings = {ch: zhuyin.parse(text) for ch, text in overrides["readings"].items()}
    left_out = set(overrides["left_out"])

    def reading(ch):
        return readings[ch] if ch in readings else common_reading(ch, own, weights)

    def rank(ch):
        # A character taught early or used very often comes first; the essay counts order each tier.
        grade, frequency = ranks.get(ch, (9, 6))
        return (min(grade, frequency + 1), -essay[ch], ch)

    chosen = {tone: [] for tone in TONE_QUOTA}
    taken = set()
    for ch in required:
        if ch in left_out:
            raise ContentError(f"{ch} is both required and left out")
        syllable = reading(ch)
        if syllable is None:
            raise ContentError(f"required character {ch} has no reading")
        if ch not in taken:
            chosen[syllable[3]].append((ch, syllable))
            taken.add(ch)
    for tone, quota in TONE_QUOTA.items():
        if len(chosen[tone]) > quota:
            raise ContentError(f"{len(chosen[tone])} required characters in tone {tone!r}, quota {quota}")

    candidates = sorted((ch for ch in big5_level1 if ch in own and ch not in left_out and ch not in taken), key=rank)
    for ch in candidates:
        syllable = reading(ch)
        if syllable is not None and len(chosen[syllable[3]]) < TONE_QUOTA[syllable[3]]:
            chosen[syllable[3]].append((ch, syllable))
    for tone, quota in TONE_QUOTA.items():
        if len(chosen[tone]) != quota:
            raise ContentError(f"only {len(chosen[tone])} characters in tone {tone!r}, quota {quota}")

    required_order = {ch: i for i, ch in enumerate(required)}
    everything = [item for tone in TONE_QUOTA for item in chosen[tone]]
    everything.sort(key=lambda item: (_syllable_order(item[1]), item[0] not in required_order,
                                      required_order.get(item[0], 0), rank(item[0])))
    return everything
