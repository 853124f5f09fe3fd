// Reads what the game sent to SDL's disk audio driver (stereo 32-bit float
// frames at 48 kHz, as the window asks for them) and answers the questions
// the sound test asks of a stretch of it:
//
//   recorded_sound FILE level FROM TO    the quietest 50 ms and the peak
//   recorded_sound FILE pitch FROM TO    the engine's note every 20 ms
//   recorded_sound FILE heard FROM TO    fails where any 50 ms is silent
//   recorded_sound FILE silent FROM TO   fails on any sample that is not 0
//   recorded_sound FILE engine FROM TO SHIFTS
//       from just after the launch: fails unless the note rises within each
//       gear and drops at SHIFTS shifts (at least)
//
// FROM and TO are byte offsets into the file, as the test notes its size
// while the game runs; TO past the end means the end.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kBytesPerFrame = 8;
constexpr double kSilenceDb = -45.0;  // below any sound the game makes on purpose

std::vector<float> ReadMono(const std::string& path, long from, long to) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "recorded_sound: cannot read %s\n", path.c_str());
        std::exit(2);
    }
    in.seekg(0, std::ios::end);
    const long size = static_cast<long>(in.tellg());
    from = std::clamp(from / kBytesPerFrame * kBytesPerFrame, 0L, size);
    to = std::clamp(to / kBytesPerFrame * kBytesPerFrame, from, size);
    std::vector<float> stereo(static_cast<std::size_t>((to - from) / 4));
    in.seekg(from);
    in.read(reinterpret_cast<char*>(stereo.data()), to - from);
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
}

double Db(double rms) { return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0; }

struct Level {
    double quietestDb = 0.0;
    double quietestAt = 0.0;  // seconds into the stretch
    double peak = 0.0;
};

Level Measure(const std::vector<float>& x) {
    const std::size_t window = kRate / 20;
    Level level;
    level.quietestDb = 1e9;
    for (std::size_t start = 0; start + window <= x.size(); start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) {
            sum += static_cast<double>(x[i]) * x[i];
            level.peak = std::max(level.peak, static_cast<double>(std::fabs(x[i])));
        }
        const double db = Db(std::sqrt(sum / window));
        if (db < level.quietestDb) {
            level.quietestDb = db;
            level.quietestAt = static_cast<double>(start) / kRate;
        }
    }
    return level;
}

// The engine's note, every 20 ms: the signal is low-passed well below the
// turbo's whistle, taken down to 6 kHz, and each window's period found by the
// normalised difference function (the YIN method), whose first deep dip is
// the fundamental rather than one of its multiples.
struct Note {
    double at;  // seconds into the stretch
    double hz;  // 0 where no note was found
};

std::vector<Note> Pitch(const std::vector<float>& x) {
    constexpr int kFactor = 8;
    constexpr double kLowRate = static_cast<double>(kRate) / kFactor;
    std::vector<double> low;
    low.reserve(x.size() / kFactor + 1);
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    const double k = 1.0 - std::exp(-2.0 * 3.141592653589793 * 900.0 / kRate);
    for (std::size_t i = 0; i < x.size(); ++i) {
        a += (x[i] - a) * k;
        b += (a - b) * k;
        c += (b - c) * k;
        d += (c - d) * k;
        if (i % kFactor == 0) low.push_back(d);
    }
    constexpr int kWindow = 1024;
    constexpr int kMinLag = static_cast<int>(kLowRate / 300.0);
    constexpr int kMaxLag = static_cast<int>(kLowRate / 30.0);
    const int hop = static_cast<int>(kLowRate / 50.0);
    std::vector<Note> notes;
    std::vector<double> diff(kMaxLag + 2);
    for (int start = 0; start + kWindow + kMaxLag + 1 < static_cast<int>(low.size());
         start += hop) {
        double energy = 0.0;
        for (int j = 0; j < kWindow; ++j) energy += low[start + j] * low[start + j];
        Note note{(start + kWindow / 2) / kLowRate, 0.0};
        if (Db(std::sqrt(energy / kWindow)) < kSilenceDb) {
            notes.push_back(note);
            continue;
        }
        double running = 0.0;
        diff[0] = 1.0;
        for (int lag = 1; lag <= kMaxLag + 1; ++lag) {
            double sum = 0.0;
            for (int j = 0; j < kWindow; ++j) {
                const double e = low[start + j] - low[start + j + lag];
                sum += e * e;
            }
            running += sum;
            diff[lag] = running > 0.0 ? sum * lag / running : 1.0;
        }
        int best = -1;
        for (int lag = kMinLag; lag <= kMaxLag; ++lag) {
            if (diff[lag] < 0.25 && diff[lag] <= diff[lag - 1] && diff[lag] <= diff[lag + 1]) {
                best = lag;
                break;
            }
        }
        if (best < 0) {
            best = kMinLag;
            for (int lag = kMinLag; lag <= kMaxLag; ++lag) {
                if (diff[lag] < diff[best]) best = lag;
            }
        }
        // Between samples: the parabola through the dip and its neighbours.
        const double l = diff[best - 1], m = diff[best], r = diff[best + 1];
        const double bend = l - 2.0 * m + r;
        const double offset = bend > 0.0 ? 0.5 * (l - r) / bend : 0.0;
        note.hz = kLowRate / (best + std::clamp(offset, -0.5, 0.5));
        notes.push_back(note);
    }
    return notes;
}

// Each note the median of itself and its neighbours, so a few stray
// windows (the gearbox's knock over the engine) cannot pass for a shift.
std::vector<Note> Smooth(const std::vector<Note>& notes) {
    constexpr std::size_t kSide = 4;
    std::vector<Note> out = notes;
    for (std::size_t i = kSide; i + kSide < notes.size(); ++i) {
        double v[2 * kSide + 1];
        for (std::size_t j = 0; j <= 2 * kSide; ++j) v[j] = notes[i + j - kSide].hz;
        std::sort(v, v + 2 * kSide + 1);
        out[i].hz = v[kSide];
    }
    return out;
}

