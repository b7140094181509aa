/*
 * Runs the popup that crafts one avatar collectable and then equips it. ShowCraftPopup stores the
 * collectable's data, and the later steps work from that copy. A craft goes through the training
 * manager when Tier() finds a training tier and through a blueprint request otherwise; both routes
 * end in the same success or failure handler. Equipping finds conflicting parts, applies the
 * collectable to the player's look and saves it. The constructor registers the elements by suffix
 * for the other methods to find, and callbacks that may come late check m_life before they touch
 * the controller.
 */
#include "avatar/ui/AvatarCollectableCraftController.h"

#include "avatar/api/AvatarHelper.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/ui/CostItemSubController.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/BlueprintHelper.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ConditionalRequirementHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <map>
#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;
namespace G = Protos::Gmt;

namespace
{

// These strings serve twice: added to the controller's id they name the element, and alone they
// are its key in the maps. A suffix changed in one place only would no longer be found.
constexpr const char* kCraftPage = ".rect_costume_craft";
constexpr const char* kEquipPage = ".rect_costume_equip";
constexpr const char* kEquippedPage = ".rect_costume_equipped";
constexpr const char* kCraftButton = ".btn_craft_costume";
// SetGearData fills these lines in this order, and their number is the most attributes it can
// show.
constexpr const char* kGearStats[] = {".gear_on_collect1", ".gear_on_collect2", ".gear_on_collect3"};

// A template by the reference content gives: its name under the kind's prefix, or its full template id.
template <class T> const T* FindByRef(const std::string& ref)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // before boot: no templates
    if (gmt == nullptr || ref.empty())
        return nullptr;
    // The result can be missing, or present with a null pointer inside, so both are tested. In
    // either case the search goes on and tries the reference as a full template id.
    if (auto found = gmt->Find<T>(ref); found && *found != nullptr)
        return *found;
    const auto* envelope = gmt->FindTemplate(ref);
    const auto payload = envelope != nullptr ? Protos::Gmt::OneofMessage(*envelope) : std::nullopt;
    // A full id can name a template of any kind, so the payload is asked for as T and not taken to
    // be one.
    return payload ? payload->template As<T>() : nullptr;
}

// The hero id as the condition's variables read it.
class HeroVariables final : public State::IExpressionVariableProvider
{
public:
    explicit HeroVariables(std::string heroId) : m_heroId(std::move(heroId)) {}
    // The variable's name is ignored: a number reads as 0 and a string as the hero id, whatever
    // the condition asks for.
    [[nodiscard]] double GetDoubleValue(std::string_view) const override { return 0.0; }
    [[nodiscard]] std::string GetStringValue(std::string_view) const override { return m_heroId; }

private:
    std::string m_heroId;
};

} // namespace

// Keeps the elements by suffix. The transparent std::less<> lets a string_view find an entry
// without building a string. The accessors dereference the result of find directly, so they accept
// only suffixes that the constructor has registered.
struct AvatarCollectableCraftController::Elements
{
    std::map<std::string, std::shared_ptr<F::TextElement>, std::less<>> Texts;
    std::map<std::string, std::shared_ptr<F::RectElement>, std::less<>> Rects;
    std::map<std::string, std::shared_ptr<F::ImageElement>, std::less<>> Images;
    std::map<std::string, std::shared_ptr<F::ButtonElement>, std::less<>> Buttons;
    std::shared_ptr<F::ListElement> CostList;

    F::TextElement& Text(std::string_view suffix) const { return *Texts.find(suffix)->second; }
    F::RectElement& Rect(std::string_view suffix) const { return *Rects.find(suffix)->second; }
    F::ImageElement& Image(std::string_view suffix) const { return *Images.find(suffix)->second; }
    F::ButtonElement& Button(std::string_view suffix) const { return *Buttons.find(suffix)->second; }
};

