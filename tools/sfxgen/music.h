// The three music loops and the running-water loop.
//
// Every loop is rendered onto a circle: a note that rings past the end of the
// loop goes on from its start, and the echo, reverb and filters run over the
// loop three times and keep the last pass. The last sample therefore leads
// into the first exactly as any two neighbouring samples do, so the files loop
// without a seam.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp.h"
#include "effects.h"
#include "instruments.h"

namespace sfxgen::music {

// A loop of whole bars of 4/4 at a tempo, and where its beats fall.
class Loop {
 public:
  Loop(double bpm, int bars)
      : beats_(4 * bars), n_(toSamples(4.0 * bars * 60.0 / bpm)), beatSec_(60.0 / bpm) {}
  Buf track() const { return Buf(n_, 0.0); }
  double beatSec() const { return beatSec_; }
  // Adds a rendered note at a beat (0 = the loop's start), wrapping round.
  void put(Buf& track, double beat, const Buf& note, double gain) const {
    const auto at = static_cast<size_t>(std::llround(beat * static_cast<double>(n_) / beats_)) % n_;
    mixAt(track, note, at, gain, true);
  }

 private:
  int beats_;
  size_t n_;
  double beatSec_;
};

struct Chord {
  int bass;               // MIDI note of the bass
  std::vector<int> pad;   // MIDI notes of the pad voicing, low to high
};

struct Note {
  double beat;  // from the start of the loop
  double len;   // beats
  int midi;
};

// Melody written bar by bar: {bar (from 0), beat in bar, length, note}.
inline std::vector<Note> melody(const std::vector<std::vector<double>>& rows) {
  std::vector<Note> m;
  for (const auto& r : rows) m.push_back({4.0 * r[0] + r[1], r[2], static_cast<int>(r[3])});
  return m;
}

// Finishes a loop: DC out, level set. No fades: the loop has no ends. The
// loop is turned (by at most 10 ms) to start on the zero crossing nearest its
// start, so that the very first play, from silence, does not click either.
inline Buf finishLoop(Buf b, double peakDb) {
  removeMean(b);
  normalize(b, peakDb);
  const size_t n = b.size(), reach = std::min(n / 2, toSamples(0.01));
  size_t best = 0;
  double bestScore = std::abs(b[0]);
  for (size_t d = 1; d < reach; ++d) {
    for (size_t i : {d, n - d}) {
      const double x = b[i], prev = b[(i + n - 1) % n];
      const double score = (x >= 0) != (prev >= 0) ? std::min(std::abs(x), std::abs(prev)) : std::abs(x);
      if (score < bestScore) {
        bestScore = score;
        best = std::abs(x) <= std::abs(prev) ? i : (i + n - 1) % n;
      }
    }
  }
  Buf out(n);
  for (size_t i = 0; i < n; ++i) out[i] = b[(best + i) % n];
  return out;
}

// ---- room: calm, slightly mysterious (A minor, 66 BPM, 12 bars, about 44 s) ----

inline Buf room() {
  const Loop loop(66.0, 12);
  const double sec = loop.beatSec();
  Rng rng(1001);
  const std::vector<Chord> chords = {
      {45, {57, 60, 64, 71}},  // Am(add9)
      {41, {53, 57, 60, 64}},  // Fmaj7
      {38, {50, 53, 57, 64}},  // Dm9 (no 7th)
      {40, {52, 57, 59, 62}},  // E7sus4 (resolves in bar)
      {45, {57, 60, 64, 67}},  // Am7
      {43, {55, 60, 64, 71}},  // Cmaj7/G
      {41, {53, 57, 60, 64}},  // Fmaj7
      {40, {52, 57, 59, 62}},  // E7sus4
      {38, {50, 53, 57, 64}},  // Dm9
      {48, {57, 60, 64, 69}},  // Am/C
      {47, {53, 57, 59, 62}},  // Bm7b5
      {40, {52, 56, 62, 65}},  // E7(b9)
  };
  Buf pad = loop.track(), bass = loop.track(), arp = loop.track(), lead = loop.track(), glass = loop.track();
  const auto padTone = voice::hollowHarmonics();
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double b0 = 4.0 * static_cast<double>(bar);
    for (int n : c.pad) {
      const bool sus = (bar == 3 || bar == 7) && n == 57;  // the sus4 falls to the third
      const double len = sus ? 2.0 : 4.0;
      loop.put(pad, b0, voice::pad(midiHz(n), len * sec + 0.4, 0.6, padTone, 1.2, 1.6, rng), 1.0);
      if (sus) loop.put(pad, b0 + 2.0, voice::pad(midiHz(56), 2.0 * sec + 0.4, 0.6, padTone, 0.6, 1.6, rng), 1.0);
    }
    loop.put(bass, b0, voice::bass(midiHz(c.bass), 3.5 * sec, 0.7), 1.0);
    // Eighth-note arpeggio, a rest on the "and" of three so it breathes.
    const int pattern[8] = {0, 2, 3, 2, 1, 3, -1, 2};
    for (int e = 0; e < 8; ++e) {
      if (pattern[e] < 0) continue;
      const double vel = (e % 2 ? 0.25 : 0.35) + 0.05 * rng.uni();
      loop.put(arp, b0 + 0.5 * e, voice::epiano(midiHz(c.pad[static_cast<size_t>(pattern[e])] + 12), 0.45 * sec, vel), 1.0);
    }
  }
  // A music-box melody, an octave above where it is written.
  const auto tune = melody({
      {0, 0, 1.5, 76}, {0, 1.5, 0.5, 74}, {0, 2, 2, 72},                     // E D C
      {1, 0, 3, 69},                                                         // A
      {2, 0, 1.5, 77}, {2, 1.5, 0.5, 76}, {2, 2, 1, 74}, {2, 3, 1, 69},      // F E D A
      {3, 0, 2, 71}, {3, 2, 2, 68},                                          // B G#
      {4, 1, 1, 69}, {4, 2, 1, 72}, {4, 3, 1, 76},                           // A C E
      {5, 0, 2, 79}, {5, 2, 2, 76},                                          // G E
      {6, 0, 1.5, 81}, {6, 1.5, 0.5, 79}, {6, 2, 2, 76},                     // A G E
      {7, 0, 2, 71}, {7, 2, 2, 76},                                          // B E
      {8, 0, 2, 77}, {8, 2, 1, 76}, {8, 3, 1, 74},                           // F E D
      {9, 0, 2, 72}, {9, 2, 2, 76},                                          // C E
      {10, 0, 1.5, 74}, {10, 1.5, 0.5, 72}, {10, 2, 2, 71},                  // D C B
      {11, 0, 1, 74}, {11, 1, 1, 72}, {11, 2, 1, 71}, {11, 3, 1, 68},        // D C B G#
  });
  for (const Note& n : tune) loop.put(lead, n.beat, voice::celesta(midiHz(n.midi + 12), 0.55 + 0.1 * n.len), 1.0);
  // Far-off glass pings: the mystery.
  for (const Note& g : std::vector<Note>{{4 * 1 + 2.5, 0, 88}, {4 * 5 + 3.0, 0, 83}, {4 * 9 + 2.5, 0, 88}, {4 * 11 + 3.5, 0, 89}})
    loop.put(glass, g.beat, voice::glass(midiHz(g.midi), 0.8), 1.0);

