/*
 * Plays a scripted visit to the combat character select and prints what the screen reports. Combat
 * events and the LoadoutRoad observer calls record answers, print lines or move m_wait; the taps
 * come from LateUpdate, which handles one wait per frame. The path runs from the scene load to the
 * checks, then through an optional enemy popup, loadout edits and kit choice, and ends on go or
 * back. Each press looks its target up on the shown screen, taps it and lets the interface settle
 * before the next wait is examined. A wait that outlasts its limit fails the step and puts the
 * script to rest.
 */
#include "roads/combat/CharacterSelectRoad.h"

#include "app/common/AppLog.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/ui/CombatLoadoutRecommendationsScreenController.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/FightingStyleType.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "roads/base/RoadSteps.h"
#include "roads/combat/EncounterRoadLines.h"
#include "roads/map/MapTapRoad.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ruvadi::App
{

using Combat::Presentation::LoadoutRoad;

namespace
{

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
    {
        // The separator depends on the text so far, not on the position: "a", "b" gives "a, b",
        // while an empty first item leaves no leading comma.
        if (!text.empty())
            text += ", ";
        text += item;
    }
    return text;
}

// The text without the spaces around it (a row's name may carry a trailing space).
std::string_view Trimmed(std::string_view text)
{
    // Strips spaces only, not tabs or line breaks, and text made of spaces ends up empty. The
    // result points into the caller's text, which has to outlive it.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

// Each phrase completes "gave up waiting to ..." in LateUpdate's failure message, so a new one has
// to read as a verb phrase there.
std::string_view CharacterSelectRoad::WaitName(Wait wait)
{
    switch (wait)
    {
    case Wait::Idle:
        return "rest";
    case Wait::ForScene:
        return "see the scene load";
    case Wait::ForChecks:
        return "see the checks";
    case Wait::EnemyCard:
        return "press the enemy's card";
    case Wait::EnemyPopup:
        return "see the enemy's popup";
    case Wait::EnemyBack:
        return "press the popup's back button";
    case Wait::EnemyClosed:
        return "see the popup close";
    case Wait::Recommended:
        return "press the recommendation switch";
    case Wait::AllySlot:
        return "press an ally slot";
    case Wait::PickerRow:
        return "press the hero's row of the picker";
    case Wait::PickerConfirm:
        return "press the picker's confirm";
    case Wait::ForConfirmed:
        return "hear the slot's answer";
    case Wait::KitButton:
        return "press the kit button";
    case Wait::KitEntry:
        return "press the kit's entry";
    case Wait::Leave:
        return "press go or back";
    }
    return "go on";
}

void CharacterSelectRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road =
        runtime.CreateObject("[character select]", &runtime.PersistentScene()).AddComponent<CharacterSelectRoad>();
    road.m_loadout = options.Loadout;
    if (options.EnemyPreview)
        road.m_enemyPreview = static_cast<std::size_t>(*options.EnemyPreview);
    // A name that matches no style leaves m_animKit empty, and the kit steps are then skipped as
    // if none had been asked for. A known style's numeric value serves as the child index in the
    // kit popup's list.
    if (!options.AnimKit.empty())
        if (const auto style = Core::Constants::FightingStyleTypeFromName(options.AnimKit))
            road.m_animKit = static_cast<std::size_t>(*style);
    // The observer is a plain pointer to this component; OnDestroy takes it back.
    LoadoutRoad::SetObserver(&road);
    // A selection under way keeps the run going until go (or back) is pressed.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_wait != Wait::Idle; });
}

void CharacterSelectRoad::Start()
{
    namespace P = Combat::Presentation;
    // A start event puts the script at the scene wait from wherever it was, so a new selection
    // begins afresh even if the previous one was still under way.
    m_subscriptions = Core::StaticCh<P::EvtStartCombatCharacterSelect>::Subscribe(
        [this](const P::EvtStartCombatCharacterSelect&) { Advance(Wait::ForScene); });
    // Counts only while the scene is awaited: a load reported at another time must not throw a
    // running script back to the checks.
    m_subscriptions.Move(Core::StaticCh<P::EvtCombatCharacterSelectSceneLoaded>::Subscribe(
        [this](const P::EvtCombatCharacterSelectSceneLoaded&)
        {
            if (m_wait == Wait::ForScene)
                Advance(Wait::ForChecks);
        }));
    // Cancelling rests the script from any wait, which also ends its hold on the run through the
    // condition added in Attach.
    m_subscriptions.Move(Core::StaticCh<P::EvtCombatCharacterSelectCanceled>::Subscribe(
        [this](const P::EvtCombatCharacterSelectCanceled&) { Advance(Wait::Idle); }));
}

void CharacterSelectRoad::OnDestroy()
{
    m_subscriptions.Dispose();
    // Cleared only while this road is still the observer, so one registered later keeps its place.
    if (LoadoutRoad::Observer() == this)
        LoadoutRoad::SetObserver(nullptr);
}

void CharacterSelectRoad::Print(const std::string& line) const
{
    if (m_print)
        m_print(line);
    else
        AppLog().Info("{0}", line);
}

// Restarts the give-up clock with every change of wait, so the limit applies to each wait and not
// to the whole script.
void CharacterSelectRoad::Advance(Wait next)
{
    m_wait = next;
    m_waitFrom = GetRuntime().FrameCount();
}

// With no cost items, too many allies, enough health and go off, this gives "start combat screen:
// cost Free, allies over limit, health ok, go disabled".
std::string CharacterSelectRoad::ChecksLine(const StartCombatChecks& checks)
{
    return Core::Format("start combat screen: cost {0}, allies {1}, health {2}, go {3}",
                        checks.CostItems.empty() ? std::string("Free") : Joined(checks.CostItems),
                        checks.AlliesOk ? "ok" : "over limit", checks.HealthOk ? "ok" : "low",
                        checks.GoEnabled ? "enabled" : "disabled");
}

void CharacterSelectRoad::OnLoadoutShown(const std::vector<std::string>& heroes, bool recommended)
{
    Print(Core::Format("character select: {0} [{1}]", recommended ? "recommended" : "loadout", Joined(heroes)));
}

void CharacterSelectRoad::OnEnemyOverview(std::int32_t waves, std::int32_t enemies)
{
    Print(Core::Format("enemy overview: {0} waves, {1} enemies", waves, enemies));
}

void CharacterSelectRoad::OnEnemyPreview(bool shown, std::string_view name, std::string_view level,
                                         std::int32_t bonuses)
{
    // Closing drops a line still held back, so it cannot be printed for a popup that has gone, and
    // raises the flag that the EnemyClosed wait looks for.
    if (!shown)
    {
        m_previewLine.reset();
        m_previewClosed = true;
        Print("enemy preview closed");
        return;
    }
    m_previewClosed = false;
    std::string line = Core::Format("enemy preview: {0} level {1}, {2} faction bonuses", name, level, bonuses);
    // The script's own tap prints its line once the popup shows (for the picture); a popup opened otherwise, at once.
    if (m_wait == Wait::EnemyPopup)
        m_previewLine = std::move(line);
    else
        Print(line);
}

void CharacterSelectRoad::OnDifficulty(std::string_view grade)
{
    Print(Core::Format("difficulty: {0}", grade));
}

void CharacterSelectRoad::OnLoadoutSlotConfirmed(std::int32_t slot, std::string_view hero, std::string_view status)
{
    Print(Core::Format("loadout slot {0} -> {1}: {2}", slot, hero, status));
    // Both slot and hero must match the edit in hand; any other confirmation is printed but does
    // not move the script. The status is printed only and plays no part in the match.
    if (m_wait == Wait::ForConfirmed && slot == m_editSlot && hero == m_editHero)
        m_slotConfirmed = true;
}

void CharacterSelectRoad::OnStartCombatChecks(const StartCombatChecks& checks)
{
    // Stored whatever the current wait is, so checks that arrive before the scene event are not
    // lost. Each report replaces the last, and Leave chooses between go and back by the newest
    // one.
    m_checks = checks;
    Print(ChecksLine(checks));
}

void CharacterSelectRoad::OnAnimKitPicked(std::string_view style)
{
    Print(Core::Format("anim kit: {0}", style));
}

void CharacterSelectRoad::OnAvatarFightingStyle(std::string_view combatProtoId, std::string_view style)
{
    Print(Core::Format("combat {0}: avatar fighting style {1}", EncounterRoadLines::CombatTemplateId(combatProtoId),
                       style));
}

// Finds where to tap the kit popup's entry with this index. No value means "not now": LateUpdate
// asks again each frame until the entry can be tapped or the wait runs out.
std::optional<Engine::Vector2> CharacterSelectRoad::KitEntryPoint(std::size_t index) const
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        if (object->IsDestroyed() || object->Name() != kKitList || !object->ActiveInHierarchy())
            continue;
        const auto& children = object->GetTransform().Children();
        // The index counts inactive children too, so a hidden entry yields no point instead of
        // shifting the later ones down.
        if (index >= children.size())
            return std::nullopt;
        Engine::GameObject& entry = children[index]->Owner();
        const auto* rect = entry.GetComponent<Engine::RectTransform>();
        if (rect == nullptr || !entry.ActiveInHierarchy())
            return std::nullopt;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are taken as opposite ones, so their average is the centre: (100, 200)
        // and (300, 260) give (200, 230).
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        if (!MapTapRoad::TapReaches(GetRuntime(), entry, centre))
            return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> CharacterSelectRoad::EnemyCardPoint(std::size_t index) const
{
    struct Card
    {
        Engine::GameObject* Object;
        Engine::Vector2 Centre;
    };
    // The cards are gathered first and ordered by screen position, so the index does not depend on
    // the order of AllObjects. Centres (50, 200), (300, 500) and (100, 500) sort to (100, 500),
    // (300, 500), (50, 200), and index 1 is the card at (300, 500). Cards share a row only when
    // their y is exactly equal.
    std::vector<Card> cards;
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        if (object->IsDestroyed() || !object->ActiveInHierarchy())
            continue;
        const auto* control = object->GetComponent<UI::Framework::IUIControl>();
        const auto* rect = object->GetComponent<Engine::RectTransform>();
        if (control == nullptr || rect == nullptr || !control->Id().ends_with(kEnemyCardPress))
            continue;
        bool below = false;
        // The control's id ending alone is not enough: the card must also sit somewhere below the
        // enemy overview's root. The climb stops at the first match.
        for (const Engine::Transform* up = object->GetTransform().Parent(); up != nullptr && !below; up = up->Parent())
            below = up->Owner().Name() == kEnemyOverviewRoot;
        if (!below)
            continue;
        const auto corners = rect->GetWorldCorners();
        cards.push_back({object, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}});
    }
    // Top to bottom (screen y grows upwards), then left to right.
    std::sort(cards.begin(), cards.end(),
              [](const Card& a, const Card& b)
              { return a.Centre.y != b.Centre.y ? a.Centre.y > b.Centre.y : a.Centre.x < b.Centre.x; });
    // The range test comes first and guards both reads of cards[index]. A card that the tap would
    // not reach gives no point, and no neighbour is tapped in its place.
    if (index >= cards.size() || !MapTapRoad::TapReaches(GetRuntime(), *cards[index].Object, cards[index].Centre))
        return std::nullopt;
    return cards[index].Centre;
}

