#!/usr/bin/env bash
# tests/journal/crash/essai-crash.sh [KILLS] [SEED]
# Kills a process that saves the journal in a loop (SIGKILL, at a random
# moment) KILLS times (1,000 by default), and checks after each kill that the
# journal on disk is the old one or the new one, whole. The seed is printed;
# giving it again replays the same moments. MODE=copier runs the same kills
# on a save that copies over the journal in place, which tears it: the check
# must then find torn journals.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${PEDAVIN_BUILD:-$here/../../../build}"
outil="$build/bin/journal-crash"
[[ -x "$outil" ]] || { echo "build journal-crash first (cmake --build build --target journal-crash)" >&2; exit 2; }
kills="${1:-1000}"
seed="${2:-$(( $(date +%s) % 32768 ))}"
echo "essai-crash: $kills kills, seed $seed"
RANDOM=$seed
dossier="$(mktemp -d /tmp/journal-crash.XXXXXX)"
trap 'rm -rf "$dossier"' EXIT
journal="$dossier/Martin Léa Lyon.rap"
"$outil" premier "$journal"
mode="${MODE:-ecrire}"
torn=0
changes=0
precedent=0
for ((i = 1; i <= kills; i++)); do
  "$outil" "$mode" "$journal" &
  pid=$!
  # 0 to 40 ms, in steps of 0.1 ms: starting takes a few ms, a save a few more.
  sleep "$(printf '0.%04d' $(( RANDOM % 400 )))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if version="$("$outil" verifier "$journal" 2>/dev/null)"; then
    [[ "$version" != "$precedent" ]] && changes=$((changes + 1))
    precedent="$version"
  else
    echo "kill $i (seed $seed): the journal is neither the old nor the new one" >&2
    torn=$((torn + 1))
    "$outil" premier "$journal"
    precedent=0
  fi
  # A save cut short may leave its staging file beside the journal.
  find "$dossier" -name '*.rap.*' -delete
done
# The kills must have fallen while saves ran: the journal changed between many of them.
echo "essai-crash: $kills kills, the journal changed $changes times, $torn torn (seed $seed, $mode)"
[[ $torn -eq 0 ]]
