// recognizer_eval DATASETS_FOLDER [--reps N] [--baseline-reps N] [--gap G] [--sweep] [--diag]
//                                  [--speed-only] [--refusal-only] [--set OPTION=VALUE ...]
//                                  [--seed N]
//
// Measures the gesture recogniser on recorded gestures with the user-dependent protocol: for
// every subject, T templates per gesture are drawn at random from that subject's samples and
// every other sample of the subject is recognised against them; repeated many times, for
// T = 1 and T = 3, on the $1 unistroke set and the MMG multistroke set. The $P recogniser runs
// in the same program as the baseline. Also measured: refusal of undeclared shapes at the
// acceptance score 0.7, and the time of one recognition against 16 patterns.
// Prints one figure per line: NAME VALUE. --sweep also prints the acceptance distance that keeps
// wrong acceptances at 2% (how acceptDistance was calibrated), --diag the most common confusions,
// --gap G treats recorded lines whose ends lie closer than G times their length as closed,
// --set overrides one matcher option (by its name in MatchOptions) for trying settings out,
// --seed N draws other templates (0, the default, gives the figures on record).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gesture_dataset.h"
#include "platform/gesture/gesture_matcher.h"
#include "point_cloud_baseline.h"

using namespace pp;
using namespace pp::eval;

namespace {

struct Prepared {
    const GestureSet* set;
    std::vector<MatchGesture> ours;      // as drawn
    std::vector<MatchGesture> oursTmpl;  // as a pattern: lines whose ends meet are closed
    std::vector<PointCloud> clouds;
    std::vector<std::vector<std::vector<int>>> bySubjectGesture;  // [subject][gesture] -> samples
};

MatchOptions g_options;
float g_closeGap = 0;  // patterns as drawn; --gap 0.1 closes lines whose ends meet

// A recorded line whose ends (nearly) meet is taken as a closed line when the sample serves as
// a pattern, as a designer would declare it.
std::vector<bool> GuessClosed(const std::vector<std::vector<Vector2>>& strokes) {
    std::vector<bool> closed;
    for (const auto& s : strokes) {
        float length = 0;
        for (size_t i = 1; i < s.size(); ++i) length += Vector2::Distance(s[i - 1], s[i]);
        closed.push_back(s.size() > 2 &&
                         Vector2::Distance(s.front(), s.back()) < g_closeGap * length);
    }
    return closed;
}

Prepared Prepare(const GestureSet& set) {
    Prepared p;
    p.set = &set;
    p.bySubjectGesture.assign(set.subjects.size(),
                              std::vector<std::vector<int>>(set.gestures.size()));
    for (size_t i = 0; i < set.samples.size(); ++i) {
        const Sample& s = set.samples[i];
        p.ours.push_back(PrepareGesture(s.strokes, {}, g_options));
        p.oursTmpl.push_back(PrepareGesture(s.strokes, GuessClosed(s.strokes), g_options));
        p.clouds.push_back(MakePointCloud(s.strokes));
        p.bySubjectGesture[s.subject][s.gesture].push_back(static_cast<int>(i));
    }
    return p;
}

// Runs `job(index)` for index 0..count-1 on two threads.
void Parallel(int count, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i; (i = next++) < count;) job(i);
    };
    std::thread a(worker), b(worker);
    a.join();
    b.join();
}

struct Tally {
    long long tests = 0, correct = 0;
};
bool g_diag = false;
unsigned g_seed = 0;  // shifts every random choice, to see how much the figures move
std::mutex g_diagMutex;
std::map<std::string, int> g_diagCounts;

// One repetition for one subject: T templates per gesture at random, every other sample tested.
Tally RunSubject(const Prepared& p, int subject, int T, unsigned seed, bool baseline) {
    std::mt19937 rng(seed);
    const auto& groups = p.bySubjectGesture[subject];
    std::vector<int> templates, templateClass;
    std::vector<char> isTemplate(p.set->samples.size(), 0);
    for (size_t g = 0; g < groups.size(); ++g) {
        std::vector<int> pool = groups[g];
        std::shuffle(pool.begin(), pool.end(), rng);
        for (int t = 0; t < T && t < static_cast<int>(pool.size()); ++t) {
            templates.push_back(pool[t]);
            templateClass.push_back(static_cast<int>(g));
            isTemplate[pool[t]] = 1;
        }
    }
    Tally tally;
    for (size_t g = 0; g < groups.size(); ++g)
        for (int s : groups[g]) {
            if (isTemplate[s]) continue;
            float best = 1e30f;
            int bestClass = -1, bestT = -1;
            for (size_t t = 0; t < templates.size(); ++t) {
                float d = baseline ? GreedyCloudMatch(p.clouds[s], p.clouds[templates[t]])
                                   : GestureDistance(p.ours[s], p.oursTmpl[templates[t]], g_options,
                                                     best);
                if (d < best) best = d, bestClass = templateClass[t], bestT = static_cast<int>(t);
            }
            ++tally.tests;
            if (bestClass == static_cast<int>(g))
                ++tally.correct;
            else if (g_diag && !baseline) {
                size_t truth = 0;
                while (templateClass[truth] != static_cast<int>(g)) ++truth;
                const auto& S = p.set->samples;
                std::string key = p.set->name + " T" + std::to_string(T) + " " +
                                  p.set->gestures[g] + "->" + p.set->gestures[bestClass] +
                                  " strokes " + std::to_string(S[s].strokes.size()) + " vs true " +
                                  std::to_string(S[templates[truth]].strokes.size()) + " / got " +
                                  std::to_string(S[templates[bestT]].strokes.size());
                std::lock_guard<std::mutex> lock(g_diagMutex);
                ++g_diagCounts[key];
            }
        }
    return tally;
}

