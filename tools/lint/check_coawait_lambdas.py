#!/usr/bin/env python3
"""Finds lambdas written inside a co_await operand.

GCC 12 destroys such a lambda twice, so a capture that owns something (a
shared_ptr, a string, a std::function) is freed twice. Build the lambda or the
awaiter in a named variable first, then co_await the variable.

Usage: check_coawait_lambdas.py [folder ...]   (default: app engine tests)
Exits 1 and lists file:line for each finding.
"""
import pathlib
import re
import sys

LAMBDA = re.compile(r"\[[^\[\]]*\]\s*(\([^()]*\)\s*)?(mutable\s*)?(->\s*[\w:<>]+\s*)?\{")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'"(\\.|[^"\\])*"')


def operand_after(text, start):
    """The text from a co_await to the end of its statement."""
    depth = 0
    for i in range(start, len(text)):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth < 0:
                return text[start:i]
        elif c == ";" and depth <= 0:
            return text[start:i]
    return text[start:]


def findings(path):
    source = path.read_text(encoding="utf-8", errors="replace")
    # Blank out comments and strings but keep line numbers.
    blank = lambda m: re.sub(r"[^\n]", " ", m.group(0))
    code = STRING.sub(blank, COMMENT.sub(blank, source))
    for m in re.finditer(r"\bco_await\b", code):
        if LAMBDA.search(operand_after(code, m.end())):
            yield code.count("\n", 0, m.start()) + 1


def main(argv):
    root = pathlib.Path(__file__).resolve().parents[2]
    folders = argv[1:] or ["app", "engine", "tests"]
    bad = []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h", ".hpp", ".cc") and path.is_file():
                bad += [f"{path.relative_to(root)}:{line}" for line in findings(path)]
    for b in bad:
        print(f"{b}: a lambda inside a co_await operand (GCC 12 destroys it twice); name it first")
    print(f"{len(bad)} lambdas inside co_await operands")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
