/*
 * Fills the text of a banner that reports the result of a dialogue choice, and slides that banner
 * in and out. Attach looks up the banner and its text, creates two tweens with a target object for
 * each, and hides the banner. The two setters build a text key and the words to insert, and both
 * hand them to SetTemplateText, which writes the label. Play runs the tweens in a chain, where the
 * end of the first starts the second and the end of the second hides the banner. Parts are held
 * through weak references and checked before use, because objects may go away while a tween runs.
 */
#include "cinematics/ui/BranchingChoiceSelectNotificationUI.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "state/api/IGmtManager.h"
#include "ui/controls/tweens/MoveToTween.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextTypes.h"

#include <string>
#include <vector>

namespace Ruvadi::Cinematics::UI
{

namespace
{

constexpr const char* kTable = "Cinematic";
constexpr float kMoveInSeconds = 0.35f;
// The move out starts slowly, so the banner is read before it leaves.
constexpr float kMoveOutSeconds = 1.6f;

// The group is created on the first call and kept for the life of the program.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.dialogue", Core::LogLevel::Error);
    return s_log;
}

// The template with its first "{0}" replaced literally: the replacement's own braces and tags stay text.
std::string ReplaceFirstPlaceholder(std::string text, const std::string& replacement)
{
    // The 3 is the length of "{0}". Only the first one is replaced: "{0} and {0}" with "Ann"
    // becomes "Ann and {0}". A text without a placeholder comes back unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, replacement);
    return text;
}

// Adds one tween to host that moves the banner to a fixed place. The place is an object of its own
// beside the banner, not below it, because a child would move along with the banner.
Ruvadi::UI::Controls::Tweens::MoveToTween& AddMove(Engine::GameObject& host, Engine::Transform& banner,
                                                   Engine::Vector3 localTarget, const char* name, float seconds,
                                                   Engine::Ease ease)
{
    auto& target = host.GetRuntime().CreateObject(name);
    target.GetTransform().SetParent(banner.Parent());
    // Counted in the frame of the banner's parent, the same frame as the banner's own local
    // position, which matches useLocal below.
    target.GetTransform().LocalPosition = localTarget;
    auto& move = host.AddComponent<Ruvadi::UI::Controls::Tweens::MoveToTween>();
    move.objectToMove = &banner;
    move.target = &target.GetTransform();
    move.duration = seconds;
    move.ease = ease;
    move.useLocal = true;
    return move;
}

} // namespace

// Everything that can fail is looked up before anything is added, so a null result leaves the
// object without new components or targets.
BranchingChoiceSelectNotificationUI* BranchingChoiceSelectNotificationUI::Attach(Engine::GameObject& notification)
{
    const Engine::Transform* banner = notification.GetTransform().Find("Banner");
    const Engine::Transform* text = banner != nullptr ? banner->Find("Text") : nullptr;
    Engine::Text* shown = text != nullptr ? text->Owner().GetComponent<Engine::Text>() : nullptr;
    if (shown == nullptr)
    {
        Log().Error("choice banner {0}: no text at 'Banner/Text'", notification.Name());
        return nullptr;
    }
    auto& made = notification.AddComponent<BranchingChoiceSelectNotificationUI>();
    made._bannerRect = Engine::ObjectRef(&banner->Owner());
    made._notificationText = Engine::MakeWeakRef(shown);
    // The lookup gave a const transform; going through its owner gives one that can be moved.
    Engine::Transform& moved = banner->Owner().GetTransform();
    // Taken as the resting place for good, so the banner has to stand where it belongs when Attach
    // is called.
    made.m_restPosition = moved.LocalPosition;
    const Engine::Vector3 aside = made.m_restPosition + Engine::Vector3{kSlideOffset, 0.0f, 0.0f};
    made._moveInTween = Engine::MakeWeakRef(
        &AddMove(notification, moved, made.m_restPosition, "MoveInTarget", kMoveInSeconds, Engine::Ease::OutCubic));
    // InQuint follows the fifth power of the time: after 0.8 of the 1.6 seconds only about 3
    // percent of the way is done, roughly 38 of the 1200 units.
    made._moveOutTween = Engine::MakeWeakRef(
        &AddMove(notification, moved, aside, "MoveOutTarget", kMoveOutSeconds, Engine::Ease::InQuint));
    banner->Owner().SetActive(false);
    return &made;
}

