#!/usr/bin/env bash
# A learner's journal across two runs: two lessons, the identity typed on the
# journal screen, the journal saved through the file dialogue, the program
# quit (the journal saved again) and started again, the journal reopened from
# the list of saved journals and continued.
set -euo pipefail
source "$PEDAVIN_E2E/xvfb-session.sh"
mkdir -p "$PEDAVIN_ARTEFACTS"
liste="$PEDAVIN_BIN/rapport.txt"
sauvegarde="$(mktemp)"
[[ -f "$liste" ]] && cp "$liste" "$sauvegarde" || rm -f "$sauvegarde"
fin() {
  session_stop
  if [[ -f "$sauvegarde" ]]; then mv "$sauvegarde" "$liste"; else rm -f "$liste"; fi
}
trap fin EXIT
rm -f "$liste"

session_start
export HOME="$SESSION_DIR/home"
mkdir -p "$HOME/Documents"
session_launch "$PEDAVIN_BIN/pedavin"
session_wait_ready 60

# Two lessons of the first chapter (rows of the expanded tree).
session_click_zone deployer
sleep 0.5
xdotool mousemove 140 182 sleep 0.2 click 1
sleep 1.5
xdotool mousemove 140 198 sleep 0.2 click 1
sleep 1.5

session_click_zone journaux
session_wait_window "^Journal de formation$"
for champ in "journal.nom:Martin" "journal.prenom:Lea" "journal.lieu:BTS1/Lyon"; do
  session_click_zone "${champ%%:*}"
  xdotool key ctrl+a type --delay 20 "${champ#*:}"
done
session_screenshot "$PEDAVIN_ARTEFACTS/journal_ecran.png"
session_click_zone journal.enregistrer
session_wait_window "Enregistrer un rapport"
sleep 0.5
xdotool key Return
journal="$HOME/Documents/Martin Lea BTS1-Lyon Tableur Découvrir le tableur LibreOffice Calc.rap"
for _ in $(seq 1 60); do [[ -f "$journal" ]] && break; sleep 0.1; done
[[ -f "$journal" ]] || { echo "the journal was not saved"; ls -la "$HOME/Documents"; exit 1; }
[[ -f "${journal%rap}tmp" ]] || { echo "no .tmp companion"; exit 1; }
lignes=$(wc -l < "$journal")
etapes=$(sed -n 12p "$journal" | tr -d ' \r')
(( lignes == 53 + 5 * etapes )) || { echo "$lignes lines for $etapes journal lines"; exit 1; }
grep -q $'\r$' "$journal" || { echo "lines not ended by CR LF"; exit 1; }

session_click_zone quitter
session_wait_window "^ Quitter$"
session_click_zone boite0.Ok
session_wait_exit 15 || { echo "Ok did not close the program"; exit 1; }

# A later session: the journal is reopened from the list and continued.
session_launch "$PEDAVIN_BIN/pedavin"
session_wait_ready 60
session_click_zone journaux
session_wait_window "^Journal de formation$"
read -r lx ly < <(zone_xy journal.liste)
xdotool mousemove "$lx" "$((ly - 54))" sleep 0.2 click --repeat 2 --delay 80 1
sleep 1
session_click_zone deployer
sleep 0.5
session_screenshot "$PEDAVIN_ARTEFACTS/journal_rouvert.png"
session_click_zone quitter
session_wait_window "^ Quitter$"
session_click_zone boite0.Ok
session_wait_exit 15 || { echo "Ok did not close the program"; exit 1; }

sessions=$(grep -c '^Session du ' "$journal" || true)
(( sessions == 2 )) || { echo "expected the old and the new session lines, found $sessions"; exit 1; }
(( $(sed -n 12p "$journal" | tr -d ' \r') == etapes + 1 )) || { echo "the reopened journal did not continue"; exit 1; }
grep -q '^Martin' "$journal" || { echo "the identity was lost"; exit 1; }
echo "journal session: saved, quit, restarted, reopened from the list and continued"
