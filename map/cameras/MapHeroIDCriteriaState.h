#pragma once
// The animation criterion that matches a hero by character id: the incident map entity puts one with the incident's
// hero on its hero model. Main thread only.
//
//     MapHeroIDCriteriaState wanted("HERO_Ferro");
//     const bool plays = wanted.IsStateValid(&current);

#include "animation/api/AnimationCriteriaState.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Map::Cameras
{

class MapHeroIDCriteriaState final : public Animation::AnimationCriteriaState
{
public:
    MapHeroIDCriteriaState() = default;
    explicit MapHeroIDCriteriaState(std::string characterId) : _characterID(std::move(characterId)) {}

    // True for a present hero-id state with the same character id (compared exactly).
    [[nodiscard]] bool IsStateValid(const Animation::AnimationCriteriaState* currentState) const override
    {
        const auto* current = dynamic_cast<const MapHeroIDCriteriaState*>(currentState);
        return current != nullptr && current->_characterID == _characterID;
    }
    void SetState(const Animation::AnimationCriteriaState* newState) override
    {
        if (const auto* state = dynamic_cast<const MapHeroIDCriteriaState*>(newState))
            _characterID = state->_characterID;
    }

    [[nodiscard]] std::unique_ptr<Animation::AnimationCriteriaState> Clone() const override
    {
        return std::make_unique<MapHeroIDCriteriaState>(*this);
    }
    [[nodiscard]] std::string ToString() const override
    {
        return std::string("MapHeroIDCriteriaState ") + _characterID;
    }

    [[nodiscard]] const std::string& CharacterID() const { return _characterID; }

private:
    std::string _characterID;
};

} // namespace Ruvadi::Map::Cameras
