// Checks of the game's own search against comparing every pattern in full: the recogniser
// takes patterns in the order of their lower bounds and gives most of them up unseen, which
// must never change what it recognises.
#pragma once

#include "gesture_dataset.h"

namespace pp::eval {

struct SearchCheck {
    long long inputs = 0;
    long long differ = 0;      // recognitions that differ from the full comparison
    long long pairs = 0;       // bounds checked
    long long boundAbove = 0;  // bounds above the distance
    double fullPerCall = 0;    // pairs compared in full per recognition (mean)
    double pairsPerCall = 0;   // pairs of drawn strokes and patterns per recognition (mean)
};

// Levels of 16 gestures with 1 or 3 templates each, drawn from the set at random (lines whose
// ends meet closed in half of them), and `inputs` drawings, some after an unrelated stroke;
// each is recognised by the game's call at one of several acceptance scores and by comparing
// every pattern in full.
SearchCheck CheckSearch(const GestureSet& set, int inputs, unsigned seed);

}  // namespace pp::eval
