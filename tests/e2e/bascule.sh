#!/usr/bin/env bash
# The switch on a real desktop: Xvfb with openbox and a Mousepad window of a
# known title. From a playing lesson the learner switches, chooses Mousepad
# in the choice window; Mousepad comes to front over the whole screen, the
# course is minimised and the pause window stays above Mousepad. The document
# takes the lower 3/8 of the screen, the floating video plays above Mousepad
# and keeps 4:3 when resized, a press on the slider seeks without dragging
# the window, and the return button brings the course back. Then the same
# switch from the full-screen zoom's control window: the choice over the
# course, and the return reopening the zoom.
set -euo pipefail
source "$PEDAVIN_E2E/xvfb-session.sh"
mkdir -p "$PEDAVIN_ARTEFACTS"
base="$(mktemp -d /tmp/pedavin-bascule.XXXXXX)"
WM_PID=""; EDITEUR_PID=""
arreter() {
  [[ -n "$EDITEUR_PID" ]] && kill "$EDITEUR_PID" 2>/dev/null && wait "$EDITEUR_PID" 2>/dev/null
  [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
  [[ -n "${SESSION_DIR:-}" && -s "$SESSION_DIR/program.log" ]] && cp "$SESSION_DIR/program.log" "$PEDAVIN_ARTEFACTS/bascule-programme.log"
  session_stop; rm -rf "$base"
}
trap arreter EXIT
# A step that fails outside a check still says where.
trap 'echo "bascule: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
echec() { echo "$1"; session_screenshot "$PEDAVIN_ARTEFACTS/bascule-echec.png"; exit 1; }
command -v openbox >/dev/null && command -v mousepad >/dev/null || { echo "openbox and mousepad are needed (scripts/install-deps)"; exit 1; }
session_start

export HOME="$base/home" XDG_CONFIG_HOME="$base/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
openbox --sm-disable >"$base/openbox.log" 2>&1 &
WM_PID=$!
gestionnaire=""
for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { gestionnaire=1; break; }; sleep 0.05; done
[[ -n "$gestionnaire" ]] || echec "openbox did not start: $(cat "$base/openbox.log")"
printf 'Essai de bascule\n' > "$base/notes-bascule.txt"
mousepad "$base/notes-bascule.txt" >"$base/mousepad.log" 2>&1 &
EDITEUR_PID=$!
editeur="$(session_visible_window "notes-bascule.txt - Mousepad" 20)" || echec "Mousepad did not open"

zones="$("${PEDAVIN_ZONES:-$PEDAVIN_BIN/pedavin-zones}" 1024 768)"
cliquer() { local xy; xy="$(awk -v n="$1" '$1 == n {print $2, $3}' <<<"$zones")"; [[ -n "$xy" ]] || { echo "zone $1?"; exit 1; }; xdotool mousemove $xy sleep 0.1 click 1; sleep 0.4; }
etat_fenetre() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
# Outer edges "x y width height" of a managed window, its frame included.
cadre() {
  local id="$1" x y l h e
  eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print "x="$4} /Absolute upper-left Y/ {print "y="$4} /Width:/ {print "l="$2} /Height:/ {print "h="$2}')"
  e="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')"
  [[ -n "$e" ]] || e="0 0 0 0"
  set -- $e
  echo "$((x - $1)) $((y - $3)) $((l + $1 + $2)) $((h + $3 + $4))"
}
# Is window a above window b in the window manager's stacking order?
au_dessus() {
  local ordre a b
  ordre="$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',')"
  a="$(printf '0x%x' "$1")"; b="$(printf '0x%x' "$2")"
  awk -v a="$a" -v b="$b" '{for (i = 1; i <= NF; i++) {if ($i == a) ia = i; if ($i == b) ib = i}} END {exit !(ia > ib && ib > 0)}' <<<"$ordre"
}
attendre() { local i; for i in $(seq 1 60); do eval "$1" && return 0; sleep 0.1; done; echec "$2"; }

session_launch "$PEDAVIN_BIN/pedavin"
session_wait_ready 60
sleep 0.5
principal="$(session_visible_window '^Pedavin - Korval')" || echec "no main window"
cliquer deployer
xdotool mousemove 140 182 click 1   # "Ouvrir LibreOffice Calc", its video plays
sleep 2

