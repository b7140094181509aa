#pragma once
// Animation clips written as JSON, for fixtures and test content (docs/Animation.md gives the format):
//
//     {"name": "Walk", "length": 1.0, "frameRate": 30, "wrapMode": "Loop", "humanMotion": false,
//      "curves": [{"path": "Hips/Arm", "property": "LocalPositionX", "keys": [[0, 0], [1, 2, 0, 0]]}],
//      "events": [{"function": "AnimEventLabels", "time": 0.5, "string": "[]"}],
//      "rootMotion": {"velocity": [0, 0, 2], "yawPerSecond": 90}}
//
// A text that is not such a clip gives no clip and an error saying what is wrong where; nothing is half read.

#include "engine/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

struct AnimationClipText
{
    std::shared_ptr<AnimationClip> Clip; // null when the text is refused
    std::string Error;                   // empty when the clip was read
};

[[nodiscard]] AnimationClipText ReadAnimationClipJson(std::string_view text);

} // namespace Ruvadi::Engine
