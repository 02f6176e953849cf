// The synthesiser's building blocks: buffers, a seeded random source,
// oscillators, envelopes, filters, resonators, a plucked string, echo and
// reverb, and the finishing steps (DC removal, level, fades).
//
// Everything is deterministic: randomness comes only from Rng with a fixed
// seed, never from the standard library's distributions (whose results differ
// between implementations).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sfxgen {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNyquistGuard = 0.45 * kRate;  // partials above this are left out

using Buf = std::vector<double>;

inline size_t toSamples(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kRate));
}
inline Buf silence(double seconds) { return Buf(toSamples(seconds), 0.0); }
inline double seconds(const Buf& b) { return static_cast<double>(b.size()) / kRate; }

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// splitmix64: small, fast and the same everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double range(double a, double b) { return a + (b - a) * uni(); }
  double bip() { return 2.0 * uni() - 1.0; }  // [-1, 1)

 private:
  uint64_t s_;
};

// ---- mixing -----------------------------------------------------------------

// Adds src * gain into dst starting at sample `at`; what falls past the end is
// dropped, or, with wrap, continues from the start (for seamless loops).
inline void mixAt(Buf& dst, const Buf& src, size_t at, double gain = 1.0, bool wrap = false) {
  if (dst.empty()) return;
  const size_t n = dst.size();
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = at + i;
    if (j >= n) {
      if (!wrap) break;
      j %= n;
    }
    dst[j] += src[i] * gain;
  }
}
inline void mix(Buf& dst, const Buf& src, double atSeconds, double gain = 1.0) {
  mixAt(dst, src, toSamples(atSeconds), gain, false);
}
inline void scale(Buf& b, double g) {
  for (double& x : b) x *= g;
}
inline double peak(const Buf& b) {
  double p = 0;
  for (double x : b) p = std::max(p, std::abs(x));
  return p;
}

// ---- envelopes (functions of time in seconds) -----------------------------------

// Rises over `attack` with a sine-shaped curve, holds, then falls exponentially
// with time constant `tau`.
inline double percEnv(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  return std::exp(-(t - attack) / tau);
}
// Attack, sustain until `release` starts at `off`, then a linear release.
inline double asrEnv(double t, double attack, double off, double release) {
  if (t < 0) return 0;
  double a = t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
  if (t > off) a *= std::max(0.0, 1.0 - (t - off) / release);
  return a;
}
// A smooth hump: 0 at t=0, 1 at t=peakAt, 0 at t=len.
inline double humpEnv(double t, double peakAt, double len) {
  if (t <= 0 || t >= len) return 0;
  if (t < peakAt) return std::sin(0.5 * kPi * t / peakAt);
  const double u = (t - peakAt) / (len - peakAt);
  return 0.5 + 0.5 * std::cos(kPi * u);
}

// ---- oscillators ----------------------------------------------------------------

// Renders `dur` seconds of wave(phase in cycles, frequency) * amp(t) with the
// frequency freq(t), added into dst at `t0`.
template <class Freq, class Amp, class Wave>
void renderTone(Buf& dst, double t0, double dur, Freq freq, Amp amp, Wave wave, double phase = 0) {
  const size_t i0 = toSamples(t0), n = toSamples(dur);
  for (size_t k = 0; k < n && i0 + k < dst.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double f = freq(t);
    dst[i0 + k] += amp(t) * wave(phase, f);
    phase += f / kRate;
    phase -= std::floor(phase);
  }
}