// The base class is initialised first, so Id() can already be used to form the prefix for the cost
// rows. The elements' holder has to exist before the body runs, because the lambdas below write
// into it.
AvatarCollectableCraftController::AvatarCollectableCraftController(std::string id, std::string parentControllerId,
                                                                   Action onCloseOverlay, Action onGearCrafted)
    : BaseSubController(std::move(id)),
      _log(&Core::LogGroup::Create("ui.avatar_collectable_craft", Core::LogLevel::Error)),
      _costItemListSubControllerPrefix(Id() + ".cost_list.list_sub_"),
      _parentControllerId(std::move(parentControllerId)), _onCloseOverlay(std::move(onCloseOverlay)),
      _onGearCrafted(std::move(onGearCrafted)), _elements(std::make_unique<Elements>())
{
    const std::string& parent = _parentControllerId;
    auto& e = *_elements;
    // The suffix is both the map key and the end of the element's id, and the helpers for rects
    // and buttons below keep to the same scheme.
    const auto text = [&](const char* suffix, const char* initial)
    {
        e.Texts[suffix] = F::MakeElement<F::TextElement>(Id() + suffix, parent, std::string(initial));
    };
    text(".txt_costume_craft_name", "");
    text(".costume_craft_materials_req", "Materials Required");
    text(".gear_slot_text", "");
    for (const char* stat : kGearStats)
        text(stat, "");
    text(".gear_level_req", "");
    text(".level_up_prompt", "Level Ally to Unlock Craft");
    const auto rect = [&](const char* suffix, bool shown)
    {
        e.Rects[suffix] = F::MakeElement<F::RectElement>(Id() + suffix, parent, shown);
    };
    // The three pages start hidden and are switched on by the methods that open them. Of these
    // rects only the cost area starts shown.
    rect(".costume_craft_ally_info", false);
    rect(".rect_craft_cost", true);
    rect(kCraftPage, false);
    rect(kEquipPage, false);
    rect(kEquippedPage, false);
    rect(".gear_effect_rect", false);
    for (const char* suffix : {".img_costume", ".costume_crafted", ".ally_icon"})
        e.Images[suffix] = F::MakeElement<F::ImageElement>(Id() + suffix, parent, std::string(), 1.0F);
    const auto button = [&](const char* suffix, std::function<void()> action)
    {
        e.Buttons[suffix] = F::MakeElement<F::ButtonElement>(Id() + suffix, parent, std::string(), std::string(),
                                                             std::move(action), F::TextReferenceList());
    };
    button(".btn_close_overlay", [this] { OnCloseOverlay(); });
    button(kCraftButton, [this] { CraftCostume(); });
    button(".btn_costume_equip", [this] { OnEquipCostume(); });
    e.CostList = F::MakeElement<F::ListElement>(Id() + ".cost_list", parent);
}

// Defined here because Elements is complete only in this file, and the unique_ptr needs the full
// type to delete it.
AvatarCollectableCraftController::~AvatarCollectableCraftController() = default;

// Returns null for a suffix that was never registered, unlike the accessor in Elements. The three
// lookups below follow the same rule.
const F::TextElement* AvatarCollectableCraftController::Text(std::string_view suffix) const
{
    const auto found = _elements->Texts.find(suffix);
    return found != _elements->Texts.end() ? found->second.get() : nullptr;
}
const F::RectElement* AvatarCollectableCraftController::Rect(std::string_view suffix) const
{
    const auto found = _elements->Rects.find(suffix);
    return found != _elements->Rects.end() ? found->second.get() : nullptr;
}
const F::ImageElement* AvatarCollectableCraftController::Image(std::string_view suffix) const
{
    const auto found = _elements->Images.find(suffix);
    return found != _elements->Images.end() ? found->second.get() : nullptr;
}
const F::ButtonElement* AvatarCollectableCraftController::Button(std::string_view suffix) const
{
    const auto found = _elements->Buttons.find(suffix);
    return found != _elements->Buttons.end() ? found->second.get() : nullptr;
}

// Asks the training manager anew on each call instead of keeping a pointer, so the answer can
// change between opening the popup and the reply to a craft. Null means that the collectable is
// treated as a blueprint.
const G::TrainingNodeTierProto* AvatarCollectableCraftController::Tier() const
{
    const auto* training = Core::Singleton<Progression::ITrainingManager>::Get(); // absent: every card is a blueprint
    if (training == nullptr || _avatarCollectableUIData.CharacterId.empty())
        return nullptr;
    return training->GetTrainingNodeTier(_avatarCollectableUIData.CharacterId, _avatarCollectableUIData.NodeId,
                                         _avatarCollectableUIData.TierIdx);
}

