#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it. Extra arguments go to the
# game; without any it plays 30 seconds headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc)" --target brainrot-town
if [ $# -eq 0 ]; then set -- --headless --seconds 30; fi
exec "$root/build/brainrot-town" "$@"
