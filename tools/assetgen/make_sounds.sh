#!/bin/sh
# Writes every sound the game plays as a small MP3 under OUTDIR/sound/.
# Effects and the nine background loops are synthesized with sox and encoded with lame;
# sox runs in repeatable mode (-R) without dither (-D) and lame writes no tag, so the
# same inputs give the same bytes on every run.
set -eu

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: make_sounds.sh OUTDIR" >&2
  exit 2
fi
for tool in sox lame; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_sounds.sh: '$tool' is not installed (Debian package: $tool)" >&2
    exit 1
  fi
done

OUT="$1/sound"
mkdir -p "$OUT"
RATE=22050

# render NAME CHANNELS CHAIN POST: synthesize CHAIN (sox effects, ':' separates
# consecutive pieces) with CHANNELS channels, mix down to mono through POST, encode.
# Synthesis runs at 44100 Hz (the plucked voice needs it) and is resampled for the file.
render() {
  r_raw="$OUT/.$1.raw.wav"
  r_wav="$OUT/.$1.wav"
  r_mp3="$OUT/.$1.mp3"
  # shellcheck disable=SC2086  # the chains are word lists on purpose
  sox -V1 -R -D -r 44100 -c "$2" -n -b 16 "$r_raw" $3 &&
    sox -V1 -R -D "$r_raw" -r $RATE -c 1 -b 16 "$r_wav" $4 rate $RATE &&
    lame --quiet -t -m m -b 48 --resample 22.05 "$r_wav" "$r_mp3" &&
    rm -f "$r_raw" "$r_wav" &&
    mv "$r_mp3" "$OUT/$1.mp3"
}

# Background loop: a plucked melody over a soft sine bass, one note pair per beat.
# NOTES is a list of melody:bass pairs, BEAT the length of one note in seconds.
music() {
  m_chain=""
  for m_pair in $4; do
    m_chain="${m_chain}synth $2 $3 ${m_pair%%:*} sine ${m_pair##*:} fade 0 $2 0.05 : "
  done
  render "$1" 2 "${m_chain% : }" "remix 1v0.6,2v0.3 norm -4"
}

# Jobs run in parallel batches of one per core; a failed job leaves a marker so the
# script can fail at the end. Each job runs in its own subshell, so their variables never mix.
JOBS=$(nproc 2>/dev/null || echo 2)
FAILED="$OUT/.failed"
rm -f "$FAILED"
running=0
spawn() {
  ("$@" || { echo "make_sounds.sh: could not make sound/$2.mp3" >&2; : >"$FAILED"; }) &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait
    running=0
  fi
}

M="norm -3"

# Interface and day cycle.
spawn render click 1 "synth 0.04 sine 1800 fade 0 0.04 0.03" "$M"
spawn render daystart 1 "synth 0.18 square C5 fade 0 0.18 0.05 : synth 0.18 square E5 fade 0 0.18 0.05 : synth 0.18 square G5 fade 0 0.18 0.05 : synth 0.5 square C6 fade 0 0.5 0.3" "vol 0.5 $M"
spawn render dayend 1 "synth 0.25 sine G5 fade 0 0.25 0.08 : synth 0.25 sine E5 fade 0 0.25 0.08 : synth 0.7 sine C5 fade 0 0.7 0.5" "$M"
spawn render rain 1 "synth 2.5 pinknoise lowpass 2500 tremolo 0.7 30 fade 0.3 2.5 0.6" "$M"
spawn render snow 1 "synth 2.0 brownnoise highpass 300 tremolo 0.4 60 fade 0.4 2.0 0.6" "$M"
spawn render goldcar 1 "synth 0.09 sine B5 fade 0 0.09 0.02 : synth 0.35 sine E6 fade 0 0.35 0.3" "$M"
spawn render c1 1 "synth 0.06 sine A5 : synth 0.25 sine D6 fade 0 0.25 0.2" "$M"
spawn render c2 1 "synth 0.06 sine C6 : synth 0.06 sine E6 : synth 0.3 sine G6 fade 0 0.3 0.25" "$M"

# Vehicles.
spawn render atv 1 "synth 1.4 sawtooth 95 tremolo 18 60 lowpass 1200 fade 0.05 1.4 0.3" "$M"
spawn render cultivator 1 "synth 1.4 square 62 tremolo 9 70 lowpass 900 fade 0.05 1.4 0.3" "vol 0.6 $M"
spawn render truck1 1 "synth 1.8 sawtooth 52 tremolo 6 40 lowpass 700 fade 0.1 1.8 0.4" "$M"
spawn render truck2 1 "synth 1.8 sawtooth 48-78 tremolo 7 40 lowpass 800 fade 0.1 1.8 0.4" "$M"
spawn render bulldozer 2 "synth 1.8 square 44 brownnoise tremolo 5 50 lowpass 600 fade 0.1 1.8 0.4" "remix 1v0.5,2v0.5 $M"
spawn render helicopter 1 "synth 2.0 brownnoise tremolo 13 95 lowpass 1500 fade 0.2 2.0 0.4" "$M"
spawn render drone 1 "synth 1.5 sawtooth 310 tremolo 35 50 lowpass 2500 fade 0.1 1.5 0.3" "vol 0.6 $M"

