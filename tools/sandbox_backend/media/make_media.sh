#!/usr/bin/env bash
# Makes every media file the sandbox fixtures point at ("{base}/media/<name>") and the module's four
# packaged audio cues, from ffmpeg test sources and espeak-ng speech only. Running it again gives the
# same bytes (bit-exact encoders, no metadata, one encoder thread).
# Needs: ffmpeg (libx264, aac, libmp3lame, drawtext), espeak-ng, jq, DejaVu Sans Bold.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
fixtures="$here/../fixtures"
out="$here/files"
cues="$here/../../../src/assets/audio"
font="/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in ffmpeg espeak-ng jq; do
  command -v "$tool" >/dev/null || { echo "make_media.sh: $tool is missing" >&2; exit 1; }
done
[ -f "$font" ] || { echo "make_media.sh: $font is missing (fonts-dejavu-core)" >&2; exit 1; }

exact=(-fflags +bitexact -flags +bitexact -map_metadata -1)
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }
speak() { espeak-ng -v en-us -s 150 -w "$2" "$1"; }   # text, wav file

# The text each file carries: exercise names and tips, assessment, series and template titles.
# Anything else is titled after its file name ("level-3.png" -> "Level 3").
jq -r '.[] | ([.image, .name], [.audio_name, .name], [.audio_cue, .cues[-1].label]) | @tsv' \
  "$fixtures/exercises.json" >"$work/labels.tsv"
jq -r '.[] | select(.assessment_thumbnail != "") | [.assessment_thumbnail, .label] | @tsv' \
  "$fixtures/assessments.json" >>"$work/labels.tsv"
jq -r '.assessment_series[] | [.thumbnail_url, .name] | @tsv' \
  "$fixtures/assessments_dimensions.json" >>"$work/labels.tsv"
jq -r '.[] | [.link_to_image, .name] | @tsv' "$fixtures/workout_templates.json" >>"$work/labels.tsv"

label_for() {
  local name="$1" found
  found="$(awk -F '\t' -v url="{base}/media/$name" '$1 == url { print $2; exit }' "$work/labels.tsv")"
  if [ -n "$found" ]; then
    printf '%s' "$found"
  else
    printf '%s' "${name%.*}" | tr '-' ' ' | awk '{ for (i = 1; i <= NF; i++) $i = toupper(substr($i, 1, 1)) substr($i, 2); print }'
  fi
}

# Brand-like background colours, picked by the file name so each image keeps its colour.
palette=(0x3E66B9 0x1B2A4A 0x2E9C89 0xC2473E 0x7456A8 0xC77424)
colour_for() { local sum; sum="$(printf '%s' "$1" | cksum | cut -d' ' -f1)"; echo "${palette[$((sum % ${#palette[@]}))]}"; }

font_size_for() { local n=${#1} size; size=$((480 / (n > 0 ? n : 1))); echo $((size > 26 ? 26 : (size < 12 ? 12 : size))); }

make_png() {   # name
  local label; label="$(label_for "$1")"
  printf '%s' "$label" >"$work/text.txt"
  ff -f lavfi -i "color=c=$(colour_for "$1"):size=320x240" -frames:v 1 \
    -vf "drawtext=fontfile=$font:textfile=$work/text.txt:fontsize=$(font_size_for "$label"):fontcolor=white:x=(w-tw)/2:y=(h-th)/2" \
    "${exact[@]}" "$out/$1"
}

make_mp4() {   # name: five seconds of a moving test picture with the title spoken over it
  local label; label="$(label_for "$1")"
  printf '%s' "$label" >"$work/text.txt"
  speak "$label" "$work/voice.wav"
  ff -f lavfi -i "testsrc2=size=320x240:rate=15:duration=5" -i "$work/voice.wav" \
    -filter_complex "[0:v]drawtext=fontfile=$font:textfile=$work/text.txt:fontsize=22:fontcolor=white:box=1:boxcolor=black@0.5:boxborderw=6:x=(w-tw)/2:y=h-44[v];[1:a]adelay=300,apad,atrim=0:5,aresample=44100[a]" \
    -map "[v]" -map "[a]" -c:v libx264 -preset veryslow -crf 34 -pix_fmt yuv420p -threads 1 \
    -c:a aac -b:a 32k -ac 1 -movflags +faststart "${exact[@]}" "$out/$1"
}

make_mp3() {   # text, output file
  speak "$1" "$work/voice.wav"
  ff -i "$work/voice.wav" -c:a libmp3lame -b:a 24k -ac 1 -ar 22050 "${exact[@]}" -id3v2_version 0 "$2"
}

rm -rf "$out"
mkdir -p "$out" "$cues"
grep -oh '{base}/media/[A-Za-z0-9._-]*' "$fixtures"/*.json | sed 's|^{base}/media/||' | sort -u >"$work/names"
while read -r name; do
  case "$name" in
    *.png) make_png "$name" ;;
    *.mp4) make_mp4 "$name" ;;
    *.mp3) make_mp3 "$(label_for "$name")" "$out/$name" ;;
    *) echo "make_media.sh: no recipe for $name" >&2; exit 1 ;;
  esac
done <"$work/names"

# The module's packaged cues.
make_mp3 "Welcome. Let's get moving." "$cues/audio-welcome.mp3"
make_mp3 "Half way there. Keep it up." "$cues/audio-half-way.mp3"
make_mp3 "Workout complete. Great job!" "$cues/audio-complete.mp3"
# Three short beeps, one a second, for the last three seconds of an exercise.
ff -f lavfi -i "sine=frequency=880:sample_rate=22050:duration=0.15" -filter_complex \
  "[0:a]apad=pad_dur=0.85,asplit=3[a][b][c];[a][b][c]concat=n=3:v=0:a=1,atrim=0:2.2,volume=0.8[o]" \
  -map "[o]" -c:a libmp3lame -b:a 32k -ac 1 -ar 22050 "${exact[@]}" -id3v2_version 0 "$cues/audio-countdown.mp3"

du -sh "$out" | sed 's/^/media: /'
