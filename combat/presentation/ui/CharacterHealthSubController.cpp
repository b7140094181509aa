/*
 * Turns global combat events and direct calls from the owner into changes on one actor's set of UI
 * elements. The constructor builds the elements under ids derived from its own id, fills in the
 * fixed data and subscribes last. Channel handlers compare the event's actor id with the stored
 * one and then change an element or pass on to a private helper, while health, shield and damage
 * arrive through public methods. Damage numbers and attribute popups share one launch helper,
 * whose finish callback hides the text again. That callback can outlive the display, so it must
 * never capture the object itself.
 */
#include "combat/presentation/ui/CharacterHealthSubController.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/OnCharacterDeath.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Rect.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RawImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
namespace Gmt = Protos::Gmt::Combat;
using Ruvadi::Core::StaticCh;
using EffectCase = Gmt::CombatCoreStatusEffect::StatusEffectTypeOneofCase;

// Key under which ShowDamageUi hands the hit count to the tween as contextual data.
constexpr const char* kHits = "Hits";

// What the status line needs from an effect, whatever its kind. A null Label is the sign that
// there is no effect to show, so test it before reading the other two fields.
struct EffectLine
{
    const char* Label = nullptr;
    std::int32_t TurnCount = 0;
    Gmt::TurnOrActionPoint Mode{};
};

// The label, count and unit of the effect's kind; no label for an effect of no kind.
EffectLine LineOf(const Gmt::CombatCoreStatusEffect& effect)
{
    // Generic because each effect kind is its own message type; they share only the two field
    // names read here. A new kind must carry TurnCount and StatusEffectUpdateMode to go through
    // it.
    const auto line = [](const char* label, const auto& kind)
    {
        return EffectLine{label, kind.TurnCount, kind.StatusEffectUpdateMode};
    };
    // The labels end in a space and FormatStatusEffect adds another, so two spaces stand before
    // the unit. A kind without a case here falls through to the empty line and is displayed as "NO
    // EFFECT".
    switch (effect.StatusEffectTypeCase())
    {
    case EffectCase::EffectStun:
        return line("STUN ", effect.EffectStun());
    case EffectCase::EffectBound:
        return line("BOUND ", effect.EffectBound());
    case EffectCase::EffectWeakened:
        return line("WEAKENED ", effect.EffectWeakened());
    case EffectCase::EffectEnhanced:
        return line("ENHANCED ", effect.EffectEnhanced());
    case EffectCase::EffectMegaboosted:
        return line("MEGABOOSTED ", effect.EffectMegaboosted());
    case EffectCase::EffectProtected:
        return line("PROTECTED ", effect.EffectProtected());
    case EffectCase::EffectBlocking:
        return line("BLOCKING ", effect.EffectBlocking());
    case EffectCase::EffectDodging:
        return line("DODGING ", effect.EffectDodging());
    case EffectCase::None:
        break;
    }
    return {};
}

// Lets handlers compare ids without a null check of their own: an event without an entity yields
// -1, which matches no display unless its actor id is -1.
int EntityId(const Core::IEntity* entity)
{
    return entity != nullptr ? entity->Id() : -1;
}

// Resets and starts the tween; when its sequence ends it is reset, the text hidden and onDismiss run. The end may
// be reported after the display has gone, so only the shared elements are held, weakly.
void LaunchPopup(const std::shared_ptr<F::TweenElement>& tween, const std::shared_ptr<F::TextElement>& text,
                 std::function<void()> onDismiss)
{
    // Rewinding first makes a popup that is still running start over from the beginning instead of
    // continuing halfway.
    tween->ResetSequence();
    tween->StartSequence(
        [weakTween = std::weak_ptr<F::TweenElement>(tween), weakText = std::weak_ptr<F::TextElement>(text),
         onDismiss = std::move(onDismiss)]
        {
            // Each element is locked separately, since either may be gone by now. The rewind
            // leaves the tween ready for its next launch, and hiding the text undoes the
            // SetActive(true) that the callers do before launching.
            if (const auto shown = weakTween.lock())
                shown->ResetSequence();
            if (const auto shownText = weakText.lock())
                shownText->SetActive(false);
            // Damage, splash and piercing popups pass an empty function, and calling an empty
            // std::function would throw.
            if (onDismiss)
                onDismiss();
        });
}

} // namespace

