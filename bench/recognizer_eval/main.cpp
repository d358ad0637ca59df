// recognizer_eval DATASETS_FOLDER [--reps N] [--threads N] [--gap G] [--diag] [--speed-only]
//                                  [--refusal-only] [--no-peers] [--check-pairs N]
//                                  [--check-search N] [--set OPTION=VALUE ...] [--seed N] [--score
//                                  S] [--half 0|1]
//
// Measures the game's gesture recogniser ("ours") against $P, $P+, $Q and Jackknife (written
// from their papers, peer_recognizers.h) on the $1 unistroke and the MMG multistroke sets:
//  - accuracy, user-dependent ("ud": for every subject, T templates per gesture from that
//    subject, every other sample of the subject recognised) and user-independent ("ui": T
//    templates per gesture from other subjects, every sample of the subject recognised), at
//    T = 1, 3 and 10, repeated with other random templates;
//  - refusal: a level declares one gesture plus two others, one template each; the share of
//    declared drawings accepted as the right gesture when at most 2% of the drawings of
//    undeclared gestures are accepted ("right_at_2pct"), and for ours also both shares at the
//    shipped acceptance score;
//  - time of one recognition against 16 gestures with 1 and 3 templates each: ours through the
//    game's own call (GestureRecognizer::RecognizeLatest at the shipped score), every peer
//    started from its own distance at 2% wrong acceptance; "_known_result" is what ours would
//    cost knowing its result in advance (preparing the strokes it is made of and one distance),
//    about the least an exact search with our distance can cost; "_known_distance_K_lines" is
//    that one distance alone, for the results made of K lines, with the warp bounds the search
//    gives it.
// Before measuring, the fast form of every peer is checked against the slow form that follows
// its paper's pseudocode on random pairs of samples.
// Prints one figure per line: NAME VALUE; a peer's figure carries its name as a suffix, and
// "_vs_best_peer" (accuracy: ours minus the best peer) and "_ratio_PEER" (time: ours / peer)
// compare. "target_*" lines are 1 when a target is met.
// --gap G treats recorded lines whose ends lie closer than G times their length as closed when
// they serve as patterns; --set overrides one matcher option (by its name in MatchOptions);
// --seed N draws other templates (0, the default, gives the figures on record); --diag prints
// the most common confusions of ours; --half 0 or 1 keeps every other person (in the order of
// their names, a person's devices together), so that a rule found on one half can be checked on
// the other.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "gesture_dataset.h"
#include "peer_recognizers.h"
#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/gesture_recognizer.h"
#include "search_check.h"

using namespace pp;
using namespace pp::eval;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// The acceptance score measured as the shipped one; --score S measures another (0.65 is the
// relaxed-drawing setting).
float kShippedScore = 0.7f;

MatchOptions g_options;
float g_closeGap = 0;  // patterns as drawn; --gap 0.1 closes lines whose ends meet
int g_threads = 4;
bool g_diag = false;
unsigned g_seed = 0;  // shifts every random choice, to see how much the figures move

// A recorded line whose ends (nearly) meet is taken as a closed line when the sample serves as
// a pattern, as a designer would declare it.
std::vector<bool> GuessClosed(const Strokes& strokes) {
    std::vector<bool> closed;
    for (const auto& s : strokes) {
        float length = 0;
        for (size_t i = 1; i < s.size(); ++i) length += Vector2::Distance(s[i - 1], s[i]);
        closed.push_back(s.size() > 2 &&
                         Vector2::Distance(s.front(), s.back()) < g_closeGap * length);
    }
    return closed;
}

struct Prepared {
    const GestureSet* set;
    std::vector<MatchGesture> ours;      // as drawn
    std::vector<MatchGesture> oursTmpl;  // as a pattern: lines whose ends meet are closed
    std::vector<PeerCloud> clouds;       // $P and $P+
    std::vector<QCloud> q;
    std::vector<JackknifeSeq> jk;
    std::vector<std::vector<std::vector<int>>> bySubjectGesture;  // [subject][gesture] -> samples
};