  Buf mix = loop.track();
  mixAt(mix, pad, 0, 0.55);
  mixAt(mix, bass, 0, 0.6);
  mixAt(mix, arp, 0, 0.45);
  mixAt(mix, echo(lead, 0.75 * sec, 0.35, 0.35, 3000.0, true), 0, 0.55);
  mixAt(mix, echo(glass, 1.5 * sec, 0.4, 0.5, 2500.0, true), 0, 0.22);
  return finishLoop(reverb(mix, 0.85, 0.4, 0.4, true), -3.0);
}

// ---- ending: warm (F major, 84 BPM, 16 bars, about 46 s) --------------------------

inline Buf ending() {
  const Loop loop(84.0, 16);
  const double sec = loop.beatSec();
  Rng rng(2002);
  const std::vector<Chord> chords = {
      {41, {53, 57, 60, 65}},  // F
      {40, {52, 55, 60, 64}},  // C/E
      {38, {57, 60, 62, 65}},  // Dm7
      {46, {57, 58, 62, 65}},  // Bbmaj7
      {45, {53, 57, 60, 65}},  // F/A
      {43, {55, 58, 62, 65}},  // Gm7
      {48, {55, 58, 60, 65}},  // C7sus4
      {48, {55, 58, 60, 64}},  // C7
      {46, {53, 58, 62, 65}},  // Bb
      {48, {55, 60, 64, 67}},  // C
      {45, {55, 57, 60, 64}},  // Am7
      {38, {57, 60, 62, 65}},  // Dm7
      {43, {55, 58, 62, 65}},  // Gm7
      {48, {52, 55, 60, 64}},  // C
      {41, {53, 57, 60, 65}},  // F
      {48, {55, 58, 60, 64}},  // C7
  };
  Buf pad = loop.track(), bass = loop.track(), harp = loop.track(), lead = loop.track(), bells = loop.track();
  const auto padTone = voice::warmHarmonics();
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double b0 = 4.0 * static_cast<double>(bar);
    for (int n : c.pad) loop.put(pad, b0, voice::pad(midiHz(n), 4.0 * sec + 0.2, 0.5, padTone, 0.8, 1.2, rng), 1.0);
    loop.put(bass, b0, voice::bass(midiHz(c.bass), 1.8 * sec, 0.7), 1.0);
    loop.put(bass, b0 + 2.0, voice::bass(midiHz(c.bass + 7), 1.8 * sec, 0.55), 1.0);
    // A rolling harp: root, then up and down the chord.
    const int up[8] = {c.bass + 12, c.pad[0], c.pad[1], c.pad[2], c.pad[3], c.pad[2], c.pad[1], c.pad[0]};
    for (int e = 0; e < 8; ++e)
      loop.put(harp, b0 + 0.5 * e, voice::harp(midiHz(up[e]), (e == 0 ? 0.7 : 0.5) + 0.05 * rng.uni(), rng), 1.0);
  }
  const auto tune = melody({
      {0, 0, 1, 69}, {0, 1, 1, 72}, {0, 2, 1.5, 77}, {0, 3.5, 0.5, 76},      // A C F E
      {1, 0, 1, 74}, {1, 1, 1, 72}, {1, 2, 2, 67},                           // D C G
      {2, 0, 1, 69}, {2, 1, 1, 72}, {2, 2, 1, 74}, {2, 3, 1, 77},            // A C D F
      {3, 0, 2, 76}, {3, 2, 1, 74}, {3, 3, 1, 72},                           // E D C
      {4, 0, 1.5, 72}, {4, 1.5, 0.5, 69}, {4, 2, 1, 65}, {4, 3, 1, 69},      // C A F A
      {5, 0, 1, 70}, {5, 1, 1, 74}, {5, 2, 1, 77}, {5, 3, 1, 74},            // Bb D F D
      {6, 0, 2, 72}, {6, 2, 2, 70},                                          // C Bb
      {7, 0, 1, 67}, {7, 1, 1, 70}, {7, 2, 2, 76},                           // G Bb E
      {8, 0, 1.5, 77}, {8, 1.5, 0.5, 74}, {8, 2, 1, 70}, {8, 3, 1, 74},      // F D Bb D
      {9, 0, 1.5, 76}, {9, 1.5, 0.5, 72}, {9, 2, 2, 67},                     // E C G
      {10, 0, 1, 69}, {10, 1, 1, 72}, {10, 2, 1, 76}, {10, 3, 1, 79},        // A C E G
      {11, 0, 2, 77}, {11, 2, 1, 76}, {11, 3, 1, 74},                        // F E D
      {12, 0, 1, 74}, {12, 1, 1, 70}, {12, 2, 1, 67}, {12, 3, 1, 70},        // D Bb G Bb
      {13, 0, 2, 72}, {13, 2, 2, 76},                                        // C E
      {14, 0, 3, 77},                                                        // F
      {15, 0, 1, 76}, {15, 1, 1, 74}, {15, 2, 1, 72}, {15, 3, 1, 70},        // E D C Bb
  });
  for (const Note& n : tune) {
    loop.put(lead, n.beat, voice::flute(midiHz(n.midi), n.len * sec * 0.95, 0.8, rng), 1.0);
    if (n.beat >= 32.0) loop.put(bells, n.beat, voice::celesta(midiHz(n.midi + 12), 0.5), 1.0);  // second half lifts
  }
  Buf mix = loop.track();
  mixAt(mix, pad, 0, 0.4);
  mixAt(mix, bass, 0, 0.55);
  mixAt(mix, harp, 0, 0.5);
  mixAt(mix, lead, 0, 0.55);
  mixAt(mix, bells, 0, 0.18);
  return finishLoop(reverb(mix, 0.8, 0.45, 0.35, true), -3.0);
}