const Ruvadi::Core::LogGroup& CharacterHealthSubController::Log()
{
    // Created on the first call and kept as a reference, so later calls return the same group
    // without creating it again.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.character_health_sub_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

CharacterHealthSubController::CharacterHealthSubController(
    std::string id, std::string parentControllerId, std::int32_t actorId, ActorVisuals* actorVisuals,
    std::int32_t maxEnergy, const std::optional<std::vector<std::string>>& characterFactions,
    std::int32_t characterLevel)
    : BaseSubController(std::move(id)), _actorVisuals(actorVisuals), _parentControllerId(std::move(parentControllerId)),
      _actorId(actorId)
{
    (void)maxEnergy;
    // Taken from the member because the constructor's parameter was already moved from in the
    // initializer list.
    const std::string& parent = _parentControllerId;
    const auto rect = [&](std::string_view name, bool active)
    {
        return F::MakeElement<F::RectElement>(ElementId(name), parent, active);
    };
    const auto image = [&](std::string_view name, float fill)
    {
        return F::MakeElement<F::ImageElement>(ElementId(name), parent, std::string(), fill);
    };
    const auto text = [&](std::string_view name)
    {
        return F::MakeElement<F::TextElement>(ElementId(name), parent, std::string());
    };
    // Tweens are made without a finish callback or data; both are supplied when a popup is
    // launched.
    const auto tween = [&](std::string_view name)
    {
        return F::MakeElement<F::TweenElement>(ElementId(name), parent, std::function<void()>(),
                                               std::shared_ptr<const F::TweenElementData::ContextualData>());
    };

    _hpBarParent = rect("rect_hp_parent", true);
    _parentRect = rect("rect_enemy_parent", true);
    _healthParent = image("health_background", 1.0f);
    _healthBar = image("img_health_fill", 1.0f);
    _healthSegment = F::MakeElement<F::RawImageElement>(ElementId("img_health_segment"), parent, std::string());
    _shieldBar = image("img_shield_fill", 1.0f);
    _shieldSegment = F::MakeElement<F::RawImageElement>(ElementId("img_shield_segment"), parent, std::string());
    _factionIcon = image("img_faction", 1.0f);
    // Two text and tween pairs let a second hit appear while the first number is still animating.
    // Both texts start hidden, and ShowDamageUi reveals the one it uses.
    _damageOutput1 = text("text_damage_output_1");
    _damageOutput1->SetActive(false);
    _damageOutput2 = text("text_damage_output_2");
    _damageOutput2->SetActive(false);
    _koParent = rect("rect_ko_parent", false);
    _koIndicator = image("img_ko_indicator", 1.0f);
    _procList = F::MakeElement<F::ListElement>(ElementId("proc_list"), parent);
    _popupTween = tween("tween_popup");
    _popupTween2 = tween("tween_popup2");
    // Hidden until a faction is known. The two fill images start at 0 and the base icon at 1, so
    // the indicator first shows an uncharged icon.
    _abilityIndicatorParent = rect("rect_ability_parent", false);
    _abilityFillablePlate = image("img_ability_iconPlate_fill", 0.0f);
    _abilityFillableIcon = image("img_ability_icon_fill", 0.0f);
    _abilityBaseIcon = image("img_ability_icon", 1.0f);
    _statusEffectText = text("text_status_display");
    _statusAttributeText = text("text_attribute_display");
    _statusAttributeText->SetActive(false);
    _popupTween3 = tween("tween_popup3");
    _levelText = text("text_char_level");
    // The trailing dot makes the display's id a prefix: for "enemy_controller.7" the handler gets
    // "enemy_controller.7.".
    _procIconHandler = std::make_unique<ProcIconSubController::ProcIconHandler>(Id() + ".", parent);

    SetLevelText(characterLevel);
    // The text is prepared now but stays hidden until SetVisibility is called with setTo true and
    // onlyBars false.
    _levelText->SetActive(false);
    // Only the first faction counts. Its icon goes on three images: the charge fill, the base icon
    // beneath the charge, and the separate faction icon.
    if (characterFactions.has_value() && !characterFactions->empty())
    {
        const std::string icon = UI::Framework::UIAssetLoadHelper::GetFactionIconId(characterFactions->front());
        _abilityFillableIcon->SetImagePath(icon, {});
        _abilityBaseIcon->SetImagePath(icon, {});
        _factionIcon->SetImagePath(icon, {});
        _factionIcon->SetActive(true);
        _abilityIndicatorParent->SetActive(true, false);
    }
    else
    {
        _factionIcon->SetActive(false);
    }
    // Must stay last: the handlers dereference the elements and the proc handler without null
    // checks, so all of them have to exist before an event can arrive.
    Subscribe();
}

CharacterHealthSubController::~CharacterHealthSubController()
{
    // The popups' callbacks hold only the elements and the ricochet flag, so a popup that ends later is harmless.
    // The frame loop its watch runs on is gone at the very end of a run, when nothing is left to stop.
    if (Ruvadi::Core::Singleton<Ruvadi::Core::IUpdateManager>::Get() != nullptr)
        _popupTween->StopSequence();
}

// The handlers capture this, so they must not run after the display is gone. Called once, from the
// constructor; nothing subscribes again after Dispose.
void CharacterHealthSubController::Subscribe()
{
    auto& subs = _subscriptions;
    subs.Move(StaticCh<ProcAddEvt>::Subscribe(
        [this](const ProcAddEvt& evt)
        {
            if (evt.ActorID != _actorId)
                return;
            _procIconHandler->SetProc(evt.ProcToAdd, evt.ProcType, evt.TurnsLeft);
            RefreshProcList();
        }));
    subs.Move(StaticCh<ProcRemoveEvt>::Subscribe(
        [this](const ProcRemoveEvt& evt)
        {
            // A remove event takes one off the proc's duration rather than dropping the proc
            // outright. The list is refreshed whatever the call returns.
            if (evt.ActorID != _actorId)
                return;
            (void)_procIconHandler->AddDurationToProc(evt.ProcToRemove, -1);
            RefreshProcList();
        }));
    subs.Move(StaticCh<FriendlyPlayerCharAbilityUpdate>::Subscribe(
        [this](const FriendlyPlayerCharAbilityUpdate& evt)
        {
            // Guards front(), which is undefined on an empty vector. Only the first energy is
            // used, and the actor check is left to SetAbilityFill.
            if (!evt.CharacterEnergies.empty())
                SetAbilityFill(evt.ActorId, evt.CharacterEnergies.front());
        }));
    subs.Move(StaticCh<EnemyCharAbilityUpdate>::Subscribe(
        [this](const EnemyCharAbilityUpdate& evt)
        {
            if (!evt.CharacterEnergies.empty())
                SetAbilityFill(evt.ActorId, evt.CharacterEnergies.front());
        }));
    subs.Move(StaticCh<OnCharacterDeath>::Subscribe([this](const OnCharacterDeath& evt)
                                                    { OnCharacterKnockedOut(evt.DyingCharacter); }));
    // The one handler besides the knock-out's that has no id check of its own here; this one
    // applies to every display, as the whole scene is going. The list lets go of its entries
    // before the handler resets them.
    subs.Move(StaticCh<UnLoadCombatVisualsScene>::Subscribe(
        [this](const UnLoadCombatVisualsScene&)
        {
            _procList->SetListData(nullptr);
            _procIconHandler->ResetAll();
        }));
    // Add and update events both overwrite the whole line, so it shows the latest effect reported
    // for this actor, not a collection.
    subs.Move(StaticCh<Core::EventAddStatusEffect>::Subscribe(
        [this](const Core::EventAddStatusEffect& evt)
        {
            if (EntityId(evt.Entity) == _actorId)
                ShowStatusEffect(evt.StatusEffectToAdd);
        }));
    subs.Move(StaticCh<Core::EventUpdateStatusEffect>::Subscribe(
        [this](const Core::EventUpdateStatusEffect& evt)
        {
            if (EntityId(evt.Entity) == _actorId)
                ShowStatusEffect(evt.StatusEffectToUpdate);
        }));
    subs.Move(StaticCh<Core::EventRemoveStatusEffect>::Subscribe(
        [this](const Core::EventRemoveStatusEffect& evt)
        {
            if (EntityId(evt.Entity) == _actorId)
                _statusEffectText->SetText(std::string(), {});
        }));
    subs.Move(StaticCh<SplashDamageEvt>::Subscribe(
        [this](const SplashDamageEvt& evt)
        {
            if (evt.ActorID == _actorId)
                ShowAttributePopup("SPLASH", false);
        }));
    subs.Move(StaticCh<ShieldPiercingDamageEvt>::Subscribe(
        [this](const ShieldPiercingDamageEvt& evt)
        {
            if (evt.ActorID == _actorId)
                ShowAttributePopup("PIERCING", false);
        }));
    subs.Move(StaticCh<RicochetDamageEvt>::Subscribe(
        [this](const RicochetDamageEvt& evt)
        {
            // Further ricochet hits are ignored while a ricochet popup is showing, so a burst of
            // bounces gives one popup. Splash and piercing hits have no such check and restart the
            // shared tween each time.
            if (evt.TargetActorID == _actorId && !*_isAttributePopupActive)
                ShowAttributePopup("RICOCHET", true);
        }));
}

void CharacterHealthSubController::Dispose()
{
    _subscriptions.Dispose();
}

// With onlyBars the call stops after the fills, the health background and the ability indicator;
// the procs, texts and level label keep their current state. The knock-out marker is not touched
// either way.
void CharacterHealthSubController::SetVisibility(bool setTo, bool onlyBars)
{
    _healthBar->SetActive(setTo);
    _shieldBar->SetActive(setTo);
    _healthParent->SetActive(setTo);
    _abilityIndicatorParent->SetActive(setTo, false);
    if (onlyBars)
        return;
    _procList->SetActive(setTo);
    _statusEffectText->SetActive(setTo);
    _statusAttributeText->SetActive(setTo);
    _levelText->SetActive(setTo);
}

void CharacterHealthSubController::SetAbilityIndicatorStatus(bool active)
{
    _abilityIndicatorParent->SetActive(active, false);
}

void CharacterHealthSubController::UpdateHealthUi(int updatedHealth, int maxHealth, int difference,
                                                  const std::vector<int>& thresholds)
{
    (void)difference;
    // For example, 75 health of 300 fills a quarter of the bar. The marks are recomputed on each
    // update because the maximum may have changed too.
    _healthBar->SetFillAmount(CombatRatio(updatedHealth, maxHealth));
    SetSegments(*_healthSegment, maxHealth, thresholds);
}

void CharacterHealthSubController::UpdateShieldUi(int updatedShield, int maxShield, int difference,
                                                  const std::vector<int>& thresholds)
{
    (void)difference;
    _shieldBar->SetFillAmount(CombatRatio(updatedShield, maxShield));
    SetSegments(*_shieldSegment, maxShield, thresholds);
}

// Expects thresholds in ascending order, since counting stops at the first one above the maximum.
// With thresholds 100, 200 and 300, a maximum of 250 passes two and gives 3 sections; a maximum of
// exactly 200 also gives 3, as an equal threshold counts as passed. An empty list gives 1.
int CharacterHealthSubController::SegmentSections(int maximum, const std::vector<int>& thresholds)
{
    int passed = 0;
    for (const int threshold : thresholds)
    {
        if (threshold > maximum)
            break;
        ++passed;
    }
    return passed + 1;
}

void CharacterHealthSubController::SetSegments(UI::Framework::RawImageElement& element, int amount,
                                               const std::vector<int>& thresholds)
{
    // The section count becomes the width of the UV rectangle, so a width of 3 spans the segment
    // texture three times across the bar. The height stays 1.
    element.SetUVRect(Engine::Rect{0.0f, 0.0f, static_cast<float>(SegmentSections(amount, thresholds)), 1.0f});
}

void CharacterHealthSubController::ShowDamageUi(int damage, int numberOfHits)
{
    // Flipped before use: the switch starts false, so the first hit takes output 1, the second
    // output 2, and the third returns to output 1, restarting its tween if it is still running.
    _popupSwitch = !_popupSwitch;
    auto contextual = std::make_shared<F::TweenElementData::ContextualData>();
    contextual->emplace(kHits, std::int32_t{numberOfHits});
    const auto& text = _popupSwitch ? _damageOutput1 : _damageOutput2;
    const auto& tween = _popupSwitch ? _popupTween : _popupTween2;
    text->SetText(std::to_string(damage), {});
    text->SetActive(true);
    // The hit count is set before the launch so that it is in place when the sequence starts.
    tween->SetContextualData(std::move(contextual));
    LaunchPopup(tween, text, {});
}

void CharacterHealthSubController::SetAbilityFill(std::int32_t actorId, float chargePercent)
{
    // Both ability channels carry updates for other actors as well, and this is where those are
    // dropped.
    if (actorId != _actorId)
        return;
    _abilityFillablePlate->SetFillAmount(chargePercent);
    _abilityFillableIcon->SetFillAmount(chargePercent);
}

void CharacterHealthSubController::SetLevelText(std::int32_t characterLevel)
{
    std::string shown;
    // The level travels as a number token holding its decimal text, so the localized string
    // decides where it appears.
    const std::vector<UI::Framework::TextReference> tokens{
        UI::Framework::TextReference(UI::Framework::TokenTypeEnum::Number, std::to_string(characterLevel))};
    // Without a text manager (a run without texts) or without the key the label stays empty.
    const auto* texts = Ruvadi::Core::Singleton<UI::Framework::ITextManager>::Get();
    // A failed lookup might leave something in the output string, hence the explicit clear.
    if (texts == nullptr || !texts->TryResolveString(LOC_ENEMY_LEVEL_TEXT, shown, &tokens))
        shown.clear();
    _levelText->SetText(std::move(shown), {});
}

// A stun of 2 turns gives "STUN", two spaces, then "Turns : <color=#FCD139>2</color>" and a
// closing space. Any mode other than ActionPoints is worded as "Turns".
std::string CharacterHealthSubController::FormatStatusEffect(const Protos::Gmt::Combat::CombatCoreStatusEffect& effect)
{
    const EffectLine line = LineOf(effect);
    if (line.Label == nullptr)
        return "NO EFFECT";
    std::string text = line.Label;
    text += ' ';
    text += line.Mode == Gmt::TurnOrActionPoint::ActionPoints ? "AP" : "Turns";
    text += " : <color=";
    text += kStatusEffectNumberColor;
    text += '>';
    text += std::to_string(line.TurnCount);
    text += "</color> ";
    return text;
}

void CharacterHealthSubController::ShowStatusEffect(const Protos::Gmt::Combat::CombatCoreStatusEffect& effect)
{
    _statusEffectText->SetText(FormatStatusEffect(effect), {});
}

void CharacterHealthSubController::ShowAttributePopup(std::string_view text, bool ricochet)
{
    // The three attribute popups share one tween, and a launch replaces the finish callback of the one before.
    // The flag therefore follows the popup now showing: a splash or piercing popup that cuts a ricochet's short
    // clears it, since that ricochet's dismissal will never run and would otherwise bar every later ricochet.
    *_isAttributePopupActive = ricochet;
    std::function<void()> onDismiss;
    if (ricochet)
    {
        // Captures a copy of the shared pointer instead of this, so the flag can still be cleared
        // after the display has been destroyed.
        onDismiss = [flag = _isAttributePopupActive]
        {
            *flag = false;
        };
    }
    _statusAttributeText->SetText(std::string(text), {});
    _statusAttributeText->SetActive(true);
    LaunchPopup(_popupTween3, _statusAttributeText, std::move(onDismiss));
}

void CharacterHealthSubController::RefreshProcList()
{
    // Builds a new vector on each call, converting the handler's entries to the interface type the
    // list takes. The list therefore holds a snapshot, and code that changes the active procs must
    // call this afterwards to make the change visible.
    auto shown = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_procIconHandler->Active.begin(),
                                                                                   _procIconHandler->Active.end());
    _procList->SetListData(std::move(shown));
}

// Reacts only to the death of a character owned by this actor on the opposing side; a missing
// character or owner is ignored. Damage numbers are left alone, so the one from the final hit can
// finish. No method of this class hides the marker again.
void CharacterHealthSubController::OnCharacterKnockedOut(const CombatCharacter* dyingCharacter)
{
    const CombatActor* owner = dyingCharacter != nullptr ? dyingCharacter->OwnerActor : nullptr;
    if (owner == nullptr || owner->IsFriendlySide() || owner->Id() != _actorId)
        return;
    _koParent->SetActive(true, false);
    _hpBarParent->SetActive(false, false);
    _statusEffectText->SetActive(false);
    _abilityIndicatorParent->SetActive(false, false);
    _procList->SetActive(false);
    _statusAttributeText->SetActive(false);
}

} // namespace Ruvadi::Combat::Presentation