bool CharacterSelectRoad::EnemyPopupShown() const
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        if (object->IsDestroyed() || object->Name() != kEnemyPopup || !object->ActiveInHierarchy())
            continue;
        // An object with the popup's name outside the enemy overview does not count, and the
        // search goes on past it.
        for (const Engine::Transform* up = object->GetTransform().Parent(); up != nullptr; up = up->Parent())
            if (up->Owner().Name() == kEnemyOverviewRoot)
                return true;
    }
    return false;
}

// Starts the loadout edits from the first hero on every visit. With no heroes asked for, the
// recommendation switch is left alone and the script goes straight to the kit, or to leaving when
// there is no kit either.
void CharacterSelectRoad::AfterChecks()
{
    m_nextSlot = 0;
    if (!m_loadout.empty())
        Advance(Wait::Recommended);
    else
        Advance(m_animKit ? Wait::KitButton : Wait::Leave);
}

// Finds the press button of the row that shows this hero. Name and button are looked up within one
// row, so the button tapped belongs to the name that matched.
std::optional<Engine::Vector2> CharacterSelectRoad::PickerRowPoint(const std::string& hero) const
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        if (object->IsDestroyed() || object->Name() != kPickerList || !object->ActiveInHierarchy())
            continue;
        for (const Engine::Transform* row : object->GetTransform().Children())
        {
            Engine::GameObject* name = nullptr;
            Engine::GameObject* button = nullptr;
            // The row's name text and press button, wherever the row's document puts them.
            std::vector<const Engine::Transform*> open{row};
            // Walks the row's whole subtree with its own stack. If several objects carry one of
            // the two names, the last one visited is used.
            while (!open.empty())
            {
                const Engine::Transform* at = open.back();
                open.pop_back();
                if (at->Owner().Name() == kItemName)
                    name = &at->Owner();
                if (at->Owner().Name() == kItemButton)
                    button = &at->Owner();
                for (const Engine::Transform* child : at->Children())
                    open.push_back(child);
            }
            const auto* text = name != nullptr ? name->GetComponent<Engine::Text>() : nullptr;
            if (text == nullptr || button == nullptr || !button->ActiveInHierarchy() ||
                Trimmed(text->GetText()) != hero)
                continue;
            const auto* rect = button->GetComponent<Engine::RectTransform>();
            if (rect == nullptr)
                continue;
            const auto corners = rect->GetWorldCorners();
            const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
            // A matching row whose button the tap would not reach is passed over; if no other row
            // fits, the caller tries again next frame.
            if (MapTapRoad::TapReaches(GetRuntime(), *button, centre))
                return centre;
        }
    }
    return std::nullopt;
}

