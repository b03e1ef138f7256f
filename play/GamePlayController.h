#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace platform {
class Store;
}

// The puzzle screen's controller. The level lists are class-level: a level is loaded into
// them on one screen and the puzzle screen reads them when it starts.
class GamePlayController : public engine::Component {
public:
    static engine::Ref<GamePlayController> Instance;
    static std::vector<std::string> WordsSplitArray;  // wheel letters; "C", "A", "T" at start
    static std::vector<std::string> gridMatrix;       // grid tokens
    static std::vector<std::string> ansPos;           // "WORD#cell,cell,..." entries
    static std::vector<std::string> extraWords;       // extra words not yet collected
    static std::vector<std::string> WordsArray;       // answer words not yet found

    void onCreated() override;

    // Adds 2 to "experience" (2 when missing) and 2 to "DailyInteligence"; saves.
    static void updateExperience(platform::Store& store);

    static void reset();
};
