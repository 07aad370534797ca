#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it in a window. Extra arguments
# go to the game (for example --headless --seconds 30 on a machine without a display).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$(nproc)" --target brainrot-town
exec "$root/build/brainrot-town" "$@"