// Chooses the slot and hero of the next press from what the roster holds now. It reads
// m_loadout[m_nextSlot], so m_nextSlot must be in range, which NextAfterLoadout ensures before it
// enters AllySlot.
void CharacterSelectRoad::PlanNextEdit()
{
    const std::string& wanted = m_loadout[m_nextSlot];
    m_editSlot = static_cast<std::int32_t>(m_nextSlot);
    m_editHero = wanted;
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // none: nothing is placed
    if (roster == nullptr)
        return;
    const auto placed = roster->GetCharactersInLoadout();
    const int other = m_editSlot == 0 ? 1 : 0;
    const auto inOther = placed.find(other);
    // Example: the slots hold Vexa and Tamsin, and Tamsin, Vexa is wanted. Tamsin sits in slot 1,
    // so the first edit puts a spare, say Orrin, there. m_nextSlot stays 0, and the next plan
    // finds Tamsin free for slot 0; Vexa then goes to slot 1.
    if (inOther == placed.end() || inOther->second != wanted)
        return;
    // The picker offers no hero of the other slot: a spare hero takes that slot first, as a player swaps.
    for (const auto& spare : roster->GetUnlockedCharacterKeysSet(false))
    {
        // A spare may be neither this slot's present hero, which the picker for the other slot
        // would not offer, nor any hero of the wanted loadout, which would only need moving again.
        // If none qualifies, the direct edit stays planned.
        const auto here = placed.find(m_editSlot);
        if (spare == wanted || (here != placed.end() && here->second == spare) ||
            std::find(m_loadout.begin(), m_loadout.end(), spare) != m_loadout.end())
            continue;
        m_editSlot = other;
        m_editHero = spare;
        return;
    }
}

