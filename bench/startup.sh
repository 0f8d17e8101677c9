#!/usr/bin/env bash
# Start-up under Xvfb, median of runs, from the marks the program leaves
# (PEDAVIN_PRET): process start to the splash painted, and the splash's tick
# to the main window painted on the sample course (the loading itself; time
# spent in boxes, such as the one a machine without a sound mixer shows, is
# not counted). Beside them, in the same runs, a minimal Qt window program of
# ours from its start to its first paint: the floor for the splash.
set -euo pipefail
runs="${PEDAVIN_BENCH_RUNS:-7}"
export PEDAVIN_BIN="$PEDAVIN_BUILD/bin"
source "$PEDAVIN_ROOT/tests/e2e/xvfb-session.sh"
session_start >/dev/null
trap session_stop EXIT

nue=() splash=() chargement=() totaux=()
for ((i = 0; i < runs; i++)); do
  # The bare window first, then the program, turn about, so both meet the
  # same state of the machine.
  rm -rf "${XDG_RUNTIME_DIR:?}"/*
  export PEDAVIN_T0=$(date +%s%3N)
  session_launch "$PEDAVIN_BIN/fenetre-nue"
  session_wait_exit 20 || { kill "$SESSION_PID"; echo "fenetre-nue did not end" >&2; exit 1; }
  read -r t < "$PEDAVIN_PRET"
  nue+=("$t")

  rm -rf "${XDG_RUNTIME_DIR:?}"/*
  export PEDAVIN_T0=$(date +%s%3N) PEDAVIN_QUITTER_APRES_AFFICHAGE=1
  session_launch "$PEDAVIN_BIN/pedavin"
  session_wait_ready 60 >/dev/null
  session_wait_exit 10 || kill "$SESSION_PID"
  unset PEDAVIN_QUITTER_APRES_AFFICHAGE
  { read -r total attente; read -r _ s; read -r _ tic; } < "$PEDAVIN_PRET"
  splash+=("$s")
  chargement+=("$((total - attente - tic))")
  totaux+=("$((total - attente))")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
m_nue=$(median "${nue[@]}")
m_splash=$(median "${splash[@]}")
echo "startup.bare_qt_window_ms: $m_nue ms"
echo "startup.splash_ms: $m_splash ms"
echo "startup.splash_vs_bare_window: $(awk -v a="$m_splash" -v b="$m_nue" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}') x"
echo "startup.loading_ms: $(median "${chargement[@]}") ms"
echo "startup.main_window_ms: $(median "${totaux[@]}") ms"