inline double sineWave(double ph, double) { return std::sin(kTwoPi * ph); }
inline double triWave(double ph, double f) {
  // band-limited triangle from its odd harmonics
  double s = 0;
  for (int k = 1; k * f < kNyquistGuard && k <= 15; k += 2)
    s += ((k / 2) % 2 ? -1.0 : 1.0) * std::sin(kTwoPi * k * ph) / (k * k);
  return s * 8.0 / (kPi * kPi);
}
inline double squareWave(double ph, double f) {  // band-limited, soft (few harmonics)
  double s = 0;
  for (int k = 1; k * f < kNyquistGuard && k <= 9; k += 2) s += std::sin(kTwoPi * k * ph) / k;
  return s * 4.0 / kPi;
}
inline double sawWave(double ph, double f) {
  double s = 0;
  for (int k = 1; k * f < kNyquistGuard && k <= 12; ++k) s += std::sin(kTwoPi * k * ph) / k;
  return s * 2.0 / kPi;
}

// A single-cycle table of harmonics: amps[k-1] is the amplitude of harmonic k.
// Reading it at frequency f leaves out the harmonics that would alias.
class Wavetable {
 public:
  static constexpr size_t kSize = 2048;
  Wavetable(const std::vector<double>& amps, double f) : t_(kSize + 1, 0.0) {
    for (size_t k = 1; k <= amps.size(); ++k) {
      if (static_cast<double>(k) * f >= kNyquistGuard) break;
      for (size_t i = 0; i < kSize; ++i)
        t_[i] += amps[k - 1] * std::sin(kTwoPi * static_cast<double>(k * i) / kSize);
    }
    t_[kSize] = t_[0];
  }
  double at(double ph) const {
    const double x = ph * kSize;
    const auto i = static_cast<size_t>(x);
    const double fr = x - static_cast<double>(i);
    return t_[i] + fr * (t_[i + 1] - t_[i]);
  }

 private:
  std::vector<double> t_;
};

// ---- noise and filters --------------------------------------------------------

inline Buf whiteNoise(size_t n, Rng& rng) {
  Buf b(n);
  for (double& x : b) x = rng.bip();
  return b;
}

struct OnePoleLP {
  double y = 0, a = 1;
  void set(double fc) { a = 1.0 - std::exp(-kTwoPi * fc / kRate); }
  double operator()(double x) { return y += a * (x - y); }
};
struct OnePoleHP {
  OnePoleLP lp;
  void set(double fc) { lp.set(fc); }
  double operator()(double x) { return x - lp(x); }
};

// State-variable filter (topology-preserving form), stable under fast
// modulation of its cutoff. The band-pass output has unity gain at the centre.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double lp = 0, bp = 0, hp = 0;
  void run(double x, double fc, double q) {
    fc = std::clamp(fc, 10.0, 0.48 * kRate);
    const double g = std::tan(kPi * fc / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1, a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    lp = v2;
    bp = v1 * k;
    hp = x - k * v1 - v2;
  }
};

enum class Pass { Low, Band, High };

// Filters b in place with a cutoff (or centre) that may change over time.
// With loop, b is one period of a loop: the filter runs over it three times
// and the last pass is kept, so the result is seamless too.
template <class Fc>
void filterSweep(Buf& b, Pass pass, Fc fc, double q, bool loop = false) {
  Svf f;
  const Buf in = b;
  for (int run = 0; run < (loop ? 3 : 1); ++run)
    for (size_t i = 0; i < b.size(); ++i) {
      f.run(in[i], fc(static_cast<double>(i) / kRate), q);
      b[i] = pass == Pass::Low ? f.lp : pass == Pass::Band ? f.bp : f.hp;
    }
}
inline void filter(Buf& b, Pass pass, double fc, double q = 0.7071, bool loop = false) {
  filterSweep(b, pass, [fc](double) { return fc; }, q, loop);
}

// Shapes a buffer by an envelope function of time.
template <class Amp>
void shape(Buf& b, Amp amp) {
  for (size_t i = 0; i < b.size(); ++i) b[i] *= amp(static_cast<double>(i) / kRate);
}

