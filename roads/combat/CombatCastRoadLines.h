#pragma once
// The combat cutscenes' lines on the app's road:
//
//     combat ability {character} {taskType}: cutscene {id}, roles [{role}={name}, ...]
//                                                    when the ability state casts the fight's characters into a
//                                                    cutscene of an ability (one line per cutscene played)
//     combat outro {cinematic}: cast [{role}={name}, ...]
//                                                    when the victory or defeat state casts its outro
//
// Roles are the ActorRole enumerators' names, in the order the characters were cast. A component on the road's
// persistent object; main thread only.
//
//     lines.AddComponent<CombatCastRoadLines>();

#include "combat/presentation/states/CombatCutsceneCastEvents.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <string>

namespace Ruvadi::App
{

class CombatCastRoadLines final : public Engine::Component
{
public:
    [[nodiscard]] static std::string AbilityLine(const Combat::Presentation::EvtCombatAbilityCast& cast);
    [[nodiscard]] static std::string OutroLine(const Combat::Presentation::EvtCombatOutroCast& cast);
    // "[User=PlayerAvatar, Target1=Grunt]".
    [[nodiscard]] static std::string CastList(const Combat::Presentation::CutsceneCast& cast);

    void Awake() override;
    void OnDestroy() override { m_subscriptions.Dispose(); }

private:
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
