#include "cinematics/audio/ui/AudioComponentTypes.h"

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/BasicAudioActionHandler.h"
#include "cinematics/audio/ui/UIAudioSliderActionHandler.h"
#include "cinematics/audio/ui/UIBaseAudioVolumeHandler.h"
#include "cinematics/audio/ui/UIButtonAudioActionHandler.h"
#include "engine/sound/SoundIds.h"
#include "engine/ui/LayoutDocument.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

using Type = Engine::LayoutDocument::ComponentType;

// An audio handler's list as screen documents author it, built from the entries named: a bank to load first
// ("loadBank"), then an event to post on the handler's object ("postEvent", once per run when "onlyOnce").
struct AuthoredList
{
    std::string LoadBank;
    std::string PostEvent;
    bool OnlyOnce = false;
};

// A handler of that kind whose list the document's fields author.
template <class Handler> class Authored final : public Handler
{
public:
    void Author()
    {
        AudioActionList list;
        if (!Authored.LoadBank.empty())
            list.audioActions.emplace_back(AudioBankActionContext::Named(AudioAction::LoadBank, Authored.LoadBank));
        if (!Authored.PostEvent.empty())
            list.audioActions.emplace_back(AudioEventActionContext::Named(Authored.PostEvent, Authored.OnlyOnce));
        this->SetAudioActions(std::move(list));
    }
    AuthoredList Authored;
};

template <class Handler> Type::Field TextField(const char* name, std::string AuthoredList::*member)
{
    return {name, Type::Kind::Text,
            [member](Engine::Component& c, const Type::Value& v)
            {
                auto& handler = static_cast<Authored<Handler>&>(c);
                handler.Authored.*member = v.Text;
                handler.Author();
            }};
}

template <class Handler> std::vector<Type::Field> ListFields()
{
    return {TextField<Handler>("loadBank", &AuthoredList::LoadBank),
            TextField<Handler>("postEvent", &AuthoredList::PostEvent),
            {"onlyOnce", Type::Kind::Bool,
             [](Engine::Component& c, const Type::Value& v)
             {
                 auto& handler = static_cast<Authored<Handler>&>(c);
                 handler.Authored.OnlyOnce = v.Bool;
                 handler.Author();
             }}};
}

// The handler that runs by itself at a moment of its object ("executionCondition", the condition's value).
bool AddAudioHandlerType()
{
    using Handler = BasicAudioActionHandler;
    std::vector<Type::Field> fields = ListFields<Handler>();
    fields.push_back({"executionCondition", Type::Kind::Int,
                      [](Engine::Component& c, const Type::Value& v)
                      {
                          static_cast<Authored<Handler>&>(c).SetExecutionCondition(
                              static_cast<AutomaticExecuteCondition>(v.Int));
                      }});
    return Engine::LayoutDocument::AddComponentType(
        {"BasicAudioActionHandler", [] { return std::make_shared<Authored<Handler>>(); }, std::move(fields)});
}

// The handler that runs on every click of its node's button (the tap of the screens' buttons).
bool AddButtonAudioHandlerType()
{
    using Handler = UIButtonAudioActionHandler;
    return Engine::LayoutDocument::AddComponentType(
        {"UIButtonAudioActionHandler", [] { return std::make_shared<Authored<Handler>>(); }, ListFields<Handler>()});
}

constexpr int kSliderDragStopFadeMs = 50;

// A slider's sounds: "dragEvent" posted on the slider while it is dragged and stopped (50 ms) when the drag ends or
// rests, and "valueParameter" set on the slider to its value as a fraction of its maximum on every change.
bool AddSliderAudioHandlerType()
{
    return Engine::LayoutDocument::AddComponentType(
        {"UIAudioSliderActionHandler",
         [] { return std::make_shared<UIAudioSliderActionHandler>(); },
         {{"dragEvent", Type::Kind::Text,
           [](Engine::Component& c, const Type::Value& v)
           {
               auto start = std::make_shared<AudioActionList>();
               start->audioActions.emplace_back(AudioEventActionContext::Named(v.Text));
               auto end = std::make_shared<AudioActionList>();
               end->audioActions.emplace_back(std::make_shared<AudioUpdateEventActionContext>(
                   AudioEventID(Engine::SoundIdFromName(v.Text)), AudioEventActionType::Stop, kSliderDragStopFadeMs,
                   TransitionCurve::TransCurve_Linear, AudioActionTargetObject::Self, v.Text));
               static_cast<UIAudioSliderActionHandler&>(c).SetDragActions(std::move(start), std::move(end));
           }},
          {"valueParameter", Type::Kind::Text,
           [](Engine::Component& c, const Type::Value& v)
           {
               static_cast<UIAudioSliderActionHandler&>(c).SetValueChangeAction(
                   std::make_shared<AudioGameParameterActionContext>(
                       AudioGameParameterID(Engine::SoundIdFromName(v.Text)), 0.0f, 0,
                       TransitionCurve::TransCurve_Linear, AudioActionTargetObject::Self, v.Text));
           }}}});
}

// The settings sliders' volumes: the slider on the handler's own object.
template <class Handler> bool AddVolumeHandlerType(const char* name)
{
    return Engine::LayoutDocument::AddComponentType({name, [] { return std::make_shared<Handler>(); }, {}});
}

bool AddAll()
{
    return AddAudioHandlerType() && AddButtonAudioHandlerType() && AddSliderAudioHandlerType() &&
           AddVolumeHandlerType<UIAudioMusicVolumeHandler>("UIAudioMusicVolumeHandler") &&
           AddVolumeHandlerType<UIAudioSfxVolumeHandler>("UIAudioSfxVolumeHandler");
}

} // namespace

bool AddAudioComponentTypes()
{
    static const bool added = AddAll();
    return added;
}

} // namespace Ruvadi::Cinematics::Audio
