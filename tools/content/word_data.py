"""The built-in word data and question list as the content store reads them."""

import hashlib

import zhuyin

QUESTION_FIELDS = ("code", "id", "intro", "level", "other", "question", "size", "unit")


def single_record(ch, syllable):
    head, mid, tail, tone = syllable
    return {"word": ch, "pinyin": zhuyin.romanize(*syllable), "head": head, "mid": mid, "tail": tail,
            "tone": tone}


def b_list(syllable):
    """A character of a forming: its symbol keys in slot order, then its tone mark unless first tone."""
    head, mid, tail, tone = syllable
    return [k for k in (head, mid, tail) if k] + ([tone] if tone else [])


def forming_record(word, syllables):
    record = {"word": word, "pinyin": "_".join(zhuyin.romanize(*s) for s in syllables)}
    for n, syllable in enumerate(syllables, 1):
        record[f"b{n}"] = b_list(syllable)
    return record


def entry_id(position, entry):
    """A stable 24-hex-digit id: the entry's place and what it asks, hashed."""
    seed = f"{position}|{entry['unit']}|{entry['level']}|{entry['code']}|{'|'.join(entry.get('question', []))}"
    return hashlib.sha1(seed.encode("utf-8")).hexdigest()[:24]


def question_entries(plan):
    """The hand-written plan with every field filled in, in the store's field order."""
    entries = []
    for position, item in enumerate(plan):
        entry = {"code": item["code"], "id": entry_id(position, item), "intro": item.get("intro", ""),
                 "level": item["level"], "other": list(item.get("other", [])),
                 "question": list(item.get("question", [])), "size": item.get("size", 0), "unit": item["unit"]}
        entries.append({field: entry[field] for field in QUESTION_FIELDS})
    return entries


def plan_characters(plan):
    """Every single-word key a plan names, in order: its keys, and for word forming its confusers."""
    keys = []
    for item in plan:
        for key in item.get("question", []) + item.get("other", []):
            if item["code"] in ("W01", "W02"):
                keys.extend(split_confusers(key)[1])
            else:
                keys.append(key)
    return [k for k in dict.fromkeys(keys) if k and k not in zhuyin.KEY_OF_LETTER]


def split_confusers(item):
    """A word-forming key "乳牛(五、留)" -> ("乳牛", ["五", "留"]), as the word-forming games read it."""
    if "(" in item and ")" in item:
        start, end = item.index("("), item.index(")")
        return item[:start] + item[end + 1:], [c for c in item[start + 1:end].split("、")]
    return item, []
