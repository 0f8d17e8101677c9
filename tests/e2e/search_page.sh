#!/usr/bin/env bash
# A learner looks for a word: the skin's search button opens the panel, the
# word typed and Enter list the pages of the documents that contain it (once
# the text index, built in the background, is ready), and choosing one shows
# that page in the document panel, the search panel gone.
set -euo pipefail
source "$PEDAVIN_E2E/xvfb-session.sh"
mkdir -p "$PEDAVIN_ARTEFACTS"
session_start
trap session_stop EXIT
export XDG_CACHE_HOME="$SESSION_DIR/cache"
session_launch "$PEDAVIN_BIN/pedavin"
session_wait_ready 60

# Pixels of the screenshot within a rectangle close to a colour.
compter() { # file x y w h colour
  convert "$1" -crop "$4x$5+$2+$3" +repage -fill black -opaque white -fuzz 12% -fill white -opaque "$6" \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
pixel() { convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:; }

# The panel (light, over the black animation screen) is open before typing.
session_click_zone recherche
ecran="$PEDAVIN_ARTEFACTS/search_open.png"
for _ in $(seq 1 40); do
  session_screenshot "$ecran"
  c=($(pixel "$ecran" 700 200))
  (( c[0] > 200 && c[1] > 200 )) && break
  sleep 0.25
done
xdotool type --delay 30 "mot de passe"
xdotool key Return
ecran="$PEDAVIN_ARTEFACTS/search_results.png"
# The search panel lies over the animation screen: its text results are at
# 383,292 (588 x 204) on a 1024 x 768 screen; the words found are dark red.
trouve=0
for _ in $(seq 1 60); do
  session_screenshot "$ecran"
  if (( $(compter "$ecran" 383 292 588 204 'rgb(176,0,0)') > 30 )); then trouve=1; break; fi
  sleep 0.5
done
(( trouve )) || { echo "no page listed for 'mot de passe'"; exit 1; }

# The third page found: "Protéger et exporter un classeur", page 2.
sleep 0.5
xdotool mousemove 600 420 sleep 0.2 click 1
ecran="$PEDAVIN_ARTEFACTS/search_page.png"
ferme=0 page=0
for _ in $(seq 1 40); do
  sleep 0.25
  session_screenshot "$ecran"
  c=($(pixel "$ecran" 700 200)); (( c[0] < 60 && c[1] < 60 && c[2] < 60 )) && ferme=1 || ferme=0
  c=($(pixel "$ecran" 950 700)); (( c[0] > 248 && c[1] > 248 && c[2] > 248 )) && page=1 || page=0
  (( ferme && page )) && break
done
(( ferme )) || { echo "the search panel is still over the animation screen"; exit 1; }
(( page )) || { echo "no document page shown in the panel"; exit 1; }
echo "search: the page found is shown"