// The shifts heard: where the note a little after sits below the note a
// little before by a tenth or more, which a shift between close ratios
// still gives (the gearbox's knock in between is stepped over).
// Returns the note index of each shift.
double Median(const std::vector<Note>& notes, std::size_t from, std::size_t to) {
    std::vector<double> v;
    for (std::size_t i = from; i < to && i < notes.size(); ++i)
        if (notes[i].hz > 0.0) v.push_back(notes[i].hz);
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr std::size_t kNear = 3, kFar = 11;  // 60 ms and 220 ms either side

double Fall(const std::vector<Note>& notes, std::size_t i) {
    const double before = Median(notes, i - kFar, i - kNear);
    const double after = Median(notes, i + kNear, i + kFar);
    return before > 0.0 && after > 0.0 ? after / before : 1.0;
}

std::vector<std::size_t> Drops(const std::vector<Note>& notes) {
    std::vector<std::size_t> drops;
    for (std::size_t i = kFar; i + kFar < notes.size(); ++i) {
        if (Fall(notes, i) >= 0.9) continue;
        // The deepest point of this fall is the shift.
        std::size_t best = i;
        while (i + kFar < notes.size() && Fall(notes, i) < 0.9) {
            if (Fall(notes, i) < Fall(notes, best)) best = i;
            ++i;
        }
        drops.push_back(best);
    }
    return drops;
}

// A note far below everything around it is the gearbox's knock or the
// dump valve heard over the engine for an instant, not the engine: no
// shift takes the revs down by as much as that. Such notes count as unknown.
std::vector<Note> WithoutKnocks(const std::vector<Note>& notes) {
    constexpr std::size_t kAround = 15;  // 300 ms
    std::vector<Note> out = notes;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        double highest = 0.0;
        for (std::size_t j = i > kAround ? i - kAround : 0; j < notes.size() && j <= i + kAround;
             ++j)
            highest = std::max(highest, notes[j].hz);
        if (notes[i].hz < 0.6 * highest) out[i].hz = 0.0;
    }
    return out;
}

int Engine(const std::vector<Note>& raw, int shifts) {
    const std::vector<Note> notes = WithoutKnocks(Smooth(raw));
    const std::vector<std::size_t> drops = Drops(notes);
    int ok = 1;
    std::printf("drops %zu (at least %d wanted)\n", drops.size(), shifts);
    if (static_cast<int>(drops.size()) < shifts) ok = 0;
    // Within each gear, between one drop and the next, the note climbs: its
    // last fifth sits well above its first.
    for (std::size_t g = 0; g <= drops.size(); ++g) {
        const std::size_t from = g == 0 ? 0 : drops[g - 1] + kNear;
        const std::size_t to = g < drops.size() ? drops[g] - kNear : notes.size();
        if (to <= from + 10) continue;
        const std::size_t fifth = (to - from) / 5;
        std::vector<double> head, tail;
        for (std::size_t i = from; i < from + fifth; ++i)
            if (notes[i].hz > 0.0) head.push_back(notes[i].hz);
        for (std::size_t i = to - fifth; i < to; ++i)
            if (notes[i].hz > 0.0) tail.push_back(notes[i].hz);
        if (head.empty() || tail.empty()) continue;
        std::sort(head.begin(), head.end());
        std::sort(tail.begin(), tail.end());
        const double first = head[head.size() / 2];
        const double last = tail[tail.size() / 2];
        // The gear the line cuts short need not climb far: close ratios leave
        // the top gears little room, and the race may end soon after a shift.
        const bool cut = g == drops.size();
        const bool rises = cut || last > 1.08 * first;
        std::printf("stretch %zu: %.2f s to %.2f s, %.0f Hz to %.0f Hz%s\n", g, notes[from].at,
                    notes[to - 1].at, first, last, rises ? "" : "  <- does not rise");
        if (!rises) ok = 0;
    }
    for (std::size_t d : drops) {
        std::printf("shift at %.2f s: %.0f Hz down to %.0f Hz\n", notes[d].at,
                    Median(notes, d - kFar, d - kNear), Median(notes, d + kNear, d + kFar));
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: recorded_sound FILE level|pitch|heard|silent|engine FROM TO [SHIFTS]\n");
        return 2;
    }
    const std::string what = argv[2];
    const std::vector<float> x = ReadMono(argv[1], std::atol(argv[3]), std::atol(argv[4]));
    std::printf("%s: %.2f s\n", what.c_str(), static_cast<double>(x.size()) / kRate);
    if (x.size() < static_cast<std::size_t>(kRate / 10)) {
        std::fprintf(stderr, "recorded_sound: less than 0.1 s recorded in that stretch\n");
        return 1;
    }
    const Level level = Measure(x);
    if (what == "level" || what == "heard" || what == "silent") {
        std::printf("quietest 50 ms %.1f dBFS at %.2f s, peak %.3f\n", level.quietestDb,
                    level.quietestAt, level.peak);
        if (what == "heard") return level.quietestDb > kSilenceDb ? 0 : 1;
        if (what == "silent") return level.peak == 0.0 ? 0 : 1;
        return 0;
    }
    if (what == "pitch") {
        for (const Note& n : Smooth(Pitch(x))) std::printf("%.2f %.1f\n", n.at, n.hz);
        return 0;
    }
    if (what == "engine") return Engine(Pitch(x), argc > 5 ? std::atoi(argv[5]) : 1);
    std::fprintf(stderr, "recorded_sound: no question '%s'\n", what.c_str());
    return 2;
}
