// The records of the level list: one row of up to three level cells per list cell.
#pragma once

#include <string>
#include <vector>

namespace pp {

class BaseCollectionData {
  public:
    virtual ~BaseCollectionData() = default;
};

// One level cell.
struct LevelCollectionData {
    int levelNumber = 0;  // the position in the play order (1-based), as the cell shows it
    bool isComplete = false;
    float time = 0;     // seconds of the recorded completion
    std::string error;  // a text id, or empty
};

// One row of the list.
class LevelGroupCollectionData : public BaseCollectionData {
  public:
    static constexpr int CellsPerRow = 3;
    std::vector<LevelCollectionData> levelCollectionDatas;
};

// A row kind of its own for a coming-soon row (the rows the list builds never use it: the
// cell after the last level is an ordinary level cell).
class ComingSoonCollectionData : public BaseCollectionData {};

}  // namespace pp
