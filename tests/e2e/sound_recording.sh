#!/usr/bin/env bash
# A headless run records its sound on the game clock: the file holds the run's game time, not the few
# moments of wall clock the run took, with the menu music in it, and the same run records the same file.
set -eu
binary=$1 folder=$2
rm -rf "$folder"
mkdir -p "$folder"
for take in 1 2; do
    "$binary" --headless --seconds 4 --seed 1 --sound-wave "$folder/take$take.wav" --data-dir "$folder/data$take" \
        >"$folder/take$take.log" 2>&1 || { tail -20 "$folder/take$take.log"; exit 1; }
done
python3 - "$folder" <<'PY'
import array, math, sys, wave
folder = sys.argv[1]
with wave.open(f"{folder}/take1.wav") as w:
    rate, channels, width, frames = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
    samples = array.array("h", w.readframes(frames))
assert (channels, width) == (2, 2) and rate in (44100, 48000), (channels, width, rate)
seconds = frames / rate
# The run stops at the first frame that reaches 4 s; a frame is at most 1/60 s.
assert 4.0 <= seconds <= 4.0 + 1 / 60 + 1e-6, f"recorded {seconds:.3f} s of a 4 s run"
tail = samples[-int(1.5 * rate) * channels:]
rms = math.sqrt(sum(s * s for s in tail) / len(tail))
level = 20 * math.log10(max(rms, 1) / 32768)
assert level > -40, f"the main menu sounds at {level:.1f} dBFS"
with open(f"{folder}/take1.wav", "rb") as a, open(f"{folder}/take2.wav", "rb") as b:
    assert a.read() == b.read(), "two runs of the same game recorded different sound"
print(f"{seconds:.3f} s at {rate} Hz, menu at {level:.1f} dBFS")
PY