const Combat::Presentation::CombatLoadoutRecommendationsScreenController* CharacterSelectRoad::Recommendations()
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
    return ui != nullptr
               ? dynamic_cast<const Combat::Presentation::CombatLoadoutRecommendationsScreenController*>(
                     ui->GetController(Combat::Presentation::CombatLoadoutRecommendationsScreenController::kId))
               : nullptr;
}

// Without the controller nothing counts as pending, so the slot edits are not held up.
bool CharacterSelectRoad::RecommendationsPending()
{
    const auto* recommendations = Recommendations();
    return recommendations != nullptr && recommendations->LoadoutChangeCalls() > 0;
}

bool CharacterSelectRoad::AlreadyPlaced() const
{
    // An edit that places a spare is not the wanted one and never counts as done here; otherwise
    // the caller would step past a slot that still lacks its hero.
    if (m_editSlot != static_cast<std::int32_t>(m_nextSlot) || m_editHero != m_loadout[m_nextSlot])
        return false;
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // none: nothing is placed
    if (roster == nullptr)
        return false;
    const auto placed = roster->GetCharactersInLoadout();
    const auto here = placed.find(m_editSlot);
    return here != placed.end() && here->second == m_editHero;
}

// Closes the loop over the slots: with two heroes it returns to AllySlot while m_nextSlot is 0 or
// 1, and at 2 goes on to the kit or to leaving.
void CharacterSelectRoad::NextAfterLoadout()
{
    if (m_nextSlot < m_loadout.size())
        Advance(Wait::AllySlot);
    else
        Advance(m_animKit ? Wait::KitButton : Wait::Leave);
}

