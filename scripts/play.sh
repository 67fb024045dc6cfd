#!/usr/bin/env bash
# Installs what is missing (as root), builds the game if needed, and opens its window.
# Extra arguments go to the game (for example --headless --frames 600).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
ws_ensure_packages

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWS_TESTS=OFF -DWS_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target wordsearch
exec "$build/bin/wordsearch" "$@"
