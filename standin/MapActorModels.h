#pragma once
// The map characters' models until the content delivers theirs: the templates "ent_" + id that the basic animated
// actors load for the characters the app's map shows (the fake world's enemy "Gavrin", a red body 1.8 m tall under
// the visuals' 12 m frame, as the map pictures have shown it), and what every stand-in model needs for the actor to
// animate it: an animator, the medium rig, and priority sets that play one held idle clip of 2 s in every animation
// state. The clip comes with the model: a run has no content catalogue to preload in-code clips through, so the
// actor finds nothing left to load and is ready at once. The avatar stand-in's capsules ("ent_DefaultMapHero",
// "ent_Vexa", the player's avatar the actors ask for) are equipped the same way. Main thread only.

#include "engine/Color.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class MapActorModels final
{
public:
    static constexpr Engine::Color kCharacterColor{0.80f, 0.15f, 0.20f, 1.0f};
    static constexpr float kIdleSeconds = 2.0f;
    static constexpr const char* kIdleClipKey = "MapActor_Idle";

    // The boot method: registers the characters' templates with the runtime's content.
    static void Register();
    static void RegisterContent(Engine::Runtime& runtime);
    // The character ids with a template of this stand-in.
    [[nodiscard]] static const std::vector<std::string>& CharacterIds();
    // Gives the model the animator, rig and priority sets with the held idle clip.
    static void Equip(Engine::GameObject& model);
};

} // namespace Ruvadi::App
