/*
 * Each sound is built the same way: a voice function fills a buffer of samples, Mix::Add lays
 * voices on a timeline with relative gains, and Finish scales the result to a chosen peak and
 * turns it into a Clip. Effects use a mix that grows as voices are added, while the music uses one
 * of fixed length that wraps round. Catalogue ties names to the functions that build the clips;
 * Names lists its keys, Make runs one entry, and ToWav turns the finished clip into file bytes.
 * Apart from tables built on first use no state is shared, and every random number comes from a
 * generator seeded with a constant, so changing a seed or the order of draws changes the sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace soundsynth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSfxRate = 44100;
constexpr int kMusicRate = 32000;

// Equal temperament around A4: note 69 gives 440 Hz and each 12 steps double it, so 72 gives about
// 523.25 Hz. The note is a double, so fractions between semitones work too.
double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Small, fixed generator (splitmix64): the same numbers on every machine.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result
    // lies in [0, 1) and never rounds up to 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Signed() { return Uniform() * 2.0 - 1.0; }
};

using Voice = std::vector<double>;

// A mix buffer. Music buffers have a fixed length and wrap what runs past the end to the start, so a
// loop's seam is as smooth as any other point of it.
struct Mix {
    int rate;
    bool loop;
    std::vector<double> s;

    // A looping mix needs its full length here, because Add takes positions modulo s.size() and
    // never grows it. A one-shot mix may start empty.
    Mix(int r, bool l, double seconds = 0) : rate(r), loop(l), s(static_cast<size_t>(seconds * r), 0.0) {}

    size_t At(double seconds) const { return static_cast<size_t>(std::llround(seconds * rate)); }

    // Adds to what is there, so voices can be laid in any order and overlap freely. In a 24 s
    // loop, an 8 s voice started at 18 s puts its last 2 s on top of the first 2 s; a one-shot mix
    // is lengthened with silence instead.
    void Add(double start, const Voice& v, double gain) {
        size_t base = At(start);
        if (loop) {
            for (size_t i = 0; i < v.size(); ++i) s[(base + i) % s.size()] += v[i] * gain;
        } else {
            if (s.size() < base + v.size()) s.resize(base + v.size(), 0.0);
            for (size_t i = 0; i < v.size(); ++i) s[base + i] += v[i] * gain;
        }
    }
};

// Raised-cosine attack: no click at the start of a note.
double Attack(double t, double a) {
    // The first test also covers an attack of 0, so the division by a never sees zero.
    return t >= a ? 1.0 : 0.5 - 0.5 * std::cos(kPi * t / a);
}

// A sine partial by rotation (cheap, exact enough) with an exponential decay.
void AddPartial(Voice& v, int rate, double freq, double amp, double decay, double attack, double phase = 0) {
    // Partials at or above 45% of the rate are dropped before they come near the Nyquist limit and
    // fold back as false tones. The limit is 19845 Hz at 44100 and 14400 Hz at 32000, so a high
    // note may lose its upper partials in music but keep them in an effect.
    if (freq <= 0 || freq >= rate * 0.45) return;
    double w = 2 * kPi * freq / rate;
    double c = std::cos(w), sn = std::sin(w);
    double x = std::cos(phase), y = std::sin(phase);
    // The decay is the time in seconds for the level to fall to 1/e, here turned into a factor per
    // sample. A decay of 0 means the partial holds its level.
    double k = decay > 0 ? std::exp(-1.0 / (decay * rate)) : 1.0;
    double env = amp;
    for (size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The y part of the rotating point is the sine. A phase other than 0 starts it away from
        // zero, and the attack, which is 0 at t = 0, hides that step.
        v[i] += y * env * Attack(t, attack);
        double nx = x * c - y * sn;
        y = x * sn + y * c;
        x = nx;
        env *= k;
        // Rounding errors in the rotation build up and would slowly change the loudness, so every
        // 1024 samples the point is scaled back to length 1.
        if ((i & 1023) == 0) {  // keep the rotation on the unit circle
            double r = 1.0 / std::sqrt(x * x + y * y);
            x *= r;
            y *= r;
        }
    }
}

// The last `seconds` go smoothly to silence.
void Release(Voice& v, int rate, double seconds) {
    // The fade can't be longer than the voice, so short and empty buffers work as well.
    size_t n = std::min(v.size(), static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / static_cast<double>(n);
        // Counts back from the end: i = 0 is the last sample and gets the factor 0, so the voice
        // ends on exact silence and the level rises towards the earlier samples.
        v[v.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * t);
    }
}

Voice Blank(int rate, double seconds) {
    return Voice(static_cast<size_t>(seconds * rate), 0.0);
}

// A glass chime: a strong fundamental and a few quiet, quickly fading upper partials.
Voice Bell(int rate, double freq, double seconds, double brightness = 1.0) {
    Voice v = Blank(rate, seconds);
    // With this decay the fundamental is still at about 6% when the time is up (exp(-1 / 0.35)),
    // so the Release below is needed to avoid a click.
    double d = seconds * 0.35;
    AddPartial(v, rate, freq, 1.0, d, 0.004);
    AddPartial(v, rate, freq * 2.0, 0.32 * brightness, d * 0.55, 0.003);
    AddPartial(v, rate, freq * 3.01, 0.12 * brightness, d * 0.35, 0.003);
    AddPartial(v, rate, freq * 4.17, 0.05 * brightness, d * 0.2, 0.002);
    AddPartial(v, rate, freq * 1.002, 0.25, d * 1.2, 0.01);  // slow beat: a living tone
    // At most 30% of the voice is faded, so a very short note keeps its body.
    Release(v, rate, std::min(0.05, seconds * 0.3));
    return v;
}

// A soft wooden mallet: the fundamental with a short knock of the fourth partial.
Voice Mallet(int rate, double freq, double seconds) {
    Voice v = Blank(rate, seconds);
    AddPartial(v, rate, freq, 1.0, seconds * 0.3, 0.003);
    // The knock has a fixed decay of 0.03 s, whatever the length of the note, so long and short
    // notes get the same strike.
    AddPartial(v, rate, freq * 3.99, 0.22, 0.03, 0.001);
    AddPartial(v, rate, freq * 2.0, 0.15, seconds * 0.15, 0.002);
    Release(v, rate, std::min(0.04, seconds * 0.3));
    return v;
}

// A harp-like pluck: harmonics whose higher members fade first.
Voice Pluck(int rate, double freq, double seconds) {
    Voice v = Blank(rate, seconds);
    for (int n = 1; n <= 6; ++n)
        AddPartial(v, rate, freq * n, 1.0 / std::pow(n, 1.8), seconds * 0.4 / n, 0.004, 0.3 * n);
    // In the loop above, harmonic n decays n times as fast as the first and starts weaker: the
    // second has about 0.29 of the first's level.
    Release(v, rate, std::min(0.08, seconds * 0.3));
    return v;
}

// A warm held chord tone: two slightly detuned sines and a faint octave, slow in and out.
Voice Pad(int rate, double freq, double seconds, double attack, double release) {
    Voice v = Blank(rate, seconds);
    // The two sines lie 0.3% apart, so they beat slowly: about 1.3 times a second at 440 Hz. Decay
    // 0 keeps the tone level between the attack and the release.
    AddPartial(v, rate, freq * 0.9985, 0.5, 0, attack);
    AddPartial(v, rate, freq * 1.0015, 0.5, 0, attack, 1.3);
    AddPartial(v, rate, freq * 2.0, 0.12, 0, attack, 0.7);
    Release(v, rate, release);
    return v;
}

// A sine that glides from f0 to f1 (exponentially), shaped by attack and decay.
Voice Glide(int rate, double f0, double f1, double seconds, double attack, double decay) {
    Voice v = Blank(rate, seconds);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Equal times give equal musical intervals: from 500 to 800 Hz the halfway point is about
        // 632 Hz, not 650. Both frequencies must be above zero.
        double f = f0 * std::pow(f1 / f0, t / seconds);
        // The phase is summed sample by sample because the frequency changes; sin(2 * pi * f * t)
        // with a moving f would give the wrong pitch.
        phase += 2 * kPi * f / rate;
        double env = Attack(t, attack) * (decay > 0 ? std::exp(-t / decay) : 1.0);
        v[i] = (std::sin(phase) + 0.15 * std::sin(2 * phase)) * env;
    }
    Release(v, rate, std::min(0.03, seconds * 0.3));
    return v;
}

// Filtered noise (a two-pole low-pass whose cutoff glides), for air and whooshes.
Voice Breath(int rate, double seconds, double cut0, double cut1, double attack, uint64_t seed) {
    Voice v = Blank(rate, seconds);
    Rng rng(seed);
    // The two filter states, carried from sample to sample. The order of the updates below is part
    // of the filter: low uses the old band, and high uses the new low.
    double low = 0, band = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double cut = cut0 * std::pow(cut1 / cut0, t / seconds);
        // The cutoff is held to a fifth of the rate, which keeps f at about 1.18 or less, where
        // this feedback loop remains stable.
        double f = 2 * std::sin(kPi * std::min(cut, rate * 0.2) / rate);
        double in = rng.Signed();
        low += f * band;
        double high = in - low - 0.7 * band;
        band += f * high;
        // Rise, then fall away over the rest.
        double env = t < attack ? Attack(t, attack) : std::pow(1.0 - (t - attack) / (seconds - attack + 1e-9), 2);
        v[i] = band * env;
    }
    Release(v, rate, std::min(0.05, seconds * 0.3));
    return v;
}

// Gains given to Mix::Add matter only relative to each other, since the loudest sample is brought
// to `peak` here. If it is 1.4 and the peak 0.7, everything is halved. A loop skips the trim and
// the fade: its length sets the musical period, and a fade would break the seam.
Clip Finish(Mix&& mix, double peak) {
    Clip c;
    c.rate = mix.rate;
    c.loop = mix.loop;
    if (!mix.loop) {
        // Trim the silent tail, then a short fade so the last sample is zero.
        size_t end = mix.s.size();
        while (end > 0 && std::abs(mix.s[end - 1]) < 1e-5) --end;
        mix.s.resize(end);
        Release(mix.s, mix.rate, 0.01);
    }
    double top = 0;
    for (double x : mix.s) top = std::max(top, std::abs(x));
    // A silent or empty mix has no peak to divide by and stays at zero.
    double g = top > 0 ? peak / top : 0;
    c.samples.reserve(mix.s.size());
    for (double x : mix.s) c.samples.push_back(static_cast<float>(x * g));
    return c;
}

// --- sound effects ---

Clip Notes(const std::vector<std::pair<double, double>>& notes, double len, double bright, double peak = 0.7) {
    // Each pair is a start time in seconds and a MIDI note; `len` is the length of every bell, so
    // notes closer together than that ring over each other.
    Mix m(kSfxRate, false);
    for (auto [at, note] : notes) m.Add(at, Bell(kSfxRate, Midi(note), len, bright), 1.0);
    return Finish(std::move(m), peak);
}

Clip Click() {
    Mix m(kSfxRate, false);
    m.Add(0, Glide(kSfxRate, 1500, 1100, 0.05, 0.001, 0.012), 1.0);
    m.Add(0, Mallet(kSfxRate, Midi(84), 0.08), 0.3);
    return Finish(std::move(m), 0.5);
}

Clip Pop(bool in) {
    Mix m(kSfxRate, false);
    // One sound in two directions: the glide rises for `in` and falls for the other, and the bell
    // under it is higher for `in`.
    double a = in ? 420 : 900, b = in ? 900 : 420;
    m.Add(0, Glide(kSfxRate, a, b, 0.13, 0.004, 0.05), 1.0);
    m.Add(0.02, Bell(kSfxRate, in ? Midi(81) : Midi(74), 0.2, 0.3), 0.25);
    return Finish(std::move(m), 0.55);
}

// Connect steps: mallet notes up the major scale from C5, one per run length.
Clip Connect(int step) {
    static const int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
    Mix m(kSfxRate, false);
    // Steps count from 1, and a step below 1 would index before the table. Step 1 gives note 72,
    // step 8 gives 84, an octave higher, and step 12 gives 91; step 13 would start again at 72.
    double f = Midi(72 + kScale[(step - 1) % 12]);
    m.Add(0, Mallet(kSfxRate, f, 0.35), 1.0);
    m.Add(0, Bell(kSfxRate, f * 2, 0.3, 0.2), 0.12);
    return Finish(std::move(m), 0.55);
}

Clip Wrong() {
    Mix m(kSfxRate, false);
    m.Add(0, Glide(kSfxRate, Midi(64), Midi(62), 0.18, 0.005, 0.08), 1.0);
    // Starts 0.04 s before the first glide ends, so the two falling tones join without a gap.
    m.Add(0.14, Glide(kSfxRate, Midi(60), Midi(57), 0.3, 0.005, 0.1), 1.0);
    return Finish(std::move(m), 0.5);
}

Clip Bark() {
    // A small, friendly "wuf wuf": a falling voiced glide with a breath of air.
    Mix m(kSfxRate, false);
    for (double at : {0.0, 0.2}) {
        m.Add(at, Glide(kSfxRate, 620, 330, 0.14, 0.006, 0.06), 1.0);
        m.Add(at, Glide(kSfxRate, 1240, 700, 0.1, 0.004, 0.03), 0.3);
        // Both barks use the same seed and so the same noise; the second is an exact repeat.
        m.Add(at, Breath(kSfxRate, 0.12, 1800, 700, 0.01, 77), 0.6);
    }
    return Finish(std::move(m), 0.55);
}

Clip Whoosh(double cut0, double cut1, double seconds, uint64_t seed, const std::vector<double>& notes, double step) {
    Mix m(kSfxRate, false);
    // The noise is loudest at 40% of its length. The plucks after it start 0.05 s in, `step`
    // seconds apart, and may outlast the noise because the mix grows.
    m.Add(0, Breath(kSfxRate, seconds, cut0, cut1, seconds * 0.4, seed), 0.8);
    for (size_t i = 0; i < notes.size(); ++i)
        m.Add(0.05 + step * static_cast<double>(i), Pluck(kSfxRate, Midi(notes[i]), 0.5), 0.5);
    return Finish(std::move(m), 0.55);
}

Clip FireworkLaunch() {
    Mix m(kSfxRate, false);
    // Decay 0 holds the whistle at full level after its attack, until the short release inside
    // Glide.
    m.Add(0, Glide(kSfxRate, 330, 1400, 0.75, 0.15, 0), 0.5);
    m.Add(0, Breath(kSfxRate, 0.8, 600, 3000, 0.5, 31), 0.8);
    return Finish(std::move(m), 0.5);
}

Clip FireworkExplode() {
    Mix m(kSfxRate, false);
    m.Add(0, Breath(kSfxRate, 1.0, 900, 180, 0.01, 47), 1.0);
    m.Add(0, Glide(kSfxRate, 110, 55, 0.5, 0.005, 0.15), 0.6);
    // A fixed seed picks the sparkle notes, so the clip is the same each time. The nine bells
    // start from 0.08 to 0.64 s, and the last rings on after the noise.
    Rng rng(5);
    static const int kSparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 9; ++i) m.Add(0.08 + 0.07 * i, Bell(kSfxRate, Midi(kSparkle[rng.Next() % 5]), 0.5, 0.4), 0.18);
    return Finish(std::move(m), 0.6);
}

Clip Swell(const std::vector<double>& chord, double seconds, const std::vector<std::pair<double, double>>& bells) {
    Mix m(kSfxRate, false);
    // The pads rise for 30% of the time and fall for the last 50%. A 2.2 s swell is at full level
    // from 0.66 to 1.1 s.
    for (double n : chord) m.Add(0, Pad(kSfxRate, Midi(n), seconds, seconds * 0.3, seconds * 0.5), 0.3);
    for (auto [at, n] : bells) m.Add(at, Bell(kSfxRate, Midi(n), 1.2, 0.6), 1.0);
    return Finish(std::move(m), 0.65);
}

Clip Hop() {
    Mix m(kSfxRate, false);
    m.Add(0, Glide(kSfxRate, 500, 800, 0.1, 0.005, 0.05), 1.0);
    m.Add(0.12, Glide(kSfxRate, 650, 1000, 0.1, 0.005, 0.05), 0.8);
    return Finish(std::move(m), 0.5);
}

Clip SlideDown() {
    Mix m(kSfxRate, false);
    static const int kDown[] = {91, 88, 86, 84, 81, 79, 76, 74, 72};
    // The count of 9 must match kDown. The last note starts at 0.4 s and rings until 0.9 s, after
    // the noise has ended.
    for (int i = 0; i < 9; ++i) m.Add(0.05 * i, Pluck(kSfxRate, Midi(kDown[i]), 0.5), 0.6);
    m.Add(0, Breath(kSfxRate, 0.7, 2500, 500, 0.2, 13), 0.4);
    return Finish(std::move(m), 0.55);
}

// --- music ---

struct Chord {
    // Bass and tones are MIDI note numbers.
    int bass;
    std::vector<int> tones;
};

struct Song {
    // Seconds per beat; start times counted in beats are multiplied by it.
    double beat;
    int beatsPerChord;
    std::vector<Chord> chords;
};

// The loop length in seconds: 0.75 s * 8 beats * 4 chords = 24 s for Home. Music mixes are created
// with it, so chords, tune and loop stay in step.
double SongLength(const Song& s) {
    return s.beat * s.beatsPerChord * static_cast<double>(s.chords.size());
}

void AddPads(Mix& m, const Song& s, double gain) {
    // Each pad lasts 2 s longer than its chord. With 6 s chords the old pad begins its 2.5 s
    // release at 5.5 s and the new one enters at 6 s, so they cross over. The last chord's tail
    // wraps onto the first.
    double len = s.beat * s.beatsPerChord;
    for (size_t c = 0; c < s.chords.size(); ++c) {
        double at = len * static_cast<double>(c);
        // Each chord rings a little into the next, so changes are soft.
        m.Add(at, Pad(m.rate, Midi(s.chords[c].bass), len + 2.0, 1.5, 2.5), gain * 1.2);
        for (int t : s.chords[c].tones) m.Add(at, Pad(m.rate, Midi(t), len + 2.0, 1.5, 2.5), gain);
    }
}

Clip Home() {
    Song s{0.75, 8, {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}}};
    Mix m(kMusicRate, true, SongLength(s));
    AddPads(m, s, 0.12);
    // Harp: a slow up-and-down arpeggio on eighths.
    static const int kShape[] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (size_t c = 0; c < s.chords.size(); ++c) {
        const auto& t = s.chords[c].tones;
        // Five harp notes from three chord tones: the tones themselves, then the lowest two an
        // octave up. Each chord therefore needs at least three tones, and kShape may only hold 0
        // to 4.
        int tones[] = {t[0], t[1], t[2], t[0] + 12, t[1] + 12};
        for (int e = 0; e < 16; ++e) {
            // The 8 is the number of beats per chord and must match the one in the song. Chord 2,
            // eighth 3 falls on beat 17.5, which is 13.125 s.
            double at = (static_cast<double>(c) * 8 + e * 0.5) * s.beat;
            double accent = e % 2 == 0 ? 1.0 : 0.7;
            m.Add(at, Pluck(kMusicRate, Midi(tones[kShape[e % 8]]), 1.6), 0.22 * accent);
        }
    }
    // Melody bells: beat, note.
    static const std::pair<double, int> kTune[] = {
        {0, 76},  {2, 79},  {3, 76},  {4, 74},  {8, 72},  {10, 76}, {11, 81}, {12, 79}, {16, 77},
        {18, 76}, {19, 72}, {20, 74}, {24, 74}, {26, 71}, {27, 74}, {28, 79}, {30, 74},
    };
    // The tune spans the 32 beats of the loop. Its last bell starts at 22.5 s and lasts 2.4 s, so
    // 0.9 s of it wraps to the start.
    for (auto [beat, note] : kTune) m.Add(beat * s.beat, Bell(kMusicRate, Midi(note), 2.4, 0.5), 0.5);
    return Finish(std::move(m), 0.45);
}

Clip Game() {
    // Quieter and sparser than the home theme: it sits under the puzzle.
    Song s{0.8, 8, {{41, {57, 60, 65}}, {38, {57, 62, 65}}, {46, {58, 62, 65}}, {48, {55, 60, 64}}}};
    Mix m(kMusicRate, true, SongLength(s));
    AddPads(m, s, 0.14);
    static const int kShape[] = {0, 2, 1, 3};
    for (size_t c = 0; c < s.chords.size(); ++c) {
        const auto& t = s.chords[c].tones;
        // The plucks use the tones an octave up, with the lowest one two octaves up on top; kShape
        // indexes these four.
        int tones[] = {t[0] + 12, t[1] + 12, t[2] + 12, t[0] + 24};
        for (int q = 0; q < 8; ++q) {
            double at = (static_cast<double>(c) * 8 + q) * s.beat;
            // One pluck per beat, with the first of every four a little louder.
            m.Add(at, Pluck(kMusicRate, Midi(tones[kShape[q % 4]]), 2.0), q % 4 == 0 ? 0.2 : 0.13);
        }
        // A single bell halfway through each chord, on its third tone raised an octave.
        m.Add((static_cast<double>(c) * 8 + 4) * s.beat, Bell(kMusicRate, Midi(t[2] + 12), 3.0, 0.4), 0.3);
    }
    return Finish(std::move(m), 0.4);
}

Clip BgPond() {
    // Still water: long pads, drops of water, a breath of wind and a few far chimes.
    Song s{1.0, 6, {{38, {62, 66, 69, 73}}, {43, {62, 67, 71, 74}}, {47, {62, 66, 69, 74}}, {45, {61, 64, 69, 71}}}};
    Mix m(kMusicRate, true, SongLength(s));
    AddPads(m, s, 0.1);
    double len = SongLength(s);
    // The drops below draw three numbers each: time, note, loudness. Adding or moving a draw
    // changes all that come after it.
    Rng rng(2024);
    static const int kDrops[] = {74, 76, 78, 81, 83, 86, 88};
    for (int i = 0; i < 26; ++i) {
        // The loop is cut into 26 slots of about 0.92 s, and each drop falls in the first 80% of
        // its own. They sound irregular but stay in order and never bunch up.
        double at = len * (static_cast<double>(i) + 0.8 * rng.Uniform()) / 26.0;
        double f = Midi(kDrops[rng.Next() % 7]);
        m.Add(at, Glide(kMusicRate, f, f * 1.6, 0.09, 0.002, 0.03), 0.12 + 0.08 * rng.Uniform());
    }
    // Breaths start at 1, 7, 13 and 19 s and last 9 s, so neighbours overlap by 3 s and the last
    // wraps 4 s into the start. Each has its own seed, so no two are alike.
    for (int i = 0; i < 4; ++i) m.Add(len * i / 4.0 + 1.0, Breath(kMusicRate, 9.0, 300, 500, 4.0, 90 + i), 0.35);
    static const std::pair<double, int> kChimes[] = {{1, 81}, {4, 78}, {8, 83}, {13, 81}, {16, 76}, {20, 78}};
    for (auto [beat, note] : kChimes) m.Add(beat * s.beat, Bell(kMusicRate, Midi(note), 3.5, 0.3), 0.35);
    return Finish(std::move(m), 0.4);
}

using Maker = std::function<Clip()>;

// Built once, on the first call; nothing is synthesised until an entry is called. The transparent
// std::less<> lets Make look up a string_view without building a string.
const std::map<std::string, Maker, std::less<>>& Catalogue() {
    static const std::map<std::string, Maker, std::less<>> makers = [] {
        std::map<std::string, Maker, std::less<>> m;
        m["Home"] = Home;
        m["Game"] = Game;
        m["BgPond"] = BgPond;
        m["Click"] = Click;
        m["PopIn"] = [] { return Pop(true); };
        m["PopOut"] = [] { return Pop(false); };
        m["CoinShow"] = [] { return Notes({{0, 88}, {0.08, 95}}, 0.6, 0.8); };
        m["CoinAdd"] = [] { return Notes({{0, 91}, {0.05, 96}}, 0.45, 0.9, 0.6); };
        m["RewardShow"] = [] { return Notes({{0, 72}, {0.1, 76}, {0.2, 79}, {0.3, 84}}, 1.2, 0.6); };
        m["RewardAdd"] = [] { return Notes({{0, 79}, {0.08, 84}, {0.16, 88}}, 0.7, 0.7); };
        m["DurodBark"] = Bark;
        m["GameStart"] = [] { return Swell({60, 67, 72}, 1.2, {{0.1, 79}, {0.35, 84}}); };
        m["GameClear"] = [] {
            return Swell({48, 60, 64, 67}, 2.2, {{0, 72}, {0.15, 76}, {0.3, 79}, {0.45, 84}, {0.7, 88}});
        };
        // `i` is captured by value, because the function runs long after the loop variable is
        // gone.
        for (int i = 1; i <= 12; ++i) m["Connect" + std::to_string(i)] = [i] { return Connect(i); };
        m["GameCorrect"] = [] { return Notes({{0, 79}, {0.11, 84}}, 0.8, 0.7); };
        m["GameWrong"] = Wrong;
        m["GameRepeat"] = [] { return Notes({{0, 69}, {0.12, 69}}, 0.35, 0.2, 0.5); };
        m["GameExtra"] = [] { return Notes({{0, 88}, {0.07, 91}, {0.14, 96}}, 0.6, 0.8); };
        m["PropsShuffle"] = [] { return Whoosh(400, 2400, 0.6, 21, {72, 76, 79, 84}, 0.08); };
        m["PropsHint"] = [] { return Notes({{0, 84}, {0.06, 88}, {0.12, 91}, {0.18, 96}, {0.24, 100}}, 0.7, 0.5); };
        m["PropsFireworkLaunch"] = FireworkLaunch;
        m["PropsFireworkExplode"] = FireworkExplode;
        m["ResultStart"] = [] { return Swell({55, 64, 67, 72}, 1.4, {{0.2, 84}}); };
        m["ResultProgress"] = [] { return Notes({{0, 91}}, 0.18, 0.4, 0.45); };
        m["ChestOpen"] = [] { return Whoosh(300, 1500, 0.5, 63, {67, 72, 76, 79, 84}, 0.09); };
        m["ButterflyHatch"] = [] { return Notes({{0, 79}, {0.09, 83}, {0.18, 86}, {0.27, 91}, {0.36, 95}}, 1.0, 0.4); };
        m["ButterflyUpgrade"] = [] { return Swell({62, 66, 69}, 1.0, {{0, 74}, {0.12, 78}, {0.24, 81}, {0.36, 86}}); };
        m["ButterflyUnlock"] = [] { return Swell({57, 64, 69, 73}, 1.3, {{0, 81}, {0.2, 85}, {0.4, 88}}); };
        m["CollectChrysalis"] = [] { return Notes({{0, 86}, {0.12, 91}}, 0.6, 0.5); };
        m["JourneyPuppyMove"] = Hop;
        m["JourneySlideDown"] = SlideDown;
        return m;
    }();
    return makers;
}

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Names follow the map's order, which compares characters: Connect10 comes before
        // Connect2.
        for (const auto& [k, v] : Catalogue()) n.push_back(k);
        return n;
    }();
    return names;
}

bool IsMusic(std::string_view name) {
    // These are the names whose makers use a looping mix; a new music piece must be added both
    // here and in Catalogue.
    return name == "Home" || name == "Game" || name == "BgPond";
}

bool Make(std::string_view name, Clip* out) {
    auto it = Catalogue().find(name);
    // An unknown name leaves *out as it was. A known one is synthesised afresh on every call, so
    // callers should keep the result.
    if (it == Catalogue().end()) return false;
    *out = it->second();
    return true;
}

std::string ToWav(const Clip& clip) {
    std::string s;
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    s += "RIFF";
    // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples. One second at 44100 Hz has 88200 data bytes, so 88236 is
    // written here.
    put32(36 + dataBytes);
    s += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<uint32_t>(clip.rate));
    // Bytes per second, then bytes per frame and bits per sample: one channel of two bytes.
    put32(static_cast<uint32_t>(clip.rate * 2));
    put16(2);
    put16(16);
    s += "data";
    put32(dataBytes);
    s.reserve(s.size() + dataBytes);
    for (float x : clip.samples) {
        // Clamped before the narrowing, or a value just past 1.0 would wrap to the opposite sign.
        // 1.0 becomes 32767 and -1.0 becomes -32767.
        long v = std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return s;
}

}  // namespace soundsynth
