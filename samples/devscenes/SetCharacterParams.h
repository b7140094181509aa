#pragma once
// Installs the rig data that the animation code scales characters with into the character parameters when the
// scene starts, then switches itself off (the engine removes whole objects only, so the script stays, inactive).
// Main thread only.

#include "animation/api/RigData.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::App
{

class SetCharacterParams final : public Engine::Component
{
public:
    std::shared_ptr<const Animation::RigData> _rigTypeParams;

protected:
    void Start() override;
};

} // namespace Ruvadi::App
