#!/usr/bin/env python3
"""Synthesises the speaker's music tracks from the note data below into small WAV files
(8-bit mono, 11025 Hz) under resources/Audio/. Run from the repository root:
    python3 scripts/audio/make_tracks.py
"""
import math
import os
import struct

RATE = 11025
NOTE = {n: i for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def freq(name):
    """'A4' -> 440 Hz; 'R' is a rest."""
    if name == "R":
        return 0.0
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE[pitch] + 12 * (octave - 4) - 9) / 12)


def voice(notes, beat, shape, gain):
    out = []
    for name, beats in notes:
        f = freq(name)
        n = int(RATE * beat * beats)
        for i in range(n):
            t = i / RATE
            env = min(1.0, i / 120) * max(0.0, 1.0 - i / n) ** 0.6  # soft attack, gentle decay
            if f == 0:
                s = 0.0
            elif shape == "triangle":
                s = 2 * abs(2 * ((t * f) % 1) - 1) - 1
            elif shape == "square":
                s = 0.6 if (t * f) % 1 < 0.5 else -0.6
            else:
                s = math.sin(2 * math.pi * f * t)
            out.append(s * env * gain)
    return out


def mix(*voices):
    n = max(len(v) for v in voices)
    return [sum(v[i] for v in voices if i < len(v)) for i in range(n)]


def write(path, samples, title):
    """The track's title goes in the file's own INFO list (INAM, UTF-8): the speaker shows it."""
    data = bytes(max(0, min(255, int(128 + 110 * s))) for s in samples)
    name = title.encode("utf-8") + b"\0"
    if len(name) % 2:
        name += b"\0"
    info = b"INFO" + b"INAM" + struct.pack("<I", len(name)) + name
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + (8 + 16) + (8 + len(info)) + (8 + len(data))) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8))
        f.write(b"LIST" + struct.pack("<I", len(info)) + info)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def seq(text):
    """'C5:1 E5:0.5' -> [('C5', 1.0), ('E5', 0.5)]"""
    return [(tok.split(":")[0], float(tok.split(":")[1])) for tok in text.split()]


# name -> (title the player sees, seconds a beat, melody, bass)
TRACKS = {
    # A bright walk in the meadow, C major.
    "Track_Meadow": ("草地漫步", 0.25,
        seq("C5:1 E5:1 G5:1 E5:1 F5:1 A5:1 G5:2 E5:1 G5:1 C6:1 B5:1 A5:1 F5:1 G5:2 "
            "E5:1 D5:1 C5:1 D5:1 E5:1 G5:1 A5:2 G5:1 E5:1 D5:1 E5:1 C5:4") * 2,
        seq("C3:4 F3:4 G3:4 C3:4 A2:4 F3:4 G3:4 C3:4") * 2),
    # A slow rainy afternoon, A minor.
    "Track_Rain": ("雨天午后", 0.4,
        seq("A4:2 C5:1 E5:1 D5:2 C5:2 B4:2 G4:1 B4:1 A4:4 E5:2 F5:1 E5:1 D5:2 C5:2 B4:1 C5:1 D5:2 A4:4"),
        seq("A2:4 F2:4 G2:4 A2:4 C3:4 D3:4 E3:4 A2:4")),
    # A twinkling lullaby, F major.
    "Track_Starlight": ("星光摇篮曲", 0.3,
        seq("F5:1 F5:1 C6:1 C6:1 D6:1 D6:1 C6:2 A#5:1 A#5:1 A5:1 A5:1 G5:1 G5:1 F5:2 "
            "C6:1 C6:1 A#5:1 A#5:1 A5:1 A5:1 G5:2 C6:1 C6:1 A#5:1 A#5:1 A5:1 A5:1 G5:2"),
        seq("F3:4 A#2:4 F3:4 C3:4 F3:4 C3:4 F3:4 C3:4")),
}

if __name__ == "__main__":
    out_dir = os.path.join("resources", "Audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, (title, beat, melody, bass) in TRACKS.items():
        lead = voice(melody, beat, "triangle", 0.55)
        low = voice(bass, beat, "sine", 0.35)
        path = os.path.join(out_dir, name + ".wav")
        write(path, mix(lead, low), title)
        print(path, os.path.getsize(path), "bytes")
