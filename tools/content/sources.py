"""Readers of the packaged Debian data the content is made from."""

import bz2
import collections
import struct

CHEWING_INDEX = "/usr/share/libchewing/index_tree.dat"
CHEWING_DICTIONARY = "/usr/share/libchewing/dictionary.dat"
UNIHAN_DICTIONARY_LIKE = "/usr/share/unicode/Unihan_DictionaryLikeData.txt.bz2"
UNIHAN_OTHER_MAPPINGS = "/usr/share/unicode/Unihan_OtherMappings.txt.bz2"
UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"
ESSAY = "/usr/share/rime-data/essay.txt"

_CHEWING_TONES = ("", "˙", "ˊ", "ˇ", "ˋ")  # tone field 0 is the first tone, 1 the neutral tone


def _chewing_syllable(key):
    """(head, mid, tail, tone) from a chewing key initial<<9 | medial<<7 | final<<3 | tone."""
    ini, med, fin, tone = key >> 9, (key >> 7) & 3, (key >> 3) & 15, key & 7
    if ini > 21 or fin > 13 or tone > 4:
        raise ValueError(f"bad chewing syllable key {key}")
    return (str(ini) if ini else "", str(med + 21) if med else "",
            str(fin + 24) if fin else "", _CHEWING_TONES[tone])


def read_chewing(index_path=CHEWING_INDEX, dictionary_path=CHEWING_DICTIONARY):
    """Every (phrase, [syllable per character], frequency) of the chewing dictionary, in tree order.

    The tree is an array of 8-byte little-endian nodes: a u16 key, then either the
    u24 begin and end of its children (key != 0) or, for a phrase leaf (key == 0),
    a u24 offset into the NUL-terminated UTF-8 dictionary and a u24 frequency.
    """
    with open(index_path, "rb") as f:
        tree = f.read()
    with open(dictionary_path, "rb") as f:
        text = f.read()
    if not tree or len(tree) % 8:
        raise ValueError(f"{index_path}: size {len(tree)} is not a whole number of nodes")

    def node(i):
        key, = struct.unpack_from("<H", tree, i * 8)
        a = int.from_bytes(tree[i * 8 + 2:i * 8 + 5], "little")
        b = int.from_bytes(tree[i * 8 + 5:i * 8 + 8], "little")
        return key, a, b

    phrases = []
    stack = [(0, ())]
    count = len(tree) // 8
    while stack:
        index, path = stack.pop()
        _, begin, end = node(index)
        if not (0 < begin <= end <= count):
            raise ValueError(f"{index_path}: node {index} has children {begin}..{end}")
        children = []
        for child in range(begin, end):
            key, a, b = node(child)
            if key == 0:
                phrase = text[a:text.index(b"\0", a)].decode("utf-8")
                if len(phrase) == len(path):
                    phrases.append((phrase, [_chewing_syllable(k) for k in path], b))
            else:
                children.append((child, path + (key,)))
        stack.extend(reversed(children))
    return phrases


def _read_unihan(path, fields):
    table = collections.defaultdict(dict)
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field in fields:
                table[chr(int(code[2:], 16))][field] = value
    return table


def read_unihan_ranks():
    """Character -> (grade level 1-6 or 9, frequency class 1-5 or 6), from Unihan."""
    table = _read_unihan(UNIHAN_DICTIONARY_LIKE, {"kGradeLevel", "kFrequency"})
    return {ch: (int(v.get("kGradeLevel", 9)), int(v.get("kFrequency", 6))) for ch, v in table.items()}


def read_big5_level1():
    """The characters of Big5's first level (the common characters, A440-C67E)."""
    table = _read_unihan(UNIHAN_OTHER_MAPPINGS, {"kBigFive"})
    return {ch for ch, v in table.items() if "A440" <= v["kBigFive"] <= "C67E"}


def read_essay_counts(big5_level1):
    """Character -> the summed counts of the essay words that hold it.

    The essay writes some characters in other traditional forms than Taiwan does
    (爲 for 為, 裏 for 裡); a form outside Big5 level 1 adds its count to its
    semantic variants inside it.
    """
    counts = collections.Counter()
    with open(ESSAY, encoding="utf-8") as f:
        for line in f:
            word, _, count = line.rstrip("\n").partition("\t")
            if count.isdigit():
                for ch in word:
                    counts[ch] += int(count)
    variants = _read_unihan(UNIHAN_VARIANTS, {"kSemanticVariant"})
    for ch, fields in variants.items():
        if ch in big5_level1 or not counts[ch]:
            continue
        for item in fields["kSemanticVariant"].split():
            other = chr(int(item.split("<")[0][2:], 16))
            if other in big5_level1:
                counts[other] += counts[ch]
    return counts

