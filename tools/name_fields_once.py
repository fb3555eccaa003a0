#!/usr/bin/env python3
"""Rewrites reflected fields named twice, t.Field("m_x", &C::m_x), as ENGINE_FIELD(t, m_x).

Run from the repository root: python3 tools/name_fields_once.py [folders...] (default: engine
game tests bench). Fields whose data name differs from the member keep the long form.
"""
import pathlib
import re
import sys

CALL = r'\.Field\(\s*"\w+"\s*,\s*&[\w:]+::\w+\s*\)'
FIELD = re.compile(r'\b(\w+)\.Field\(\s*"(\w+)"\s*,\s*&[\w:]+::(\w+)\s*\)')
# t.Field(...).Field(...); on one line: one statement per field first.
CHAIN = re.compile(r'^([ \t]*)(\w+)((?:' + CALL + r'){2,});[ \t]*$', re.M)


def split_chain(m):
    calls = re.findall(CALL, m[3])
    return "\n".join(f"{m[1]}{m[2]}{call};" for call in calls)


def rewrite(text):
    text = CHAIN.sub(split_chain, text)
    return FIELD.sub(lambda m: f"ENGINE_FIELD({m[1]}, {m[2]})" if m[2] == m[3] else m[0], text)


def main(folders):
    changed = 0
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = path.read_text()
            new = rewrite(text)
            if new != text:
                path.write_text(new)
                changed += 1
    print(f"{changed} files rewritten")


if __name__ == "__main__":
    main(sys.argv[1:] or ["engine", "game", "tests", "bench"])
