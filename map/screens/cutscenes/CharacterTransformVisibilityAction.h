#pragma once
// A map cinematic action that dissolves its actor's character model in or out: on its first tick it starts the
// model's dissolve (the CharacterTransformVisibility a swappable map actor carries) with the authored settings and
// no completion callback, and is done at once. An actor without a dissolve component is left as it is. Main thread
// only.
//
//     auto& dissolve = actionObject.AddComponent<CharacterTransformVisibilityAction>();
//     dissolve._settings.visibilityTransition = Settings::VisibilityTransition::BecomeVisible;

#include "animation/api/CharacterTransformVisibility.h"
#include "cinematics/AbstractAction.h"

#include <memory>
#include <string>

namespace Ruvadi::Map::Screens::Cutscenes
{

class CharacterTransformVisibilityAction final : public Cinematics::AbstractAction
{
public:
    using Settings = Animation::CharacterTransformVisibility::CharacterTransformVisibilitySettings;

    static constexpr const char* kKindName = "CharacterTransformVisibilityAction";

    Settings _settings;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Map::Screens::Cutscenes