// --- Opening

void AvatarCollectableCraftController::ShowCraftPopup(const Progression::AvatarCollectableUIData& data)
{
    // Stored before anything else, because Tier(), SetCostData and SetGearData read this copy and
    // not the argument.
    _avatarCollectableUIData = data;
    const auto* tier = Tier();
    std::string costBoxId;
    if (tier != nullptr)
    {
        SetAllyDataForCostumeCraft(*tier);
        // A tier brings its own cost box. Only without a tier does the cost come from the
        // collectable's blueprint.
        costBoxId = tier->RefCbpCostBox;
    }
    else
        costBoxId = data.AvatarCollectableProto.RefCbpBlueprintCraftingCost;
    SetCostData(costBoxId);
    // For a tier the ally info is already shown by now. This call matters for a blueprint opened
    // after a tier, where it hides what the earlier card left behind.
    _elements->Rect(".costume_craft_ally_info").SetActive(tier != nullptr, false);
    _elements->Image(".img_costume")
        .SetImagePath(F::UIAssetLoadHelper::GetAvatarCollectableIcon(data.AvatarCollectableId), {});
    // The collectables' table keys a name by the template id, kind prefix and all, as the tier's reference leaves
    // it out.
    _elements->Text(".txt_costume_craft_name")
        .SetText(F::UILocsHelpers::GetAvatarCollectableLocsKey(AvatarHelper::LookId(data.AvatarCollectableId)), {});
    _elements->Rect(kCraftPage).SetActive(true, false);
    SetGearData();
}

void AvatarCollectableCraftController::SetAllyDataForCostumeCraft(const G::TrainingNodeTierProto& tier)
{
    _elements->Rect(".costume_craft_ally_info").SetActive(true, false);
    _elements->Image(".ally_icon")
        .SetImagePath(F::UIAssetLoadHelper::GetPortraitId(_avatarCollectableUIData.CharacterId), {});
    if (const auto* condition = FindByRef<G::ConditionalProto>(tier.RefCondAvailabilityCond))
    {
        // Passed to the helper by address, so it is a named local that lives through the whole
        // loop.
        const HeroVariables hero(_avatarCollectableUIData.CharacterId);
        for (const auto& requirement :
             F::ConditionalRequirementHelper::GetRequirementsFromConditional(*condition, &hero))
            if (requirement.Requirement() == F::RequirementType::CharacterLevel)
            {
                // The first character level requirement wins and ends the search: a value of 20
                // shows as "Lv 20". A requirement without a value leaves just the "Lv " in front.
                _elements->Text(".gear_level_req").SetText("Lv " + requirement.Value().value_or(std::string()), {});
                return;
            }
    }
    // Reached when the condition is not found or names no character level. The question mark also
    // overwrites the level of the card shown before.
    _log->Warning("Ally level requirement not found in gear item");
    _elements->Text(".gear_level_req").SetText("Lv ?", {});
}

