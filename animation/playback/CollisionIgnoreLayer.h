#pragma once
// A physics rule a model brings along: when the component first runs, every collider of one layer ignores every
// collider of another, for the whole game and not only this model. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Animation::Playback
{

class CollisionIgnoreLayer final : public Engine::Component
{
public:
    int layerToIgnore = 0;  // set with the model
    int layerToAffect = 12; // the characters' layer

protected:
    void Start() override;
};

} // namespace Ruvadi::Animation::Playback