// ---- title: a short theme (A minor, 80 BPM, 8 bars, 24 s) --------------------------

inline Buf title() {
  const Loop loop(80.0, 8);
  const double sec = loop.beatSec();
  Rng rng(3003);
  const std::vector<Chord> chords = {
      {45, {57, 60, 64}},  // Am
      {41, {57, 60, 65}},  // F
      {48, {55, 60, 64}},  // C
      {43, {55, 59, 62}},  // G
      {45, {57, 60, 64}},  // Am
      {41, {57, 60, 65}},  // F
      {38, {57, 62, 65}},  // Dm
      {40, {56, 59, 64}},  // E
  };
  Buf pad = loop.track(), bass = loop.track(), keys = loop.track(), lead = loop.track(), pulse = loop.track();
  const auto padTone = voice::hollowHarmonics();
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double b0 = 4.0 * static_cast<double>(bar);
    for (int n : c.pad) loop.put(pad, b0, voice::pad(midiHz(n - 12), 4.0 * sec + 0.3, 0.6, padTone, 0.7, 1.3, rng), 1.0);
    loop.put(bass, b0, voice::bass(midiHz(c.bass - 12), 3.6 * sec, 0.8), 1.0);
    // Keys on 1, the "and" of 2, and 4: a gentle push.
    for (double at : {0.0, 1.5, 3.0})
      for (int n : c.pad) loop.put(keys, b0 + at, voice::epiano(midiHz(n), 0.8 * sec, at == 0.0 ? 0.45 : 0.32), 1.0);
    // A soft heartbeat on beats 1 and 3.
    for (double at : {0.0, 2.0}) loop.put(pulse, b0 + at, fx::thud(70.0, 45.0, 0.12, at == 0.0 ? 1.0 : 0.6), 1.0);
  }
  const auto tune = melody({
      {0, 0, 1, 76}, {0, 1, 1, 81}, {0, 2, 0.5, 83}, {0, 2.5, 1.5, 84},  // E A B C
      {1, 0, 1, 83}, {1, 1, 1, 81}, {1, 2, 2, 77},                       // B A F
      {2, 0, 1, 79}, {2, 1, 1, 76}, {2, 2, 1, 79}, {2, 3, 1, 84},        // G E G C
      {3, 0, 2, 83}, {3, 2, 2, 79},                                      // B G
      {4, 0, 1, 76}, {4, 1, 1, 81}, {4, 2, 0.5, 83}, {4, 2.5, 1.5, 84},  // E A B C
      {5, 0, 1, 86}, {5, 1, 1, 84}, {5, 2, 2, 81},                       // D C A
      {6, 0, 1, 77}, {6, 1, 1, 81}, {6, 2, 1, 86}, {6, 3, 1, 84},        // F A D C
      {7, 0, 2, 83}, {7, 2, 2, 80},                                      // B G#
  });
  for (const Note& n : tune) {
    loop.put(lead, n.beat, voice::celesta(midiHz(n.midi), 0.7), 1.0);
    if (n.beat >= 16.0) loop.put(lead, n.beat, voice::flute(midiHz(n.midi - 12), n.len * sec * 0.9, 0.5, rng), 1.0);
  }
  Buf mix = loop.track();
  mixAt(mix, pad, 0, 0.5);
  mixAt(mix, bass, 0, 0.55);
  mixAt(mix, keys, 0, 0.3);
  mixAt(mix, echo(lead, 0.75 * sec, 0.3, 0.3, 3000.0, true), 0, 0.6);
  mixAt(mix, pulse, 0, 0.35);
  return finishLoop(reverb(mix, 0.8, 0.4, 0.35, true), -3.0);
}

