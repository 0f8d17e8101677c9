#!/usr/bin/env bash
# Search in the documents' text.
#  - index build: pedavin-texte on the sample course and on a generated
#    course of 2,000 lesson pages (median wall time of whole runs, and the
#    CPU time), beside `mutool draw -F txt` extracting the same documents;
#    a second run on the unchanged course (nothing read again);
#  - the index read as the window reads it, and a query's time on 2,000
#    pages (median over five queries, and the slowest);
#  - the keyword index of 2,000 titles, built at every start-up;
#  - what a lesson click asks of the PDF library, alone and while the
#    extractor runs at the priority the program gives it;
#  - start-up (first paint after loading, as startup.sh measures it) with the
#    text index (a fresh one on disk, read after the first paint) and without
#    it (PEDAVIN_SANS_INDEX_TEXTE), alternated in the same run.
set -uo pipefail
build="${PEDAVIN_BUILD:?}"
root="${PEDAVIN_ROOT:?}"
outil="$build/bin/pedavin-bench-recherche"
extracteur="$build/bin/pedavin-texte"
for f in "$outil" "$extracteur"; do
  [[ -x $f ]] || { echo "search.sh: $f is missing (build pedavin-bench-recherche and pedavin-texte)" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen
dossier="$build/bench-recherche"
mkdir -p "$dossier"
exemple="$root/cours/COURS-TABLEUR"
genere="$dossier/cours-2000"
if [[ ! -f $genere/fait ]]; then
  rm -rf "$genere"
  "$outil" fabriquer "$genere" 100 20 2>/dev/null || { echo "search.sh: course generation failed" >&2; exit 1; }
  touch "$genere/fait"
fi

mediane() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
valeur() { awk -v k="$1" '$1 == k { print $2 }'; }

# Median wall and CPU milliseconds of a command run RUNS times; PREP runs
# before each run, untimed.
chrono() {
  local runs=$1 prep=$2; shift 2
  local i murs=() cpus=() t0 t1 c
  for ((i = 0; i < runs; i++)); do
    eval "$prep"
    t0=$(date +%s%N)
    c=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null 2>/dev/null; } 2>&1 | tail -1)
    t1=$(date +%s%N)
    murs+=($(( (t1 - t0) / 1000000 )))
    cpus+=($(awk '{ printf "%d", ($1 + $2) * 1000 }' <<<"$c"))
  done
  echo "$(printf '%s\n' "${murs[@]}" | mediane) $(printf '%s\n' "${cpus[@]}" | mediane)"
}

idx_exemple="$dossier/exemple.idx"
idx_genere="$dossier/genere.idx"
read -r ex_mur ex_cpu < <(chrono 5 "rm -f '$idx_exemple'" "$extracteur" "$exemple" "$idx_exemple")
read -r ge_mur ge_cpu < <(chrono 3 "rm -f '$idx_genere'" "$extracteur" "$genere" "$idx_genere")
read -r re_mur re_cpu < <(chrono 5 ":" "$extracteur" "$genere" "$idx_genere")

