#!/usr/bin/env bash
# Sound figures, through a private PulseAudio server with a null sink whose
# monitor is recorded (tools/mesure-son); the program's own cue output, video
# and Flash controls play into it:
#  - the share of each cue of the program folder heard (cue_heard.*);
#  - the longest gap in 30 s of a lesson video's narration and of a lesson
#    Flash movie's sound, the machine loaded by CPU burners, two per processor
#    (narration_loaded.*, flash_loaded.*);
#  - the offset of a beep from its flash in a flash-and-beep video, the
#    picture read from an Xvfb screen and the sound from the monitor, both on
#    the steady clock (positive: the sound is late), on the machine as it is
#    (av_offset.*) and loaded (av_offset_loaded.*).
set -uo pipefail
build="${PEDAVIN_BUILD:?}"
racine="${PEDAVIN_ROOT:?}"
outil="$build/bin/pedavin-mesure-son"
if [[ ! -x "$outil" ]]; then
  echo "sound.sh: $outil is missing (build the pedavin-mesure-son target)" >&2
  exit 1
fi
for p in pulseaudio parec pactl ffmpeg Xvfb; do
  command -v "$p" >/dev/null || { echo "sound.sh: $p is missing (scripts/install-deps)" >&2; exit 1; }
done
cours="$racine/cours/COURS-TABLEUR/anim"
dossier="$build/bench-sound"
mkdir -p "$dossier"
video_av="$dossier/flash_bip.avi"
if [[ ! -f $video_av ]]; then
  # White for two frames and a 1 kHz beep for 80 ms at the start of each
  # second; the beep made sample by sample (a filter switched on and off would
  # move it to its 1024-sample frames).
  ffmpeg -hide_banner -nostdin -loglevel error -y \
    -f lavfi -i "color=c=black:s=320x240:r=25:d=22,drawbox=x=0:y=0:w=320:h=240:color=white:t=fill:enable='lt(mod(t\,1)\,0.08)'" \
    -f lavfi -i "aevalsrc='if(lt(mod(t\,1)\,0.08)\,0.5*sin(2*PI*1000*t)\,0)':s=44100:d=22" \
    -c:v mpeg4 -q:v 3 -g 25 -c:a pcm_s16le -f avi "$video_av.part" && mv "$video_av.part" "$video_av"
fi

status=0
QT_QPA_PLATFORM=offscreen "$outil" repliques "$racine/assets/sons" 2>/dev/null || status=1

source "$racine/tests/e2e/xvfb-session.sh"
decalage() {
  if session_start; then
    "$outil" decalage "$video_av" 21 "$1" 2>/dev/null || status=1
    kill "$SESSION_XVFB" 2>/dev/null
    wait "$SESSION_XVFB" 2>/dev/null
    rm -rf "$SESSION_DIR"
  else
    status=1
  fi
}
decalage av_offset

charges=()
arreter_charge() {
  local p
  for p in "${charges[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${charges[@]}"; do wait "$p" 2>/dev/null; done
  charges=()
}
trap arreter_charge EXIT
for _ in $(seq 1 $(( 2 * $(nproc) ))); do
  bash -c 'while :; do :; done' &
  charges+=($!)
done
sleep 1
echo "sound.load_average: $(cut -d' ' -f1 /proc/loadavg) processes"
QT_QPA_PLATFORM=offscreen "$outil" video "$cours/C01L01.avi" 30 narration_loaded 2>/dev/null || status=1
QT_QPA_PLATFORM=offscreen "$outil" flash "$cours/C02L01.swf" 31 flash_loaded 2>/dev/null || status=1

decalage av_offset_loaded
arreter_charge
exit $status