# Soldiers: whistle, doors, footsteps, strikes, shovels and voices.
spawn render stand1 1 "synth 0.35 sine 1300-1900 fade 0.02 0.35 0.1" "$M"
spawn render getin1 1 "synth 0.14 brownnoise lowpass 500 fade 0 0.14 0.12" "$M"
spawn render getin2 1 "synth 0.1 brownnoise lowpass 700 fade 0 0.1 0.08 : synth 0.12 brownnoise lowpass 400 fade 0 0.12 0.1" "$M"
spawn render r1 1 "synth 0.09 pinknoise lowpass 1400 fade 0 0.09 0.07 pad 0 0.12 : synth 0.09 pinknoise lowpass 1200 fade 0 0.09 0.07" "$M"
spawn render r2 1 "synth 0.12 brownnoise lowpass 1000 fade 0 0.12 0.1 pad 0 0.16 : synth 0.12 brownnoise lowpass 900 fade 0 0.12 0.1" "$M"
spawn render f1 1 "synth 0.16 whitenoise lowpass 900 fade 0 0.16 0.14" "$M"
spawn render f2 1 "synth 0.2 whitenoise bandpass 600 400 fade 0 0.2 0.18" "$M"
spawn render s1 1 "synth 0.28 pinknoise bandpass 2600 900 fade 0.03 0.28 0.12" "$M"
spawn render s2 1 "synth 0.3 pinknoise bandpass 2000 700 fade 0.03 0.3 0.14" "$M"
spawn render s3 1 "synth 0.3 pinknoise bandpass 3200 1000 fade 0.03 0.3 0.14" "$M"
spawn render s4 1 "synth 0.22 sine 520-780 fade 0 0.22 0.08 : synth 0.22 sine 780-600 fade 0 0.22 0.1" "$M"

# Hammer, towers and explosions.
spawn render hammer1 1 "synth 0.22 sine 160-55 fade 0 0.22 0.15" "$M"
spawn render hammer2 2 "synth 0.25 sine 130-50 brownnoise fade 0 0.25 0.2" "remix 1v0.7,2v0.3 $M"
spawn render hammer3 1 "synth 0.05 square 900 fade 0 0.05 0.04 : synth 0.2 sine 140-60 fade 0 0.2 0.15" "$M"
spawn render towerFire1 1 "synth 0.14 whitenoise lowpass 3000 fade 0 0.14 0.13" "$M"
spawn render towerFire2 1 "synth 0.08 whitenoise lowpass 2500 fade 0 0.08 0.07 : synth 0.08 whitenoise lowpass 2500 fade 0 0.08 0.07" "$M"
spawn render towerFire3 1 "synth 0.3 whitenoise lowpass 1200 fade 0 0.3 0.28" "$M"
spawn render towerFire4 1 "synth 0.5 pinknoise highpass 800 lowpass 4000 fade 0.1 0.5 0.3" "$M"
spawn render explsionLarge 1 "synth 1.2 brownnoise lowpass 400 fade 0 1.2 1.1" "$M"
spawn render explsionSmall 1 "synth 0.5 brownnoise lowpass 700 fade 0 0.5 0.45" "$M"
spawn render fireNewLv4 1 "synth 0.12 whitenoise lowpass 2200 fade 0 0.12 0.11" "$M"
spawn render fireNewLv5 1 "synth 0.1 whitenoise lowpass 3500 fade 0 0.1 0.09" "$M"
spawn render fireNewLv6 1 "synth 0.1 whitenoise lowpass 1800 fade 0 0.1 0.09 : synth 0.1 whitenoise lowpass 1800 fade 0 0.1 0.09" "$M"
spawn render fireNewLv8 1 "synth 0.2 square 300-120 fade 0 0.2 0.15" "vol 0.5 $M"
spawn render fireNewLv9 1 "synth 0.25 whitenoise bandpass 900 500 fade 0 0.25 0.22" "$M"
spawn render fireNewLv12 1 "synth 0.6 brownnoise lowpass 500 fade 0 0.6 0.55" "$M"