void AvatarCollectableCraftController::SetCostData(const std::string& costBoxId)
{
    const auto* costBox = FindByRef<G::CostBoxProto>(costBoxId);
    auto& e = *_elements;
    // The optional pieces are hidden first, so each state below only has to switch on what it
    // needs. The popup is used for one card after another, and without this the prompt or the
    // crafted mark of the last card would stay.
    e.Text(".level_up_prompt").SetActive(false);
    e.Image(".costume_crafted").SetActive(false);
    e.Text(".costume_craft_materials_req").SetActive(false);
    e.CostList->SetActive(false);
    auto& craft = e.Button(kCraftButton);
    // Locked and completed tiers return before the cost is looked at. Their cost list stays
    // hidden, and the row controllers are kept for the next card.
    switch (_avatarCollectableUIData.TierUIState)
    {
    case Progression::TierUIState::LOCKED:
        craft.SetActive(false);
        e.Text(".level_up_prompt").SetActive(true);
        return;
    case Progression::TierUIState::COMPLETED:
        e.Image(".costume_crafted").SetActive(true);
        craft.SetActive(false);
        return;
    default:
        break;
    }
    // A reference that finds no template and a box without items are treated alike: there is
    // nothing to list, so the whole cost area is hidden.
    if (costBox == nullptr || costBox->Items.empty())
    {
        e.Text(".costume_craft_materials_req").SetActive(false);
        e.Rect(".rect_craft_cost").SetActive(false, false);
        return;
    }
    e.CostList->SetActive(true);
    e.Text(".costume_craft_materials_req").SetActive(true);
    bool changed = false;
    for (std::size_t i = 0; i < costBox->Items.size(); ++i)
    {
        const G::CostItem& item = costBox->Items[i];
        // Rows are reused by position. Going from two rows to three items updates rows 0 and 1 and
        // creates row 2, whose id ends in its index; only the new row sets the changed flag.
        if (i < _costItemSubControllers.size())
            _costItemSubControllers[i]->SetCost(item);
        else
        {
            _costItemSubControllers.push_back(std::make_shared<CostItemSubController>(
                _costItemListSubControllerPrefix + std::to_string(i), _parentControllerId, item));
            changed = true;
        }
    }
    // Handles the other direction: going from three rows to one item drops rows 1 and 2, so no
    // material of the last card is left in the list.
    if (_costItemSubControllers.size() > costBox->Items.size())
    {
        _costItemSubControllers.resize(costBox->Items.size());
        changed = true;
    }
    // The whole box decides, as the server does: two lines of one item need their counts together.
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // absent before boot: nothing is affordable
    craft.SetActive(true);
    // Set again on every pass that gets this far, so the button follows what the vault holds now
    // and not what it held for the last card.
    craft.SetInteractable(vault != nullptr && vault->CanPlayerAffordCost(costBox));
    // Undoes the hiding done for an earlier card that had no cost.
    e.Rect(".rect_craft_cost").SetActive(true, false);
    // The list needs new data only when controllers were added or dropped. When the count is the
    // same, SetCost has already updated the rows and the refresh below is enough.
    if (changed)
    {
        // A separate vector of the interface type, so later changes to _costItemSubControllers do
        // not alter the one given to the list.
        auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_costItemSubControllers.begin(),
                                                                                      _costItemSubControllers.end());
        e.CostList->SetListData(std::move(rows));
    }
    e.CostList->RefreshList();
}

void AvatarCollectableCraftController::SetGearData()
{
    const auto& collectable = _avatarCollectableUIData.AvatarCollectableProto;
    // Only a collectable of the part kind has a part type. For the others UNSET is used, and the
    // slot id can still be formed.
    const auto type = collectable.CollectableCase() == G::AvatarCollectableProto::CollectableOneofCase::Part
                          ? collectable.Part().Type
                          : G::AvPartProto_Type::UNSET;
    // The prefix and the enum name make the key for the text table: a type named HAIR gives
    // "PartType.HAIR".
    const std::string slotId = "PartType." + std::string(Protocol::EnumName(type));
    const auto* texts = Core::Singleton<F::ITextManager>::Get(); // absent before the text tables: the id shows
    _elements->Text(".gear_slot_text")
        .SetText(texts != nullptr
                     ? texts->GetGeneralTableTextValueKey(F::TableEnum::UI, F::GeneralFieldEnum::Name, slotId)
                     : slotId,
                 {});
    if (collectable.GearAttributes.empty())
    {
        _elements->Rect(".gear_effect_rect").SetActive(false, false);
        return;
    }
    _elements->Rect(".gear_effect_rect").SetActive(true, false);
    // The lines are hidden before they are filled, as this collectable may have fewer attributes
    // than the one shown before.
    for (const char* stat : kGearStats)
        _elements->Text(stat).SetActive(false);
    std::size_t shown = 0;
    for (const auto& attribute : collectable.GearAttributes)
    {
        // Both conditions must hold for an entry to be skipped. A real attribute with 0 points
        // still takes a line and reads "+0".
        if (attribute.AttributeType == G::GearAttributeTypes::None && attribute.PointsForAttribute == 0)
            continue; // an empty entry
        // The counter counts filled lines, not entries read, so skipped entries use up no line.
        // The test comes before the array is indexed: a fourth real attribute logs the error and
        // leaves the first three on screen.
        if (shown == std::size(kGearStats))
        {
            _log->Error("Too many gear stat effects");
            return;
        }
        auto& text = _elements->Text(kGearStats[shown++]);
        text.SetActive(true);
        text.SetText(std::string(Protocol::EnumName(attribute.AttributeType)) + " +" +
                         std::to_string(attribute.PointsForAttribute),
                     {});
    }
}

