#!/usr/bin/env bash
# Installs the Debian packages on a fresh Debian 12: a minimal system made by
# debootstrap in a folder, which has nothing of the build's packages. As root,
# with network access to the Debian mirror, outside the default test run:
#   tests/paquet/essai-machine-neuve.sh [pedavin_*.deb pedavin-cours-tableur_*.deb]
# Without arguments the packages are built first (scripts/package).
#  1. A minimal Debian 12 system (debootstrap, installed for the check and
#     removed after it if it was missing).
#  2. Both packages installed there with apt-get, which brings every
#     dependency they declare.
#  3. As a new user of that system, under Xvfb, the menu entry's command starts
#     the program, which loads and finds the sample course; it is then closed
#     with its Quitter button.
# The system folder is removed at the end. Screenshot: build/paquet-essai/neuve-depart.png.
# The mirror can be changed with PEDAVIN_MIROIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[[ $(id -u) -eq 0 ]] || { echo "run as root (debootstrap, chroot, mount)" >&2; exit 1; }
miroir="${PEDAVIN_MIROIR:-http://deb.debian.org/debian}"
# shellcheck source=tests/paquet/commun.sh
source "$root/tests/paquet/commun.sh"

choisir_paquets "$@"
installer_outils debootstrap
[[ -x "$root/build/bin/pedavin-zones" ]] || cmake --build "$root/build" --target pedavin-zones >/dev/null

artefacts="$root/build/paquet-essai"
mkdir -p "$artefacts"
systeme="$(mktemp -d /var/tmp/pedavin-neuve.XXXXXX)"
chmod 755 "$systeme"
montages=()
echec() { echo "FAILED: $*" >&2; exit 1; }
source "$root/tests/e2e/xvfb-session.sh"
nettoyer() {
  set +e
  session_stop
  local i
  for ((i = ${#montages[@]} - 1; i >= 0; i--)); do umount "${montages[i]}"; done
  # Nothing of the host may be reached through the folder when it goes.
  if ! findmnt -rn -o TARGET | grep -q "^$systeme"; then rm -rf "$systeme"; fi
  retirer_outils
  chown -R --reference="$root/build" "$artefacts"
}
trap nettoyer EXIT

# 1. The fresh system.
debut=$SECONDS
debootstrap --variant=minbase bookworm "$systeme" "$miroir" >"$artefacts/neuve-debootstrap.log" 2>&1 ||
  { tail -20 "$artefacts/neuve-debootstrap.log"; echec debootstrap; }
echo "minimal Debian 12: $((SECONDS - debut)) s"
mount -t proc proc "$systeme/proc" && montages+=("$systeme/proc")
cp /etc/resolv.conf "$systeme/etc/resolv.conf"

# 2. The packages and what they declare.
debut=$SECONDS
cp "$paquet" "$cours" "$systeme/tmp/"
chroot "$systeme" apt-get update -qq >"$artefacts/neuve-apt.log" 2>&1 || { cat "$artefacts/neuve-apt.log"; echec "apt-get update"; }
DEBIAN_FRONTEND=noninteractive chroot "$systeme" apt-get install -y --no-install-recommends \
  "/tmp/$(basename "$paquet")" "/tmp/$(basename "$cours")" >>"$artefacts/neuve-apt.log" 2>&1 ||
  { tail -30 "$artefacts/neuve-apt.log"; echec "apt-get install"; }
echo "packages installed with $(grep -c '^Setting up' "$artefacts/neuve-apt.log") packages in all: $((SECONDS - debut)) s"

# 3. The learner's session. The display's socket and the session folder (the
# program tells there that it is ready) are seen from inside the system.
session_start
chmod 777 "$SESSION_DIR"
for d in /tmp/.X11-unix "$SESSION_DIR"; do
  mkdir -p "$systeme$d"
  mount --bind "$d" "$systeme$d" && montages+=("$systeme$d")
done
chroot "$systeme" useradd --create-home --shell /bin/bash lea
ligne="$(sed -n 's/^Exec=//p' "$systeme/usr/share/applications/pedavin.desktop")"
read -ra commande <<<"${ligne//%[a-zA-Z]/}"
export PEDAVIN_PRET="$SESSION_DIR/pret"
session_launch chroot "$systeme" runuser -u lea -- env -i HOME=/home/lea USER=lea LOGNAME=lea \
  PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" PEDAVIN_PRET="$PEDAVIN_PRET" "${commande[@]}"
session_wait_ready 90 || echec "the program did not start"
if xdotool search --name "^Recherche des cours$" >/dev/null 2>&1; then echec "the sample course was not found"; fi
sleep 1
session_screenshot "$artefacts/neuve-depart.png"
export PEDAVIN_BIN="$root/build/bin"
session_click_zone quitter
session_wait_window "^ Quitter$" || echec "no quit box"
session_click_zone boite2.Non
session_wait_exit 20 || echec "Non did not close the program"
echo "fresh machine: packages installed, program started from its menu entry's command, sample course found"
echo "screenshot: $artefacts/neuve-depart.png"
