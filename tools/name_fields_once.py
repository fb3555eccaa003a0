#!/usr/bin/env python3
"""Rewrites reflected fields named twice, t.Field("m_x", &C::m_x), as ENGINE_FIELD(t, m_x), and
makes every file that declares fields include engine/scene/FieldCodec.h (the field codecs, which
component headers no longer pull in).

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


USES_CODECS = re.compile(r'\.Field\(|ENGINE_FIELD\(|CodecFor<')
CODEC_INCLUDE = '#include "engine/scene/FieldCodec.h"'
OWN = ("engine/scene/TypeRegistry.h", "engine/scene/FieldCodec.h")


def add_codec_include(path, text):
    if str(path) in OWN or CODEC_INCLUDE in text or not USES_CODECS.search(text):
        return text
    lines = text.split("\n")
    includes = [i for i, line in enumerate(lines) if line.startswith('#include "')]
    if not includes:
        includes = [i for i, line in enumerate(lines) if line.startswith("#include")]
    # Among the project's includes, in order: after the last one that sorts before it.
    at = includes[-1] + 1 if includes else 0
    for i in includes:
        if lines[i] > CODEC_INCLUDE and not (path.suffix == ".cpp" and i == includes[0]):
            at = i
            break
    lines.insert(at, CODEC_INCLUDE)
    return "\n".join(lines)


def rewrite(text):
    text = CHAIN.sub(split_chain, text)
    return FIELD.sub(lambda m: f"ENGINE_FIELD({m[1]}, {m[2]})" if m[2] == m[3] else m[0], text)


FIELDS = True


def main(folders):
    changed = 0
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            text = path.read_text()
            new = add_codec_include(path, rewrite(text)) if FIELDS else add_codec_include(path, text)
            if new != text:
                path.write_text(new)
                changed += 1
    print(f"{changed} files rewritten")


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--includes-only"]:
        FIELDS = False
        args = args[1:]
    main(args or ["engine", "game", "tests", "bench"])
