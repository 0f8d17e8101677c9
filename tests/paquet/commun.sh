# shellcheck shell=bash disable=SC2034,SC2154
# What both package checks share: which packages they test, and the tools they
# install for themselves and remove after them. Sourced; needs $root.

installe() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
paquets_installes() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort; }

# The tools the check installs, with what they brought.
ajoutes=()
# installer_outils PAQUET…: installs those not installed yet.
installer_outils() {
  local p manquants=() avant
  for p in "$@"; do installe "$p" || manquants+=("$p"); done
  ((${#manquants[@]})) || return 0
  avant="$(paquets_installes)"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null 2>&1 ||
    { echo "apt-get install ${manquants[*]} failed" >&2; exit 1; }
  mapfile -t ajoutes < <(comm -13 <(printf '%s\n' "$avant") <(paquets_installes))
}
retirer_outils() {
  if ((${#ajoutes[@]})); then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${ajoutes[@]}" >/dev/null 2>&1
  fi
}

# choisir_paquets [PAQUET COURS]: sets $paquet and $cours, the two .deb files
# given, or those scripts/package builds.
choisir_paquets() {
  if (($# == 2)); then
    paquet="$(realpath "$1")" cours="$(realpath "$2")"
  else
    local debs
    mapfile -t debs < <("$root/scripts/package" | grep '\.deb$')
    paquet="$(printf '%s\n' "${debs[@]}" | grep '/pedavin_')"
    cours="$(printf '%s\n' "${debs[@]}" | grep '/pedavin-cours-tableur_')"
  fi
}
