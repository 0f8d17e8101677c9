#!/usr/bin/env bash
# Installs the Debian packages on this machine and uses them as a new learner
# would, then removes everything it added. As root, outside the default test run:
#   tests/paquet/essai-paquet.sh [pedavin_*.deb pedavin-cours-tableur_*.deb]
# Without arguments the packages are built first (scripts/package).
#  1. "pedavin" installed with apt-get; its menu entry and icons in place.
#  2. A new user account; the sample course on an ISO 9660 image mounted at
#     /media/<user>/<label>, as a desktop mounts a CD-ROM.
#  3. As that user, under Xvfb, the program started with the menu entry's
#     command finds the course on the image; a lesson, questionnaire 2, the
#     journal saved, the trainer's password changed from the course
#     provider's (passX.txt of the program folder) and used.
#  4. The journal is in the user's documents, the journal list and the
#     trainer file in the user's configuration folder, and nothing was
#     written in the program folder.
#  5. "pedavin-cours-tableur" installed, the image unmounted: the sample
#     course is found beside the program, and a word is found in it (the
#     text index built by the installed helper in the user's cache).
#  6. Both packages purged, the account, image and mount point removed.
# Screenshots are left in build/paquet-essai/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
[[ $(id -u) -eq 0 ]] || { echo "run as root (apt-get, useradd, mount)" >&2; exit 1; }
# shellcheck source=tests/paquet/commun.sh
source "$root/tests/paquet/commun.sh"
for p in pedavin pedavin-cours-tableur; do
  if installe "$p"; then echo "$p is already installed: this check would remove it" >&2; exit 1; fi
done

choisir_paquets "$@"
# The image is mounted by the kernel, or through FUSE where the kernel has no
# ISO 9660 driver (a container).
iso_noyau=""
grep -qw iso9660 /proc/filesystems && iso_noyau=1
installer_outils genisoimage desktop-file-utils ${iso_noyau:-fuseiso}
[[ -x "$root/build/bin/pedavin-zones" ]] || cmake --build "$root/build" --target pedavin-zones >/dev/null

artefacts="$root/build/paquet-essai"
mkdir -p "$artefacts"
rm -f "$artefacts"/paquet-*.png
chmod 777 "$artefacts"
travail="$(mktemp -d /tmp/pedavin-paquet.XXXXXX)"
chmod 755 "$travail"
utilisateur=pedavin-essai
id "$utilisateur" >/dev/null 2>&1 && { echo "user $utilisateur exists already" >&2; exit 1; }
etiquette=PEDAVIN_TABLEUR
media_cree=""
[[ -d /media ]] || media_cree=1
montage="/media/$utilisateur/$etiquette"
programme=/usr/lib/pedavin

echec() { echo "FAILED: $*" >&2; exit 1; }
nettoyer() {
  set +e
  mountpoint -q "$montage" && umount "$montage"
  rm -rf "/media/${utilisateur:?}"
  [[ -n "$media_cree" ]] && rmdir /media
  rm -f "$programme/passX.txt"
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pedavin-cours-tableur pedavin >/dev/null 2>&1
  id "$utilisateur" >/dev/null 2>&1 && userdel -r "$utilisateur" 2>/dev/null
  rm -rf "$travail"
  retirer_outils
  # The screenshots, made by the removed account, back to the tree's owner.
  chown -R --reference="$root/build" "$artefacts"
}
trap nettoyer EXIT

# 1. The package and what the desktop reads of it.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$paquet" >"$travail/apt.log" 2>&1 || { cat "$travail/apt.log"; echec "apt-get install"; }
installe pedavin || echec "pedavin not installed"
[[ "$(readlink -f /usr/bin/pedavin)" == "$programme/pedavin" ]] || echec "/usr/bin/pedavin does not lead to the program folder"
desktop-file-validate /usr/share/applications/pedavin.desktop || echec "menu entry"
for icone in 48x48/apps/pedavin.png 128x128/apps/pedavin.png 256x256/apps/pedavin.png scalable/apps/pedavin.svg; do
  [[ -s "/usr/share/icons/hicolor/$icone" ]] || echec "icon $icone missing"
