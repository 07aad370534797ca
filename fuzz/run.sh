#!/usr/bin/env bash
# Runs every fuzz target of a build folder made with -DBRAINROT_FUZZ=ON, side by side, for
# SECONDS each (default 30), from the seed corpus in fuzz/corpus/<name>. New inputs go to
# BUILD/fuzz-corpus/<name> (the seeds are left as they are), logs and any crashing input to
# BUILD/fuzz-out. Fails when a target crashes, hangs, leaks, trips a sanitizer or a property.
#   bash fuzz/run.sh BUILD [SECONDS] [NAME...]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: fuzz/run.sh BUILD [SECONDS] [NAME...]}" && pwd)"
seconds="${2:-30}"
shift $(( $# >= 2 ? 2 : 1 ))
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for seeds in "$root"/fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi

out="$build/fuzz-out"
mkdir -p "$out"
pids=()
for name in "${names[@]}"; do
  bin="$build/fuzz_$name"
  [ -x "$bin" ] || { echo "fuzz: no target $bin"; exit 1; }
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  rm -f "$out/$name-"*
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$out/$name-" \
    "$work" "$root/fuzz/corpus/$name" >"$out/$name.log" 2>&1 </dev/null &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  name="${names[$i]}"
  wait "${pids[$i]}"
  code=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)"
  echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, exit $code"
  if [ "$code" -ne 0 ]; then
    failed=1
    tail -n 40 "$out/$name.log"
    ls "$out/$name-"* 2>/dev/null | sed 's/^/  input: /'
  fi
done
exit "$failed"
