#pragma once
// An animation controller as content: the parameters, states and transitions an animator runs, and the behaviours
// its states carry, shared by every animator it is given to (Animator::SetRuntimeAnimatorController builds the
// animator's own copy of them, with a new instance of each state behaviour, so a behaviour's state is per animator).
// A data asset; main thread only.
//
//     auto walk = std::make_shared<AnimatorController>("Walk");
//     walk->Parameters.push_back({"speed", AnimatorParameterType::Float});
//     walk->States.push_back({"Idle", 1.0f, true});
//     animator.SetRuntimeAnimatorController(walk);

#include "engine/DataAsset.h"
#include "engine/tween/Animator.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class AnimatorController final : public DataAsset
{
public:
    struct ParameterDef
    {
        std::string Name;
        AnimatorParameterType Type = AnimatorParameterType::Float;
    };
    struct StateDef
    {
        std::string Name;
        float LengthSeconds = 0.0f;
        bool Loop = false;
    };
    // Between states named in States; conditions name parameters by hash (Animator::StringToHash).
    struct TransitionDef
    {
        std::string From;
        std::string To;
        std::vector<AnimatorCondition> Conditions;
    };

    // Makes one animator's instance of a behaviour of the state named State.
    struct StateBehaviourDef
    {
        std::string State;
        std::function<std::shared_ptr<IStateBehaviour>()> Make;
    };

    using DataAsset::DataAsset;

    std::vector<ParameterDef> Parameters;
    std::vector<StateDef> States; // the first is where an animator starts
    std::vector<TransitionDef> Transitions;
    std::vector<StateBehaviourDef> StateBehaviours; // in the order their states call them
};

} // namespace Ruvadi::Engine