done
[[ ! -e "$programme/COURS-TABLEUR" ]] || echec "the program package carries the course"

# 2. The learner's account and the course medium. The course provider's
# trainer file, which the learner's session starts from.
useradd --create-home --home-dir "$travail/home" --shell /bin/bash "$utilisateur"
printf 'Secret1\r\nformateur@exemple.fr\r\n' >"$programme/passX.txt"
# A desktop's first login makes the user's folders.
runuser -u "$utilisateur" -- mkdir -p "$travail/home/Documents"
mkdir -p "$travail/cd"
dpkg-deb -x "$cours" "$travail/extrait"
cp -a "$travail/extrait$programme/COURS-TABLEUR" "$travail/cd/"
genisoimage -quiet -input-charset utf-8 -R -J -joliet-long -V "$etiquette" -o "$travail/cours.iso" "$travail/cd"
mkdir -p "$montage"
if [[ -n "$iso_noyau" ]]; then
  mount -o loop,ro -t iso9660 "$travail/cours.iso" "$montage"
else
  fuseiso -p "$travail/cours.iso" "$montage" -o allow_other
fi
mountpoint -q "$montage" || echec "the image is not mounted"
touch "$travail/avant"

# 3. The learner's session.
apprenant() {
  runuser -u "$utilisateur" -- env -i HOME="$travail/home" USER="$utilisateur" LOGNAME="$utilisateur" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
    PEDAVIN_E2E="$root/tests/e2e" PEDAVIN_BIN="$root/build/bin" PEDAVIN_ARTEFACTS="$artefacts" \
    bash "$root/tests/paquet/essai-utilisateur.sh" "$1"
}
apprenant cd || echec "the learner's session on the mounted image"

# 4. Where the files went.
config="$travail/home/.config/pedavin"
mapfile -t journaux < <(find "$travail/home/Documents" -name '*.rap')
((${#journaux[@]} == 1)) || echec "expected one journal in Documents, found ${#journaux[@]}"
journal="${journaux[0]}"
[[ "$(stat -c %U "$journal")" == "$utilisateur" ]] || echec "journal not the user's"
grep -q '^Martin' "$journal" || echec "journal without the identity"
[[ "$(sed -n 2p "$config/rapport.txt" | tr -d '\r' | iconv -f WINDOWS-1252 -t UTF-8)" == "$journal" ]] || echec "journal list: $(cat -A "$config/rapport.txt")"
[[ "$(cat "$config/passX.txt")" == $'Nouveau2\r\nformateur@exemple.fr\r' ]] || echec "trainer file: $(cat -A "$config/passX.txt")"
[[ "$(cat "$programme/passX.txt")" == $'Secret1\r\nformateur@exemple.fr\r' ]] || echec "the provider's trainer file changed"
ecrits="$(find "$programme" -newer "$travail/avant")"
[[ -z "$ecrits" ]] || echec "written in the program folder: $ecrits"
echo "journal: $journal"
echo "journal list and trainer file: $config"

# 5. The sample course beside the program.
umount "$montage"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$cours" >"$travail/apt.log" 2>&1 || { cat "$travail/apt.log"; echec "apt-get install of the course"; }
apprenant cours || echec "the learner's session on the sample course"

# 6. Removal.
rm -f "$programme/passX.txt"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq pedavin-cours-tableur pedavin >"$travail/apt.log" 2>&1 || { cat "$travail/apt.log"; echec "apt-get purge"; }
for p in pedavin pedavin-cours-tableur; do ! installe "$p" || echec "$p still installed"; done
for f in "$programme" /usr/bin/pedavin /usr/share/applications/pedavin.desktop; do
  [[ ! -e "$f" && ! -L "$f" ]] || echec "$f left after removal"
done
echo "package check: installed, course found on the mounted image and beside the program, files in the user's folders, removed"
echo "screenshots: $artefacts"
