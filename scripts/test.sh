#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs the tests: first a normal
# build, then one with AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz
# targets (clang with libFuzzer) for FUZZ_SECONDS each (default 30) on their seed corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/scripts/setup.sh"

echo "== build (RelWithDebInfo)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j "$jobs"
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build with sanitizers"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAINROT_SANITIZE=ON -DBRAINROT_BENCH=OFF
cmake --build "$root/build-asan" -j "$jobs"
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

if command -v clang++ >/dev/null; then
  echo "== fuzz targets (clang, libFuzzer)"
  cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DBRAINROT_FUZZ=ON -DBRAINROT_BENCH=OFF
  cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
  bash "$root/fuzz/run.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-30}"
else
  echo "== fuzz targets skipped: no clang++ (scripts/setup.sh installs it)"
fi
echo "== all tests passed"
