#include "platform/gesture/gesture_recognizer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"
#include "game/game_types.h"

namespace pp {
namespace {

using Stroke = std::vector<Vector2>;

// Points along a polyline, `perSegment` per segment, as a hand would produce them.
Stroke Trace(std::vector<Vector2> corners, int perSegment = 12) {
    Stroke s;
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (int k = 0; k < perSegment; ++k)
            s.push_back(
                Vector2::Lerp(corners[i], corners[i + 1], static_cast<float>(k) / perSegment));
    s.push_back(corners.back());
    return s;
}

Stroke Circle(Vector2 c, float r, float startDeg, float dir, int n = 48) {
    Stroke s;
    for (int i = 0; i <= n; ++i) {
        float a = (startDeg + dir * 360.f * i / n) * Mathf::Deg2Rad;
        s.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return s;
}

// Half an ellipse round `c`, from the top (90 degrees) clockwise to the bottom.
Stroke HalfEllipse(Vector2 c, float rx, float ry, int n = 24) {
    Stroke s;
    for (int i = 0; i <= n; ++i) {
        float a = (90 - 180.f * i / n) * Mathf::Deg2Rad;
        s.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return s;
}

// Three loops along a horizontal line (`amp` how far each loop swings along it; 0 leaves a
// wave that goes up and down without looping).
Stroke Coil(float amp, float height) {
    Stroke s;
    for (int i = 0; i <= 120; ++i) {
        float t = i / 120.f * 3 * 2 * Mathf::PI;
        s.push_back({0.1f + 0.8f * i / 120.f + amp * std::sin(t), 0.5f + height * std::cos(t)});
    }
    return s;
}

Stroke Transform(const Stroke& s, float scale, Vector2 offset, float rotDeg = 0,
                 bool reverse = false) {
    Stroke out;
    float c = std::cos(rotDeg * Mathf::Deg2Rad), si = std::sin(rotDeg * Mathf::Deg2Rad);
    for (Vector2 p : s) {
        Vector2 q = p - Vector2{0.5f, 0.5f};
        out.push_back(Vector2{c * q.x - si * q.y, si * q.x + c * q.y} * scale + offset);
    }
    if (reverse) std::reverse(out.begin(), out.end());
    return out;
}

GesturePattern Pattern(std::string id, std::vector<GestureLine> lines) {
    return {std::move(id), std::move(lines)};
}

class RecognizerTest : public ::testing::Test {
  protected:
    World world;
    GestureRecognizer* rec = GameObject::Create("Recognizer")->AddComponent<GestureRecognizer>();
    const Stroke zigzag = Trace({{0.1f, 0.2f}, {0.35f, 0.8f}, {0.6f, 0.2f}, {0.9f, 0.8f}});
    const Stroke vee = Trace({{0.1f, 0.9f}, {0.5f, 0.1f}, {0.9f, 0.9f}});
    void SetUp() override {
        rec->patterns = {Pattern("zigzag", {{zigzag}}), Pattern("v", {{vee}}),
                         Pattern("circle", {{Circle({0.5f, 0.5f}, 0.4f, 90, 1, 16), true}})};
    }
    std::string Recognized(const std::vector<Stroke>& strokes) {
        RecognitionResult r = rec->Recognize(strokes, 0.7f);
        return r.IsEmpty() ? "" : r.gesture.id;
    }
};

TEST_F(RecognizerTest, IgnoresPositionSizeAndDirectionButNotLargeRotation) {
    struct Case {
        const char* name;
        Stroke stroke;
        std::string expected;
    } cases[] = {
        {"as declared", zigzag, "zigzag"},
        {"moved and shrunk", Transform(zigzag, 0.3f, {0.2f, 0.7f}), "zigzag"},
        {"enlarged and reversed", Transform(zigzag, 2.5f, {0.5f, 0.5f}, 0, true), "zigzag"},
        {"tilted 10 degrees", Transform(vee, 1, {0.5f, 0.5f}, 10), "v"},
        {"turned upside down (a caret)", Transform(vee, 1, {0.5f, 0.5f}, 180), ""},
        {"turned a quarter", Transform(zigzag, 1, {0.5f, 0.5f}, 90), ""},
        {"circle from another start, other way round", Circle({3, 3}, 2, 200, -1), "circle"},
    };
    for (const Case& c : cases) EXPECT_EQ(Recognized({c.stroke}), c.expected) << c.name;
    EXPECT_GT(rec->Scores({zigzag})[0], 0.99f);
}

TEST_F(RecognizerTest, RefusesShapesTheLevelDoesNotDeclare) {
    const std::vector<Stroke> undeclared[] = {
        {Trace({{0, 0}, {1, 0}})},                                          // a straight line
        {Trace({{0.1f, 0.9f}, {0.9f, 0.9f}, {0.1f, 0.1f}, {0.9f, 0.1f}})},  // a Z
        {Trace({{0.5f, 0.1f}, {0.5f, 0.9f}, {0.9f, 0.6f}})},                // a flag
        {Trace({{0.1f, 0.5f}, {0.9f, 0.5f}}), Trace({{0.5f, 0.1f}, {0.5f, 0.9f}})},  // a plus
        // A square is no circle, begun at a corner or in the middle of a side.
        {Trace({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})},
        {Trace({{0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}})},
    };
    for (const auto& strokes : undeclared) {
        EXPECT_EQ(Recognized(strokes), "");
        for (float s : rec->Scores(strokes)) EXPECT_LT(s, 0.7f);
    }
    EXPECT_TRUE(rec->Recognize({{Vector2{0.5f, 0.5f}}}, 0.7f).IsEmpty()) << "a tap is no shape";
}

TEST_F(RecognizerTest, MultiLinePatternMatchesItsLinesInAnyOrderAndDirection) {
    Stroke a = Trace({{0.1f, 0.1f}, {0.9f, 0.9f}}), b = Trace({{0.1f, 0.9f}, {0.9f, 0.1f}});
    rec->patterns.push_back(Pattern("x", {{a}, {b}}));
    rec->patterns.push_back(Pattern("equals", {{Trace({{0.1f, 0.35f}, {0.9f, 0.35f}})},
                                               {Trace({{0.1f, 0.65f}, {0.9f, 0.65f}})}}));
    std::reverse(a.begin(), a.end());
    EXPECT_EQ(Recognized({b, a}), "x");
    EXPECT_EQ(Recognized({Transform(a, 0.5f, {0.3f, 0.3f}), Transform(b, 0.5f, {0.3f, 0.3f})}),
              "x");
    EXPECT_EQ(
        Recognized({Trace({{0.9f, 0.65f}, {0.1f, 0.65f}}), Trace({{0.1f, 0.35f}, {0.9f, 0.35f}})}),
        "equals");
    // One line of the X alone is not the X.
    EXPECT_EQ(Recognized({a}), "");
    EXPECT_EQ(rec->MaxLineCount(), 2);

    // The latest strokes of a group: an earlier stray stroke does not spoil the X.
    int used = 0;
    RecognitionResult r = rec->RecognizeLatest({zigzag, vee, a, b}, 0.7f, &used);
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(r.gesture.id, "x");
    EXPECT_EQ(used, 2);
}

// A bracket and a brace are close in shape; each alone must refuse the other, while a brace
// drawn loosely (a bigger, lower notch, flatter curls) is still a brace: a pattern that turns a
// lot is given more room than a plain one.
TEST_F(RecognizerTest, TellsABracketFromABraceEachDeclaredAlone) {
    const Stroke bracket = Trace({{0.7f, 0.9f}, {0.35f, 0.9f}, {0.35f, 0.1f}, {0.7f, 0.1f}});
    const Stroke brace = Trace({{0.7f, 0.92f},
                                {0.52f, 0.86f},
                                {0.48f, 0.62f},
                                {0.32f, 0.5f},
                                {0.48f, 0.38f},
                                {0.52f, 0.14f},
                                {0.7f, 0.08f}},
                               8);
    const Stroke looseBrace = Trace({{0.68f, 0.9f},
                                     {0.5f, 0.8f},
                                     {0.5f, 0.56f},
                                     {0.25f, 0.44f},
                                     {0.5f, 0.34f},
                                     {0.47f, 0.15f},
                                     {0.72f, 0.1f}},
                                    8);
    const Stroke looseBracket =
        Trace({{0.72f, 0.88f}, {0.33f, 0.92f}, {0.37f, 0.12f}, {0.69f, 0.08f}});
    rec->patterns = {Pattern("bracket", {{bracket}})};
    EXPECT_EQ(Recognized({looseBracket}), "bracket");
    EXPECT_EQ(Recognized({brace}), "") << rec->Scores({brace})[0];
    EXPECT_EQ(Recognized({looseBrace}), "") << rec->Scores({looseBrace})[0];
    rec->patterns = {Pattern("brace", {{brace}})};
    EXPECT_EQ(Recognized({looseBrace}), "brace") << rec->Scores({looseBrace})[0];
    EXPECT_EQ(Recognized({bracket}), "") << rec->Scores({bracket})[0];
    EXPECT_EQ(Recognized({looseBracket}), "") << rec->Scores({looseBracket})[0];
}

// A pattern that turns a lot is given more room, but only as far as the drawing turns too: a
// wave along a coil's line turns less than the coil and gets none of it, while coils drawn
// looser or tighter are still the coil.
TEST_F(RecognizerTest, AManyTurnPatternGivesNoRoomToADrawingThatTurnsLess) {
    rec->patterns = {Pattern("coil", {{Coil(0.11f, 0.1f)}})};
    EXPECT_EQ(Recognized({Coil(0, 0.1f)}), "") << rec->Scores({Coil(0, 0.1f)})[0];
    EXPECT_EQ(Recognized({Coil(0.13f, 0.12f)}), "coil");
    EXPECT_EQ(Recognized({Coil(0.1f, 0.09f)}), "coil");
}

// Lines of several are resampled alike whatever their length, yet how long each is against the
// others tells shapes apart: a D (its bowl longer than its stem) is no P (its bowl shorter),
// although the bowls lie close, while a P drawn in the other order, a little loosely, is a P.
TEST_F(RecognizerTest, TellsTwoLineShapesApartByHowLongTheirLinesAre) {
    const Stroke stem = Trace({{0.3f, 0.1f}, {0.3f, 0.9f}});
    rec->patterns = {Pattern("p", {{stem}, {HalfEllipse({0.3f, 0.685f}, 0.3f, 0.215f)}})};
    const std::vector<Stroke> d = {stem, HalfEllipse({0.3f, 0.5f}, 0.34f, 0.4f)};
    EXPECT_EQ(Recognized(d), "") << rec->Scores(d)[0];
    EXPECT_EQ(Recognized({HalfEllipse({0.31f, 0.68f}, 0.33f, 0.23f),
                          Trace({{0.3f, 0.1f}, {0.31f, 0.92f}})}),
              "p");
}

// Recognition gives up early on patterns that cannot win; it must still pick what comparing
// every pattern in full picks, at any acceptance score.
TEST_F(RecognizerTest, RecognitionAgreesWithTheFullScores) {
    rec->patterns.push_back(Pattern("caret", {{Transform(vee, 1, {0.5f, 0.5f}, 180)}}));
    rec->patterns.push_back(Pattern(
        "x", {{Trace({{0.1f, 0.1f}, {0.9f, 0.9f}})}, {Trace({{0.1f, 0.9f}, {0.9f, 0.1f}})}}));
    std::vector<std::vector<Stroke>> drawings;
    for (const Stroke& s : {zigzag, vee, Circle({0, 0}, 1, 30, 1), Trace({{0, 0}, {1, 0}})})
        for (float rot : {0.f, 12.f, 60.f, 180.f})
            drawings.push_back({Transform(s, 0.8f, {}, rot)});
    drawings.push_back({Trace({{0.2f, 0.2f}, {0.8f, 0.8f}}), Trace({{0.2f, 0.8f}, {0.8f, 0.2f}})});
    for (const auto& d : drawings)
        for (float accept : {0.f, 0.3f, 0.7f, 0.9f, 1.f}) {
            std::vector<float> scores = rec->Scores(d);
            int best = -1;
            for (size_t i = 0; i < scores.size(); ++i)
                if (scores[i] >= accept && (best < 0 || scores[i] > scores[best]))
                    best = static_cast<int>(i);
            RecognitionResult r = rec->Recognize(d, accept);
            ASSERT_EQ(r.IsEmpty(), best < 0) << accept;
            if (best < 0) continue;
            EXPECT_EQ(r.gesture.id, rec->patterns[best].id) << accept;
            EXPECT_NEAR(r.score, scores[best], 1e-5f) << accept;
        }
}

// Nothing that is no shape is ever accepted, not even at an acceptance score of 0, where every
// real drawing is.
TEST_F(RecognizerTest, InputThatIsNoShapeIsNeverAccepted) {
    const float nan = std::nanf("");
    const std::vector<std::vector<Stroke>> noShapes = {
        {},
        {{}},
        {{Vector2{0.5f, 0.5f}}},
        {{Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.5f}}},
        {{Vector2{0.1f, 0.1f}, Vector2{nan, 0.5f}, Vector2{0.9f, 0.9f}}},
        {{Vector2{0.1f, 0.1f}, Vector2{INFINITY, 0.5f}}},
    };
    for (float accept : {0.f, 0.7f})
        for (const auto& strokes : noShapes) {
            EXPECT_TRUE(rec->Recognize(strokes, accept).IsEmpty()) << accept;
            int used = -1;
            EXPECT_TRUE(rec->RecognizeLatest(strokes, accept, &used).IsEmpty()) << accept;
            EXPECT_EQ(used, 0);
        }
    EXPECT_FALSE(rec->Recognize({Transform(vee, 1, {0.5f, 0.5f}, 90)}, 0).IsEmpty());
}

TEST_F(RecognizerTest, PatternsThatCannotMatchAreReportedByTheirIds) {
    Log::SetEcho(false);
    Log::ClearHistory();
    const float nan = std::nanf("");
    rec->patterns.push_back(Pattern("broken", {{{{0, 0}, {nan, 1}, {1, 0}}}}));
    rec->patterns.push_back(Pattern("", {{{{0, 0}, {0, 0}}}}));
    rec->patterns.push_back(Pattern("dot", {{{{0.5f, 0.5f}}}}));
    EXPECT_EQ(Recognized({vee}), "v");
    EXPECT_TRUE(Log::Contains("'broken': line 0 point 1 is not a number")) << Log::Last(3)[0];
    EXPECT_TRUE(Log::Contains("#4 (no id) has no drawable line"));
    EXPECT_TRUE(Log::Contains("'dot' has no drawable line"));
    for (float s : rec->Scores({Trace({{0, 0}, {0.5f, 1}, {1, 0}})})) EXPECT_TRUE(std::isfinite(s));
    // Reported once, when the list is prepared, not on every recognition.
    Log::ClearHistory();
    Recognized({vee});
    EXPECT_FALSE(Log::Contains("broken"));
}

TEST_F(RecognizerTest, ReplacedPatternListTakesEffect) {
    EXPECT_EQ(Recognized({vee}), "v");
    rec->patterns = {Pattern("zigzag", {{zigzag}})};
    EXPECT_EQ(Recognized({vee}), "");
    EXPECT_EQ(Recognized({zigzag}), "zigzag");
}

TEST(GestureContent, PatternsAreReadFromPrefabsAndBadFieldsNameTheField) {
    RegisterGameTypes();
    World world;
    Prefab prefab{"Test/Recognizer", "Test/Recognizer.json", json::parse(R"({
        "name": "Recognizer",
        "components": [{"type": "GestureRecognizer", "patterns": [
            {"id": "corner", "lines": [{"points": [[0, 1], [0, 0], [1, 0]]}]},
            {"id": "ring", "lines": [{"points": [[0.5, 1], [1, 0.5], [0.5, 0], [0, 0.5]], "closed": true}]}
        ]}]})")};
    GameObject* go = Instantiate(prefab);
    ASSERT_NE(go, nullptr);
    auto* rec = go->GetComponent<GestureRecognizer>();
    ASSERT_EQ(rec->patterns.size(), 2u);
    EXPECT_EQ(rec->patterns[1].id, "ring");
    EXPECT_TRUE(rec->patterns[1].lines[0].closed);
    EXPECT_EQ(rec->patterns[0].lines[0].points[2], (Vector2{1, 0}));
    EXPECT_EQ(rec->Recognize({Trace({{0, 10}, {0, 0}, {10, 0}})}, 0.7f).gesture.id, "corner");

    prefab.root["components"][0]["patterns"][0]["lines"][0]["points"][1] = "low";
    try {
        Instantiate(prefab);
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Test/Recognizer.json"), std::string::npos) << m;
        EXPECT_NE(m.find("points"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace pp
