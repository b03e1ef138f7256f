#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
};

// Maps progress t in [0, 1] to eased progress; every ease gives 0 at 0 and 1 at 1.
float applyEase(Ease ease, float t);

}  // namespace engine