double Accuracy(const Prepared& p, int T, int reps, bool baseline) {
    const int subjects = static_cast<int>(p.set->subjects.size());
    std::vector<Tally> tallies(static_cast<size_t>(subjects) * reps);
    Parallel(subjects * reps, [&](int job) {
        int subject = job % subjects, rep = job / subjects;
        tallies[job] =
            RunSubject(p, subject, T, 1000u * rep + 17u * subject + T + g_seed, baseline);
    });
    Tally sum;
    for (auto& t : tallies) sum.tests += t.tests, sum.correct += t.correct;
    return 100.0 * sum.correct / std::max(1LL, sum.tests);
}

// A level declares one gesture plus two others, one template each. Declared samples should be
// accepted as the right gesture; samples of undeclared gestures should be refused.
struct Refusal {
    std::vector<float> declaredDist;  // best distance, or +inf when the best is the wrong class
    std::vector<float> undeclaredDist;
    std::vector<int> declaredClass;                   // for the diagnostics
    std::vector<std::pair<int, int>> undeclaredPair;  // (drawn class, nearest declared class)
};

Refusal RunRefusal(const Prepared& p, int reps) {
    const int subjects = static_cast<int>(p.set->subjects.size());
    const int gestures = static_cast<int>(p.set->gestures.size());
    std::vector<Refusal> parts(static_cast<size_t>(subjects) * gestures);
    Parallel(subjects * gestures, [&](int job) {
        int subject = job / gestures, gesture = job % gestures;
        std::mt19937 rng(7919u * job + 1 + g_seed);
        const auto& groups = p.bySubjectGesture[subject];
        Refusal& out = parts[job];
        for (int rep = 0; rep < reps; ++rep) {
            std::vector<int> others;
            for (int g = 0; g < gestures; ++g)
                if (g != gesture) others.push_back(g);
            std::shuffle(others.begin(), others.end(), rng);
            int declared[3] = {gesture, others[0], others[1]};
            int tmpl[3];
            for (int k = 0; k < 3; ++k) {
                const auto& pool = groups[declared[k]];
                tmpl[k] = pool[std::uniform_int_distribution<int>(
                    0, static_cast<int>(pool.size()) - 1)(rng)];
            }
            for (int g = 0; g < gestures; ++g) {
                int k = static_cast<int>(std::find(declared, declared + 3, g) - declared);
                for (int s : groups[g]) {
                    if (k < 3 && s == tmpl[k]) continue;
                    float best = 1e30f;
                    int bestK = -1;
                    for (int t = 0; t < 3; ++t) {
                        float d = GestureDistance(p.ours[s], p.oursTmpl[tmpl[t]], g_options, best);
                        if (d < best) best = d, bestK = t;
                    }
                    if (k < 3) {
                        out.declaredDist.push_back(bestK == k ? best : 1e30f);
                        out.declaredClass.push_back(g);
                    } else {
                        out.undeclaredDist.push_back(best);
                        out.undeclaredPair.push_back({g, declared[bestK]});
                    }
                }
            }
        }
    });
    Refusal all;
    for (auto& r : parts) {
        all.declaredDist.insert(all.declaredDist.end(), r.declaredDist.begin(),
                                r.declaredDist.end());
        all.undeclaredDist.insert(all.undeclaredDist.end(), r.undeclaredDist.begin(),
                                  r.undeclaredDist.end());
        all.declaredClass.insert(all.declaredClass.end(), r.declaredClass.begin(),
                                 r.declaredClass.end());
        all.undeclaredPair.insert(all.undeclaredPair.end(), r.undeclaredPair.begin(),
                                  r.undeclaredPair.end());
    }
    return all;
}

