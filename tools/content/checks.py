"""Checks of the built-in word data, question list and sounds.

Each check returns a list of error texts; an empty list means the content is sound.
"""

import collections
import concurrent.futures
import os
import re

import sounds
import zhuyin
from singles import TONE_QUOTA
from word_data import QUESTION_FIELDS, split_confusers

SCORED_SIZE = range(3, 13)
WORD_FORMING = ("W01", "W02")
TONE_GAMES = ("T10", "T13", "D04")
BLENDING = ("D02", "D09", "D10")
BARE_SYMBOL_KEYS = [str(i) for i in range(1, 43)]
TONE_PIECE_SOUNDS = tuple(zhuyin.TONE_SPRITES.values())

# (unit, level, code) of every entry, in order.
LAYOUT = (
    [(1, n, c) for n, c in enumerate(["T01", "T02", "T03", "T04", "T05", "T06", "T07", "T08", "T09",
                                       "card", "T10", "T11"], 1)]
    + [(-1, 1, "E01"), (-1, 2, "E01")]
    + [(2, 1, "D01"), (2, 1, "T02"), (2, 2, "D02"), (2, 2, "D02"), (2, 2, "T05"), (2, 3, "D03"), (2, 3, "T11"),
       (2, 4, "D04"), (2, 4, "T10"), (2, 5, "D05"), (2, 5, "T06"), (2, 6, "D06"), (2, 6, "T07"),
       (2, 7, "D07"), (2, 7, "T07"), (2, 8, "card")]
    + [(3, 1, "W01"), (3, 2, "W02")]
    + [(4, 1, "T02"), (4, 2, "T03"), (4, 3, "D09"), (4, 3, "T04"), (4, 4, "T05"), (4, 5, "T13"), (5, 1, "T06"),
       (5, 2, "T07"), (5, 3, "D10"), (5, 3, "T14"), (5, 4, "T15"),
       (6, 1, "D08"), (6, 1, "T08"), (6, 2, "T09"), (6, 3, "T12")]
)
DEMO_INTROS = {"intro_01", "intro_02", "intro_03", "intro_04", "intro_06", "intro_07", "intro_08", "intro_09"}


class Word:
    """One entry of the single-word table: its slots, tone and sound name."""

    def __init__(self, word, slots, tone, pinyin):
        self.word, self.slots, self.tone, self.pinyin = word, slots, tone, pinyin
        self.size = sum(1 for s in slots if s)
        self.symbol = "".join(zhuyin.SYMBOLS[s] for s in slots if s) + tone


def word_table(data):
    """The single words and bare-symbol words by key, in the order the content store keeps them."""
    table = {}
    for s in data["singles"]:
        table.setdefault(s["word"], Word(s["word"], (s["head"], s["mid"], s["tail"]), s["tone"], s["pinyin"]))
    for key in BARE_SYMBOL_KEYS:
        letter = zhuyin.SYMBOLS[key]
        pos = 1 if key in zhuyin.MID_KEYS else 2 if key in zhuyin.TAIL_KEYS else 0
        slots = tuple(key if i == pos else "" for i in range(3))
        table.setdefault(letter, Word(letter, slots, "", key))
    return table


def _syllable_errors(where, slots, tone):
    try:
        zhuyin.check_slots(*slots, tone)
        return []
    except zhuyin.SpellingError as e:
        return [f"{where}: {e}"]


def check_word_data(data):
    errors = []
    singles, formings = data.get("singles", []), data.get("formings", [])
    if len(singles) != 525:
        errors.append(f"{len(singles)} singles, not 525")
    names = collections.defaultdict(set)  # sound name -> Zhuyin texts, to prove the naming one-to-one
    tones = collections.Counter()
    seen = set()
    for s in singles:
        if list(s) != ["word", "pinyin", "head", "mid", "tail", "tone"] or not all(isinstance(v, str) for v in s.values()):
            errors.append(f"single {s}: fields or types are not the word-data format")
            continue
        word, slots, tone = s["word"], (s["head"], s["mid"], s["tail"]), s["tone"]
        if len(word) != 1 or word in zhuyin.KEY_OF_LETTER:
            errors.append(f"single {word!r}: not one character, or a bare Zhuyin letter")
        if word in seen:
            errors.append(f"single {word}: listed twice")
        seen.add(word)
        problems = _syllable_errors(f"single {word}", slots, tone)
        errors += problems
        if not problems:
            errors += _name_errors(f"single {word}", slots, tone, s["pinyin"], names)
        tones[tone] += 1
    if dict(tones) != {t: n for t, n in TONE_QUOTA.items()}:
        errors.append(f"tone counts {dict(tones)}, not {TONE_QUOTA}")

    lengths = collections.Counter()
    seen = set()
    for f in formings:
        word = f.get("word", "")
        lengths[len(word)] += 1
        if word in seen:
            errors.append(f"forming {word}: listed twice")
        seen.add(word)
        if list(f) != ["word", "pinyin"] + [f"b{n}" for n in range(1, len(word) + 1)]:
            errors.append(f"forming {word}: fields {list(f)} do not match its {len(word)} characters")
            continue
        syllable_names = f["pinyin"].split("_")
        if len(syllable_names) != len(word):
            errors.append(f"forming {word}: pinyin {f['pinyin']!r} does not name one syllable per character")
            continue
        for n, name in enumerate(syllable_names, 1):
            slots, tone, problem = _read_b_list(f[f"b{n}"])
            if problem:
                errors.append(f"forming {word} b{n}: {problem}")
                continue
            problems = _syllable_errors(f"forming {word} b{n}", slots, tone)
            errors += problems
            if not problems:
                errors += _name_errors(f"forming {word} b{n}", slots, tone, name, names)
    if len(formings) != 128 or lengths != {2: 127, 3: 1}:
        errors.append(f"{len(formings)} formings of lengths {dict(lengths)}, not 127 of two and one of three")
    return errors


