#pragma once
// Audio actions as authored on screens and scenes: what to do with the sound engine (load a bank, post an event, set
// a switch, a state or a parameter), the object each one acts on, and the ordered lists that run them. An audio
// control binds its lists to keys; playing a key runs the first list bound to exactly that key. Main thread.
//
//     AudioActionList list;
//     list.Nodes.push_back(AudioActionNode(std::make_shared<AudioActionContext>(AudioAction::PostEvent, "Play_Tap")));
//     if (const auto* bound = AudioEventList::Find(events, "tap")) manager.ExecuteActions(*bound, handler);

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics
{

enum class AudioAction
{
    LoadBank = 0,
    UnloadBank = 1,
    PostEvent = 2,
    UpdateEvent = 3,
    UpdateSwitch = 4,
    UpdateState = 5,
    UpdateGameParameter = 6,
    InjectContext = 7,
};

enum class AudioActionTargetObject
{
    Self = 0,
    Explicit = 1,
    Global_Listener = 2,
    Global_No_Target = 3,
    Scene_Receiver = 4,
};

// One authored action: its kind, the sound-engine name it acts on (bank, event, switch, state or parameter), an
// optional value (the switch's or state's choice, the parameter's value as text) and the object it targets.
struct AudioActionContext
{
    AudioAction Action = AudioAction::PostEvent;
    std::string Name;
    std::string Value;
    AudioActionTargetObject Target = AudioActionTargetObject::Self;

    AudioActionContext() = default;
    AudioActionContext(AudioAction action, std::string name, std::string value = {},
                       AudioActionTargetObject target = AudioActionTargetObject::Self)
        : Action(action), Name(std::move(name)), Value(std::move(value)), Target(target)
    {
    }

    // The form the audio manager logs: "PostEvent Play_Tap", with " = value" when there is one.
    [[nodiscard]] std::string ToString() const
    {
        static constexpr std::string_view kNames[] = {
            "LoadBank",     "UnloadBank",  "PostEvent",           "UpdateEvent",
            "UpdateSwitch", "UpdateState", "UpdateGameParameter", "InjectContext"};
        const auto index = static_cast<std::size_t>(Action);
        std::string text(index < std::size(kNames) ? kNames[index] : std::string_view("Unknown"));
        text += ' ';
        text += Name;
        if (!Value.empty())
        {
            text += " = ";
            text += Value;
        }
        return text;
    }
};

// One step of a list: an action and the object an Explicit target names (empty for the others). A node without a
// context is skipped when the list runs.
struct AudioActionNode
{
    std::shared_ptr<const AudioActionContext> Context;
    std::string TargetObject;

    AudioActionNode() = default;
    explicit AudioActionNode(std::shared_ptr<const AudioActionContext> context, std::string target = {})
        : Context(std::move(context)), TargetObject(std::move(target))
    {
    }
};

struct AudioActionList
{
    std::vector<AudioActionNode> Nodes;
};

// An audio control's list bound to a key.
struct AudioEvent
{
    std::string Id;
    std::shared_ptr<const AudioActionList> AudioActions;
};

struct AudioEventList
{
    // The list of the first event whose id equals key exactly (case counts); null when none matches or the match
    // has no list, so playing an unknown key plays nothing.
    [[nodiscard]] static const AudioActionList* Find(const std::vector<AudioEvent>& events, std::string_view key)
    {
        for (const auto& event : events)
            if (event.Id == key)
                return event.AudioActions.get();
        return nullptr;
    }
};

} // namespace Ruvadi::Cinematics