# Nine background loops, each about ten seconds.
spawn music backmusic_0 0.3 pluck "C4:C3 E4:C3 G4:C3 E4:C3 F4:F2 A4:F2 C5:F2 A4:F2 G4:G2 B4:G2 D5:G2 B4:G2 C5:C3 G4:C3 E4:C3 C4:C3 C4:C3 E4:C3 G4:C3 C5:C3 A4:A2 F4:A2 D4:F2 F4:F2 G4:G2 F4:G2 E4:G2 D4:G2 C4:C3 E4:C3 C4:C3 C4:C3"
spawn music backmusic_1 0.25 pluck "A3:A2 C4:A2 E4:A2 A4:A2 G4:G2 E4:G2 D4:G2 E4:G2 F4:F2 A4:F2 C5:F2 A4:F2 E4:E2 G#4:E2 B4:E2 E4:E2 A3:A2 C4:A2 E4:A2 A4:A2 B4:G2 A4:G2 G4:G2 E4:G2 D4:D3 F4:D3 A4:D3 F4:D3 E4:E2 D4:E2 C4:E2 B3:E2 A3:A2 E4:A2 A3:A2 A3:A2 C4:F2 E4:F2 D4:E2 B3:E2"
spawn music backmusic_2 0.35 pluck "G4:G2 G4:G2 D5:G2 D5:G2 E5:C3 E5:C3 D5:C3 D5:C3 C5:D3 C5:D3 B4:D3 B4:D3 A4:D3 A4:D3 G4:G2 G4:G2 D5:G2 C5:G2 B4:C3 A4:C3 G4:D3 A4:D3 B4:G2 G4:G2 E4:C3 G4:C3 A4:D3 B4:D3 G4:G2 D4:G2 G4:G2 G4:G2"
spawn music backmusic_3 0.2 pluck "E4:E2 E4:E2 G4:E2 E4:E2 A4:A2 G4:A2 E4:A2 D4:A2 E4:E2 E4:E2 G4:E2 B4:E2 A4:A2 G4:A2 E4:A2 G4:A2 D4:D3 D4:D3 F#4:D3 A4:D3 G4:G2 F#4:G2 E4:G2 D4:G2 E4:E2 G4:E2 B4:E2 G4:E2 E4:E2 B3:E2 E4:E2 E4:E2 C4:C3 E4:C3 G4:C3 E4:C3 B3:B2 D4:B2 F#4:B2 D4:B2 E4:E2 G4:E2 B4:E2 E5:E2 B4:E2 G4:E2 E4:E2 E4:E2"
spawn music backmusic_4 0.3 sine "C5:C3 B4:C3 A4:A2 G4:A2 F4:F2 E4:F2 D4:G2 G4:G2 C5:C3 D5:C3 E5:A2 C5:A2 A4:F2 B4:F2 C5:G2 G4:G2 E5:C3 D5:C3 C5:A2 B4:A2 A4:F2 G4:F2 F4:G2 D4:G2 E4:C3 G4:C3 C5:F2 A4:F2 G4:G2 B4:G2 C5:C3 C5:C3"
spawn music backmusic_5 0.28 pluck "D4:D3 F4:D3 A4:D3 D5:D3 C5:C3 A4:C3 G4:C3 A4:C3 A#4:A#2 A4:A#2 G4:A#2 F4:A#2 A4:A2 C#5:A2 E5:A2 A4:A2 D5:D3 A4:D3 F4:D3 D4:D3 G4:G2 A#4:G2 D5:G2 A#4:G2 A4:A2 G4:A2 F4:A2 E4:A2 D4:D3 A3:D3 D4:D3 D4:D3 F4:F2 A4:F2 C5:C3 E4:C3"
spawn music backmusic_6 0.22 square "C4:C3 C4:C3 G4:C3 G4:C3 A4:F2 A4:F2 G4:F2 G4:F2 F4:F2 F4:F2 E4:C3 E4:C3 D4:G2 D4:G2 C4:C3 C4:C3 G4:C3 G4:C3 F4:F2 F4:F2 E4:C3 E4:C3 D4:G2 D4:G2 G4:C3 G4:C3 F4:F2 F4:F2 E4:C3 E4:C3 D4:G2 D4:G2 C4:C3 E4:C3 G4:C3 C5:C3 G4:G2 D4:G2 C4:C3 C4:C3 C4:C3 C4:C3 G3:G2 G3:G2"
spawn music backmusic_7 0.4 sine "A4:F2 C5:F2 F5:F2 C5:F2 G4:C3 C5:C3 E5:C3 C5:C3 A4:D3 D5:D3 F5:D3 D5:D3 A#4:A#2 D5:A#2 F5:A#2 D5:A#2 C5:F2 A4:F2 F4:F2 A4:F2 G4:C3 E4:C3 C4:C3 E4:C3 F4:F2 A4:F2 C5:F2 F5:F2"
spawn music backmusic_8 0.25 pluck "B3:E2 E4:E2 G4:E2 B4:E2 A4:D3 F#4:D3 D4:D3 F#4:D3 G4:C3 E4:C3 C4:C3 E4:C3 F#4:B2 D#4:B2 B3:B2 D#4:B2 E4:E2 G4:E2 B4:E2 E5:E2 D5:D3 B4:D3 A4:D3 F#4:D3 G4:C3 B4:C3 A4:B2 F#4:B2 E4:E2 B3:E2 E4:E2 E4:E2 G4:C3 E4:C3 F#4:B2 D#4:B2 E4:E2 E4:E2 E4:E2 E4:E2"

wait
if [ -e "$FAILED" ]; then
  rm -f "$FAILED"
  exit 1
fi