// A burst of filtered noise: the "air" part of hits, swishes and hisses. The
// cutoff (or centre) is a function of time, or a fixed number of Hz.
template <class Fc, class Amp>
Buf noiseBurst(double dur, Rng& rng, Pass pass, Fc fc, double q, Amp amp) {
  Buf b = whiteNoise(toSamples(dur), rng);
  filterSweep(b, pass, fc, q);
  shape(b, amp);
  return b;
}
template <class Amp>
Buf noiseBurst(double dur, Rng& rng, Pass pass, double fc, double q, Amp amp) {
  return noiseBurst(dur, rng, pass, [fc](double) { return fc; }, q, amp);
}

// ---- resonators ---------------------------------------------------------------

// One mode of a struck object: a decaying sine.
struct Mode {
  double freq;  // Hz
  double amp;
  double tau;   // decay time constant, seconds
};

// A struck object (bar, bell, latch, box): the sum of its modes, each starting
// at zero phase so the strike itself makes no step. A short attack softens it.
inline Buf strike(const std::vector<Mode>& modes, double attack = 0.0005) {
  double longest = 0;
  for (const Mode& m : modes) longest = std::max(longest, m.tau);
  Buf b = silence(std::min(6.0, longest * 7.0) + attack);
  for (const Mode& m : modes) {
    if (m.freq >= kNyquistGuard) continue;
    const size_t n = std::min(b.size(), toSamples(m.tau * 7.0 + attack));
    const double w = kTwoPi * m.freq / kRate;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      b[i] += m.amp * percEnv(t, attack, m.tau) * std::sin(w * static_cast<double>(i));
    }
  }
  return b;
}

// A bank of band-pass resonators driven by an excitation (pulses of friction,
// noise): the body of a door, a hinge, a tap.
struct Resonance {
  double freq, q, gain;
};
inline Buf resonate(const Buf& excitation, const std::vector<Resonance>& bank) {
  Buf out(excitation.size(), 0.0);
  for (const Resonance& r : bank) {
    if (r.freq >= kNyquistGuard) continue;
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
      f.run(excitation[i], r.freq, r.q);
      out[i] += f.bp * r.gain;
    }
  }
  return out;
}

// Friction stick-slip: a train of short pulses whose rate follows rate(t),
// with a little jitter; each pulse is one sample of height amp(t).
template <class Rate, class Amp>
Buf stickSlip(double dur, Rate rate, Amp amp, double jitter, Rng& rng) {
  Buf b = silence(dur);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    ph += rate(t) * (1.0 + jitter * rng.bip()) / kRate;
    if (ph >= 1.0) {
      ph -= std::floor(ph);
      b[i] += amp(t) * (0.7 + 0.3 * rng.uni());
    }
  }
  return b;
}

// ---- plucked string (Karplus-Strong with fractional tuning) -----------------------

inline Buf pluck(double freq, double dur, double brightness, double sustain, Rng& rng) {
  Buf out = silence(dur);
  const double delay = kRate / freq - 0.5;  // the averaging filter adds half a sample
  const auto n = static_cast<size_t>(std::floor(delay - 0.1));
  const double frac = delay - static_cast<double>(n);
  const double c = (1.0 - frac) / (1.0 + frac);  // all-pass for the fractional part
  Buf line(n);
  OnePoleLP lp, lp2;  // two poles: the pick's noise, darkened
  lp.set(std::clamp(brightness, 200.0, 0.45 * kRate));
  lp2.set(std::clamp(brightness, 200.0, 0.45 * kRate));
  for (double& x : line) x = lp2(lp(rng.bip()));
  double level = 0;
  for (double x : line) level = std::max(level, std::abs(x));
  if (level > 0)
    for (double& x : line) x /= level;
  double mean = 0;
  for (double x : line) mean += x;
  mean /= static_cast<double>(n);
  for (double& x : line) x -= mean;
  double last = 0, apx = 0, apy = 0;
  size_t p = 0;
  for (double& o : out) {
    const double x = line[p];
    o = x;
    const double avg = sustain * 0.5 * (x + last);
    last = x;
    const double ap = c * avg + apx - c * apy;
    apx = avg;
    apy = ap;
    line[p] = ap;
    p = (p + 1) % n;
  }
  return out;
}

