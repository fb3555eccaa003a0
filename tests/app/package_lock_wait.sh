#!/usr/bin/env bash
# Every install step that runs apt-get waits for the package lock: a CI run started while another
# install holds it must wait, not fail at once.
set -euo pipefail
tools="$(cd "$(dirname "$0")/../../tools" && pwd)"
missing="$(grep -nE 'apt-get +(-[^ ]+ +)*(update|install)' "$tools"/*.sh | grep -v 'DPkg::Lock::Timeout=' || true)"
[ -z "$missing" ] || { echo "apt-get without a lock timeout: $missing"; exit 1; }
echo "install steps wait for the package lock"