# The peer: mutool extracting the text of the same documents.
mutool_tout() { for f in "$1"/textes/*.pdf; do mutool draw -q -F txt -o /dev/null "$f" 2>/dev/null; done; }
export -f mutool_tout
read -r mu_mur mu_cpu < <(chrono 3 ":" bash -c 'mutool_tout "$0"' "$genere")

pages=$(find "$genere/textes" -name '*.pdf' | wc -l)
r=$("$outil" chercher "$idx_genere" 15 2>/dev/null) || { echo "search.sh: query bench failed" >&2; exit 1; }

mc=$("$outil" motscles 15 2>/dev/null)

# A lesson click's PDF work, alone, then with the extractor rebuilding the
# generated course's index at the program's background priority.
seul=$("$outil" ouvrir "$exemple" 40 2>/dev/null | valeur ouvrir_ms)
rm -f "$dossier/pendant.idx"
chrt --idle 0 nice -n 19 ionice -c 3 "$extracteur" "$genere" "$dossier/pendant.idx" &
fond=$!
sleep 0.5
pendant=$("$outil" ouvrir "$exemple" 40 2>/dev/null | valeur ouvrir_ms)
encore=$(kill -0 "$fond" 2>/dev/null && echo oui || echo non)
kill "$fond" 2>/dev/null; wait "$fond" 2>/dev/null

# Start-up with and without the text index, alternated in one Xvfb session.
runs="${PEDAVIN_BENCH_RUNS:-7}"
export PEDAVIN_BIN="$build/bin"
source "$root/tests/e2e/xvfb-session.sh"
session_start >/dev/null
trap session_stop EXIT
export XDG_CACHE_HOME="$dossier/cache-demarrage"
rm -rf "$XDG_CACHE_HOME"
# A first start left running until its index is saved, so the starts "with"
# read a fresh index after their first paint.
unset PEDAVIN_QUITTER_APRES_AFFICHAGE PEDAVIN_SANS_INDEX_TEXTE
session_launch "$PEDAVIN_BIN/pedavin"
session_wait_ready 60 >/dev/null || exit 1
for ((i = 0; i < 600; i++)); do
  compgen -G "$XDG_CACHE_HOME/*/texte/*.idx" >/dev/null && break
  sleep 0.1
done
compgen -G "$XDG_CACHE_HOME/*/texte/*.idx" >/dev/null || echo "search.sh: the program saved no text index" >&2
kill "$SESSION_PID" 2>/dev/null; wait "$SESSION_PID" 2>/dev/null
avec=() sans=()
for ((i = 0; i < 2 * runs; i++)); do
  rm -rf "$XDG_RUNTIME_DIR"/*
  if ((i % 2)); then export PEDAVIN_SANS_INDEX_TEXTE=1; else unset PEDAVIN_SANS_INDEX_TEXTE; fi
  export PEDAVIN_T0=$(date +%s%3N) PEDAVIN_QUITTER_APRES_AFFICHAGE=1
  session_launch "$PEDAVIN_BIN/pedavin"
  session_wait_ready 60 >/dev/null || exit 1
  read -r total attente < "$PEDAVIN_PRET"
  if ((i % 2)); then sans+=("$((total - attente - 500))"); else avec+=("$((total - attente - 500))"); fi
  session_wait_exit 10 || kill "$SESSION_PID"
done
unset PEDAVIN_SANS_INDEX_TEXTE

echo "search.index_sample_ms: $ex_mur ms"
echo "search.index_sample_cpu_ms: $ex_cpu ms"
echo "search.index_2000_pages_ms: $ge_mur ms"
echo "search.index_2000_pages_cpu_ms: $ge_cpu ms"
echo "search.index_2000_pages_unchanged_ms: $re_mur ms"
echo "search.mutool_2000_pages_ms: $mu_mur ms"
echo "search.mutool_2000_pages_cpu_ms: $mu_cpu ms"
awk -v a="$ge_mur" -v b="$mu_mur" 'BEGIN { printf "search.ratio_to_mutool: %.2f x\n", a / b }'
awk -v a="$ge_cpu" -v b="$mu_cpu" 'BEGIN { printf "search.ratio_to_mutool_cpu: %.2f x\n", a / b }'
echo "search.index_2000_pages_file_kb: $(( $(stat -c %s "$idx_genere") / 1024 )) kB"
echo "search.pages_2000_course: $(valeur pages <<<"$r") pages"
echo "search.load_2000_pages_ms: $(awk '$1 == "lecture_ms" { l = $2 } $1 == "pliage_ms" { p = $2 } END { printf "%.1f", l + p }' <<<"$r") ms"
echo "search.query_2000_pages_ms: $(valeur requete_mediane_ms <<<"$r") ms"
echo "search.query_2000_pages_slowest_ms: $(valeur requete_pire_ms <<<"$r") ms"
echo "search.query_2000_pages_cpu_ms: $(valeur requete_cpu_mediane_ms <<<"$r") ms"
echo "search.query_2000_pages_slowest_cpu_ms: $(valeur requete_cpu_pire_ms <<<"$r") ms"
echo "search.keyword_index_2000_titles_ms: $(valeur motscles_ms <<<"$mc") ms"
echo "search.keyword_index_2000_titles_cpu_ms: $(valeur motscles_cpu_ms <<<"$mc") ms"
echo "search.lesson_open_ms: $seul ms"
echo "search.lesson_open_during_index_ms: $pendant ms (extractor still running at the end: $encore)"
echo "search.startup_loading_with_index_ms: $(printf '%s\n' "${avec[@]}" | mediane) ms"
echo "search.startup_loading_without_index_ms: $(printf '%s\n' "${sans[@]}" | mediane) ms"