// ---- echo and reverb ------------------------------------------------------------

// Each effect below can treat its input as one period of a loop: it then runs
// over the loop three times and keeps the last pass, so its tail wraps round
// to the start and the loop stays seamless.
namespace detail {
template <class Process>
Buf overLoop(const Buf& in, bool loop, Process process) {
  if (!loop) {
    Buf out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
    return out;
  }
  Buf out(in.size());
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < in.size(); ++i) out[i] = process(in[i]);
  return out;
}
}  // namespace detail

// Feedback echo with a darkening repeat; returns dry + wet.
inline Buf echo(const Buf& in, double delaySec, double feedback, double wet, double damp, bool loop = false) {
  Buf line(std::max<size_t>(1, toSamples(delaySec)), 0.0);
  size_t p = 0;
  OnePoleLP lp;
  lp.set(damp);
  return detail::overLoop(in, loop, [&](double x) {
    const double d = line[p];
    line[p] = x + lp(d) * feedback;
    p = (p + 1) % line.size();
    return x + wet * d;
  });
}

// Freeverb-style reverb (eight damped combs, four all-passes), mono.
class Reverb {
 public:
  Reverb(double room, double damp) {
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int alls[4] = {556, 441, 341, 225};
    for (int c : combs) combs_.push_back({Buf(static_cast<size_t>(c * kRate / 44100), 0.0), 0, 0.0});
    for (int a : alls) alls_.push_back({Buf(static_cast<size_t>(a * kRate / 44100), 0.0), 0});
    feedback_ = 0.7 + 0.28 * room;
    damp_ = damp;
  }
  double operator()(double x) {
    const double in = x * 0.015;
    double out = 0;
    for (Comb& c : combs_) {
      const double y = c.buf[c.p];
      c.store = y * (1.0 - damp_) + c.store * damp_;
      c.buf[c.p] = in + c.store * feedback_;
      c.p = (c.p + 1) % c.buf.size();
      out += y;
    }
    for (All& a : alls_) {
      const double y = a.buf[a.p];
      a.buf[a.p] = out + y * 0.5;
      a.p = (a.p + 1) % a.buf.size();
      out = y - out;
    }
    return out * 3.0;
  }

 private:
  struct Comb {
    Buf buf;
    size_t p;
    double store;
  };
  struct All {
    Buf buf;
    size_t p;
  };
  std::vector<Comb> combs_;
  std::vector<All> alls_;
  double feedback_ = 0.84, damp_ = 0.2;
};

inline Buf reverb(const Buf& in, double room, double damp, double wet, bool loop = false) {
  Reverb r(room, damp);
  return detail::overLoop(in, loop, [&](double x) { return x + wet * r(x); });
}

// ---- finishing ------------------------------------------------------------------

// Removes DC and sub-audio rumble (a gentle 25 Hz high-pass).
inline void removeDc(Buf& b) {
  OnePoleHP hp;
  hp.set(25.0);
  for (double& x : b) x = hp(x);
}
// Removes DC from one period of a loop without breaking the loop.
inline void removeMean(Buf& b) {
  if (b.empty()) return;
  double m = 0;
  for (double x : b) m += x;
  m /= static_cast<double>(b.size());
  for (double& x : b) x -= m;
}
inline void normalize(Buf& b, double peakDb) {
  const double p = peak(b);
  if (p > 0) scale(b, dbToGain(peakDb) / p);
}
// Raised-cosine fade-in and fade-out, so the file starts and ends at zero.
inline void fades(Buf& b, double inSec, double outSec) {
  const size_t ni = std::min(b.size(), toSamples(inSec));
  const size_t no = std::min(b.size(), toSamples(outSec));
  for (size_t i = 0; i < ni; ++i) b[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(ni));
  for (size_t i = 0; i < no; ++i)
    b[b.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(no));
}

}  // namespace sfxgen
