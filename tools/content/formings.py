"""Readings of the hand-picked multi-character words."""

import collections

import zhuyin
from singles import ContentError


def read_list(path):
    """The words of the hand-picked list: whitespace-separated, "#" starts a comment line."""
    words = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.lstrip().startswith("#"):
                words.extend(line.split())
    duplicates = [w for w, n in collections.Counter(words).items() if n > 1]
    if duplicates:
        raise ContentError(f"listed twice: {' '.join(duplicates)}")
    return words


def phrase_readings(phrases):
    """Word -> [(syllables, frequency)] for every multi-character chewing phrase."""
    table = collections.defaultdict(list)
    for phrase, syllables, freq in phrases:
        if len(phrase) > 1:
            table[phrase].append(([tuple(s) for s in syllables], freq))
    return table


def reading_of(word, table, overrides):
    """The word's syllables: the override's, else chewing's most frequent reading.

    Chewing lists a word once per accepted reading, all with the same frequency
    when one of them only adds a neutral tone (媽媽); the neutral-tone form is the
    dictionary's, so a tie goes to the reading with more neutral tones.
    """
    if word in overrides:
        syllables = [zhuyin.parse(part) for part in overrides[word].split()]
    elif word in table:
        syllables = max(table[word], key=lambda r: (r[1], sum(s[3] == "˙" for s in r[0])))[0]
    else:
        raise ContentError(f"no reading for {word}: add it to the override table")
    if len(syllables) != len(word):
        raise ContentError(f"{word} has {len(word)} characters but {len(syllables)} syllables")
    return syllables
