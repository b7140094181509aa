#pragma once
// The banner that announces what a branching dialogue pick brought: the rewards of a reward option (their names
// joined by ", " into the table's "notif_obtain_rewards" text) or a hero's reaction to a crucial decision. Play
// shows it, slides it in, then out, then hides it. A component on the banner's object of the choice panel
// document; the texts come from the "Cinematic" table, where "{0}" is replaced literally by the names (a name's
// own braces and tags stay as they are). Main thread only.
//
//     banner->SetRewardNotificationText(0, "rb_fixture");   // NotificationLocaleKey DEFAULT
//     banner->Play();

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{
class MoveToTween;
}

namespace Ruvadi::Cinematics::UI
{

class BranchingChoiceSelectNotificationUI final : public Engine::Component
{
public:
    static constexpr const char* kDefaultCharacterKey = "default_character_notif_branching_dialog";
    static constexpr const char* kObtainRewardsKey = "notif_obtain_rewards";

    // Adds the banner to its object ("Banner" with a "Text" child under it, and the two tweens made here: in to the
    // banner's place from kSlideOffset beside it, then back out); null (logged) without the text.
    static BranchingChoiceSelectNotificationUI* Attach(Engine::GameObject& notification);

    // The crucial-decision text: "Cinematic.{localeKey}" (the default key when empty), with the hero's full name
    // for {0} when a hero is given. A key without text changes nothing.
    void SetCharacterNotificationText(const std::string& localeKey, const std::string& characterId);
    // The reward text for a NotificationLocaleKey (DEFAULT 0 is the only one): the reward box's item names joined
    // by ", " for {0}. No box, another key or no text changes nothing.
    void SetRewardNotificationText(int localeKey, const std::string& rbId);
    // Shows the banner, plays the move in, then the move out, then hides it.
    void Play();

    [[nodiscard]] std::string Text() const;
    [[nodiscard]] bool IsPlaying() const { return m_playing; }

    // Where the slide starts and ends, beside the banner's resting place (local units).
    static constexpr float kSlideOffset = 1200.0f;

    Engine::ObjectRef _bannerRect;
    Engine::WeakRef<Ruvadi::UI::Controls::Tweens::MoveToTween> _moveInTween;
    Engine::WeakRef<Ruvadi::UI::Controls::Tweens::MoveToTween> _moveOutTween;
    Engine::WeakRef<Engine::Text> _notificationText;

private:
    void SetTemplateText(const std::string& key, const std::string& replacement, bool replace);

    Engine::Vector3 m_restPosition;
    bool m_playing = false;
};

} // namespace Ruvadi::Cinematics::UI
