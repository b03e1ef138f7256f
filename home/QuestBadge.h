#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

// A badge on the daily quests button while a quest's reward waits to be claimed: shown when
// any claim button of the quests panel is on. Drawing only; the quests decide.
class QuestBadge : public engine::Component {
public:
    engine::ObjectRef panel;  // the quests panel
    engine::ObjectRef badge;  // shown while a reward waits

    void update() override;
};
