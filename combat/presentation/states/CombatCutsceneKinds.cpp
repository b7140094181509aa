/*
 * Registers four cutscene kinds, two fed by a role name, and turns role names into ActorRole
 * values. Each kind comes with a factory that the registry runs for a description: it adds a
 * component to the given object, reads the JSON fields through a KindFields reader, fills the
 * component and hands it back through Finish. Problems with fields collect in that reader and come
 * out at Finish, except an unknown role name, which ends the factory early with its own error. The
 * factories capture nothing and share no state, so what one description builds does not depend on
 * another.
 */
#include "combat/presentation/states/CombatCutsceneKinds.h"

#include "cinematics/CutsceneKinds.h"
#include "combat/presentation/board/ActorRole.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"
#include "combat/presentation/board/HideUnusedMeshesAction.h"
#include "combat/presentation/board/HighlightActorAction.h"
#include "combat/presentation/board/PlayCombatPrioritySetAnimationAction.h"
#include "combat/presentation/board/SwappableCombatMeshActor.h"

#include <memory>
#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using json = nlohmann::json;
using Cinematics::AbstractAction;
using Cinematics::AbstractActor;
using Cinematics::KindFields;
using Cinematics::KindReadScope;

// Above every authored role number.
constexpr int kRoleNumbers = 64;

// Reads the role a field names ("NONE" when absent); a name that is no role fails with the kind and field.
[[nodiscard]] Ruvadi::Core::Result<ActorRole> ReadRole(KindFields& read, const char* kind, const char* field)
{
    // The default goes through the same lookup as an authored name, so an absent field succeeds
    // only as long as ActorRoleName gives "NONE" for one of the numbers scanned.
    std::string role = "NONE";
    read.String(field, role);
    const auto known = ActorRoleFromName(role);
    if (read.Ok() && !known.has_value())
        return Ruvadi::Core::Result<ActorRole>::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput,
            Ruvadi::Core::Format("{0}: field '{1}' names no role ({2})", kind, field, role));
    // With a failed reader the name is not judged here: the role found, or NONE, is returned as a
    // success, and the caller's Finish is left to report the earlier failure.
    return known.value_or(ActorRole::NONE);
}

} // namespace

// Searches by running ActorRoleName over the numbers 0 to 63 and comparing texts, so the match is
// exact and case-sensitive and there is no second table of names to keep in step. Without the
// digit test, a text such as "40" would match the printed form of an unused 40 and come back as a
// role that has no enumerator.
std::optional<ActorRole> ActorRoleFromName(std::string_view name)
{
    // A value that names no role prints as its number: a number is no role's name.
    if (name.empty() || (name.front() >= '0' && name.front() <= '9'))
        return std::nullopt;
    // ActorRole has a fixed underlying type, so casting a number without an enumerator is well
    // defined. An enumerator numbered 64 or higher would not be found until kRoleNumbers is
    // raised.
    for (int value = 0; value < kRoleNumbers; ++value)
        if (ActorRoleName(static_cast<ActorRole>(value)) == name)
            return static_cast<ActorRole>(value);
    return std::nullopt;
}

// Adds the kinds one after another and stops at the first refusal. Kinds added before it stay
// registered, since nothing here takes them back.
Ruvadi::Core::Result<void> AddCombatCutsceneKinds(Cinematics::ICutsceneKinds& kinds)
{
    if (auto added = kinds.AddActorKind(SwappableCombatMeshActor::kKindName,
                                        [](Engine::GameObject& object, const json& fields,
                                           const KindReadScope&) -> Ruvadi::Core::Result<AbstractActor*>
                                        {
                                            // The component is added before any field is read, so
                                            // it is already on the object when a bad field makes
                                            // the factory fail.
                                            auto& actor = object.AddComponent<SwappableCombatMeshActor>();
                                            KindFields read(fields, SwappableCombatMeshActor::kKindName);
                                            read.OnlyKnown({"role"});
                                            const auto role =
                                                ReadRole(read, SwappableCombatMeshActor::kKindName, "role");
                                            // ReadRole's result carries an ActorRole, not an actor
                                            // pointer, so its code and message are repacked into
                                            // the type this factory returns.
                                            if (!role)
                                                return Ruvadi::Core::Result<AbstractActor*>::Fail(role.Error().Code,
                                                                                                  role.Error().Message);
                                            actor._role = role.Value();
                                            return read.Finish<AbstractActor>(actor);
                                        });
        !added)
        return added;
    if (auto added = kinds.AddActionKind(PlayCombatPrioritySetAnimationAction::kKindName,
                                         [](Engine::GameObject& object, const json& fields,
                                            const KindReadScope&) -> Ruvadi::Core::Result<AbstractAction*>
                                         {
                                             auto& action = object.AddComponent<PlayCombatPrioritySetAnimationAction>();
                                             KindFields read(fields, PlayCombatPrioritySetAnimationAction::kKindName);
                                             read.OnlyKnown({"state", "applyRootMotion"});
                                             // An absent "state" keeps RestingIdle. The number
                                             // passes through an int because the reader fills
                                             // ints; it becomes the enum again below, with 0 and
                                             // the number of None given as its bounds.
                                             int state = static_cast<int>(CombatAnimationStateId::RestingIdle);
                                             read.Int("state", state, 0,
                                                      static_cast<int>(CombatAnimationStateId::None));
                                             // The component's own member is the target, so an
                                             // absent field leaves the default that the component
                                             // was built with.
                                             read.Bool("applyRootMotion", action._applyRootMotion);
                                             auto criteria = std::make_shared<CombatAnimationCriteria>(object.Name());
                                             criteria->GameplayState() =
                                                 CombatAnimationState(static_cast<CombatAnimationStateId>(state));
                                             // Must follow the assignment above, which replaces
                                             // the whole state object and would overwrite a flag
                                             // set earlier.
                                             criteria->GameplayState().StateEnabled = true;
                                             // Each action gets criteria of its own, named after
                                             // its object, so changing one action's state leaves
                                             // the others alone.
                                             action._combatAnimationCriteria = std::move(criteria);
                                             return read.Finish<AbstractAction>(action);
                                         });
        !added)
        return added;
    if (auto added = kinds.AddActionKind(HideUnusedMeshesAction::kKindName,
                                         [](Engine::GameObject& object, const json& fields,
                                            const KindReadScope&) -> Ruvadi::Core::Result<AbstractAction*>
                                         {
                                             auto& action = object.AddComponent<HideUnusedMeshesAction>();
                                             KindFields read(fields, HideUnusedMeshesAction::kKindName);
                                             // An empty list, because this kind takes no fields.
                                             read.OnlyKnown({});
                                             return read.Finish<AbstractAction>(action);
                                         });
        !added)
        return added;
    return kinds.AddActionKind(HighlightActorAction::kKindName,
                               [](Engine::GameObject& object, const json& fields,
                                  const KindReadScope&) -> Ruvadi::Core::Result<AbstractAction*>
                               {
                                   auto& action = object.AddComponent<HighlightActorAction>();
                                   KindFields read(fields, HighlightActorAction::kKindName);
                                   read.OnlyKnown({"role", "enable"});
                                   const auto role = ReadRole(read, HighlightActorAction::kKindName, "role");
                                   if (!role)
                                       return Ruvadi::Core::Result<AbstractAction*>::Fail(role.Error().Code,
                                                                                          role.Error().Message);
                                   action._whichActorToHighlight = role.Value();
                                   read.Bool("enable", action._enableHighlight);
                                   return read.Finish<AbstractAction>(action);
                               });
}

} // namespace Ruvadi::Combat::Presentation
