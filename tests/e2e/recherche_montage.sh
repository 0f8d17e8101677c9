#!/usr/bin/env bash
# A course stick inserted while the "Recherche des cours" box is up: mounted
# after start-up (a bind mount in a private mount namespace stands for the
# system mounting it), then "Ok" finds it and the course loads from there.
# Needs root and unshare; skipped (77) elsewhere.
set -euo pipefail
if [[ -z "${PEDAVIN_DANS_ESPACE:-}" ]]; then
  [[ $(id -u) -eq 0 ]] && command -v unshare >/dev/null && unshare -m true 2>/dev/null || { echo "no private mount namespace here"; exit 77; }
  PEDAVIN_DANS_ESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$PEDAVIN_E2E/xvfb-session.sh"
mkdir -p "$PEDAVIN_ARTEFACTS"
session_start
travail="$(mktemp -d /tmp/pedavin-montage.XXXXXX)"
nettoyer() { session_stop; umount "$travail/cle" 2>/dev/null || true; rm -rf "$travail"; }
trap nettoyer EXIT

# A program folder without the course beside it; the course on the "stick".
programme="$travail/programme"
mkdir -p "$programme" "$travail/support" "$travail/cle"
for f in pedavin libpedavin_programme.so data.dat images sons aide.pdf aideQZ.swf; do cp -r "$PEDAVIN_BIN/$f" "$programme/"; done
cours="$(find "$PEDAVIN_BIN" -mindepth 3 -maxdepth 3 -path '*/textes/T-*.pdf' | head -1)"
cp -r "$(dirname "$(dirname "$cours")")" "$travail/support/"

session_launch "$programme/pedavin"
session_wait_window "Recherche des cours" 60
session_screenshot "$PEDAVIN_ARTEFACTS/recherche_avant.png"
mount --bind "$travail/support" "$travail/cle"
session_click_zone boite0.Ok
session_wait_ready 60
session_screenshot "$PEDAVIN_ARTEFACTS/recherche_apres.png"
echo "course found on the volume mounted while the box was up"
