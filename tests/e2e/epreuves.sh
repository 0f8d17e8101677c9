#!/usr/bin/env bash
# The assessments as a learner meets them: questionnaire 2 answered and
# marked, test 1 run through the course's test program, both scores
# cancelled behind the trainer's password; then, in the configuration whose
# questionnaire 1 is the twenty-question exercise, the exercise completed.
# The program runs from a program folder of its own, so the trainer file it
# writes stays there.
set -euo pipefail
source "$PEDAVIN_E2E/xvfb-session.sh"
mkdir -p "$PEDAVIN_ARTEFACTS"
base="$(mktemp -d /tmp/pedavin-epreuves.XXXXXX)"
trap 'session_stop; rm -rf "$base"' EXIT
session_start

# A private program folder: the program, its assets and the course.
programme() {
  local dossier="$base/$1" configuration="$2" f
  mkdir -p "$dossier"
  for f in pedavin libpedavin_programme.so; do
    ln "$PEDAVIN_BIN/$f" "$dossier/$f" 2>/dev/null || cp "$PEDAVIN_BIN/$f" "$dossier/$f"
  done
  for f in images sons aide.pdf aideQZ.swf COURS-TABLEUR; do ln -s "$PEDAVIN_BIN/$f" "$dossier/$f"; done
  cp "$configuration" "$dossier/data.dat"
}
programme dix "$PEDAVIN_BIN/data.dat"
programme vingt "$PEDAVIN_BIN/../bin-exercice/data.dat"
export TMPDIR="$base/tmp"
mkdir -p "$TMPDIR"

zones="$("${PEDAVIN_ZONES:-$PEDAVIN_BIN/pedavin-zones}" 1024 768)"
cliquer() { local xy; xy="$(awk -v n="$1" '$1 == n {print $2, $3}' <<<"$zones")"; [[ -n "$xy" ]] || { echo "zone $1?"; exit 1; }; xdotool mousemove $xy sleep 0.1 click 1; sleep 0.25; }
# Rows of the lesson tree once every node is shown ("Déployer les contenus").
noeud() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; sleep 0.8; }
fenetre_fermee() {
  local i
  for i in $(seq 1 60); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.05; done
  echo "window '$1' still open"; exit 1
}

session_launch "$base/dix/pedavin"
session_wait_ready 60
sleep 0.5
cliquer deployer

# Questionnaire 2, launched at once; every position answered A, then marked.
noeud 143 299
cliquer lancerEpreuve
session_wait_window "^Questionnaire$"
for _ in $(seq 1 10); do cliquer travail.reponseA; cliquer travail.suivante; done
cliquer travail.corriger
session_screenshot "$PEDAVIN_ARTEFACTS/epreuves-questionnaire.png"
cliquer travail.quitter
fenetre_fermee "^Questionnaire$"

# Test 1: a score left by an earlier test is not credited.
printf '17\r\n' > "$TMPDIR/Notest.ini"
noeud 119 386
cliquer lancerEpreuve
session_wait_window "^Test$"
printf '17\r\n' > "$TMPDIR/Notest.ini"
cliquer form7.demarrer
session_wait_window "^Test N°1"
[[ ! -e "$TMPDIR/Notest.ini" ]] || { echo "the earlier Notest.ini was not deleted"; exit 1; }
[[ "$(cat "$TMPDIR/Test.ini")" == $'1\r\nTableur\r' ]] || { echo "Test.ini: $(od -c "$TMPDIR/Test.ini")"; exit 1; }
session_screenshot "$PEDAVIN_ARTEFACTS/epreuves-programme-test.png"
# In the test program: the first answer each time (space), then its button (Tab, space).
id="$(session_visible_window "^Test N°1")"
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 40))
for _ in $(seq 1 5); do xdotool key space sleep 0.15 key Tab sleep 0.1 key space sleep 0.3; done
[[ "$(cat "$TMPDIR/Notest.ini")" == $'8\r' ]] || { echo "Notest.ini: $(od -c "$TMPDIR/Notest.ini")"; exit 1; }
xdotool key space
fenetre_fermee "^Test N°1"
cliquer form7.fermer
fenetre_fermee "^Test$"
session_screenshot "$PEDAVIN_ARTEFACTS/epreuves-tableau.png"

# Both cancelled by the trainer, the password typed key by key.
printf 'Secret1\r\nformateur@exemple.fr\r\n' > "$base/dix/passX.txt"
cliquer razResultats
session_wait_window "^Déblocage des questionnaires$"
cliquer passwordin.motDePasse
xdotool type --delay 60 "Secret1"
cliquer passwordin.case1
cliquer passwordin.case5
session_screenshot "$PEDAVIN_ARTEFACTS/epreuves-deblocage.png"
cliquer passwordin.ok
fenetre_fermee "^Déblocage des questionnaires$"
# Nothing left to cancel: the reset button only says so.
cliquer razResultats
session_wait_window "^ Annulation$"
cliquer boite1.Ok
session_stop

# The exercise, in the other configuration: every question answered 1.
session_start
session_launch "$base/vingt/pedavin"
session_wait_ready 60
sleep 0.5
cliquer deployer
noeud 143 227
cliquer lancerEpreuve
session_wait_window "^Exercice$"
cliquer exo1.reponse1   # before any question: nothing happens
for k in $(seq 1 20); do cliquer "exo1.numero$k"; cliquer exo1.reponse1; done
session_wait_window "^ Fin de l'exercice$"
session_screenshot "$PEDAVIN_ARTEFACTS/epreuves-exercice.png"
cliquer boite1.Ok
cliquer exo1.retour
fenetre_fermee "^Exercice$"
session_running || { echo "the program ended"; exit 1; }
echo "assessments: questionnaire, test program, cancellation and exercise"