// Without a text manager or a text for the key the label keeps what it showed before. With replace
// false the pattern is shown as it is, including any "{0}".
void BranchingChoiceSelectNotificationUI::SetTemplateText(const std::string& key, const std::string& replacement,
                                                          bool replace)
{
    const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(); // absent: nothing to show
    std::string pattern;
    if (texts == nullptr || !texts->TryRetrieveValueForKey(key, pattern))
        return;
    if (Engine::Text* shown = _notificationText.Get())
        shown->SetText(replace ? ReplaceFirstPlaceholder(std::move(pattern), replacement) : pattern);
}

void BranchingChoiceSelectNotificationUI::SetCharacterNotificationText(const std::string& localeKey,
                                                                       const std::string& characterId)
{
    // An empty localeKey gives "Cinematic.default_character_notif_branching_dialog".
    const std::string key =
        std::string(kTable) + "." + (localeKey.empty() ? std::string(kDefaultCharacterKey) : localeKey);
    std::string name;
    if (!characterId.empty())
        if (const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get()) // absent: no name
        {
            const std::string nameKey =
                texts->GetCharacterTextValueKey(Ruvadi::UI::Framework::CharacterFieldEnum::FullName, characterId);
            // Drops whatever the failed lookup may have left in name, so that "{0}" is replaced by
            // nothing.
            if (!texts->TryResolveString(nameKey, name))
                name.clear();
        }
    // The flag depends on whether a hero was given, not on whether the name was found: an
    // unresolved hero empties the placeholder, no hero leaves it standing.
    SetTemplateText(key, name, !characterId.empty());
}

void BranchingChoiceSelectNotificationUI::SetRewardNotificationText(int localeKey, const std::string& rbId)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent: no box to name
    const Protos::Gmt::RewardBoxProto* box =
        templates != nullptr ? templates->TryGet<Protos::Gmt::RewardBoxProto>(rbId) : nullptr;
    if (box == nullptr)
        return;
    const auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(); // absent: the keys show
    std::string names;
    for (const auto& entry : box->Items)
    {
        // A draw from another box names no item of its own.
        if (entry.RewardTypeCase() != Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
            continue;
        // The shown name falls back in steps: the text of the item's name key, then that key
        // itself, and the item's inventory key takes its place when there is no name key.
        const auto& item = entry.Item();
        std::string key = Ruvadi::UI::Framework::UILocsHelpers::GetNameLocsKey(&item);
        if (key.empty())
            key = Protos::Inventory::ExtractKeyString(item).value_or(std::string());
        std::string name;
        if (texts == nullptr || !texts->TryResolveString(key, name))
            name = key;
        // The separator goes in front of every name but the first, so two items read "Sword, Gem"
        // with no comma at the end.
        if (!names.empty())
            names += ", ";
        names += name;
    }
    if (localeKey != 0) // only DEFAULT has a text
        return;
    SetTemplateText(std::string(kTable) + "." + kObtainRewardsKey, names, true);
}

// Starts the slide and returns at once; the rest happens in the callbacks. IsPlaying turns true
// here and false again when the move out ends, after about 0.35 + 1.6 seconds.
void BranchingChoiceSelectNotificationUI::Play()
{
    Engine::GameObject* banner = _bannerRect.Get();
    if (banner == nullptr)
        return;
    banner->SetActive(true);
    m_playing = true;
    auto* in = _moveInTween.Get();
    if (in == nullptr)
        return;
    // Puts the banner at the side before the tween starts, since the tween carries only a
    // destination.
    banner->GetTransform().LocalPosition = m_restPosition + Engine::Vector3{kSlideOffset, 0.0f, 0.0f};
    // The callbacks run later, when this component may already be gone. They capture a weak
    // reference instead of this and do nothing once it is empty.
    const auto life = Engine::MakeWeakRef(this);
    (void)in->Play(
        [life]
        {
            auto* self = life.Get();
            auto* out = self != nullptr ? self->_moveOutTween.Get() : nullptr;
            if (out == nullptr)
                return;
            (void)out->Play(
                [life]
                {
                    if (auto* done = life.Get())
                    {
                        // The state is cleared even when the banner object itself no longer
                        // exists, which is why that is checked separately.
                        done->m_playing = false;
                        if (Engine::GameObject* hidden = done->_bannerRect.Get())
                            hidden->SetActive(false);
                    }
                });
        });
}

std::string BranchingChoiceSelectNotificationUI::Text() const
{
    const Engine::Text* shown = _notificationText.Get();
    return shown != nullptr ? shown->GetText() : std::string();
}

} // namespace Ruvadi::Cinematics::UI