def _read_b_list(items):
    """(slots, tone, problem) of a b-list: symbol keys in slot order, then at most one tone mark."""
    slots = ["", "", ""]
    keys = [i for i in items if i.isdigit()]
    marks = [i for i in items if not i.isdigit()]
    if len(marks) > 1 or (marks and items[-1] != marks[0]):
        return slots, "", f"{items}: the tone mark must come once, last"
    last = -1
    for key in keys:
        pos = 0 if key in zhuyin.HEAD_KEYS else 1 if key in zhuyin.MID_KEYS else 2 if key in zhuyin.TAIL_KEYS else -1
        if pos <= last:
            return slots, "", f"{items}: symbol keys out of slot order or out of range"
        slots[pos] = key
        last = pos
    tone = marks[0] if marks else ""
    if tone not in zhuyin.TONE_MARKS:
        return slots, "", f"{items}: {tone!r} is not a tone mark"
    return tuple(slots), tone, ""


def _name_errors(where, slots, tone, name, names):
    expected = zhuyin.romanize(*slots, tone)
    names[name].add(zhuyin.text_of(*slots, tone))
    errors = [] if name == expected else [f"{where}: pinyin {name!r}, expected {expected!r}"]
    if len(names[name]) > 1:
        errors.append(f"{where}: sound name {name!r} names {sorted(names[name])}")
    return errors


def blend_parts(word, table):
    """The top and bottom part words of a word split for blending, or None where it cannot be split."""
    if word.size == 1:
        return None
    head, mid, tail = word.slots
    letter = zhuyin.SYMBOLS
    if word.size == 3 or head:
        top, bottom = letter[head], (letter[mid] if mid else "") + (letter[tail] if tail else "")
    else:
        top, bottom = letter[mid], letter[tail]
    if word.tone == "˙":
        top += word.tone
    else:
        bottom += word.tone
    found = [next((w for w in table.values() if w.symbol == part), None) for part in (top, bottom)]
    return None if None in found else tuple(found)


def check_questions(questions, data):
    errors = []
    table = word_table(data)
    formings = {f["word"]: f for f in data.get("formings", [])}
    if len(questions) != len(LAYOUT):
        return [f"{len(questions)} question entries, not {len(LAYOUT)}"]
    ids = set()
    demo_intros = []
    one_other = 0
    for n, (entry, (unit, level, code)) in enumerate(zip(questions, LAYOUT)):
        where = f"entry {n} ({code} unit {unit} level {level})"
        if tuple(entry) != QUESTION_FIELDS:
            errors.append(f"{where}: fields {list(entry)}, expected {list(QUESTION_FIELDS)}")
            continue
        if (entry["unit"], entry["level"], entry["code"]) != (unit, level, code):
            errors.append(f"{where}: is {entry['unit']}/{entry['level']}/{entry['code']}")
        if not re.fullmatch(r"[0-9a-f]{24}", entry["id"]) or entry["id"] in ids:
            errors.append(f"{where}: id {entry['id']!r} is not 24 hexadecimal digits or is used twice")
        ids.add(entry["id"])
        keys, other, size, intro = entry["question"], entry["other"], entry["size"], entry["intro"]
        one_other += len(other) == 1
        if code == "D08":
            # The gopher holes: "question" fills holes 0 to 3 and "other" holes 4 to 7.
            if len(keys) > 4 or not 1 <= len(other) <= 4:
                errors.append(f"{where}: holes for 1 to 4 question keys and 1 to 4 other keys")
        elif len(other) > 1:
            errors.append(f"{where}: more than one other key")
        if code == "card":
            if keys or other or size or intro:
                errors.append(f"{where}: a card level asks nothing")
            continue
        if not 1 <= len(keys) <= 12:
            errors.append(f"{where}: {len(keys)} question keys")
        if code.startswith("D"):
            demo_intros.append((code, intro))
            if size != 0:
                errors.append(f"{where}: a demonstration has size 0")
        else:
            if intro != code:
                errors.append(f"{where}: intro {intro!r}, expected the code")
            if size not in SCORED_SIZE:
                errors.append(f"{where}: size {size} outside 3 to 12")
        if code in WORD_FORMING:
            errors += _word_forming_errors(where, keys, other, formings, table)
        else:
            errors += _single_entry_errors(where, code, keys + other, table)
    if one_other != 1:
        errors.append(f"{one_other} entries have one other key, not exactly one")
    named = {intro for _, intro in demo_intros if intro}
    if named != DEMO_INTROS or [code for code, intro in demo_intros if not intro] != ["D02"]:
        errors.append(f"demonstration intros {demo_intros}: expected {sorted(DEMO_INTROS)} and one empty D02")
    e01 = [q for q in questions if q.get("code") == "E01"]
    if [len(e01[0]["question"]), e01[0]["size"], len(e01[1]["question"]), e01[1]["size"]] != [6, 3, 12, 12]:
        errors.append("E01: expected 6 keys with size 3, then 12 keys with size 12")
    if not all(k in zhuyin.KEY_OF_LETTER for k in e01[1]["question"]):
        errors.append("E01 level 2: every key must be a bare symbol")
    return errors


