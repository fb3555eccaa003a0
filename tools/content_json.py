"""Writes the content's JSON files the one way every generator shares: one entry to a line, an
indent of one space a level, and a short array of numbers (a position, a colour, a key's time and
value) on a single line, so a scene reads as a list of objects rather than a column of numbers.
"""
import json

ONE_LINE = 80  # the widest array of numbers kept on one line, brackets included


def dumps(value, indent=0):
    """The text of value, nested entries indented one space further than indent."""
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(value, (list, tuple)):
        if not value:
            return "[]"
        if all(isinstance(v, (int, float)) for v in value):
            line = "[" + ", ".join(json.dumps(v) for v in value) + "]"
            if len(line) <= ONE_LINE:
                return line
        return "[\n" + ",\n".join(pad + dumps(v, indent + 1) for v in value) + "\n" + " " * indent + "]"
    return json.dumps(value, ensure_ascii=False)


def write(path, data):
    """Writes data to path as dumps lays it out, with a final newline."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(data))
        f.write("\n")
