#pragma once
// A flat card in a cutscene: a sprite on its own object under the playback root, on the cutscene's layer, placed,
// scaled, shown and (when its object carries an animator) animated by the cutscene's attributes, with root motion.
// A card without a sprite shows an empty sprite renderer and works as usual. Main thread only.
//
//     auto& card = cutsceneObject.AddComponent<CardActor>();
//     card._sprite = portrait;

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/AnimatedActorInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Sprite;
class SpriteRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

class CardActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "CardActor";

    std::shared_ptr<Engine::Sprite> _sprite;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;
    // The sprite's name (else the class name); with ignoreCharInfo false the hero name it maps to when there is
    // one; else without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    class Instance;
};

class CardActor::Instance final : public AnimatedActorInstance
{
public:
    Instance(const CardActor& actor, IPlaybackContext& ctx);

    // Null before the card's object exists.
    [[nodiscard]] Engine::SpriteRenderer* Sprite() const;

protected:
    void MakeObject(Engine::Transform& root) override;

private:
    const CardActor& m_actor;
};

} // namespace Ruvadi::Cinematics::Actors
