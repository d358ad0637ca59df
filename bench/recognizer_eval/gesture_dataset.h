// Recorded gesture sets for the recogniser evaluation: the $1 unistroke logs (XML, one file per
// sample) and the MMG multistroke set (CSV files inside a tar.gz archive).
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace pp::eval {

struct Sample {
    int subject = 0;                            // index into GestureSet::subjects
    int gesture = 0;                            // index into GestureSet::gestures
    std::vector<std::vector<Vector2>> strokes;  // y up
};

struct GestureSet {
    std::string name;
    std::vector<std::string> subjects;
    std::vector<std::string> gestures;
    std::vector<Sample> samples;
};

// Reads <folder>/dollar1-unistroke/xml_logs/s02..s11. Throws std::runtime_error naming the
// file on unreadable content.
GestureSet LoadDollarOne(const std::string& datasetsFolder);
// Unpacks <folder>/mmg-multistroke-csv/mdollar-dataset-raw.tar.gz into a temporary folder and
// reads every CSV file.
GestureSet LoadMmg(const std::string& datasetsFolder);

}  // namespace pp::eval
