#!/usr/bin/env bash
# Runs every content generator again and fails if what it writes differs from the committed
# files (or adds a file): generated content is never edited by hand, and a generator change is
# committed together with what it writes. Run from anywhere; it rewrites assets/ in place, so a
# failing run leaves the differences to look at with git diff.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
python3 tools/make_race_content.py >/dev/null
python3 tools/make_kit_testbed.py >/dev/null
python3 assets/templates/make_racer_templates.py >/dev/null
python3 tools/make_sounds.py >/dev/null
changed="$(git status --porcelain --untracked-files=all -- assets)"
if [ -n "$changed" ]; then
  printf '%s\n' "$changed" >&2
  echo "check_content: the generators' output differs from the committed content above;" \
       "commit the generator together with what it writes" >&2
  exit 1
fi
echo "check_content: every generated file matches its generator"