Prepared Prepare(const GestureSet& set) {
    Prepared p;
    p.set = &set;
    const size_t n = set.samples.size();
    p.bySubjectGesture.assign(set.subjects.size(),
                              std::vector<std::vector<int>>(set.gestures.size()));
    p.ours.resize(n), p.oursTmpl.resize(n), p.clouds.resize(n), p.q.resize(n), p.jk.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Sample& s = set.samples[i];
        p.ours[i] = PrepareGesture(s.strokes, {}, g_options);
        p.oursTmpl[i] = PrepareGesture(s.strokes, GuessClosed(s.strokes), g_options);
        PrepareP(s.strokes, p.clouds[i]);
        PrepareQ(s.strokes, p.q[i]);
        PrepareJackknife(s.strokes, p.jk[i]);
        p.bySubjectGesture[s.subject][s.gesture].push_back(static_cast<int>(i));
    }
    return p;
}

// A recogniser as the protocols see it: the distance of candidate sample c to template sample
// t, allowed to stop once it is sure to reach `cutoff`.
struct Method {
    std::string name;  // "" for ours, else the suffix of the peer's figures
    std::function<float(const Prepared&, int c, int t, float cutoff)> distance;
};

std::vector<Method> Methods(bool peers) {
    std::vector<Method> m = {{"", [](const Prepared& p, int c, int t, float cutoff) {
                                  return GestureDistance(p.ours[c], p.oursTmpl[t], g_options,
                                                         cutoff);
                              }}};
    if (!peers) return m;
    m.push_back({"p", [](const Prepared& p, int c, int t, float cutoff) {
                     return PDistance(p.clouds[c], p.clouds[t], cutoff);
                 }});
    m.push_back({"pplus", [](const Prepared& p, int c, int t, float cutoff) {
                     return PPlusDistance(p.clouds[c], p.clouds[t], cutoff);
                 }});
    m.push_back({"q", [](const Prepared& p, int c, int t, float cutoff) {
                     return QDistance(p.q[c], p.q[t], cutoff);
                 }});
    m.push_back({"jackknife", [](const Prepared& p, int c, int t, float cutoff) {
                     return JackknifeDistance(p.jk[c], p.jk[t], cutoff);
                 }});
    return m;
}

// Runs `job(index)` for index 0..count-1 on g_threads threads.
void Parallel(int count, const std::function<void(int)>& job) {
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i; (i = next++) < count;) job(i);
    };
    std::vector<std::thread> threads;
    for (int k = 0; k < std::max(1, g_threads); ++k) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
}

struct Tally {
    long long tests = 0, correct = 0;
};
std::mutex g_diagMutex;
std::map<std::string, int> g_diagCounts;

// One repetition for one subject: T templates per gesture at random, from the subject itself
// (user-dependent) or from the other subjects (user-independent), then every sample of the
// subject that is not a template is recognised.
Tally RunSubject(const Prepared& p, const Method& m, int subject, int T, bool independent,
                 unsigned seed) {
    std::mt19937 rng(seed);
    const auto& groups = p.bySubjectGesture[subject];
    std::vector<int> templates, templateClass;
    std::vector<char> isTemplate(p.set->samples.size(), 0);
    for (size_t g = 0; g < groups.size(); ++g) {
        std::vector<int> pool;
        if (independent) {
            for (size_t s = 0; s < p.bySubjectGesture.size(); ++s)
                if (static_cast<int>(s) != subject)
                    pool.insert(pool.end(), p.bySubjectGesture[s][g].begin(),
                                p.bySubjectGesture[s][g].end());
        } else {
            pool = groups[g];
        }
        // A partial shuffle picks T at random.
        for (int t = 0; t < T && t < static_cast<int>(pool.size()); ++t) {
            int k = std::uniform_int_distribution<int>(t, static_cast<int>(pool.size()) - 1)(rng);
            std::swap(pool[t], pool[k]);
            templates.push_back(pool[t]);
            templateClass.push_back(static_cast<int>(g));
            isTemplate[pool[t]] = 1;
        }
    }
    Tally tally;
    for (size_t g = 0; g < groups.size(); ++g)
        for (int s : groups[g]) {
            if (isTemplate[s]) continue;
            float best = kInf;
            int bestClass = -1;
            for (size_t t = 0; t < templates.size(); ++t) {
                float d = m.distance(p, s, templates[t], best);
                if (d < best) best = d, bestClass = templateClass[t];
            }
            ++tally.tests;
            if (bestClass == static_cast<int>(g)) {
                ++tally.correct;
            } else if (g_diag && m.name.empty() && bestClass >= 0) {
                std::string key = p.set->name + (independent ? " ui" : " ud") + " T" +
                                  std::to_string(T) + " " + p.set->gestures[g] + "->" +
                                  p.set->gestures[bestClass];
                std::lock_guard<std::mutex> lock(g_diagMutex);
                ++g_diagCounts[key];
            }
        }
    return tally;
}

