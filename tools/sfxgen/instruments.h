// The voices of the music: each renders one note into a buffer of its own,
// long enough for the note's release, at an unscaled level around 0.5.
#pragma once
#include <cmath>
#include <vector>

#include "dsp.h"

namespace sfxgen::voice {

// Two-operator FM electric piano: bright at the strike, mellowing as it decays.
inline Buf epiano(double f, double dur, double vel) {
  const double rel = 0.35;
  Buf b = silence(dur + rel);
  const double tau = 1.4 * std::pow(262.0 / f, 0.35);
  const double index0 = 0.6 + 1.4 * vel;
  const double wc = kTwoPi * f / kRate;
  const bool tine = 14.0 * f < kNyquistGuard;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double index = index0 * std::exp(-t / 0.35) + 0.15;
    const double x = static_cast<double>(i) * wc;
    double s = std::sin(x + index * std::sin(x));
    if (tine) s += 0.15 * vel * std::exp(-t / 0.015) * std::sin(14.0 * x);
    b[i] = 0.5 * vel * s * percEnv(t, 0.003, tau) * asrEnv(t, 0.0, dur, rel);
  }
  return b;
}

// Celesta or music box: a bell-like tine with a faint inharmonic overtone.
inline Buf celesta(double f, double vel) {
  const double tau = 0.9 * std::pow(523.0 / f, 0.4);
  return strike({{f, 0.5 * vel, tau},
                 {2.0 * f, 0.12 * vel, tau * 0.45},
                 {4.07 * f, 0.06 * vel, tau * 0.15},
                 {6.93 * f, 0.02 * vel, 0.02}},
                0.002);
}

// A glass ping: inharmonic partials, each doubled a little out of tune so it
// shimmers as it rings.
inline Buf glass(double f, double vel) {
  return strike({{f, 0.35 * vel, 1.6},
                 {f + 1.3, 0.2 * vel, 1.5},
                 {2.32 * f, 0.12 * vel, 0.8},
                 {2.32 * f + 2.1, 0.08 * vel, 0.7},
                 {4.25 * f, 0.05 * vel, 0.3}},
                0.003);
}

// A slow pad from a wavetable: three voices a few cents apart, soft attack,
// long release and a slow tremolo.
inline Buf pad(double f, double dur, double vel, const std::vector<double>& harmonics, double attack,
               double release, Rng& rng) {
  Buf b = silence(dur + release);
  const double detune[3] = {0.9965, 1.0, 1.0035};
  for (double d : detune) {
    const double fv = f * d;
    Wavetable w(harmonics, fv);
    double ph = rng.uni();
    const double trem = rng.range(0.15, 0.3), trph = rng.uni();
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double a = asrEnv(t, attack, dur, release) * (1.0 + 0.12 * std::sin(kTwoPi * (trem * t + trph)));
      b[i] += 0.2 * vel * a * w.at(ph);
      ph += fv / kRate;
      ph -= std::floor(ph);
    }
  }
  return b;
}

// Harmonic recipes for pads.
inline std::vector<double> warmHarmonics() {  // a darkened saw: strings-like
  std::vector<double> h;
  for (int k = 1; k <= 16; ++k) h.push_back(std::exp(-0.28 * (k - 1)) / k);
  return h;
}
inline std::vector<double> hollowHarmonics() {  // mostly odd: a reedy, mysterious colour
  std::vector<double> h;
  for (int k = 1; k <= 12; ++k) h.push_back((k % 2 ? 1.0 : 0.25) * std::exp(-0.35 * (k - 1)) / k);
  return h;
}

// Round, soft bass: fundamental with a little second and third harmonic.
inline Buf bass(double f, double dur, double vel) {
  const double rel = 0.25;
  Buf b = silence(dur + rel);
  const double w = kTwoPi * f / kRate;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = w * static_cast<double>(i);
    const double s = std::sin(x) + 0.3 * std::exp(-t / 0.3) * std::sin(2 * x) + 0.08 * std::sin(3 * x);
    const double body = 0.65 + 0.35 * std::exp(-t / 0.4);
    b[i] = 0.5 * vel * s * body * asrEnv(t, 0.012, dur, rel);
  }
  return b;
}

// A breathy flute: near-sine tone, delayed vibrato, a puff of noise at the start.
inline Buf flute(double f, double dur, double vel, Rng& rng) {
  const double rel = 0.18;
  Buf b = silence(dur + rel);
  Buf breath = whiteNoise(b.size(), rng);
  filter(breath, Pass::Band, std::min(2.0 * f, 0.4 * kRate), 3.0);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double vib = 1.0 + 0.004 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3)) * std::sin(kTwoPi * 5.0 * t);
    const double s = std::sin(kTwoPi * ph) + 0.22 * std::sin(2 * kTwoPi * ph) + 0.06 * std::sin(3 * kTwoPi * ph);
    const double env = asrEnv(t, 0.07, dur, rel);
    const double puff = 0.12 + 0.5 * std::exp(-t / 0.06);
    b[i] = 0.45 * vel * env * (s + puff * breath[i]);
    ph += f * vib / kRate;
    ph -= std::floor(ph);
  }
  return b;
}

// A harp or nylon string: Karplus-Strong with a soft onset and a tail fade.
inline Buf harp(double f, double vel, Rng& rng) {
  Buf b = pluck(f, 2.5, 1200.0 + 1.5 * f, 0.9985, rng);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    b[i] *= 0.55 * vel * std::min(1.0, t / 0.002) * asrEnv(t, 0.0, 2.0, 0.5);
  }
  return b;
}

}  // namespace sfxgen::voice