// --- Crafting

void AvatarCollectableCraftController::CraftCostume()
{
    // Disabled until the outcome is known, so a second press cannot start a second craft. Both
    // outcome handlers enable it again.
    _elements->Button(kCraftButton).SetInteractable(false);
    const auto& data = _avatarCollectableUIData;
    // The callbacks capture the bare this pointer, so they also carry this weak pointer and return
    // at once when it has expired.
    const std::weak_ptr<int> life = m_life;
    if (Tier() != nullptr)
    {
        // The badge goes as soon as the craft is started, before its outcome is known. A failure
        // does not bring it back here.
        if (auto* badges = Core::Singleton<Ruvadi::UI::Screens::IBadgeDisplayManager>::Get()) // absent: no badges
            badges->ClearBadgeAndRemoveBadgeDisplay(kBadgeFeature, data.AvatarCollectableId);
        // Require is used because the manager is known to exist at this point: Tier() returns null
        // without it.
        Core::Singleton<Progression::ITrainingManager>::Require().CompleteTier(
            data.CharacterId, data.NodeId, data.TierIdx,
            [this, life]
            {
                if (life.expired())
                    return;
                // The reply's delta may have moved the tier on; the craft happened all the same.
                if (Tier() == nullptr)
                    _log->Warning("the tier of {0} is no longer listed after its craft",
                                  _avatarCollectableUIData.AvatarCollectableId);
                OnAvatarCollectableCrafted();
            },
            [this, life](const std::string& error)
            {
                if (!life.expired())
                    OnAvatarCollectableCraftFailed(error);
            });
        return;
    }
    // No game server, or a request that cannot be sent, reaches the failure at once.
    State::BlueprintHelper::CraftBlueprint(
        data.AvatarCollectableId,
        [this, life](const Protos::Rpc::CraftBlueprintResponseProto& reply)
        {
            if (life.expired())
                return;
            // A reply that arrives can still be a refusal. Any code but SUCCESS goes to the
            // failure handler, with its name or number as the reason.
            if (reply.Result == Protos::StatusCode::SUCCESS)
                OnAvatarCollectableCrafted();
            else
                OnAvatarCollectableCraftFailed(Protocol::EnumNameOrNumber(reply.Result));
        },
        [this, life](const Platform::Network::RpcException& error)
        {
            if (!life.expired())
                OnAvatarCollectableCraftFailed(error.what());
        });
}

void AvatarCollectableCraftController::OnAvatarCollectableCrafted()
{
    // The button is enabled again even though its page is hidden next, because the same button
    // serves the next card.
    _elements->Button(kCraftButton).SetInteractable(true);
    _elements->Rect(kCraftPage).SetActive(false, false);
    _log->Trace("Avatar collectable crafted. Show gear stats popup");
    // The observer hears of the craft before _onGearCrafted runs. Both are optional and are tested
    // before the call.
    if (m_observers.Crafted)
        m_observers.Crafted(_avatarCollectableUIData.AvatarCollectableId, "SUCCESS");
    if (_onGearCrafted)
        _onGearCrafted();
}

// Leaves the craft page open and the button enabled, so the player can try again without reopening
// the popup.
void AvatarCollectableCraftController::OnAvatarCollectableCraftFailed(const std::string& error)
{
    _elements->Button(kCraftButton).SetInteractable(true);
    _log->Error(kCraftFailed, _avatarCollectableUIData.AvatarCollectableId, error);
    // An empty error is reported as "refused", so the observer still gets a reason it can tell
    // from success.
    if (m_observers.Crafted)
        m_observers.Crafted(_avatarCollectableUIData.AvatarCollectableId, error.empty() ? "refused" : error);
}

