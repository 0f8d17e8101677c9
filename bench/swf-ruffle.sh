#!/usr/bin/env bash
# The drawing speed of a frame, ours against Ruffle (the reference player) in
# the same run, on four kinds of movie: a screen capture, lessons of the sample
# course (spoken: a stream sound), a vector-heavy and a bitmap-heavy movie made
# by our writer. A frame: one tick of the clock and the whole stage drawn,
# smooth, at the stage's size (Ruffle: one call of its frame clock, its canvas
# renderer in headless Chromium, the drawing forced onto the canvas). Medians
# over the first 240 frames; three alternating rounds, the median of them.
# Prints swf.frame_ms_<movie>, swf.ruffle_frame_ms_<movie>, swf.ruffle_ratio_<movie>.
# Chromium (Debian) and Ruffle (npm, into $RUFFLE_HOME) are installed only
# with --install; without them only our figures are printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PEDAVIN_BUILD:-$root/build}"
home="${RUFFLE_HOME:-/tmp/pedavin-ruffle}"
rounds="${SWF_RUFFLE_ROUNDS:-3}"
frames=240
if [[ "${1:-}" == "--install" ]]; then
  command -v chromium >/dev/null || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null; }
  mkdir -p "$home"
  [[ -d "$home/node_modules/@ruffle-rs/ruffle" && -d "$home/node_modules/playwright-core" ]] ||
    (cd "$home" && npm install --silent @ruffle-rs/ruffle@0.6.0 playwright-core >/dev/null)
fi
ruffle=1
command -v chromium >/dev/null && [[ -d "$home/node_modules/@ruffle-rs/ruffle" ]] || {
  ruffle=0; echo "swf-ruffle: Chromium or Ruffle missing (bench/swf-ruffle.sh --install): our figures only" >&2; }

work="$(mktemp -d)"
server=
cleanup() { [[ -n "$server" ]] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
"$build/bin/swf-frames" --make "$work" 2>/dev/null
"$build/bin/swf-generate" "$work/course" C01L02 C03L01 >/dev/null 2>&1
cp "$work/course/anim/C01L02.swf" "$work/lesson_C01L02.swf"
cp "$work/course/anim/C03L01.swf" "$work/lesson_C03L01.swf"
names=(capture lesson_C01L02 lesson_C03L01 vector bitmap)
ruffle_args=()
ours_args=()
for n in "${names[@]}"; do
  ours_args+=("$n=$work/$n.swf")
  read -r w h fps < <("$build/bin/swf-dump" "$work/$n.swf" 2>/dev/null | head -1 |
    sed -E 's/.*stage=([0-9.]+)x([0-9.]+) twips rate=([0-9.]+).*/\1 \2 \3/' | awk '{print int($1/20+0.5), int($2/20+0.5), $3}')
  paced=0; [[ $n == lesson_* ]] && paced=1
  ruffle_args+=("$n.swf" "$w" "$h" "$fps" "$paced")
done
if ((ruffle)); then
  ln -sfn "$home/node_modules/@ruffle-rs/ruffle" "$work/ruffle"
  cp "$root/tools/swf/ruffle/frames.html" "$root/tools/swf/ruffle/frames.js" "$work/"
  port=$((8700 + RANDOM % 200))
  (cd "$work" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
  server=$!
  sleep 1
fi
for ((r = 0; r < rounds; ++r)); do
  "$build/bin/swf-frames" --frames "$frames" "${ours_args[@]}" 2>/dev/null | sed -E 's/^swf.frame_ms_([^:]*): ([0-9.]+).*/ours \1 \2/' >>"$work/runs"
  if ((ruffle)); then
    (cd "$work" && NODE_PATH="$home/node_modules" node frames.js "$port" "$frames" "${ruffle_args[@]}") |
      sed -E 's/^([^ ]*)\.swf ([0-9.]+)/ruffle \1 \2/' >>"$work/runs"
  fi
done
median() { sort -g | awk '{v[NR] = $1} END { if (NR) print v[int((NR + 1) / 2)] }'; }
for n in "${names[@]}"; do
  ours=$(awk -v n="$n" '$1 == "ours" && $2 == n {print $3}' "$work/runs" | median)
  echo "swf.frame_ms_$n: $ours ms"
  ((ruffle)) || continue
  theirs=$(awk -v n="$n" '$1 == "ruffle" && $2 == n {print $3}' "$work/runs" | median)
  [[ -n "$theirs" ]] || continue
  echo "swf.ruffle_frame_ms_$n: $theirs ms"
  awk -v a="$ours" -v b="$theirs" -v n="$n" 'BEGIN { printf "swf.ruffle_ratio_%s: %.2f x\n", n, a / b }'
done
echo "swf.ruffle_machine_load: $(cut -d' ' -f1-3 /proc/loadavg)"
