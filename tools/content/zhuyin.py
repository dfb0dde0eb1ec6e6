"""Zhuyin symbols, syllable spelling and the romanized sound names.

A syllable is held as (head, mid, tail, tone): the symbol keys of the
initial (1-21), medial (22-24) and final (25-37) slots, each "" when empty,
and the tone mark ("" for the first tone, "ˊ", "ˇ", "ˋ", "˙").
"""

INITIALS = "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙ"
MEDIALS = "ㄧㄨㄩ"
FINALS = "ㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦ"
TONE_MARKS = ("", "ˊ", "ˇ", "ˋ", "˙")  # first, second, third, fourth, neutral
TONE_SPRITES = {"ˊ": "symbol_2nd", "ˇ": "symbol_3rd", "ˋ": "symbol_4th", "˙": "symbol_tone_5th"}

# Symbol key -> letter, as the content store numbers them: 1-37 letters,
# 38 the empty symbol, 39-42 the tone marks.
SYMBOLS = {str(i + 1): ch for i, ch in enumerate(INITIALS + MEDIALS + FINALS)}
SYMBOLS["38"] = ""
SYMBOLS.update({"39": "ˊ", "40": "ˇ", "41": "ˋ", "42": "˙"})
KEY_OF_LETTER = {ch: key for key, ch in SYMBOLS.items() if ch}

HEAD_KEYS = {str(i) for i in range(1, 22)}
MID_KEYS = {str(i) for i in range(22, 25)}
TAIL_KEYS = {str(i) for i in range(25, 38)}

_INITIAL_ROMAN = ["b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x",
                  "zh", "ch", "sh", "r", "z", "c", "s"]
