#pragma once
// The character parameters' rig-type data: the rig data that the rig queries (measures by rig type) read. One per
// runtime (Runtime::Extension<CharacterParams>()), set once by the scene that starts the characters; the queries
// that scale characters by it belong to the animation library. Main thread only.
//
//     runtime.Extension<Animation::CharacterParams>().RigTypeParams = rigData;

#include "animation/api/RigData.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Animation
{

class CharacterParams
{
public:
    explicit CharacterParams(Engine::Runtime& /*runtime*/) {}
    CharacterParams(const CharacterParams&) = delete;
    CharacterParams& operator=(const CharacterParams&) = delete;

    // Shared with the asset that holds it; null until a scene sets it.
    std::shared_ptr<const RigData> RigTypeParams;
};

} // namespace Ruvadi::Animation
