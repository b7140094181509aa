/*
 * Lets the player pick the avatar's animation kit and switches between two model loaders, one for
 * the avatar and one for other characters. Popup buttons and list entries call back into the
 * controller, and a pick waits in _currentAnimKit. Two events drive the rest: opening character
 * select loads the avatar, and confirming the loadout hands the pick to the combat visuals manager
 * and unloads the models. These callbacks capture this, so the controller can be neither copied
 * nor moved.
 */
#include "combat/presentation/ui/PlayerAvatarScreenController.h"

#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;
using Ruvadi::Core::Constants::FightingStyleType;

std::shared_ptr<F::ButtonElement> Button(const char* id, std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(id, PlayerAvatarScreenController::CONTROLLER_ID, std::string(),
                                            std::string(), std::move(onClick), F::TextReferenceList{});
}

} // namespace

const Ruvadi::Core::LogGroup& PlayerAvatarScreenController::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.player_avatar_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

PlayerAvatarScreenController::PlayerAvatarScreenController()
    : BaseController(CONTROLLER_ID),
      _popupParent(F::MakeElement<F::RectElement>("rect_parent_popup", CONTROLLER_ID, false)),
      _availableAnimKitList(F::MakeElement<F::ListElement>("animkit_selection", CONTROLLER_ID)),
      _popupClose(Button("btn_popup_close", [this] { SetAvaliableAnimKitsVisible(false); })),
      _currentAnimKitEntry(Button("btn_current_animkit", [this] { SetAvaliableAnimKitsVisible(true); })),
      _modelLoader(F::MakeElement<F::ModelElement>("character_loader", CONTROLLER_ID)),
      _avatarModelLoader(F::MakeElement<F::ModelElement>("playeravatar_loader", CONTROLLER_ID))
{
    // Needs the elements made above, because it fills the list and may label the current-kit
    // button. Subscribing comes afterwards, so that no event meets a controller without its
    // entries.
    InitAnimKits();
    _chList = StaticCh<EvtStartCombatCharacterSelect>::Subscribe([this](const EvtStartCombatCharacterSelect&)
                                                                 { LoadPlayerModel(); });
    // Joins the first subscription in the same list, so the one Dispose in the destructor ends
    // both.
    _chList.Move(
        StaticCh<EvtConfirmCombatLoadout>::Subscribe([this](const EvtConfirmCombatLoadout&) { SetAnimKit(); }));
}

PlayerAvatarScreenController::~PlayerAvatarScreenController()
{
    // Both handlers use the elements through this, so they are dropped before any member is
    // destroyed.
    _chList.Dispose();
}

F::FieldElementList PlayerAvatarScreenController::FieldElements() const
{
    return {_popupParent, _availableAnimKitList, _popupClose, _currentAnimKitEntry, _modelLoader, _avatarModelLoader};
}

// Clears the list and both vectors' old contents before filling them, so a repeated call replaces
// the entries instead of doubling them.
void PlayerAvatarScreenController::InitAnimKits()
{
    _availableAnimKitList->ForceClearList();
    _availableAnimKits.assign(Ruvadi::Core::Constants::kFightingStyleTypeNames.begin(),
                              Ruvadi::Core::Constants::kFightingStyleTypeNames.end());
    _availableSubController.clear();
    // The same entry objects are held twice: typed in _availableSubController for Entries(), and
    // as ISubController here for the list element.
    auto entries = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    for (std::size_t i = 0; i < _availableAnimKits.size(); ++i)
    {
        // The index in the name table gives the id, so index 3 becomes "animkit_selection.ak_3".
        // The entry reports its name, not its index, when selected.
        auto entry = std::make_shared<AnimKitListItemSubController>(
            kEntryIdPrefix + std::to_string(i), CONTROLLER_ID, _availableAnimKits[i],
            [this](const std::string& name) { OnAnimKitSelected(name); });
        _availableSubController.push_back(entry);
        entries->push_back(std::move(entry));
    }
    _availableAnimKitList->SetListData(std::move(entries));
    auto* visuals = Singleton<ICombatVisualsManager>::Get(); // none: a UI built without the fight's owner
    if (visuals == nullptr)
        return;
    // This only labels the button with the style already in force. _currentAnimKit stays as it
    // was, so confirming without a pick does not write a style back.
    if (visuals->AvatarFightingStyle() != FightingStyleType::None)
    {
        _currentAnimKitEntry->SetText(std::string(FightingStyleTypeName(visuals->AvatarFightingStyle())), {});
        _currentAnimKitEntry->SetActive(true);
    }
    visuals->SetAvatarSecondaryFightingStyle(FightingStyleType::Spellcaster);
}

void PlayerAvatarScreenController::SetAvaliableAnimKitsVisible(bool visible)
{
    _popupParent->SetActive(visible, false);
}

void PlayerAvatarScreenController::OnAnimKitSelected(const std::string& name)
{
    SetAvaliableAnimKitsVisible(false);
    const auto style = Ruvadi::Core::Constants::FightingStyleTypeFromName(name);
    // Tests whether the name is known, not whether the style is None. An unknown name closes the
    // popup but keeps the earlier pick and label, while "None" counts as a pick that SetAnimKit
    // later passes over.
    if (!style)
    {
        Log().Error("no fighting style is named {0}", name);
        return;
    }
    _currentAnimKit = *style;
    _currentAnimKitEntry->SetText(name, {});
    _currentAnimKitEntry->SetActive(true);
    if (auto* road = LoadoutRoad::Observer()) // none outside the app's road
        road->OnAnimKitPicked(name);
}

void PlayerAvatarScreenController::LoadPlayerModel()
{
    // LoadModel's avatar branch unloads only the other loader, so the avatar's own loader is
    // emptied here first.
    _avatarModelLoader->UnloadModel();
    LoadModel(kPlayerAvatar);
}

void PlayerAvatarScreenController::LoadModel(const std::string& characterId)
{
    // The id is captured by value because the callback may run after the caller's string is gone.
    // The current character is published from this callback, not when the load is requested.
    auto onLoaded = [characterId]
    {
        StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter(characterId));
    };
    // Each branch empties the other loader before loading: "PlayerAvatar" clears the character
    // loader, and an id such as "Vex" clears the avatar loader.
    if (characterId == kPlayerAvatar)
    {
        _modelLoader->UnloadModel();
        _avatarModelLoader->LoadPlayerAvatar(std::move(onLoaded));
        return;
    }
    _avatarModelLoader->UnloadModel();
    _modelLoader->LoadCharacterModel(characterId, std::move(onLoaded));
}

void PlayerAvatarScreenController::SetAnimKit()
{
    // With None the manager keeps its style. A real pick is not cleared after use, so the next
    // confirm applies it again unless the player chooses another.
    if (_currentAnimKit != FightingStyleType::None)
    {
        auto& visuals = Singleton<ICombatVisualsManager>::Require();
        visuals.SetAvatarFightingStyle(_currentAnimKit);
        if (auto* road = LoadoutRoad::Observer())
            road->OnAvatarFightingStyle(visuals.ActiveCombatProtoId(), FightingStyleTypeName(_currentAnimKit));
    }
    // Outside the condition, so the models are released even when no kit was picked.
    _modelLoader->UnloadModel();
    _avatarModelLoader->UnloadModel();
}

} // namespace Ruvadi::Combat::Presentation
