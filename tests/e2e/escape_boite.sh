#!/usr/bin/env bash
# Escape in the quit box answers "Annuler": the box closes and the course
# stays open; it never replays an earlier answer ("Non" would close the program).
set -euo pipefail
source "$PEDAVIN_E2E/xvfb-session.sh"
mkdir -p "$PEDAVIN_ARTEFACTS"
session_start
trap session_stop EXIT
session_launch "$PEDAVIN_BIN/pedavin"
session_wait_ready 60

box_open() { xdotool search --onlyvisible --name "^ Quitter$" >/dev/null 2>&1; }
for tour in 1 2; do
  session_click_zone quitter
  session_wait_window " Quitter"
  [[ $tour == 1 ]] && session_screenshot "$PEDAVIN_ARTEFACTS/escape_avant.png"
  id="$(session_visible_window '^ Quitter$')"
  xdotool windowfocus --sync "$id" key Escape
  for _ in $(seq 1 40); do box_open || break; sleep 0.05; done
  if box_open; then echo "Escape left the box open"; exit 1; fi
  session_running || { echo "Escape closed the program"; exit 1; }
done
session_screenshot "$PEDAVIN_ARTEFACTS/escape_apres.png"
echo "quit box: Escape answers Annuler, twice"