# The switch: the course offers LibreOffice Calc or Mousepad.
cliquer basculer
session_wait_window "^Pedavin - Bascule$"
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-choix.png"
cliquer bascule.option1
cliquer bascule.confirmer
pause="$(session_visible_window '^Pedavin - Pause$')" || echec "no pause window"
attendre '[[ "$(cadre "$editeur")" == "0 0 1024 768" ]]' "Mousepad not over the whole screen: $(cadre "$editeur")"
attendre 'etat_fenetre "$principal" | grep -q _NET_WM_STATE_HIDDEN' "the course is not minimised"
etat_fenetre "$pause" | grep -q _NET_WM_STATE_ABOVE || echec "the pause window is not kept above"
au_dessus "$pause" "$editeur" || echec "the pause window is below Mousepad"
[[ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')" == "$(printf '0x%x' "$editeur")" ]] || echec "Mousepad is not the active window"
sleep 0.5
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-logiciel.png"

# The document in the lower 3/8, Mousepad above it.
sleep 1.2
cliquer pause.document
zoom="$(session_visible_window '^Zoom$')" || echec "no document zoom"
attendre '[[ "$(cadre "$zoom")" == "0 480 1024 288" ]]' "document zoom misplaced: $(cadre "$zoom")"
attendre '[[ "$(cadre "$editeur")" == "0 0 1024 480" ]]' "Mousepad not in the upper 5/8: $(cadre "$editeur")"
au_dessus "$pause" "$zoom" || echec "the pause window is below the document"
sleep 0.5
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-document.png"

# The floating video replaces the document and plays above Mousepad.
cliquer pause.video
video="$(session_visible_window '^Agrandissez-moi !$')" || echec "no floating video"
attendre '! xdotool search --onlyvisible --name "^Zoom$" >/dev/null 2>&1' "the document zoom stayed"
attendre '[[ "$(cadre "$editeur")" == "0 0 1024 768" ]]' "Mousepad not back over the whole screen"
# The bottom-right quarter, then 4:3 after its refit: outer height = outer width / 1.33.
sleep 1.5
dans_le_coin() { local x y l h; read -r x y l h < <(cadre "$video"); (( x == 512 && l == 512 && h >= 383 && h <= 387 && y + h >= 766 && y + h <= 770 )); }
attendre dans_le_coin "floating video misplaced: $(cadre "$video")"
etat_fenetre "$video" | grep -q _NET_WM_STATE_ABOVE || echec "the floating video is not kept above"
au_dessus "$video" "$editeur" || echec "the floating video is below Mousepad"
sleep 1.5
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-video.png"

# A press on the slider's groove moved with the button held seeks the video;
# it does not drag the pause window.
avant="$(cadre "$pause")"
xdotool mousemove $(awk '$1 == "pause.curseur" {print $2 + 40, $3}' <<<"$zones") sleep 0.1 mousedown 1 sleep 0.2 mousemove_relative -- -30 -25 sleep 0.3 mouseup 1
sleep 0.5
xdotool mousemove 300 200
sleep 0.5
[[ "$(cadre "$pause")" == "$avant" ]] || echec "a press on the slider dragged the pause window: $(cadre "$pause")"

# Resized, it keeps 4:3 and plays on.
xdotool windowsize "$video" 400 200
sleep 1.5
read -r _ _ largeur hauteur < <(cadre "$video")
attendu=$(( (largeur * 100 + 66) / 133 ))
(( hauteur >= attendu - 1 && hauteur <= attendu + 1 )) || echec "floating video ${largeur}x${hauteur}, height not width / 1.33"
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-video-redimensionnee.png"

# Back to the course.
cliquer pause.retour
attendre '! xdotool search --onlyvisible --name "^Pedavin - Pause$" >/dev/null 2>&1' "the pause window stayed"
attendre '! etat_fenetre "$principal" | grep -q _NET_WM_STATE_HIDDEN' "the course was not restored"
attendre '[[ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n "s/.*# //p")" == "$(printf "0x%x" "$principal")" ]]' "the course is not the active window"
xdotool search --onlyvisible --name '^Agrandissez-moi !$' >/dev/null 2>&1 && echec "the floating video stayed"
sleep 0.5
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-retour.png"

# From the zoom's control window: the zoom closes and the choice comes over
# the course; the return from Mousepad reopens the zoom, whose close button
# gives the course back.
cliquer zoomAnimation
session_wait_window "^Zoom Doc$" || echec "no zoom control window"
sleep 0.5
cliquer teozoom.basculer
attendre 'xdotool search --onlyvisible --name "^Pedavin - Bascule$" >/dev/null 2>&1' "no choice after the control window's switch"
sleep 0.5
xdotool search --onlyvisible --name '^Pedavin - Bascule$' >/dev/null 2>&1 || echec "the choice closed by itself"
xdotool search --onlyvisible --name '^Zoom$' >/dev/null 2>&1 && echec "the zoom stayed"
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-choix-zoom.png"
cliquer bascule.option1
cliquer bascule.confirmer
session_wait_window "^Pedavin - Pause$" || echec "no pause window after the control window's switch"
attendre '[[ "$(cadre "$editeur")" == "0 0 1024 768" ]]' "Mousepad not over the whole screen after the control window's switch"
cliquer pause.retour
attendre 'xdotool search --onlyvisible --name "^Zoom$" >/dev/null 2>&1' "the zoom was not reopened"
session_screenshot "$PEDAVIN_ARTEFACTS/bascule-zoom-rouvert.png"
session_wait_window "^Zoom Doc$" || echec "no control window on the reopened zoom"
sleep 0.5
cliquer teozoom.fermer
attendre '! xdotool search --onlyvisible --name "^Zoom$" >/dev/null 2>&1' "the zoom stayed open"
attendre '[[ "$(xprop -root _NET_ACTIVE_WINDOW | sed -n "s/.*# //p")" == "$(printf "0x%x" "$principal")" ]]' "the course is not back after the zoom"
session_running || echec "the program ended"
echo "bascule: ok"
