#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

// Reads the experience count for any component that asks through Instance.
class ExperienceCounter : public engine::Component {
public:

    void onCreated() override;

    // "experience", stored as 0 first when missing; saves.
    std::int32_t getExperience();
};