// --- Equipping

void AvatarCollectableCraftController::ShowCostumeEquip()
{
    // The pages do not exclude one another by themselves, so showing one means hiding the other
    // two explicitly.
    _elements->Rect(kEquipPage).SetActive(true, false);
    _elements->Rect(kCraftPage).SetActive(false, false);
    _elements->Rect(kEquippedPage).SetActive(false, false);
}

void AvatarCollectableCraftController::OnEquipCostume()
{
    // Stays disabled while the conflicting parts are looked up, so a second press cannot start a
    // second lookup. DoEquip's callback enables it again.
    _elements->Button(".btn_costume_equip").SetInteractable(false);
    DoEquip();
}

void AvatarCollectableCraftController::DoEquip()
{
    // Copied, because another card may be opened before the lookup ends. The callback must put on
    // the collectable that was asked for, not the one stored by then.
    const std::string id = _avatarCollectableUIData.AvatarCollectableId;
    const std::weak_ptr<int> life = m_life;
    // The lookup writes its result into _conflictingPartsCache, which the callback reads once the
    // operation has succeeded.
    AvatarHelper::GetConflictingPartsNonAlloc(id, _conflictingPartsCache, State::FeatureState::Map)
        .OnCompleted(
            [this, life, id](const Engine::AsyncOperation& done)
            {
                if (life.expired())
                    return;
                // Enabled before the outcome is examined, so the early returns below cannot leave
                // the button dead.
                _elements->Button(".btn_costume_equip").SetInteractable(true);
                auto* avatars = Core::Singleton<IAvatarManager>::Get(); // absent: nothing to save, said below
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || avatars == nullptr)
                {
                    _log->Warning("Unsuccessful in attempting to find conflicting parts.");
                    return;
                }
                // A player without an avatar starts from an empty look. The changes are made to
                // this local copy and reach the manager only through the save below.
                Protos::Gmt::PlayerAvatar look = avatars->GetPlayerAvatar().value_or(Protos::Gmt::PlayerAvatar{});
                const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent: preset slot 0
                const auto preset = static_cast<std::int32_t>(players != nullptr ? players->PresetIndex() : 0);
                bool applied = false;
                // Success is reported only through the callback, which sets a local flag by
                // reference. The flag is read on the next line, so this relies on the callback
                // running within the call.
                AvatarHelper::ApplyPartToAvatar(id, *_conflictingPartsCache, look, [&applied] { applied = true; });
                if (!applied)
                {
                    _log->Warning("avatar collectable {0} could not be put on the look", id);
                    return;
                }
                // The equipped page shows once the save is under way: the look has changed.
                _elements->Rect(kEquipPage).SetActive(false, false);
                _elements->Rect(kCraftPage).SetActive(false, false);
                _elements->Rect(kEquippedPage).SetActive(true, false);
                // Holds the id and the life check by value, since the save may finish after this
                // function has returned. Both outcomes share it and differ only in the status they
                // pass.
                const auto saved = [this, life, id](const char* status)
                {
                    if (!life.expired() && m_observers.EquipSaved)
                        m_observers.EquipSaved(id, status);
                };
                avatars->UpdateSavedAvatarData(
                    look, nullptr, preset, [saved] { saved("SUCCESS"); }, [saved] { saved("failed"); });
            });
}

// --- Closing

void AvatarCollectableCraftController::OnCloseOverlay()
{
    // All three pages are hidden whichever one was open, and the owner is told last, when nothing
    // of the popup shows any more.
    _elements->Rect(kEquippedPage).SetActive(false, false);
    _elements->Rect(kCraftPage).SetActive(false, false);
    _elements->Rect(kEquipPage).SetActive(false, false);
    if (_onCloseOverlay)
        _onCloseOverlay();
}

} // namespace Ruvadi::Avatar::UI
