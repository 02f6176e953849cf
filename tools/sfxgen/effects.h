// The 34 sound effects of the sound-effect table, one recipe
// each. Every recipe returns the raw mix; the table at the end gives its
// level and fades, which sfxgen.cpp applies.
#pragma once
#include <cmath>
#include <vector>

#include "dsp.h"
#include "instruments.h"

namespace sfxgen::fx {

// ---- shared pieces --------------------------------------------------------------

// Exponential glide from a to b over len seconds, then holding b.
inline double glide(double t, double a, double b, double len) {
  return a * std::pow(b / a, std::min(1.0, std::max(0.0, t / len)));
}

// A glockenspiel bar: bright, clean, ringing.
inline Buf bell(double f, double vel, double tau) {
  return strike({{f, 0.5 * vel, tau},
                 {2.0 * f, 0.18 * vel, tau * 0.5},
                 {3.0 * f, 0.06 * vel, tau * 0.25},
                 {5.4 * f, 0.03 * vel, 0.03}},
                0.001);
}

// A hollow wooden knock (block, lid, frame).
inline Buf woodKnock(double f, double vel, Rng& rng) {
  Buf b = strike({{f, 0.6 * vel, 0.035}, {2.57 * f, 0.3 * vel, 0.014}, {4.1 * f, 0.1 * vel, 0.006}});
  mix(b, noiseBurst(0.01, rng, Pass::Band, 3.0 * f, 1.0,
                    [](double t) { return std::exp(-t / 0.002); }),
      0.0, 0.25 * vel);
  return b;
}

// A short hard click of metal or plastic: the strike of a latch or a switch.
inline Buf tick(double f, double vel, Rng& rng) {
  Buf b = strike({{f, 0.5 * vel, 0.005}, {1.7 * f, 0.35 * vel, 0.0035}, {2.45 * f, 0.2 * vel, 0.0025}});
  mix(b, noiseBurst(0.006, rng, Pass::High, f, 0.7,
                    [](double t) { return std::exp(-t / 0.0012); }),
      0.0, 0.35 * vel);
  return b;
}

// A low body thud that drops in pitch (a door, a floor, a falling panel).
inline Buf thud(double f0, double f1, double tau, double vel) {
  Buf b = silence(tau * 7.0);
  renderTone(
      b, 0.0, seconds(b), [=](double t) { return glide(t, f0, f1, tau * 2.0); },
      [=](double t) { return vel * percEnv(t, 0.003, tau); }, sineWave);
  return b;
}

// A single water drop "plink": a fast upward chirp.
inline Buf plink(double f, double vel) {
  Buf b = silence(0.06);
  renderTone(
      b, 0.0, 0.06, [=](double t) { return glide(t, f, 2.1 * f, 0.02); },
      [=](double t) { return vel * percEnv(t, 0.001, 0.012); }, sineWave);
  return b;
}

// ---- the table ------------------------------------------------------------------

// 0: game saved. A bright, rising glockenspiel arpeggio C6-E6-G6 with a soft room.
inline Buf se00() {
  Buf b = silence(1.35);
  const double notes[] = {1046.5, 1318.5, 1568.0};
  for (int i = 0; i < 3; ++i) mix(b, bell(notes[i], i == 2 ? 1.0 : 0.8, 0.36), 0.1 * i);
  mix(b, bell(523.25, 0.35, 0.4), 0.2);  // the root an octave below under the last note
  return reverb(b, 0.45, 0.35, 0.25);
}

// 1: item obtained or put to use. Two quick notes B5 -> E6 with a sparkle and echo.
inline Buf se01() {
  Buf b = silence(0.6);
  renderTone(
      b, 0.0, 0.1, [](double) { return 987.8; }, [](double t) { return 0.45 * percEnv(t, 0.002, 0.04); },
      squareWave);
  renderTone(
      b, 0.07, 0.45, [](double) { return 1318.5; }, [](double t) { return 0.5 * percEnv(t, 0.002, 0.11); },
      [](double ph, double f) { return 0.6 * triWave(ph, f) + 0.4 * squareWave(ph, f); });
  renderTone(
      b, 0.075, 0.4, [](double) { return 2637.0; },
      [](double t) { return 0.18 * percEnv(t, 0.004, 0.09) * (0.6 + 0.4 * std::sin(kTwoPi * 28.0 * t)); },
      sineWave);
  return echo(b, 0.085, 0.3, 0.3, 4000.0);
}

// 2: game begins. A rising whoosh lands on a soft low boom and an A minor
// (add 9) chord, with two music-box notes of the title theme: the mystery starts.
inline Buf se02() {
  Rng rng(2);
  Buf b = silence(1.5);
  mix(b, noiseBurst(0.8, rng, Pass::Band, [](double t) { return glide(t, 300.0, 3500.0, 0.65); }, 2.5,
                    [](double t) { return humpEnv(t, 0.55, 0.8); }),
      0.0, 0.5);
  mix(b, thud(75.0, 42.0, 0.18, 0.6), 0.55);
  for (double n : {57.0, 60.0, 64.0, 71.0}) mix(b, voice::epiano(midiHz(n), 0.55, 0.7), 0.55, 0.5);
  mix(b, voice::celesta(midiHz(81), 0.9), 0.56);
  mix(b, voice::celesta(midiHz(88), 0.7), 0.72);
  return reverb(b, 0.7, 0.3, 0.35);
}

// 3: dial turned. A tiny ratchet "tick-tk" that is over in about 30 ms, so
// rapid taps overlap without piling up.
inline Buf se03() {
  Rng rng(3);
  Buf b = silence(0.1);
  mix(b, tick(2300.0, 1.0, rng), 0.0);
  mix(b, strike({{1150.0, 0.25, 0.006}}), 0.0);
  mix(b, tick(2650.0, 0.45, rng), 0.014);
  return b;
}

// 4: a lock opens (a box, the front door, the wardrobe drawer), or an answer
// is right. Latch clack, bolt clunk, then a clear "ting" of a fifth (E6 + B6).
inline Buf se04() {
  Rng rng(4);
  Buf b = silence(0.9);
  mix(b, strike({{1250.0, 0.5, 0.02}, {2730.0, 0.4, 0.015}, {4150.0, 0.25, 0.01}}), 0.0);
  mix(b, tick(3000.0, 0.6, rng), 0.0);
  mix(b, strike({{210.0, 0.6, 0.05}, {480.0, 0.4, 0.035}, {1010.0, 0.2, 0.02}}), 0.07);
  mix(b, noiseBurst(0.03, rng, Pass::Low, 800.0, 0.7,
                    [](double t) { return std::exp(-t / 0.008); }),
      0.07, 0.4);
  mix(b, bell(1318.5, 0.7, 0.3), 0.19);
  mix(b, bell(1975.5, 0.5, 0.28), 0.19);
  return reverb(b, 0.35, 0.4, 0.18);
}

// 5: answer wrong. A low two-step buzzer "bu-buu", falling.
inline Buf se05() {
  Buf b = silence(0.55);
  auto buzz = [&](double t0, double dur, double f) {
    for (double d : {1.0, 1.012})
      renderTone(
          b, t0, dur, [=](double) { return f * d; }, [=](double t) { return 0.3 * asrEnv(t, 0.01, dur - 0.04, 0.04); },
          squareWave);
  };
  buzz(0.0, 0.15, 233.1);
  buzz(0.21, 0.3, 185.0);
  filter(b, Pass::Low, 1600.0);
  return b;
}

// 6: item 10, the UV torch, shone on a clue. A switch click, then a soft
// electric hum and a rising glow-up whine.
inline Buf se06() {
  Rng rng(6);
  Buf b = silence(0.9);
  mix(b, tick(1900.0, 0.9, rng), 0.0);
  mix(b, tick(4200.0, 0.4, rng), 0.012);
  renderTone(
      b, 0.03, 0.87, [](double t) { return glide(t, 100.0, 120.0, 0.4); },
      [](double t) { return 0.22 * asrEnv(t, 0.06, 0.55, 0.3); },
      [](double ph, double) {
        return std::sin(kTwoPi * ph) + 0.5 * std::sin(2 * kTwoPi * ph) + 0.3 * std::sin(3 * kTwoPi * ph);
      });
  renderTone(
      b, 0.05, 0.85, [](double t) { return glide(t, 600.0, 2400.0, 0.45) * (1.0 + 0.004 * std::sin(kTwoPi * 7 * t)); },
      [](double t) { return 0.16 * humpEnv(t, 0.4, 0.85); }, sineWave);
  return b;
}

// 7: scripted animation 3 begins (with 31). The boards over the ladder topple:
// a deep impact, a rumble and wood clattering down.
inline Buf se07() {
  Rng rng(7);
  Buf b = silence(1.5);
  mix(b, thud(90.0, 40.0, 0.25, 0.9), 0.0);
  mix(b, noiseBurst(1.45, rng, Pass::Low, 220.0, 0.8,
                    [](double t) { return percEnv(t, 0.02, 0.4); }),
      0.0, 2.2);
  for (int i = 0; i < 16; ++i) {
    const double u = rng.uni();
    const double t = 0.04 + 1.0 * u * u;
    const double vel = 0.55 * (1.0 - 0.7 * u) * rng.range(0.5, 1.0);
    mix(b, woodKnock(rng.range(280.0, 900.0), vel, rng), t);
  }
  return b;
}

// 8: a window or panel opens or closes. A soft airy swish.
inline Buf se08() {
  Rng rng(8);
  return noiseBurst(0.3, rng, Pass::Band,
                    [](double t) { return t < 0.14 ? glide(t, 500.0, 2400.0, 0.14) : glide(t - 0.14, 2400.0, 1700.0, 0.16); },
                    1.4, [](double t) { return humpEnv(t, 0.12, 0.3); });
}

// 9: a close-up opens. A soft upward "zoom" glide with a breath of air.
inline Buf se09() {
  Rng rng(9);
  Buf b = silence(0.3);
  renderTone(
      b, 0.0, 0.26, [](double t) { return glide(t, 380.0, 1150.0, 0.14); },
      [](double t) { return 0.5 * humpEnv(t, 0.04, 0.26); },
      [](double ph, double) { return std::sin(kTwoPi * ph) + 0.2 * std::sin(2 * kTwoPi * ph); });
  mix(b, noiseBurst(0.22, rng, Pass::High, 3000.0, 0.7,
                    [](double t) { return humpEnv(t, 0.06, 0.22); }),
      0.0, 0.08);
  return b;
}

// 10: the front door stays shut. Its handle rattled: irregular latch clacks
// over the dull thud of the door in its frame.
inline Buf se10() {
  Rng rng(10);
  Buf b = silence(0.8);
  const double times[] = {0.0, 0.075, 0.15, 0.205, 0.29, 0.36, 0.47, 0.55};
  const double vels[] = {1.0, 0.7, 0.9, 0.6, 0.85, 0.55, 0.7, 0.4};
  for (int i = 0; i < 8; ++i) {
    const double r = rng.range(0.96, 1.04), v = vels[i];
    mix(b, strike({{870 * r, 0.5 * v, 0.025}, {1930 * r, 0.35 * v, 0.018}, {3150 * r, 0.2 * v, 0.01}}), times[i]);
    mix(b, strike({{105, 0.6 * v, 0.07}, {172, 0.45 * v, 0.05}, {265, 0.3 * v, 0.04}}, 0.002), times[i]);
    mix(b, noiseBurst(0.02, rng, Pass::Low, 1200.0, 0.7,
                      [](double t) { return std::exp(-t / 0.004); }),
        times[i], 0.3 * v);
  }
  return b;
}

// 11: ending 1 begins. The front door creaks open; the stairwell's air follows.
inline Buf se11() {
  Rng rng(11);
  Buf b = silence(1.5);
  Buf pulses = stickSlip(
      1.2, [](double t) { return 45.0 + 70.0 * humpEnv(t, 0.5, 1.2) + 12.0 * std::sin(kTwoPi * 2.3 * t); },
      [](double t) { return humpEnv(t, 0.25, 1.2); }, 0.08, rng);
  filter(pulses, Pass::Low, 3500.0);
  mix(b, resonate(pulses, {{420, 12, 1.0}, {930, 14, 0.7}, {1480, 16, 0.5}, {2250, 18, 0.35}, {3100, 20, 0.2}}), 0.0, 8.0);
  mix(b, noiseBurst(1.0, rng, Pass::Band, [](double t) { return glide(t, 400.0, 900.0, 0.9); }, 0.8,
                    [](double t) { return humpEnv(t, 0.55, 1.0); }),
      0.45, 0.12);
  return b;
}

// 12: a box is shown open again (mirror cabinet, tin box, switch panel). A
// small hinge squeak and the lid's wooden tok.
inline Buf se12() {
  Rng rng(12);
  Buf b = silence(0.6);
  Buf pulses = stickSlip(0.25, [](double t) { return glide(t, 260.0, 420.0, 0.25); },
                         [](double t) { return humpEnv(t, 0.1, 0.25); }, 0.05, rng);
  mix(b, resonate(pulses, {{1650, 18, 1.0}, {2900, 20, 0.6}, {4300, 22, 0.3}}), 0.0, 2.0);
  mix(b, woodKnock(520.0, 0.9, rng), 0.3);
  return b;
}

// 13: a box shown open again (wall cupboard, cash box); movement (the
// under-basin cupboard). A cupboard door: the magnet catch lets go with a
// soft thup and the door swings through the air.
inline Buf se13() {
  Rng rng(13);
  Buf b = silence(0.7);
  mix(b, strike({{150, 0.7, 0.03}, {340, 0.4, 0.02}}, 0.001), 0.0);
  mix(b, tick(2600.0, 0.35, rng), 0.0);
  mix(b, noiseBurst(0.5, rng, Pass::Low, [](double t) { return glide(t, 300.0, 1200.0, 0.4); }, 1.0,
                    [](double t) { return humpEnv(t, 0.2, 0.5); }),
      0.05, 0.6);
  return b;
}

// 14: scripted animation 1 begins. Hot water poured from the kettle into the
// basin, rising in pitch as it fills, then the steam's swelling hiss.
inline Buf se14() {
  Rng rng(14);
  Buf b = silence(1.5);
  Buf pour = whiteNoise(toSamples(1.25), rng);
  filterSweep(pour, Pass::Band, [](double t) { return glide(t, 650.0, 1150.0, 1.1); }, 1.2);
  {
    OnePoleLP turbulence;
    turbulence.set(25.0);
    Rng r2(141);
    for (size_t i = 0; i < pour.size(); ++i)
      pour[i] *= asrEnv(static_cast<double>(i) / kRate, 0.05, 0.9, 0.35) * (0.5 + 6.0 * std::abs(turbulence(r2.bip())));
  }
  mix(b, pour, 0.0, 0.7);
  for (int i = 0; i < 50; ++i) {
    const double t = rng.range(0.02, 1.1);  // one draw per statement: a fixed order
    mix(b, plink(glide(t, 400.0, 900.0, 1.1) * rng.range(0.8, 1.5), 0.12), t);
  }
  Buf hiss = whiteNoise(toSamples(1.2), rng);
  filter(hiss, Pass::High, 3000.0);
  filter(hiss, Pass::Low, 9000.0);
  shape(hiss, [](double t) { return humpEnv(t, 0.5, 1.2); });
  mix(b, hiss, 0.3, 0.25);
  return b;
}

// 15: the wardrobe drawer, unlocked, is shown open. A wooden drawer slides
// out smoothly and stops.
inline Buf se15() {
  Rng rng(15);
  Buf b = silence(0.6);
  Buf grit = whiteNoise(toSamples(0.47), rng);
  {
    OnePoleLP rough;
    rough.set(60.0);
    Rng r2(151);
    for (double& x : grit) x *= 0.4 + 3.0 * std::abs(rough(r2.bip()));
  }
  filter(grit, Pass::Low, 900.0);
  shape(grit, [](double t) { return humpEnv(t, 0.15, 0.47); });
  mix(b, grit, 0.0, 1.0);
  mix(b, strike({{170, 0.8, 0.04}, {390, 0.5, 0.03}, {820, 0.2, 0.015}}, 0.002), 0.46);
  return b;
}

// 16: the running water stops. The tap handle squeaks, the flow dies away,
// one last drop falls.
inline Buf se16() {
  Rng rng(16);
  Buf b = silence(0.75);
  Buf pulses = stickSlip(0.32, [](double t) { return 520.0 + 260.0 * humpEnv(t, 0.14, 0.32); },
                         [](double t) { return humpEnv(t, 0.08, 0.32); }, 0.04, rng);
  mix(b, resonate(pulses, {{1250, 25, 1.0}, {2500, 25, 0.6}, {3750, 25, 0.35}}), 0.0, 12.0);
  mix(b, noiseBurst(0.42, rng, Pass::Band, 1800.0, 0.6,
                    [](double t) { return std::pow(std::max(0.0, 1.0 - t / 0.42), 2.0); }),
      0.0, 0.12);
  mix(b, plink(850.0, 0.5), 0.55);
  return b;
}

// 17, 22, 27: played by no operation; simple pleasant UI blips.
// 17: a single soft sine blip (A5).
inline Buf se17() {
  Buf b = silence(0.12);
  renderTone(
      b, 0.0, 0.12, [](double) { return 880.0; }, [](double t) { return 0.5 * percEnv(t, 0.004, 0.035); },
      [](double ph, double) { return std::sin(kTwoPi * ph) + 0.15 * std::sin(2 * kTwoPi * ph); });
  return b;
}

// 18: item 3, the filled kettle, set on the hob. The kettle's metal clunk on
// the ring, two beeps of the hob's touch control, then the murmur of water
// starting to heat.
inline Buf se18() {
  Rng rng(18);
  Buf b = silence(1.2);
  mix(b, strike({{310, 0.5, 0.06}, {720, 0.4, 0.05}, {1350, 0.3, 0.035}, {2100, 0.15, 0.02}}, 0.001), 0.0);
  mix(b, thud(120.0, 90.0, 0.03, 0.5), 0.0);
  mix(b, noiseBurst(0.02, rng, Pass::Low, 2000.0, 0.7,
                    [](double t) { return std::exp(-t / 0.004); }),
      0.0, 0.3);
  for (double t : {0.3, 0.45})
    renderTone(
        b, t, 0.07, [](double) { return 2350.0; }, [](double tt) { return 0.22 * asrEnv(tt, 0.003, 0.05, 0.015); },
        sineWave);
  Buf murmur = whiteNoise(toSamples(0.65), rng);
  filter(murmur, Pass::Low, 400.0);
  shape(murmur, [](double t) { return humpEnv(t, 0.4, 0.65); });
  mix(b, murmur, 0.55, 0.6);
  renderTone(
      b, 0.55, 0.65, [](double) { return 100.0; }, [](double t) { return 0.05 * humpEnv(t, 0.3, 0.65); }, sineWave);
  return b;
}

// 19: item 7, the magnifying glass, on the tiny note: a clue shows. A quick
// rising harp glissando on a D major pentatonic.
inline Buf se19() {
  Rng rng(19);
  Buf b = silence(1.1);
  const double notes[] = {74, 76, 78, 81, 83, 86};
  for (int i = 0; i < 6; ++i) {
    Buf s = pluck(midiHz(notes[i]), 1.0, 4500.0, 0.996, rng);
    shape(s, [](double t) { return std::min(1.0, t / 0.002) * asrEnv(t, 0.0, 0.45, 0.5); });
    mix(b, s, 0.055 * i, 0.5);
  }
  return reverb(b, 0.5, 0.3, 0.25);
}

// 20: ending 2 begins (with 33): the birthday table on the roof. A party
// popper goes off and its confetti and streamers rain down.
inline Buf se20() {
  Rng rng(20);
  Buf b = silence(1.4);
  mix(b, noiseBurst(0.08, rng, Pass::Band, 1800.0, 0.7,
                    [](double t) { return std::exp(-t / 0.012); }),
      0.0, 0.6);
  mix(b, thud(180.0, 70.0, 0.03, 0.5), 0.0);
  mix(b, tick(3000.0, 0.8, rng), 0.0);
  mix(b, noiseBurst(0.4, rng, Pass::Band, 2500.0, 1.0,
                    [](double t) { return humpEnv(t, 0.05, 0.4); }),
      0.01, 0.2);
  for (int i = 0; i < 120; ++i) {
    const double u = rng.uni();
    const double t = 0.03 + 1.2 * std::pow(u, 1.7);
    const double centre = rng.range(3000.0, 7000.0);
    const double tau = rng.range(0.002, 0.006);
    const double gain = rng.range(0.25, 0.6) * (1.0 - 0.6 * u);  // drawn before the grain's noise
    mix(b, noiseBurst(0.012, rng, Pass::Band, centre, 2.0,
                      [tau](double tt) { return percEnv(tt, 0.0005, tau); }),
        t, gain);
  }
  return b;
}

// 21: the safe is shown open again. Its steel door clanks open on the latch
// and settles against its stop.
inline Buf se21() {
  Rng rng(21);
  Buf b = silence(0.7);
  auto clank = [&](double t0, double vel, double r) {
    mix(b,
        strike({{260 * r, 0.4 * vel, 0.12},
                {690 * r, 0.35 * vel, 0.1},
                {1230 * r, 0.3 * vel, 0.08},
                {1880 * r, 0.2 * vel, 0.05},
                {2700 * r, 0.15 * vel, 0.035}}),
        t0);
    mix(b, noiseBurst(0.01, rng, Pass::Band, 2000.0, 1.0,
                      [](double t) { return std::exp(-t / 0.002); }),
        t0, 0.4 * vel);
  };
  mix(b, tick(2500.0, 0.6, rng), 0.0);
  clank(0.01, 1.0, 1.0);
  clank(0.15, 0.4, 0.97);
  return b;
}

// 22: a two-note triangle blip, rising a fifth.
inline Buf se22() {
  Buf b = silence(0.15);
  renderTone(
      b, 0.0, 0.055, [](double) { return 660.0; }, [](double t) { return 0.45 * percEnv(t, 0.003, 0.02); },
      triWave);
  renderTone(
      b, 0.055, 0.095, [](double) { return 990.0; }, [](double t) { return 0.45 * percEnv(t, 0.003, 0.03); },
      triWave);
  return b;
}

// 23: item 5, the cloth, wipes the painting clean. Three cloth strokes.
inline Buf se23() {
  Rng rng(23);
  Buf b = silence(0.8);
  for (int i = 0; i < 3; ++i)
    mix(b, noiseBurst(0.24, rng, Pass::Band, [](double t) { return glide(t, 2200.0, 1500.0, 0.24); }, 1.2,
                      [](double t) { return humpEnv(t, 0.08, 0.24); }),
        0.27 * i, i == 2 ? 0.7 : 1.0);
  return b;
}

// 24: movement: the TV-stand drawer. A stiff wooden drawer judders out and
// bumps to a stop.
inline Buf se24() {
  Rng rng(24);
  Buf b = silence(0.7);
  Buf pulses = stickSlip(0.5, [](double t) { return 30.0 + 15.0 * t; },
                         [](double t) { return asrEnv(t, 0.05, 0.4, 0.1); }, 0.25, rng);
  filter(pulses, Pass::Low, 1500.0);
  mix(b, resonate(pulses, {{180, 6, 1.0}, {420, 7, 0.7}, {900, 8, 0.4}}), 0.0, 10.0);
  Buf grit = whiteNoise(toSamples(0.5), rng);
  filter(grit, Pass::Low, 1200.0);
  {
    OnePoleLP rough;
    rough.set(40.0);
    Rng r2(241);
    for (size_t i = 0; i < grit.size(); ++i)
      grit[i] *= humpEnv(static_cast<double>(i) / kRate, 0.2, 0.5) * (0.3 + 4.0 * std::abs(rough(r2.bip())));
  }
  mix(b, grit, 0.0, 0.4);
  mix(b, strike({{150, 0.7, 0.035}, {360, 0.45, 0.025}, {760, 0.2, 0.012}}, 0.002), 0.52);
  return b;
}

// 25: movement: the kitchen counter drawer. A quick slide, a bump, and the
// cutlery inside jingles.
inline Buf se25() {
  Rng rng(25);
  Buf b = silence(0.7);
  mix(b, noiseBurst(0.3, rng, Pass::Low, 1400.0, 0.7,
                    [](double t) { return humpEnv(t, 0.1, 0.3); }),
      0.0, 0.5);
  mix(b, strike({{200, 0.6, 0.03}, {480, 0.35, 0.02}}, 0.002), 0.3);
  for (int i = 0; i < 9; ++i) {
    const double f = rng.range(1800.0, 3600.0);  // one draw per statement: a fixed order
    const double vel = rng.range(0.2, 0.5);
    mix(b, strike({{f, 0.3 * vel, 0.05}, {2.76 * f, 0.15 * vel, 0.03}, {5.4 * f, 0.08 * vel, 0.015}}), rng.range(0.3, 0.45));
  }
  return b;
}

// 26: movement: to the desk lamp. The desk chair rolls on its casters and its
// seat gives a small creak.
inline Buf se26() {
  Rng rng(26);
  Buf b = silence(0.85);
  Buf roll = whiteNoise(toSamples(0.6), rng);
  filter(roll, Pass::Low, 700.0);
  shape(roll, [](double t) { return humpEnv(t, 0.25, 0.6) * (1.0 + 0.6 * std::sin(kTwoPi * 22.0 * t)); });
  mix(b, roll, 0.0, 1.2);
  for (int i = 0; i < 12; ++i) mix(b, tick(1400.0, 0.12 * humpEnv(i / 12.0, 0.4, 1.0), rng), 0.02 + i / 22.0);
  Buf pulses = stickSlip(0.14, [](double t) { return glide(t, 200.0, 160.0, 0.14); },
                         [](double t) { return humpEnv(t, 0.05, 0.14); }, 0.05, rng);
  mix(b, resonate(pulses, {{900, 10, 1.0}, {1700, 12, 0.5}}), 0.6, 4.0);
  return b;
}

// 27: a high droplet blip, falling.
inline Buf se27() {
  Buf b = silence(0.12);
  renderTone(
      b, 0.0, 0.12, [](double t) { return glide(t, 1400.0, 900.0, 0.06); },
      [](double t) { return 0.5 * percEnv(t, 0.003, 0.025); }, sineWave);
  return b;
}

// 28: movement: back at the desk. Two footsteps on a wooden floor.
inline Buf se28() {
  Rng rng(28);
  Buf b = silence(0.75);
  auto step = [&](double t0, double vel, double r) {
    mix(b, strike({{85 * r, 0.8 * vel, 0.05}, {150 * r, 0.5 * vel, 0.035}, {260 * r, 0.25 * vel, 0.02}}, 0.003), t0);
    mix(b, noiseBurst(0.06, rng, Pass::Low, 1500.0, 0.7,
                      [](double t) { return humpEnv(t, 0.005, 0.06); }),
        t0, 0.3 * vel);
  };
  step(0.02, 1.0, 1.0);
  step(0.38, 0.8, 1.06);
  return b;
}

// 29: item 9, the opened photo frame, held against the window light. Its glass
// rings: a bright tink and a shimmering ring.
inline Buf se29() {
  Rng rng(29);
  Buf b = silence(1.1);
  const double f = 1240.0;
  mix(b, strike({{f, 0.35, 0.38}, {f + 2.5, 0.2, 0.36}, {2.32 * f, 0.14, 0.22}, {2.32 * f + 3.1, 0.1, 0.2},
                 {4.25 * f, 0.06, 0.08}},
                0.001),
      0.0);
  mix(b, noiseBurst(0.01, rng, Pass::High, 5000.0, 0.7,
                    [](double t) { return std::exp(-t / 0.0015); }),
      0.0, 0.2);
  return b;
}

// 30: movement: out through the balcony door. The latch clicks and a gust of
// outdoor air rushes in, over the far hum of the city.
inline Buf se30() {
  Rng rng(30);
  Buf b = silence(1.2);
  mix(b, noiseBurst(1.2, rng, Pass::Band, [](double t) { return 350.0 + 450.0 * humpEnv(t, 0.55, 1.2) + 100.0 * t; },
                    1.3, [](double t) { return humpEnv(t, 0.5, 1.2); }),
      0.0, 1.0);
  mix(b, noiseBurst(1.2, rng, Pass::Low, 200.0, 0.7,
                    [](double t) { return humpEnv(t, 0.6, 1.2); }),
      0.0, 0.5);
  mix(b, tick(2200.0, 0.5, rng), 0.012);
  mix(b, noiseBurst(1.2, rng, Pass::Band, 120.0, 1.0,
                    [](double t) { return humpEnv(t, 0.5, 1.2); }),
      0.0, 0.4);
  return b;
}

// 31: scripted animation 3 begins (with 7): the ladder is revealed. A rising
// magical shimmer of high pentatonic sparkles over a bright whoosh.
inline Buf se31() {
  Rng rng(31);
  Buf b = silence(1.5);
  const double scale[] = {0, 2, 4, 7, 9};
  for (int i = 0; i < 40; ++i) {
    const double u = i / 40.0;
    const double t = 1.05 * std::pow(u, 0.8);
    const int step = static_cast<int>(u * 11.0) + static_cast<int>(rng.uni() * 3.0);
    const double note = 84.0 + 12.0 * (step / 5) + scale[step % 5];
    Buf g = silence(0.5);
    renderTone(
        g, 0.0, 0.5, [f = midiHz(note)](double) { return f; },
        [tau = rng.range(0.08, 0.15)](double tt) { return 0.22 * percEnv(tt, 0.002, tau); }, sineWave);
    mix(b, g, t);
  }
  mix(b, noiseBurst(1.4, rng, Pass::High, [](double t) { return glide(t, 1000.0, 6000.0, 1.1); }, 0.8,
                    [](double t) { return humpEnv(t, 0.9, 1.4); }),
      0.0, 0.15);
  return reverb(b, 0.6, 0.3, 0.4);
}

// 32: movement: up the ladder to the roof garden. Four rungs climbed, each a
// metallic clank with a shoe's thud, a little higher each step.
inline Buf se32() {
  Rng rng(32);
  Buf b = silence(1.0);
  for (int i = 0; i < 4; ++i) {
    const double t0 = 0.22 * i, r = 1.0 + 0.04 * i, vel = i == 3 ? 0.8 : 1.0;
    mix(b, strike({{520 * r, 0.35 * vel, 0.05}, {1310 * r, 0.25 * vel, 0.035}, {2470 * r, 0.15 * vel, 0.02}}), t0);
    mix(b, thud(110.0, 80.0, 0.03, 0.6 * vel), t0);
    mix(b, noiseBurst(0.04, rng, Pass::Low, 2000.0, 0.7,
                      [](double t) { return humpEnv(t, 0.005, 0.04); }),
        t0, 0.25 * vel);
  }
  return b;
}

// 33: ending 2 begins (with 20): happy birthday. A fanfare: a bell arpeggio
// up D major over a brassy swell.
inline Buf se33() {
  Rng rng(33);
  Buf b = silence(1.5);
  const double notes[] = {74, 78, 81, 86, 90};
  for (int i = 0; i < 5; ++i) mix(b, bell(midiHz(notes[i]), 0.8, 0.5), 0.07 * i);
  std::vector<double> brass;
  for (int k = 1; k <= 14; ++k) brass.push_back(std::exp(-0.12 * (k - 1)) / k);
  for (double n : {50.0, 57.0, 62.0, 66.0, 69.0}) mix(b, voice::pad(midiHz(n), 0.7, 0.6, brass, 0.15, 0.45, rng), 0.05, 0.6);
  return reverb(b, 0.6, 0.3, 0.3);
}

// The level each effect is brought to, and its fades. The pairs played
// together (7 with 31, 20 with 33) are set so that their sum stays below
// full scale.
struct Effect {
  Buf (*make)();
  double peakDb;   // peak level after normalising
  double fadeIn;   // seconds
  double fadeOut;  // seconds
};

inline const std::vector<Effect>& table() {
  static const std::vector<Effect> t = {
      {se00, -4.5, 0.002, 0.15}, {se01, -3.0, 0.002, 0.05}, {se02, -2.5, 0.01, 0.15}, {se03, -7.0, 0.0005, 0.01},
      {se04, -3.0, 0.001, 0.1},  {se05, -9.0, 0.003, 0.03}, {se06, -4.0, 0.001, 0.08}, {se07, -3.5, 0.002, 0.15},
      {se08, -7.0, 0.005, 0.02}, {se09, -5.0, 0.003, 0.03}, {se10, -3.0, 0.001, 0.05}, {se11, -3.0, 0.01, 0.1},
      {se12, -4.0, 0.005, 0.05}, {se13, -1.5, 0.001, 0.06}, {se14, -5.0, 0.01, 0.1},  {se15, -4.0, 0.005, 0.04},
      {se16, -1.5, 0.003, 0.04}, {se17, -8.0, 0.002, 0.02}, {se18, -3.0, 0.001, 0.1}, {se19, -4.0, 0.002, 0.15},
      {se20, -3.0, 0.0005, 0.12},  {se21, -4.0, 0.001, 0.08}, {se22, -8.0, 0.002, 0.02}, {se23, -4.5, 0.005, 0.03},
      {se24, -3.0, 0.005, 0.05}, {se25, -3.0, 0.005, 0.05}, {se26, -4.0, 0.005, 0.05}, {se27, -8.0, 0.002, 0.02},
      {se28, -3.0, 0.002, 0.05}, {se29, -2.0, 0.001, 0.1},  {se30, -4.0, 0.01, 0.06}, {se31, -5.0, 0.005, 0.15},
      {se32, -3.0, 0.001, 0.05},  {se33, -4.5, 0.002, 0.15},
  };
  return t;
}

}  // namespace sfxgen::fx
