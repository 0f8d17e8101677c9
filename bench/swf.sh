#!/usr/bin/env bash
# SWF player figures: a frame of a 1024 x 768 screen-capture movie made by our
# writer (target <= 16 ms), a seek to frame 5000 (target <= 100 ms), peak memory;
# then the reference sets beside the repository (../shared/swf, ../shared/swf-wider):
# how many comparisons reach 95 % of pixels within +-8.
set -euo pipefail
build="${PEDAVIN_BUILD:-build}"
"$build/bin/swf-bench"
root="$(cd "$(dirname "$0")/.." && pwd)"
for set in swf swf-wider; do
  dir="${PEDAVIN_SHARED:-$(dirname "$root")/shared}/$set"
  [ -f "$dir/cases.tsv" ] || continue
  line=$("$build/bin/swf-compare" --set "$dir" --render "$build/bin/swf-render" --out "$(mktemp -d)" | grep '^overall:')
  good=$(sed -E 's/^overall: ([0-9]+)\/([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/^overall: ([0-9]+)\/([0-9]+).*/\2/' <<<"$line")
  name=${set//-/_}
  echo "$name.comparisons_within8_95pct: $good of $total"
  awk -v g="$good" -v t="$total" -v n="$name" 'BEGIN { printf "%s.comparisons_within8_95pct_share: %.1f %%\n", n, 100 * g / t }'
done