def _single_entry_errors(where, code, keys, table):
    missing = [k for k in keys if k not in table]
    if missing:
        return [f"{where}: keys {missing} name no single word"]
    errors = []
    words = [table[k] for k in keys]
    names = [w.pinyin for w in words]
    if len(set(names)) != len(names):
        errors.append(f"{where}: two keys sound alike ({names}), their cards would look the same")
    if code in TONE_GAMES:
        if len({w.slots for w in words}) != 1 or sorted(w.tone for w in words) != sorted(["", "ˊ", "ˇ", "ˋ"]):
            errors.append(f"{where}: a tone entry holds one syllable in the four tones")
    if code in BLENDING:
        errors += [f"{where}: {w.word} ({w.symbol}) cannot be split into known words"
                   for w in words if blend_parts(w, table) is None]
    return errors


def _word_forming_errors(where, keys, other, formings, table):
    errors = []
    if len(keys) != 3:
        errors.append(f"{where}: {len(keys)} words, expected three")
    for item in keys + other:
        key, confusers = split_confusers(item)
        if key not in formings:
            errors.append(f"{where}: {key} is not a forming")
            continue
        spelled = {_forming_symbols(formings[key], n) for n in range(1, len(key) + 1)}
        for c in confusers:
            if c not in table:
                errors.append(f"{where}: confuser {c} of {key} names no single word")
            elif table[c].symbol in spelled:
                errors.append(f"{where}: confuser {c} of {key} looks like one of its characters")
        if len(key) + len(confusers) > 5:
            errors.append(f"{where}: {key} shows more than five cards")
    return errors


def _forming_symbols(forming, n):
    slots, tone, _ = _read_b_list(forming[f"b{n}"])
    return zhuyin.text_of(*slots, tone)


def sound_names(data, questions):
    """Every packed sound the content names, as paths under the resource store without extension."""
    names = [f"Sounds/Game/Word/{s['pinyin']}" for s in data["singles"]]
    names += [f"Sounds/Game/Word/{k}" for k in BARE_SYMBOL_KEYS]
    names += [f"Sounds/Game/Word/{t}" for t in TONE_PIECE_SOUNDS]
    names += [f"Sounds/Game/WordForming/{f['pinyin']}" for f in data["formings"]]
    names += [f"Sounds/Game/Intro/{q['intro']}" for q in questions if q["intro"]]
    return list(dict.fromkeys(names))


def check_sounds(assets, data, questions):
    """Every named sound is there, decodes, and has a spoken sound's length and loudness."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        found = pool.map(lambda name: sounds.judge(assets, name), sound_names(data, questions))
    return [error for errors in found for error in errors]


# Blending examples the content is built to give: word -> (top part word, bottom part word).
BLEND_EXAMPLES = {"八": ("ㄅ", "ㄚ"), "拜": ("ㄅ", "愛"), "邊": ("ㄅ", "菸"), "挖": ("屋", "ㄚ")}


def check_blend_examples(data):
    table = word_table(data)
    errors = []
    for word, expected in BLEND_EXAMPLES.items():
        parts = blend_parts(table[word], table) if word in table else None
        got = tuple(p.word for p in parts) if parts else None
        if got != expected:
            errors.append(f"{word} splits into {got}, expected {expected}")
    first_chi = next((w.word for w in table.values() if w.symbol == "ㄔ"), None)
    if first_chi != "吃":
        errors.append(f"the first word spelled ㄔ is {first_chi}, expected 吃")
    return errors


def check_naming():
    """The sound name is one-to-one over every spelling it accepts."""
    seen = {}
    errors = []
    for head in [""] + sorted(zhuyin.HEAD_KEYS):
        for mid in [""] + sorted(zhuyin.MID_KEYS):
            for tail in [""] + sorted(zhuyin.TAIL_KEYS):
                for tone in zhuyin.TONE_MARKS:
                    try:
                        name = zhuyin.romanize(head, mid, tail, tone)
                    except zhuyin.SpellingError:
                        continue
                    if name in seen or name.isdigit():
                        errors.append(f"sound name {name!r} of {(head, mid, tail, tone)} is not unique")
                    seen[name] = (head, mid, tail, tone)
    return errors