double ShareAccepted(const std::vector<float>& dists, float acceptDistance) {
    long long n = 0;
    for (float d : dists)
        n += DistanceToScore(d, {.acceptDistance = acceptDistance}) >= 0.7f ? 1 : 0;
    return 100.0 * n / std::max<size_t>(1, dists.size());
}

// Ours goes through NearestPattern as the game's recogniser does: `maxDistance` is the distance
// of the acceptance score (anything farther is refused whatever it is), or infinite for the
// plain nearest pattern.
double MicrosPerRecognition(const GestureSet& set, bool baseline, int rounds,
                            float maxDistance = std::numeric_limits<float>::infinity()) {
    // Patterns: the first sample of every gesture of the first subject; candidates: the rest.
    std::vector<const Sample*> patterns(set.gestures.size(), nullptr);
    std::vector<const Sample*> candidates;
    for (const Sample& s : set.samples) {
        if (s.subject != 0) continue;
        if (!patterns[s.gesture])
            patterns[s.gesture] = &s;
        else
            candidates.push_back(&s);
    }
    std::vector<MatchGesture> ours;
    std::vector<PointCloud> clouds;
    for (const Sample* s : patterns) {
        ours.push_back(PrepareGesture(s->strokes, GuessClosed(s->strokes), g_options));
        clouds.push_back(MakePointCloud(s->strokes));
    }
    volatile float sink = 0;
    auto start = std::chrono::steady_clock::now();
    long long count = 0;
    for (int r = 0; r < rounds; ++r)
        for (const Sample* c : candidates) {
            float best = 1e30f;
            if (baseline) {
                PointCloud cloud = MakePointCloud(c->strokes);
                for (const PointCloud& t : clouds)
                    best = std::min(best, GreedyCloudMatch(cloud, t));
            } else {
                MatchGesture g = PrepareGesture(c->strokes, {}, g_options);
                best = static_cast<float>(NearestPattern(g, ours, maxDistance, g_options));
            }
            sink = sink + best;
            ++count;
        }
    auto us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return us / std::max(1LL, count);
}