// ---- water: a running tap (6 s loop) -------------------------------------------------

inline Buf water() {
  Rng rng(4004);
  const size_t n = toSamples(6.0);
  const double len = seconds(Buf(n));
  // The stream: broadband noise shaped like water hitting a sink, its level
  // stirred by slow swells that fit the loop a whole number of times.
  Buf flow = whiteNoise(n, rng);
  Buf body = flow;
  filter(flow, Pass::Band, 1300.0, 0.5, true);
  filter(flow, Pass::Low, 5000.0, 0.7071, true);
  filter(body, Pass::Band, 320.0, 1.5, true);
  Buf turb = whiteNoise(n, rng);
  filter(turb, Pass::Low, 6.0, 0.7071, true);
  const double tp = peak(turb);
  Buf b(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double swell = 1.0 + 0.08 * std::sin(kTwoPi * 3.0 * t / len) + 0.05 * std::sin(kTwoPi * 7.0 * t / len + 1.0);
    b[i] = swell * (0.8 + 0.2 * turb[i] / tp) * (flow[i] + 0.35 * body[i]);
  }
  // Bubbles and splashes: little upward chirps and ticks of spray, scattered
  // round the loop.
  for (int i = 0; i < 260; ++i) {
    const double f = 500.0 * std::pow(5.0, rng.uni());
    Buf bub = silence(0.06);
    renderTone(
        bub, 0.0, 0.06, [f](double t) { return fx::glide(t, f, 1.5 * f, 0.02); },
        [tau = rng.range(0.005, 0.02)](double t) { return percEnv(t, 0.001, tau); }, sineWave);
    const auto at = static_cast<size_t>(rng.uni() * static_cast<double>(n));  // draws in a fixed order
    mixAt(b, bub, at, rng.range(0.03, 0.12), true);
  }
  for (int i = 0; i < 360; ++i) {
    Buf s = noiseBurst(0.02, rng, Pass::High, 3500.0, 0.7,
                       [tau = rng.range(0.002, 0.006)](double t) { return percEnv(t, 0.0005, tau); });
    const auto at = static_cast<size_t>(rng.uni() * static_cast<double>(n));
    mixAt(b, s, at, rng.range(0.05, 0.2), true);
  }
  return finishLoop(b, -6.0);
}

}  // namespace sfxgen::music