double Accuracy(const Prepared& p, const Method& m, int T, bool independent, int reps) {
    const int subjects = static_cast<int>(p.set->subjects.size());
    std::vector<Tally> tallies(static_cast<size_t>(subjects) * reps);
    Parallel(subjects * reps, [&](int job) {
        int subject = job % subjects, rep = job / subjects;
        tallies[job] =
            RunSubject(p, m, subject, T, independent,
                       1000u * rep + 17u * subject + T + (independent ? 500u : 0u) + g_seed);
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
    std::vector<std::pair<int, int>> undeclaredPair;  // (drawn class, nearest declared class)
};

Refusal RunRefusal(const Prepared& p, const Method& m, int reps) {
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
                    float best = kInf;
                    int bestK = 0;
                    for (int t = 0; t < 3; ++t) {
                        float d = m.distance(p, s, tmpl[t], best);
                        if (d < best) best = d, bestK = t;
                    }
                    if (k < 3) {
                        out.declaredDist.push_back(bestK == k ? best : kInf);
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
        all.undeclaredPair.insert(all.undeclaredPair.end(), r.undeclaredPair.begin(),
                                  r.undeclaredPair.end());
    }
    return all;
}

double ShareWithin(const std::vector<float>& dists, float threshold) {
    long long n = 0;
    for (float d : dists) n += d <= threshold ? 1 : 0;
    return 100.0 * n / std::max<size_t>(1, dists.size());
}

// The largest distance threshold that accepts at most 2% of the undeclared drawings.
float ThresholdAt2Pct(const Refusal& r) {
    std::vector<float> u = r.undeclaredDist;
    std::sort(u.begin(), u.end());
    size_t allowed = static_cast<size_t>(std::floor(0.02 * static_cast<double>(u.size())));
    if (allowed >= u.size()) return kInf;
    // Accept strictly below the first undeclared distance that would exceed the allowance.
    return std::nextafter(u[allowed], -kInf);
}

// Patterns: the first T samples of every gesture of the first subject; candidates: the other
// samples of that subject.
struct SpeedSet {
    std::vector<const Sample*> patterns;
    std::vector<int> patternIndex;
    std::vector<const Sample*> candidates;
};

SpeedSet MakeSpeedSet(const Prepared& p, int T) {
    SpeedSet s;
    std::vector<int> taken(p.set->gestures.size(), 0);
    for (size_t i = 0; i < p.set->samples.size(); ++i) {
        const Sample& x = p.set->samples[i];
        if (x.subject != 0) continue;
        if (taken[x.gesture] < T) {
            ++taken[x.gesture];
            s.patterns.push_back(&x);
            s.patternIndex.push_back(static_cast<int>(i));
        } else {
            s.candidates.push_back(&x);
        }
    }
    return s;
}

template <class F>
double TimePerCall(const SpeedSet& s, double minSeconds, F&& call) {
    volatile int sink = 0;
    long long count = 0;
    auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        for (const Sample* c : s.candidates) sink = sink + call(*c);
        count += static_cast<long long>(s.candidates.size());
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < minSeconds);
    return 1e6 * elapsed / std::max(1LL, count);
}

// The game's call: the recogniser component holding the patterns, RecognizeLatest at the
// shipped score, as the drawing area calls it when a stroke ends.
double OursMicros(const Prepared& p, const SpeedSet& s, double seconds) {
    GestureRecognizer rec;
    for (size_t i = 0; i < s.patterns.size(); ++i) {
        GesturePattern pattern;
        pattern.id = p.set->gestures[s.patterns[i]->gesture] + std::to_string(i);
        std::vector<bool> closed = GuessClosed(s.patterns[i]->strokes);
        for (size_t l = 0; l < s.patterns[i]->strokes.size(); ++l)
            pattern.lines.push_back({s.patterns[i]->strokes[l], closed[l]});
        rec.patterns.push_back(std::move(pattern));
    }
    rec.MaxLineCount();  // prepares the patterns, as the level's first stroke would
    return TimePerCall(s, seconds, [&](const Sample& c) {
        return rec.RecognizeLatest(c.strokes, kShippedScore).IsEmpty() ? 0 : 1;
    });
}

// What the game's call would cost if it knew its result in advance: preparing only the strokes
// the result is made of and measuring their distance to the accepted pattern (with the
// acceptance distance as cutoff); nothing for a drawing that is refused. An exact search with
// this distance can hardly do less, so it shows how much of the call the search itself costs.
double KnownResultMicros(const Prepared& p, const SpeedSet& s, double seconds) {
    std::vector<MatchGesture> patterns;
    int maxLines = 1;
    for (const Sample* x : s.patterns) {
        MatchGesture& g = patterns.emplace_back();
        PrepareGesture(x->strokes, GuessClosed(x->strokes), {}, 1, g);
        maxLines = std::max(maxLines, static_cast<int>(x->strokes.size()));
    }
    const float accept = ScoreToDistance(kShippedScore);
    struct Known {
        int strokes = 0, pattern = -1;
    };
    std::vector<Known> known(p.set->samples.size());  // by sample
    auto at = [&](const Sample& c) { return static_cast<size_t>(&c - p.set->samples.data()); };
    MatchGesture drawn;
    for (const Sample* c : s.candidates) {
        Known& k = known[at(*c)];
        float best = accept;
        const int most = std::min(static_cast<int>(c->strokes.size()), maxLines);
        for (int n = 1; n <= most; ++n) {
            PrepareGesture(std::span(c->strokes).last(n), {}, {}, 1, drawn);
            for (size_t t = 0; t < patterns.size(); ++t) {
                float d = GestureDistance(drawn, patterns[t]);
                if (d < best) best = d, k = {n, static_cast<int>(t)};
            }
        }
    }
    return TimePerCall(s, seconds, [&](const Sample& c) {
        const Known& k = known[at(c)];
        if (k.pattern < 0) return 0;
        PrepareGesture(std::span(c.strokes).last(k.strokes), {}, {}, 1, drawn);
        return GestureDistance(drawn, patterns[k.pattern], {}, accept) <= accept ? 1 : 0;
    });
}

// The exact distance of each result (as KnownResultMicros finds it) on its own, by how many
// lines the result has (1, 2, 3): both gestures prepared beforehand, the acceptance distance as
// cutoff and the bounds of warping each pair of lines from the paired bound, as the search
// measures it. Returns the time per distance; 0 where no result has that many lines.
std::vector<double> KnownDistanceMicros(const SpeedSet& s, double seconds) {
    std::vector<MatchGesture> patterns;
    std::vector<PatternBound> bounds;
    int maxLines = 1;
    for (const Sample* x : s.patterns) {
        patterns.push_back(PrepareGesture(x->strokes, GuessClosed(x->strokes)));
        bounds.push_back(PrepareBound(patterns.back()));
        maxLines = std::max(maxLines, static_cast<int>(x->strokes.size()));
    }
    const float accept = ScoreToDistance(kShippedScore);
    struct Known {
        MatchGesture drawn;
        int pattern = -1;
        std::vector<WarpBound> rest;
    };
    std::vector<Known> byLines[3];
    MatchGesture drawn;
    for (const Sample* c : s.candidates) {
        float best = accept;
        int strokes = 0, pattern = -1;
        const int most = std::min(static_cast<int>(c->strokes.size()), maxLines);
        for (int n = 1; n <= most; ++n) {
            PrepareGesture(std::span(c->strokes).last(n), {}, {}, 1, drawn);
            for (size_t t = 0; t < patterns.size(); ++t) {
                float d = GestureDistance(drawn, patterns[t]);
                if (d < best) best = d, strokes = n, pattern = static_cast<int>(t);
            }
        }
        if (pattern < 0) continue;
        Known k;
        PrepareGesture(std::span(c->strokes).last(strokes), {}, {}, 1, k.drawn);
        k.pattern = pattern;
        const size_t lines = k.drawn.lines.size();
        if (lines < 1 || lines > 3) continue;
        if (lines == patterns[pattern].lines.size()) {
            k.rest.resize(2 * lines * lines);
            PairedLowerBound(k.drawn, patterns[pattern], bounds[pattern], 0, {}, k.rest.data());
        }
        byLines[lines - 1].push_back(std::move(k));
    }
    std::vector<double> micros;
    for (const std::vector<Known>& known : byLines) {
        if (known.empty()) {
            micros.push_back(0);
            continue;
        }
        volatile float sink = 0;
        long long count = 0;
        const auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        do {
            for (const Known& k : known)
                sink = sink + GestureDistance(k.drawn, patterns[k.pattern], {}, accept,
                                              k.rest.empty() ? nullptr : k.rest.data());
            count += static_cast<long long>(known.size());
            elapsed =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        } while (elapsed < seconds);
        micros.push_back(1e6 * elapsed / static_cast<double>(count));
    }
    return micros;
}

double PeerMicros(const Prepared& p, const SpeedSet& s, const std::string& name, float threshold,
                  double seconds) {
    const int n = static_cast<int>(s.patternIndex.size());
    if (name == "jackknife") {
        std::vector<JackknifeSeq> t;
        for (int i : s.patternIndex) t.push_back(p.jk[i]);
        return TimePerCall(s, seconds, [&](const Sample& c) {
            JackknifeSeq seq;
            PrepareJackknife(c.strokes, seq);
            return JackknifeNearest(seq, t.data(), n, threshold);
        });
    }
    if (name == "q") {
        return TimePerCall(s, seconds, [&](const Sample& c) {
            auto q = std::make_unique<QCloud>();  // 4 KB table; kept off the stack only
            PrepareQ(c.strokes, *q);
            float best = threshold;
            int at = -1;
            for (int k = 0; k < n; ++k) {
                float d = QDistance(*q, p.q[s.patternIndex[k]], best);
                if (d < best) best = d, at = k;
            }
            return at;
        });
    }
    const bool plus = name == "pplus";
    return TimePerCall(s, seconds, [&](const Sample& c) {
        PeerCloud cloud;
        PrepareP(c.strokes, cloud);
        float best = threshold;
        int at = -1;
        for (int k = 0; k < n; ++k) {
            const PeerCloud& t = p.clouds[s.patternIndex[k]];
            float d = plus ? PPlusDistance(cloud, t, best) : PDistance(cloud, t, best);
            if (d < best) best = d, at = k;
        }
        return at;
    });
}

// Keeps the people of one half: every other person in the order of their names, with all the
// subjects (devices) of a person in the same half. Subject and sample indices are renumbered.
void KeepHalf(GestureSet& set, int half) {
    auto person = [&](int subject) {
        const std::string& name = set.subjects[subject];
        return name.substr(0, name.find('-'));
    };
    std::vector<std::string> people;
    for (int s = 0; s < static_cast<int>(set.subjects.size()); ++s) people.push_back(person(s));
    std::sort(people.begin(), people.end());
    people.erase(std::unique(people.begin(), people.end()), people.end());
    std::vector<int> newIndex(set.subjects.size(), -1);
    std::vector<std::string> kept;
    for (int s = 0; s < static_cast<int>(set.subjects.size()); ++s) {
        auto rank = std::lower_bound(people.begin(), people.end(), person(s)) - people.begin();
        if (rank % 2 != half) continue;
        newIndex[s] = static_cast<int>(kept.size());
        kept.push_back(set.subjects[s]);
    }
    std::vector<Sample> samples;
    for (Sample& x : set.samples)
        if (newIndex[x.subject] >= 0) {
            x.subject = newIndex[x.subject];
            samples.push_back(std::move(x));
        }
    set.subjects = std::move(kept);
    set.samples = std::move(samples);
}

void Print(const std::string& name, double value) {
    std::printf("%s %.2f\n", name.c_str(), value);
    std::fflush(stdout);
}

// The fast peers against their papers' pseudocode on random pairs of samples of both sets.
// Returns false when any disagrees.
bool CheckPeers(const std::vector<const Prepared*>& sets, int pairs) {
    std::mt19937 rng(12345);
    double worst[4] = {0, 0, 0, 0};
    long long same[4] = {0, 0, 0, 0}, abandonedWrong[4] = {0, 0, 0, 0}, boundAbove = 0;
    long long total = 0;
    for (int k = 0; k < pairs; ++k) {
        const Prepared& p = *sets[k % sets.size()];
        std::uniform_int_distribution<int> pick(0, static_cast<int>(p.set->samples.size()) - 1);
        int c = pick(rng), t = pick(rng);
        float slow[4] = {PDistanceSlow(p.clouds[c], p.clouds[t]),
                         PPlusDistanceSlow(p.clouds[c], p.clouds[t]), QDistanceSlow(p.q[c], p.q[t]),
                         JackknifeDistanceSlow(p.jk[c], p.jk[t])};
        float fast[4] = {PDistance(p.clouds[c], p.clouds[t], kInf),
                         PPlusDistance(p.clouds[c], p.clouds[t], kInf),
                         QDistance(p.q[c], p.q[t], kInf),
                         JackknifeDistance(p.jk[c], p.jk[t], kInf)};
        for (int m = 0; m < 4; ++m) {
            double rel = std::fabs(fast[m] - slow[m]) / std::max(1e-6f, std::fabs(slow[m]));
            worst[m] = std::max(worst[m], rel);
            same[m] += rel <= 1e-4 ? 1 : 0;
            // With a cutoff between half and twice the distance, the fast form either gives the
            // distance or stops at a value not below the cutoff.
            float cutoff = slow[m] * std::uniform_real_distribution<float>(0.5f, 2.f)(rng);
            float cut = m == 0   ? PDistance(p.clouds[c], p.clouds[t], cutoff)
                        : m == 1 ? PPlusDistance(p.clouds[c], p.clouds[t], cutoff)
                        : m == 2 ? QDistance(p.q[c], p.q[t], cutoff)
                                 : JackknifeDistance(p.jk[c], p.jk[t], cutoff);
            bool ok = slow[m] < cutoff ? std::fabs(cut - fast[m]) <= 1e-4f * fast[m]
                                       : cut >= cutoff * (1 - 1e-5f);
            abandonedWrong[m] += ok ? 0 : 1;
        }
        boundAbove += JackknifeLowerBound(p.jk[c], p.jk[t]) >
                              JackknifeDistanceSlow(p.jk[c], p.jk[t]) * 1.0001f
                          ? 1
                          : 0;
        ++total;
    }
    const char* names[4] = {"p", "pplus", "q", "jackknife"};
    bool good = boundAbove == 0;
    Print("check_pairs", static_cast<double>(total));
    for (int m = 0; m < 4; ++m) {
        Print(std::string("check_same_pct_") + names[m], 100.0 * same[m] / total);
        Print(std::string("check_cutoff_wrong_") + names[m],
              static_cast<double>(abandonedWrong[m]));
        // $Q's bounds come from a coarse table of nearest points and may, rarely, skip the
        // start point that the exhaustive search finds; every other peer must agree exactly.
        good =
            good && abandonedWrong[m] == 0 && (m == 2 ? same[m] >= 0.98 * total : same[m] == total);
    }
    Print("check_jackknife_bound_above", static_cast<double>(boundAbove));
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: recognizer_eval DATASETS_FOLDER [--reps N] [--threads N] [--gap G] "
                     "[--diag] [--speed-only] [--refusal-only] [--no-peers] [--check-pairs N] "
                     "[--check-search N] "
                     "[--set OPTION=VALUE] [--seed N] [--score S] [--half 0|1]\n");
        return 2;
    }
    std::string folder = argv[1];
    int reps = 10, checkPairs = 3000, checkSearch = 2000, half = -1;
    bool speedOnly = false, refusalOnly = false, peers = true;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--reps") && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            g_threads = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--check-pairs") && i + 1 < argc)
            checkPairs = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--check-search") && i + 1 < argc)
            checkSearch = std::max(0, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--diag"))
            g_diag = true;
        else if (!std::strcmp(argv[i], "--speed-only"))
            speedOnly = true;
        else if (!std::strcmp(argv[i], "--no-peers"))
            peers = false;
        else if (!std::strcmp(argv[i], "--gap") && i + 1 < argc)
            g_closeGap = std::stof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            g_seed = static_cast<unsigned>(std::atoi(argv[++i])) * 104729u;
        else if (!std::strcmp(argv[i], "--score") && i + 1 < argc)
            kShippedScore = std::stof(argv[++i]);
        else if (!std::strcmp(argv[i], "--half") && i + 1 < argc)
            half = std::atoi(argv[++i]) == 1 ? 1 : 0;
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
                                                    {"cornerBaseTurns", &o.cornerBaseTurns},
                                                    {"loopGap", &o.loopGap},
                                                    {"lineLengthWeight", &o.lineLengthWeight}};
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
    if (half >= 0) {
        KeepHalf(dollar, half);
        KeepHalf(mmg, half);
        Print("half", half);
    }
    Print("dollar1_samples", static_cast<double>(dollar.samples.size()));
    Print("mmg_samples", static_cast<double>(mmg.samples.size()));
    Prepared pd = Prepare(dollar), pm = Prepare(mmg);
    bool checked = true;
    if (peers && checkPairs > 0) checked = CheckPeers({&pd, &pm}, checkPairs);
    Print("check_peers_agree", checked ? 1 : 0);
    if (checkSearch > 0) {
        // The game's search, which gives up most patterns on their bounds, against comparing
        // every pattern in full.
        bool searchGood = true;
        for (const GestureSet* set : {&dollar, &mmg}) {
            SearchCheck c = CheckSearch(*set, checkSearch, 4242u + g_seed);
            const std::string base = "check_search_" + set->name;
            Print(base + "_inputs", static_cast<double>(c.inputs));
            Print(base + "_differ", static_cast<double>(c.differ));
            Print(base + "_bound_pairs", static_cast<double>(c.pairs));
            Print(base + "_bound_above", static_cast<double>(c.boundAbove));
            Print(base + "_full_per_call", c.fullPerCall);
            Print(base + "_pairs_per_call", c.pairsPerCall);
            searchGood = searchGood && c.differ == 0 && c.boundAbove == 0;
        }
        Print("check_search_agrees", searchGood ? 1 : 0);
        checked = checked && searchGood;
    }

    const std::vector<Method> methods = Methods(peers);
    bool accuracyMet = true, refusalMet = true, speedMet = true;
    const float accept = ScoreToDistance(kShippedScore, g_options);

    for (const Prepared* p : {&pd, &pm}) {
        if (refusalOnly || speedOnly) break;
        for (bool independent : {false, true})
            for (int T : {1, 3, 10}) {
                // Fewer repetitions where each one tests many templates; the figures stay
                // within about 0.1 point of their long-run value.
                const int r = T == 10  ? std::max(1, reps / 4)
                              : T == 3 ? std::max(1, reps / 2)
                                       : reps;
                std::string base = p->set->name + (independent ? "_ui" : "_ud") + "_T" +
                                   std::to_string(T) + "_accuracy";
                double ours = 0, bestPeer = 0;
                for (const Method& m : methods) {
                    double a = Accuracy(*p, m, T, independent, r);
                    Print(m.name.empty() ? base : base + "_" + m.name, a);
                    if (m.name.empty())
                        ours = a;
                    else
                        bestPeer = std::max(bestPeer, a);
                }
                if (peers) {
                    Print(base + "_vs_best_peer", ours - bestPeer);
                    accuracyMet = accuracyMet && ours >= bestPeer;
                }
            }
    }

    if (g_diag) {
        std::vector<std::pair<int, std::string>> v;
        for (auto& [k, c] : g_diagCounts) v.push_back({c, k});
        std::sort(v.rbegin(), v.rend());
        for (size_t i = 0; i < v.size() && i < 40; ++i)
            std::printf("  diag %d %s\n", v[i].first, v[i].second.c_str());
    }

    std::map<std::string, float> thresholds[2];  // per set: each peer's distance at 2% wrong
    for (const Prepared* p : {&pd, &pm}) {
        const int si = p == &pd ? 0 : 1;
        const std::string prefix = p == &pd ? "" : "mmg_";
        for (const Method& m : methods) {
            Refusal r = RunRefusal(*p, m, speedOnly ? 1 : reps);
            float at2 = ThresholdAt2Pct(r);
            thresholds[si][m.name] = at2;
            if (speedOnly) continue;
            const std::string suffix = m.name.empty() ? "" : "_" + m.name;
            double right2 = ShareWithin(r.declaredDist, at2);
            Print(prefix + "refusal_right_at_2pct" + suffix, right2);
            if (!m.name.empty()) continue;
            double right = ShareWithin(r.declaredDist, accept),
                   wrong = ShareWithin(r.undeclaredDist, accept);
            Print(prefix + "refusal_right", right);
            Print(prefix + "refusal_wrong_accept", wrong);
            refusalMet = refusalMet && right2 >= 97.5 && wrong <= 2.0;
            if (g_diag) {
                std::map<std::pair<int, int>, int> pairs;
                for (size_t i = 0; i < r.undeclaredDist.size(); ++i)
                    if (r.undeclaredDist[i] <= accept) ++pairs[r.undeclaredPair[i]];
                std::vector<std::pair<int, std::pair<int, int>>> v;
                for (auto& [k, c] : pairs) v.push_back({c, k});
                std::sort(v.rbegin(), v.rend());
                const auto& names = p->set->gestures;
                for (size_t i = 0; i < v.size() && i < 12; ++i)
                    std::printf("  accepted %s %s as %s: %d\n", p->set->name.c_str(),
                                names[v[i].second.first].c_str(), names[v[i].second.second].c_str(),
                                v[i].first);
            }
        }
    }

    if (!refusalOnly) {
        for (const Prepared* p : {&pd, &pm}) {
            const int si = p == &pd ? 0 : 1;
            for (int T : {1, 3}) {
                SpeedSet s = MakeSpeedSet(*p, T);
                const std::string base = p->set->name + "_16x" + std::to_string(T) + "_us";
                const double seconds = 1.0;
                double ours = OursMicros(*p, s, seconds);
                Print(base, ours);
                Print(base + "_known_result", KnownResultMicros(*p, s, seconds));
                const std::vector<double> distances = KnownDistanceMicros(s, seconds / 3);
                for (size_t k = 0; k < distances.size(); ++k)
                    if (distances[k] > 0)
                        Print(base + "_known_distance_" + std::to_string(k + 1) +
                                  (k == 0 ? "_line" : "_lines"),
                              distances[k]);
                for (const Method& m : methods) {
                    if (m.name.empty()) continue;
                    double t = PeerMicros(*p, s, m.name, thresholds[si][m.name], seconds);
                    Print(base + "_" + m.name, t);
                    Print(base + "_ratio_" + m.name, ours / t);
                    if (m.name == "pplus" || m.name == "q") speedMet = speedMet && ours <= 0.5 * t;
                    if (m.name == "jackknife") speedMet = speedMet && ours <= t;
                }
            }
        }
    }
    if (peers) {
        if (!refusalOnly && !speedOnly) Print("target_accuracy", accuracyMet ? 1 : 0);
        if (!speedOnly) Print("target_refusal", refusalMet ? 1 : 0);
        if (!refusalOnly) Print("target_speed", speedMet ? 1 : 0);
    }
    return checked ? 0 : 1;
}