void CharacterSelectRoad::Tap(Engine::Vector2 point)
{
    auto& runtime = GetRuntime();
    // The tap is scheduled for the next frame, not played at once. A caller can therefore still
    // change m_wait or clear flags after Tap and be ready before the interface answers.
    runtime.Extension<Engine::InputState>().Play(Engine::InputScript().Tap(runtime.FrameCount() + 1, point));
    m_settlesAt = runtime.FrameCount() + kSettleFrames;
}

void CharacterSelectRoad::LateUpdate()
{
    // These two waits return before the limit is tested, so neither resting nor a slow scene load
    // can make the script give up.
    if (m_wait == Wait::Idle || m_wait == Wait::ForScene)
        return;
    auto& runtime = GetRuntime();
    const std::int64_t frame = runtime.FrameCount();
    // Settling frames are not taken out of the limit: m_waitFrom is set when the wait begins, and
    // the clock runs on while this returns early.
    if (frame < m_settlesAt)
        return;
    if (frame - m_waitFrom > kGiveUpAfterFrames)
    {
        // The failure is recorded before the script goes to rest, since resting is what releases
        // the run.
        runtime.Extension<RoadSteps>().Fail(kStep,
                                            Core::Format("the screen script gave up waiting to {0} after {1} frames",
                                                         WaitName(m_wait), kGiveUpAfterFrames));
        Advance(Wait::Idle);
        return;
    }
    switch (m_wait)
    {
    case Wait::ForChecks:
        if (!m_checks)
            return;
        if (m_enemyPreview)
            Advance(Wait::EnemyCard);
        else
            AfterChecks();
        return;
    case Wait::EnemyCard:
        if (const auto point = EnemyCardPoint(*m_enemyPreview))
        {
            // Drops any older line, so the one printed belongs to this tap. The wait changes
            // before the tap is played, and OnEnemyPreview therefore holds the new line back.
            m_previewLine.reset();
            Tap(*point);
            Advance(Wait::EnemyPopup);
        }
        return;
    case Wait::EnemyPopup:
        // Printed once the popup has shown for a settling: a picture taken on the line shows it.
        if (m_previewLine && EnemyPopupShown())
        {
            Print(*m_previewLine);
            m_previewLine.reset();
            // A second settling keeps the popup open for a while after its line before the back
            // button is looked for.
            m_settlesAt = frame + kSettleFrames;
            Advance(Wait::EnemyBack);
        }
        return;
    case Wait::EnemyBack:
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kEnemyOverviewRoot, kEnemyPopupBack))
        {
            // Cleared before the tap, so only a closing reported after it ends the next wait. That
            // wait also needs the popup object itself to be gone.
            m_previewClosed = false;
            Tap(*point);
            Advance(Wait::EnemyClosed);
        }
        return;
    case Wait::EnemyClosed:
        if (m_previewClosed && !EnemyPopupShown())
            AfterChecks();
        return;
    case Wait::Recommended:
        // The switch goes off once: the player's preference may have it off already from an earlier run.
        if (const auto* recommendations = Recommendations();
            recommendations != nullptr && !recommendations->UseRecommended())
        {
            NextAfterLoadout();
            return;
        }
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kRecommendationRoot, kRecommendedButton))
        {
            // Does not stay to see the switch go off; AllySlot does the waiting, for as long as
            // loadout changes are pending.
            Tap(*point);
            NextAfterLoadout();
        }
        return;
    case Wait::AllySlot:
    {
        if (RecommendationsPending())
            return; // the switch's writes are still answered: the slots are not what they will be
        // Planned anew on every frame until the slot's button can be tapped, so the edit follows
        // the roster as it is at the press.
        PlanNextEdit();
        if (AlreadyPlaced())
        {
            // The slot holds the hero already (the recommended pair written when the switch went off, say): the
            // picker would not offer it, and nothing needs sending.
            Print(Core::Format("loadout slot {0} -> {1}: already there", m_editSlot, m_editHero));
            ++m_nextSlot;
            NextAfterLoadout();
            return;
        }
        // Slots count from 0 in the roster and from 1 in the screen's names: slot 0 is "ally1".
        const std::string slot = "ally" + std::to_string(m_editSlot + 1);
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, slot, kItemButton))
        {
            Tap(*point);
            Advance(Wait::PickerRow);
        }
        return;
    }
    case Wait::PickerRow:
        if (const auto point = PickerRowPoint(m_editHero))
        {
            // Printed in the frame before the tap: a picture taken on the line shows the open picker.
            Print(Core::Format("slot picker: open for slot {0}", m_editSlot));
            Tap(*point);
            Advance(Wait::PickerConfirm);
        }
        return;
    case Wait::PickerConfirm:
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kPickerRoot, kConfirmButton))
        {
            Tap(*point);
            // Forgets an earlier slot's answer. Clearing after Tap is early enough, because the
            // press is played no sooner than the next frame.
            m_slotConfirmed = false;
            Advance(Wait::ForConfirmed);
        }
        return;
    case Wait::ForConfirmed:
        if (m_slotConfirmed)
        {
            // The picker closes and the overview redraws before the next press.
            m_settlesAt = frame + kPickerClosingFrames;
            // Only the wanted hero in the wanted slot completes a slot. After a spare was placed
            // m_nextSlot stays, and the same slot is planned again.
            if (m_editSlot == static_cast<std::int32_t>(m_nextSlot) && m_editHero == m_loadout[m_nextSlot])
                ++m_nextSlot;
            NextAfterLoadout();
        }
        return;
    case Wait::KitButton:
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kScreenRoot, kKitButton))
        {
            Tap(*point);
            Advance(Wait::KitEntry);
        }
        return;
    case Wait::KitEntry:
        // m_animKit is set whenever this wait is reached, because KitButton is entered only when
        // it has a value.
        if (const auto point = KitEntryPoint(*m_animKit))
        {
            // As the picker's line: the kit popup is still open at the end of this frame.
            Print("anim kit: popup open");
            Tap(*point);
            Advance(Wait::Leave);
        }
        return;
    case Wait::Leave:
    {
        // Go is pressed only if the latest checks enable it; otherwise the script leaves by the
        // back button, so the selection does not stay open.
        const bool go = m_checks && m_checks->GoEnabled;
        const std::string_view button = go ? kGoButton : kBackButton;
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kScreenRoot, button))
        {
            // Rounded for the line only, halves away from zero: 412.5 prints as 413, while the tap
            // uses the exact point.
            Print(Core::Format("start combat screen: {0} at screen ({1}, {2})", go ? "go" : "back",
                               static_cast<int>(std::lround(point->x)), static_cast<int>(std::lround(point->y))));
            Tap(*point);
            // The next opening's checks are its own.
            m_checks.reset();
            Advance(Wait::Idle);
        }
        return;
    }
    case Wait::Idle:
    case Wait::ForScene:
        return;
    }
}

} // namespace Ruvadi::App