void Print(const char* name, double value) {
    std::printf("%s %.2f\n", name, value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: recognizer_eval DATASETS_FOLDER [--reps N] [--baseline-reps N] "
                     "[--gap G] [--sweep] [--diag] [--speed-only] [--refusal-only] "
                     "[--set OPTION=VALUE] [--seed N]\n");
        return 2;
    }
    std::string folder = argv[1];
    int reps = 10, baselineReps = 2;
    bool sweep = false, speedOnly = false, refusalOnly = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc)
            reps = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--baseline-reps") && i + 1 < argc)
            baselineReps = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--sweep"))
            sweep = true;
        else if (!std::strcmp(argv[i], "--diag"))
            g_diag = true;
        else if (!std::strcmp(argv[i], "--speed-only"))
            speedOnly = true;
        else if (!std::strcmp(argv[i], "--gap") && i + 1 < argc)
            g_closeGap = std::stof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            g_seed = static_cast<unsigned>(std::atoi(argv[++i])) * 104729u;
        else if (!std::strcmp(argv[i], "--refusal-only"))
            refusalOnly = true;
        else if (!std::strcmp(argv[i], "--set") && i + 1 < argc) {
            // NAME=VALUE overrides one matching option, for trying settings out.
            std::string kv = argv[++i];
            size_t eq = kv.find('=');
            std::string name = kv.substr(0, eq);
            float v = eq == std::string::npos ? 0 : std::stof(kv.substr(eq + 1));
            MatchOptions& o = g_options;
            std::map<std::string, float*> floats = {{"maxRotationDeg", &o.maxRotationDeg},
                                                    {"tangentWeight", &o.tangentWeight},
                                                    {"cloudMix", &o.cloudMix},
                                                    {"cloudFactor", &o.cloudFactor},
                                                    {"acceptDistance", &o.acceptDistance},
                                                    {"minorAxisBoost", &o.minorAxisBoost},
                                                    {"complexityExponent", &o.complexityExponent},
                                                    {"maxComplexityFactor", &o.maxComplexityFactor},
                                                    {"extraLineTolerance", &o.extraLineTolerance},
                                                    {"cornerWeight", &o.cornerWeight},
                                                    {"cornerAngleDeg", &o.cornerAngleDeg},
                                                    {"loopGap", &o.loopGap}};
            if (floats.count(name))
                *floats[name] = v;
            else if (name == "warpBand")
                o.warpBand = static_cast<int>(v);
            else {
                std::fprintf(stderr, "recognizer_eval: unknown option %s\n", name.c_str());
                return 2;
            }
        }
    }
    GestureSet dollar, mmg;
    try {
        dollar = LoadDollarOne(folder);
        mmg = LoadMmg(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "recognizer_eval: %s\n", e.what());
        return 1;
    }
    // The distance at the game's default acceptance score.
    const float accept = ScoreToDistance(0.7f, g_options);
    Print("dollar1_samples", static_cast<double>(dollar.samples.size()));
    Print("mmg_samples", static_cast<double>(mmg.samples.size()));
    if (speedOnly) {
        Print("speed_us", MicrosPerRecognition(dollar, false, 200, accept));
        Print("speed_us_nearest", MicrosPerRecognition(dollar, false, 200));
        Print("speed_us_mmg", MicrosPerRecognition(mmg, false, 100, accept));
        Print("speed_us_mmg_nearest", MicrosPerRecognition(mmg, false, 100));
        return 0;
    }
    Prepared pd = Prepare(dollar), pm = Prepare(mmg);

    for (const Prepared* p : {&pd, &pm})
        for (int T : {1, 3}) {
            if (refusalOnly) break;
            std::string base = p->set->name + "_T" + std::to_string(T) + "_accuracy";
            Print(base.c_str(), Accuracy(*p, T, reps, false));
            std::fflush(stdout);
            if (baselineReps > 0)
                Print((base + "_baseline").c_str(), Accuracy(*p, T, baselineReps, true));
            std::fflush(stdout);
        }

    if (g_diag) {
        std::vector<std::pair<int, std::string>> v;
        for (auto& [k, c] : g_diagCounts) v.push_back({c, k});
        std::sort(v.rbegin(), v.rend());
        for (size_t i = 0; i < v.size() && i < 40; ++i)
            std::printf("  diag %d %s\n", v[i].first, v[i].second.c_str());
    }
    for (const Prepared* p : {&pd, &pm}) {
        Refusal r = RunRefusal(*p, reps);
        std::string prefix = p == &pd ? "" : "mmg_";
        Print((prefix + "refusal_right").c_str(),
              ShareAccepted(r.declaredDist, g_options.acceptDistance));
        Print((prefix + "refusal_wrong_accept").c_str(),
              ShareAccepted(r.undeclaredDist, g_options.acceptDistance));
        if (g_diag) {
            const auto& names = p->set->gestures;
            std::vector<int> total(names.size()), refused(names.size()), wrong(names.size());
            for (size_t i = 0; i < r.declaredDist.size(); ++i) {
                ++total[r.declaredClass[i]];
                if (DistanceToScore(r.declaredDist[i], g_options) < 0.7f)
                    ++refused[r.declaredClass[i]];
                if (r.declaredDist[i] >= 1e30f) ++wrong[r.declaredClass[i]];
            }
            for (size_t g = 0; g < names.size(); ++g)
                std::printf("  refused %s %s %.1f%% (taken for another %.1f%%)\n",
                            p->set->name.c_str(), names[g].c_str(),
                            100.0 * refused[g] / std::max(1, total[g]),
                            100.0 * wrong[g] / std::max(1, total[g]));
            std::map<std::pair<int, int>, int> pairs;
            for (size_t i = 0; i < r.undeclaredDist.size(); ++i)
                if (DistanceToScore(r.undeclaredDist[i], g_options) >= 0.7f)
                    ++pairs[r.undeclaredPair[i]];
            std::vector<std::pair<int, std::pair<int, int>>> v;
            for (auto& [k, c] : pairs) v.push_back({c, k});
            std::sort(v.rbegin(), v.rend());
            for (size_t i = 0; i < v.size() && i < 12; ++i)
                std::printf("  accepted %s %s as %s: %d\n", p->set->name.c_str(),
                            names[v[i].second.first].c_str(), names[v[i].second.second].c_str(),
                            v[i].first);
        }
        if (sweep) {
            float bestD = 0;
            double bestRight = 0;
            for (float d = 0.01f; d <= 1.5f; d *= 1.02f)
                if (ShareAccepted(r.undeclaredDist, d) <= 2.0 &&
                    ShareAccepted(r.declaredDist, d) > bestRight)
                    bestRight = ShareAccepted(r.declaredDist, d), bestD = d;
            std::printf("  %s right_at_2pct %.2f d0=%.3f\n", p->set->name.c_str(), bestRight,
                        bestD);
        }
    }

    Print("speed_us", MicrosPerRecognition(dollar, false, 20, accept));
    Print("speed_us_nearest", MicrosPerRecognition(dollar, false, 20));
    Print("speed_us_baseline", MicrosPerRecognition(dollar, true, 2));
    Print("speed_us_mmg", MicrosPerRecognition(mmg, false, 20, accept));
    Print("speed_us_mmg_nearest", MicrosPerRecognition(mmg, false, 20));
    Print("speed_us_mmg_baseline", MicrosPerRecognition(mmg, true, 2));
    return 0;
}
