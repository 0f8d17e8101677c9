#!/usr/bin/env bash
# The learner's part of essai-paquet.sh, run as the new user, in the user's
# own session under Xvfb. The program is started with the command of the
# installed menu entry.
#   essai-utilisateur.sh cd      the course on the mounted image: a lesson, a
#                                questionnaire, the journal saved, the
#                                trainer's password changed and used
#   essai-utilisateur.sh cours   the sample course beside the program, a
#                                word looked for in it
set -euo pipefail
phase="$1"
source "$PEDAVIN_E2E/xvfb-session.sh"
artefacts="$PEDAVIN_ARTEFACTS"
trap session_stop EXIT

# The menu entry's command, its field codes left out.
ligne="$(sed -n 's/^Exec=//p' /usr/share/applications/pedavin.desktop)"
read -ra commande <<<"${ligne//%[a-zA-Z]/}"

zones="$("$PEDAVIN_BIN/pedavin-zones" 1024 768)"
cliquer() {
  local xy
  xy="$(awk -v n="$1" '$1 == n {print $2, $3}' <<<"$zones")"
  [[ -n "$xy" ]] || { echo "zone $1?"; exit 1; }
  # shellcheck disable=SC2086
  xdotool mousemove $xy sleep 0.1 click 1
  sleep 0.3
}
noeud() { xdotool mousemove "$1" "$2" sleep 0.1 click 1; sleep 1; }
fenetre_fermee() {
  for _ in $(seq 1 60); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.05; done
  echo "window '$1' still open"; exit 1
}
# The quit box: Ok once the journal has a file (saved again silently), Non
# (leave without saving) before.
quitter() {
  cliquer quitter
  session_wait_window "^ Quitter$"
  cliquer "$1"
  session_wait_exit 20 || { echo "Ok did not close the program"; exit 1; }
}

session_start
session_launch "${commande[@]}"
session_wait_ready 90
if xdotool search --name "^Recherche des cours$" >/dev/null 2>&1; then
  echo "the course was not found"; exit 1
fi
# The status line names where the course was found while the pointer is over the tree.
cliquer deployer
xdotool mousemove 150 420 sleep 0.3 mousemove 152 424
sleep 0.5
session_screenshot "$artefacts/paquet-$phase-depart.png"

if [[ "$phase" == cours ]]; then
  # A word looked for: the installed pedavin-texte indexes the course in the
  # user's cache, and the pages found are listed (their words in dark red).
  cliquer recherche
  sleep 1
  xdotool type --delay 30 "mot de passe"
  xdotool key Return
  trouve=0
  for _ in $(seq 1 60); do
    session_screenshot "$artefacts/paquet-cours-recherche.png"
    rouges="$(convert "$artefacts/paquet-cours-recherche.png" -crop 588x204+383+292 +repage -fill black -opaque white \
      -fuzz 12% -fill white -opaque 'rgb(176,0,0)' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)"
    ((rouges > 30)) && { trouve=1; break; }
    sleep 0.5
  done
  ((trouve)) || { echo "no page listed for 'mot de passe'"; exit 1; }
  compgen -G "$HOME/.cache/pedavin/texte/*" >/dev/null || { echo "no text index in the user's cache"; exit 1; }
  quitter boite2.Non
  echo "sample course found beside the installed program, a word found in it"
  exit 0
fi

# A lesson, then questionnaire 2 answered and marked.
noeud 140 182
# Off the tree, which hides the document while the pointer is over it.
xdotool mousemove 1010 760
sleep 1.5
session_screenshot "$artefacts/paquet-cd-lecon.png"
noeud 143 299
cliquer lancerEpreuve
session_wait_window "^Questionnaire$"
for _ in $(seq 1 10); do cliquer travail.reponseA; cliquer travail.suivante; done
cliquer travail.corriger
cliquer travail.quitter
fenetre_fermee "^Questionnaire$"

# The journal saved where the file dialogue proposes it.
cliquer journaux
session_wait_window "^Journal de formation$"
for champ in "journal.nom:Martin" "journal.prenom:Lea" "journal.lieu:BTS1/Lyon"; do
  cliquer "${champ%%:*}"
  xdotool key ctrl+a type --delay 20 "${champ#*:}"
done
cliquer journal.enregistrer
session_wait_window "Enregistrer un rapport"
sleep 0.8
session_screenshot "$artefacts/paquet-cd-enregistrer.png"
xdotool key Return
for _ in $(seq 1 60); do compgen -G "$HOME/Documents/*.rap" >/dev/null && break; sleep 0.1; done
cliquer journal.retour
fenetre_fermee "^Journal de formation$"

# The trainer's password: the course provider's, then a new one, which alone
# opens the window afterwards.
cliquer razResultats
session_wait_window "^Déblocage des questionnaires$"
cliquer passwordin.motDePasse
xdotool type --delay 60 "Secret1"
cliquer passwordin.modifier
cliquer passwordin.nouveau
xdotool key ctrl+a type --delay 60 "Nouveau2"
session_screenshot "$artefacts/paquet-cd-mot-de-passe.png"
cliquer passwordin.enregistrer
cliquer passwordin.annuler
fenetre_fermee "^Déblocage des questionnaires$"
cliquer razResultats
session_wait_window "^Déblocage des questionnaires$"
cliquer passwordin.motDePasse
xdotool type --delay 60 "Nouveau2"
cliquer passwordin.case1
cliquer passwordin.ok
fenetre_fermee "^Déblocage des questionnaires$"
# Nothing left to cancel: the new password did cancel questionnaire 2.
cliquer razResultats
session_wait_window "^ Annulation$"
cliquer boite1.Ok
quitter boite0.Ok
echo "course found on the mounted image; lesson, questionnaire, journal and password done"