_FINAL_ROMAN = ["a", "o", "e", "eh", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er"]
# Medial + final rhymes after an initial; the bare forms (no initial) follow below.
_RHYME_AFTER_INITIAL = {
    ("ㄧ", ""): "i", ("ㄧ", "ㄚ"): "ia", ("ㄧ", "ㄛ"): "io", ("ㄧ", "ㄝ"): "ie",
    ("ㄧ", "ㄞ"): "iai", ("ㄧ", "ㄠ"): "iao", ("ㄧ", "ㄡ"): "iu", ("ㄧ", "ㄢ"): "ian",
    ("ㄧ", "ㄣ"): "in", ("ㄧ", "ㄤ"): "iang", ("ㄧ", "ㄥ"): "ing",
    ("ㄨ", ""): "u", ("ㄨ", "ㄚ"): "ua", ("ㄨ", "ㄛ"): "uo", ("ㄨ", "ㄞ"): "uai",
    ("ㄨ", "ㄟ"): "ui", ("ㄨ", "ㄢ"): "uan", ("ㄨ", "ㄣ"): "un", ("ㄨ", "ㄤ"): "uang",
    ("ㄨ", "ㄥ"): "ong",
    ("ㄩ", ""): "v", ("ㄩ", "ㄝ"): "ve", ("ㄩ", "ㄢ"): "van", ("ㄩ", "ㄣ"): "vn",
    ("ㄩ", "ㄥ"): "iong",
}
_RHYME_BARE = {
    ("ㄧ", ""): "yi", ("ㄧ", "ㄚ"): "ya", ("ㄧ", "ㄛ"): "yo", ("ㄧ", "ㄝ"): "ye",
    ("ㄧ", "ㄞ"): "yai", ("ㄧ", "ㄠ"): "yao", ("ㄧ", "ㄡ"): "you", ("ㄧ", "ㄢ"): "yan",
    ("ㄧ", "ㄣ"): "yin", ("ㄧ", "ㄤ"): "yang", ("ㄧ", "ㄥ"): "ying",
    ("ㄨ", ""): "wu", ("ㄨ", "ㄚ"): "wa", ("ㄨ", "ㄛ"): "wo", ("ㄨ", "ㄞ"): "wai",
    ("ㄨ", "ㄟ"): "wei", ("ㄨ", "ㄢ"): "wan", ("ㄨ", "ㄣ"): "wen", ("ㄨ", "ㄤ"): "wang",
    ("ㄨ", "ㄥ"): "weng",
    ("ㄩ", ""): "yu", ("ㄩ", "ㄝ"): "yue", ("ㄩ", "ㄢ"): "yuan", ("ㄩ", "ㄣ"): "yun",
    ("ㄩ", "ㄥ"): "yong",
}
# After ㄐㄑㄒ the ü is written u, as in Hanyu Pinyin; these initials take no ㄨ medial,
# so the spelling stays one-to-one.
_JQX_RHYME = {"v": "u", "ve": "ue", "van": "uan", "vn": "un"}
_BUZZ_INITIALS = set("ㄓㄔㄕㄖㄗㄘㄙ")  # take the empty rhyme "i" (zhi, ci, ...)
_JQX = set("ㄐㄑㄒ")
_TONE_DIGITS = {"": "1", "ˊ": "2", "ˇ": "3", "ˋ": "4", "˙": ""}


class SpellingError(ValueError):
    pass


def parse(text):
    """Parses one Zhuyin syllable ("ㄋㄧㄡˊ", "˙ㄇㄚ", "ㄇㄚ˙") into (head, mid, tail, tone)."""
    tone = ""
    letters = []
    for ch in text:
        if ch in TONE_MARKS[1:]:
            if tone:
                raise SpellingError(f"two tone marks in {text!r}")
            tone = ch
        elif ch in KEY_OF_LETTER:
            letters.append(ch)
        else:
            raise SpellingError(f"not a Zhuyin letter {ch!r} in {text!r}")
    slots = ["", "", ""]
    last = -1
    for ch in letters:
        key = KEY_OF_LETTER[ch]
        pos = 0 if key in HEAD_KEYS else 1 if key in MID_KEYS else 2
        if pos <= last:
            raise SpellingError(f"letters out of slot order in {text!r}")
        slots[pos] = key
        last = pos
    if not letters:
        raise SpellingError(f"no letter in {text!r}")
    return slots[0], slots[1], slots[2], tone


def check_slots(head, mid, tail, tone):
    """Raises SpellingError unless every slot holds a key of its own range."""
    if head and head not in HEAD_KEYS:
        raise SpellingError(f"head {head!r} is not an initial")
    if mid and mid not in MID_KEYS:
        raise SpellingError(f"mid {mid!r} is not a medial")
    if tail and tail not in TAIL_KEYS:
        raise SpellingError(f"tail {tail!r} is not a final")
    if tone not in TONE_MARKS:
        raise SpellingError(f"tone {tone!r} is not a tone mark")
    if not (head or mid or tail):
        raise SpellingError("a syllable needs at least one letter")


def text_of(head, mid, tail, tone):
    """The Zhuyin text in slot order followed by the tone mark, as the content store writes it."""
    return "".join(SYMBOLS[k] for k in (head, mid, tail) if k) + tone


def romanize(head, mid, tail, tone):
    """The sound name of a syllable: Hanyu Pinyin in ASCII plus the tone digit.

    ü is written "v" (nv3, lve4) except after j/q/x, where it is "u" (ju2);
    the bare final ㄝ is "eh"; ㄅㄆㄇㄈ + ㄛ is "bo", while ㄨㄛ stays "uo";
    the digit is 1 to 4 for the four tones and is left out for the neutral tone.
    Different syllables always give different names (checked over every
    accepted spelling by check_content.py).
    """
    check_slots(head, mid, tail, tone)
    ini = INITIALS[int(head) - 1] if head else ""
    med = MEDIALS[int(mid) - 22] if mid else ""
    fin = FINALS[int(tail) - 25] if tail else ""
    spelled = text_of(head, mid, tail, tone)
    if (ini in _JQX and med not in ("ㄧ", "ㄩ")) or (ini in _BUZZ_INITIALS and med in ("ㄧ", "ㄩ")):
        raise SpellingError(f"no syllable {spelled!r}")
    if med:
        rhyme = (_RHYME_AFTER_INITIAL if ini else _RHYME_BARE).get((med, fin))
        if rhyme is None:
            raise SpellingError(f"no syllable {spelled!r}")
        if ini in _JQX:
            rhyme = _JQX_RHYME.get(rhyme, rhyme)
    elif fin:
        if ini and fin in "ㄝㄦ":
            raise SpellingError(f"no syllable {spelled!r}")
        rhyme = _FINAL_ROMAN[int(tail) - 25]
    elif ini in _BUZZ_INITIALS:
        rhyme = "i"
    else:
        raise SpellingError(f"no syllable {spelled!r}")
    roman = (_INITIAL_ROMAN[int(head) - 1] if head else "") + rhyme
    return roman + _TONE_DIGITS[tone]


def speech_of(name):
    """What the synthesizer is given for a romanized syllable: tone 5 for the neutral tone, ê for eh."""
    if not name[-1].isdigit():
        name += "5"
    return name.replace("eh", "ê")
