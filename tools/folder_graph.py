#!/usr/bin/env python3
"""Prints which folder includes which (engine/*, game/*, demo, app; a folder's sub-folders count as the
folder itself) and fails on a loop: dependencies run one way, so a folder never reaches itself
through the headers it includes.

Usage: python3 tools/folder_graph.py [--report] [--why A B]
  (no option)  prints the floors, lowest first, then each loop; exits 1 if there is one
  --report     the same, but exits 0 whatever it finds
  --why A B    lists the include lines by which folder A reaches folder B directly
Run from anywhere; it reads the sources of the tree it lives in.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".c", ".inl")


def folder_of(path):
    """engine/render/detail/X.cpp -> engine/render; app/web/X -> app; None outside the tree."""
    parts = path.split("/")
    if parts[0] in ("app", "demo"):
        return parts[0]
    if parts[0] in ("engine", "game") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return None


def read_edges():
    """{(from, to): [(file, line, included)]} for every include that crosses folders."""
    edges = {}
    folders = set()
    for top in ("engine", "game", "demo", "app"):
        for dirpath, _, names in os.walk(os.path.join(ROOT, top)):
            for name in sorted(names):
                if not name.endswith(SOURCES):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), ROOT).replace(os.sep, "/")
                src = folder_of(rel)
                if src is None:
                    continue
                folders.add(src)
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for m in INCLUDE.finditer(text):
                    inc = m.group(1)
                    dst = folder_of(inc)
                    if dst is None:
                        # A header beside the source (#include "Local.h") stays in its folder.
                        continue
                    folders.add(dst)
                    if dst != src:
                        line = text.count("\n", 0, m.start()) + 1
                        edges.setdefault((src, dst), []).append((rel, line, inc))
    return folders, edges


def loops(folders, edges):
    """The strongly connected groups of more than one folder (Tarjan), each sorted."""
    out = {f: sorted(b for a, b in edges if a == f) for f in folders}
    index, low, stack, on, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in out[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for f in sorted(folders):
        if f not in index:
            visit(f)
    return sorted(groups)


def floors(folders, edges, groups):
    """Each folder's floor: 0 for a folder that includes no other, else one above the highest
    folder it includes (a loop's folders share a floor)."""
    group_of = {f: tuple(g) for g in groups for f in g}
    node = {f: group_of.get(f, (f,)) for f in folders}
    deps = {}
    for a, b in edges:
        if node[a] != node[b]:
            deps.setdefault(node[a], set()).add(node[b])
    level = {}

    def floor(n):
        if n not in level:
            level[n] = 0
            level[n] = 1 + max((floor(d) for d in deps.get(n, ())), default=-1)
        return level[n]

    return {f: floor(node[f]) for f in folders}


def main(argv):
    folders, edges = read_edges()
    if len(argv) == 3 and argv[0] == "--why":
        for rel, line, inc in edges.get((argv[1], argv[2]), []):
            print("%s:%d: %s" % (rel, line, inc))
        return 0
    groups = loops(folders, edges)
    level = floors(folders, edges, groups)
    for n in range(max(level.values()) + 1):
        here = sorted(f for f in folders if level[f] == n)
        print("floor %d" % n)
        for f in here:
            uses = sorted(b for a, b in edges if a == f)
            print("  %-18s -> %s" % (f, ", ".join(uses) if uses else "(nothing)"))
    for g in groups:
        print("loop: " + " <-> ".join(g))
        members = set(g)
        for a, b in sorted(edges):
            if a in members and b in members:
                first = edges[(a, b)][0]
                print("  %s -> %s (%d includes, first %s:%d)" % (a, b, len(edges[(a, b)]), first[0], first[1]))
    if groups:
        print("folder_graph: %d loop(s) between folders" % len(groups), file=sys.stderr)
        return 0 if "--report" in argv else 1
    print("folder_graph: no loop between folders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
