/*
 * Runs one category of the avatar editor, whose configuration may name a part picker, a colour
 * picker, a slider and a weapon selector, with one of each kind in use. The constructor finds
 * these editors and builds the picker items; activating the category fills the panels of
 * AvatarEditorElements and moves the camera. A choice comes back through an item's or the slider's
 * callback and changes the look that ModifiedAvatar() points to. That look belongs to the editor
 * and may be absent, so methods ask for it again rather than keep the pointer. Applying a part can
 * wait, so code after such a wait checks m_life before it touches a member.
 */
#include "social/profile/PlayerProfileCategoryContainsEditorSubController.h"

#include "avatar/api/AvatarHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/RandomSource.h"
#include "protocol/runtime/EnumNames.h"
#include "social/profile/AvatarEditorElements.h"
#include "social/profile/CollectableSubcontroller.h"
#include "social/profile/IAvatarEditor.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileControllerHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Social::Profile
{

namespace G = Protos::Gmt;
using Avatar::AvatarHelper;
using Helper = PlayerProfileControllerHelper;
using EditorCase = G::UIEditor::EditorOneofCase;
using SliderCase = G::SliderEditor::BlendShapeTypeOneofCase;
using PartType = G::AvPartProto_Type;

const Core::LogGroup& PlayerProfileCategoryContainsEditorSubController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.player_profile", Core::LogLevel::Error);
    return s_log;
}

// A category of another type than CategoryWithEditor leaves the editor pointers null and the item
// lists empty, and the other methods take those as having no such editor.
PlayerProfileCategoryContainsEditorSubController::PlayerProfileCategoryContainsEditorSubController(
    std::string id, std::string parentId, G::AvatarUICategory category, IAvatarEditor& editor,
    std::shared_ptr<const AvatarEditorElements> editorElements, SetActiveCallback setActiveCallback)
    : PlayerProfileCategorySubController(std::move(id), std::move(parentId), std::move(category), editor,
                                         std::move(editorElements), std::move(setActiveCallback))
{
    if (_category.CategoryTypeCase() == G::AvatarUICategory::CategoryTypeOneofCase::CategoryWithEditor)
    {
        // Called only where a duplicate is logged, so the category is not turned into text
        // otherwise.
        const auto text = [this]
        {
            return _category.ToString();
        };
        // The pointers kept here point into the editor list of _category itself. That list must
        // not be changed or replaced while this object lives, or they would dangle.
        for (const auto& uiEditor : _category.CategoryWithEditor().Editors)
        {
            switch (uiEditor.EditorCase())
            {
            // The first editor of a kind wins. With a part picker A, a slider and a part picker B,
            // A and the slider are kept while B is logged and gets no items.
            case EditorCase::PartPickerEditor:
                if (_partPickerEditor != nullptr)
                    Log().Error("Should not have two or more part pickers in the same category {0}", text());
                else
                    _partPickerEditor = &uiEditor;
                break;
            case EditorCase::ColorPickerEditor:
                if (_colorPickerEditor != nullptr)
                    Log().Error("Should not have two or more color pickers in the same category {0}", text());
                else
                    _colorPickerEditor = &uiEditor;
                break;
            case EditorCase::SliderEditor:
                if (_sliderEditor != nullptr)
                    Log().Error("Should not have two or more slidersin the same category {0}", text());
                else
                    _sliderEditor = &uiEditor;
                break;
            case EditorCase::WeaponSelectEditor:
                if (_weaponSelectEditor != nullptr)
                    Log().Error("Should not have two or more weapon selectors in the same category {0}", text());
                else
                    _weaponSelectEditor = &uiEditor;
                break;
            default:
                break;
            }
        }
    }
    // Must come last, as it compares each editor with the pointers set above.
    RecreateSubcontrollers();
}

PlayerProfileCategoryContainsEditorSubController::~PlayerProfileCategoryContainsEditorSubController() = default;

// Colours of the category PART belong to a particular part and reach the colour panel through that
// part's item, so a picker for them gets no items of its own here.
bool PlayerProfileCategoryContainsEditorSubController::HasNonPartColorPicker() const
{
    return _colorPickerEditor != nullptr &&
           _colorPickerEditor->ColorPickerEditor().ColorCategory != G::AvColorProto_Category::PART;
}

std::vector<PartType> PlayerProfileCategoryContainsEditorSubController::PartTypes() const
{
    if (_partPickerEditor == nullptr)
        return {};
    return _partPickerEditor->PartPickerEditor().PartTypes;
}

// Loops over a copy, so a handler may add or remove handlers while it runs; such a change counts
// from the next raise. Empty handlers are skipped.
void PlayerProfileCategoryContainsEditorSubController::RaiseCollectableBadgeUpdated()
{
    const auto handlers = _collectableBadgeUpdated;
    for (const auto& handler : handlers)
        if (handler)
            handler();
}

void PlayerProfileCategoryContainsEditorSubController::RecreateSubcontrollers()
{
    // The items keep these callbacks, which hold a plain pointer to this object. The weak
    // reference turns a call that arrives after the category is gone into a no-op.
    const std::weak_ptr<int> life = m_life;
    const auto setCollectable = [this, life](const OwnershipData& data)
    {
        // The click does not wait for the part to be applied; OnSetCollectable announces the
        // change and refreshes the items itself when it is done.
        if (!life.expired())
            static_cast<void>(OnSetCollectable(data));
    };
    const auto badgeUpdated = [this, life]
    {
        if (!life.expired())
            RaiseCollectableBadgeUpdated();
    };
    if (_category.CategoryTypeCase() != G::AvatarUICategory::CategoryTypeOneofCase::CategoryWithEditor)
        return;
    // Editors are matched by address, so a duplicate that the constructor passed over builds
    // nothing. The existing items are handed to the helper along with the new query, and its
    // result replaces them.
    for (const auto& uiEditor : _category.CategoryWithEditor().Editors)
    {
        if (&uiEditor == _colorPickerEditor && HasNonPartColorPicker())
            _colorPickerSubControllers = Helper::CreateCollectableSubcontrollers(
                AvatarHelper::QueryForColorInCategory(uiEditor.ColorPickerEditor().ColorCategory), _colorQueryList,
                _colorListSubPrefix, setCollectable, _parentId, badgeUpdated, _editorElements,
                &_colorPickerSubControllers);
        else if (&uiEditor == _partPickerEditor)
            _partPickerSubControllers = Helper::CreateCollectableSubcontrollers(
                AvatarHelper::QueryForPart(PartTypes()), _partQueryList, _partListSubPrefix, setCollectable, _parentId,
                badgeUpdated, _editorElements, &_partPickerSubControllers,
                &_playerProfileAvatarController.ListedPartColors());
    }
}

// Deactivation needs nothing beyond the base class, since the panels are filled anew on each
// activation.
void PlayerProfileCategoryContainsEditorSubController::SetActive(bool active)
{
    PlayerProfileCategorySubController::SetActive(active);
    if (!active)
        return;
    PopulateEditors();
    if (_category.CategoryTypeCase() == G::AvatarUICategory::CategoryTypeOneofCase::CategoryWithEditor)
        _playerProfileAvatarController.MoveCameraTarget(_category.CategoryWithEditor().CameraState);
}

// Also handles the editors this category lacks: the pickers are given their lists even when empty,
// and the slider and weapon panels are switched off. Otherwise the panels could go on showing what
// another category put there.
void PlayerProfileCategoryContainsEditorSubController::PopulateEditors()
{
    const auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (avatar == nullptr || _editorElements == nullptr)
        return;
    Helper::PopulatePickerEditor(_colorPickerSubControllers, _editorElements->ColorPickerElements, *avatar);
    // A worn part's items put its own colours in the colour panel, after the category's own colours.
    Helper::PopulatePickerEditor(_partPickerSubControllers, _editorElements->PartPickerElements, *avatar);
    PopulateSlider(*avatar);
    const auto& weapons = _editorElements->WeaponSelectorElements;
    if (weapons.RectElement)
        weapons.RectElement->SetActive(_weaponSelectEditor != nullptr, false);
    if (_weaponSelectEditor != nullptr)
        UpdateWeaponSelectorButtons(*avatar);
}

// Used both on activation and on every refresh, so the slider follows changes made elsewhere, such
// as a random draw.
void PlayerProfileCategoryContainsEditorSubController::PopulateSlider(const G::PlayerAvatar& avatar)
{
    const auto& panel = _editorElements->SliderEditorElements;
    if (panel.RectElement)
        panel.RectElement->SetActive(_sliderEditor != nullptr, false);
    if (_sliderEditor == nullptr || panel.SliderElement == nullptr)
        return;
    auto& slider = *panel.SliderElement;
    const auto& data = _sliderEditor->SliderEditor();
    slider.SetMinAndMax(0.0f, static_cast<float>(Helper::kMaxBlendShapeValue));
    const std::weak_ptr<int> life = m_life;
    // The slider element is shared by the categories, so the handler is replaced each time; a
    // value then goes to the category that filled the panel last.
    slider.SetOnValueChanged(
        [this, life](float value)
        {
            if (!life.expired())
                OnSliderValueChanged(value);
        });
    switch (data.BlendShapeTypeCase())
    {
    case SliderCase::SingleValueBlendShape:
        slider.SetValue(
            static_cast<float>(Helper::GetBlendShapePercent(avatar, data.SingleValueBlendShape().BlendShape)));
        break;
    case SliderCase::PositiveNegativeBlendShape:
    {
        // Two opposite shapes share one slider, so their two percents are joined into one
        // position. OnSliderValueChanged does the reverse with SetBlendShape.
        const auto& shapes = data.PositiveNegativeBlendShape();
        slider.SetValue(
            Helper::PositiveNegativeSliderValue(Helper::GetBlendShapePercent(avatar, shapes.BlendShapePositive),
                                                Helper::GetBlendShapePercent(avatar, shapes.BlendShapeNegative)));
        break;
    }
    // With no shape configured the slider rests at the half value, and moving it changes nothing
    // in the look.
    default:
        slider.SetValue(static_cast<float>(Helper::kHalfBlendShapeValue));
        break;
    }
}

void PlayerProfileCategoryContainsEditorSubController::OnSliderValueChanged(float value)
{
    auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (avatar == nullptr || _sliderEditor == nullptr)
        return;
    // Gives no value for a float that is not a number; stopping here keeps it out of the look.
    const auto percent = Helper::SliderPercent(value);
    if (!percent)
    {
        Log().Warning("Slider value {0} is not a number; the look keeps its shapes", value);
        return;
    }
    const auto& data = _sliderEditor->SliderEditor();
    auto* road = Core::Singleton<IPlayerProfileRoadObserver>::Get(); // absent: no road
    switch (data.BlendShapeTypeCase())
    {
    case SliderCase::SingleValueBlendShape:
    {
        const auto shape = data.SingleValueBlendShape().BlendShape;
        Helper::SetBlendShapePercent(*avatar, shape, *percent);
        if (road != nullptr)
            road->OnSlider(Protocol::EnumName(shape), static_cast<float>(*percent), 0.0f);
        break;
    }
    case SliderCase::PositiveNegativeBlendShape:
    {
        const auto& shapes = data.PositiveNegativeBlendShape();
        // The negative shape goes first here, while PositiveNegativeSliderValue takes the positive
        // one first. Swapping them in either place would mirror the slider.
        Helper::SetBlendShape(*avatar, shapes.BlendShapeNegative, shapes.BlendShapePositive, *percent);
        if (road != nullptr)
            road->OnSlider(Protocol::EnumName(shapes.BlendShapePositive),
                           static_cast<float>(Helper::GetBlendShapePercent(*avatar, shapes.BlendShapePositive)),
                           static_cast<float>(Helper::GetBlendShapePercent(*avatar, shapes.BlendShapeNegative)));
        break;
    }
    // Returns instead of breaking, because nothing changed and no change may be announced.
    default:
        return;
    }
    _playerProfileAvatarController.NotifyOfAvatarChanges(false);
}

// A weapon's own button can be pressed only while the look names such a weapon: with
// RefAvMeleeWeapon set and RefAvRangedWeapon empty, melee is on and ranged is off. The caller must
// have checked _editorElements for null.
void PlayerProfileCategoryContainsEditorSubController::UpdateWeaponSelectorButtons(const G::PlayerAvatar& avatar)
{
    const auto& weapons = _editorElements->WeaponSelectorElements;
    if (weapons.WeaponSelectorBothButton)
        weapons.WeaponSelectorBothButton->SetInteractable(false);
    if (weapons.WeaponSelectorRangedButton)
        weapons.WeaponSelectorRangedButton->SetInteractable(!avatar.RefAvRangedWeapon.empty());
    if (weapons.WeaponSelectorMeleeButton)
        weapons.WeaponSelectorMeleeButton->SetInteractable(!avatar.RefAvMeleeWeapon.empty());
}

// A slider or a colour picker outside PART is enough to show the category. A part picker counts
// only when the player owns a real part: if the empty part is the only one owned, the answer is
// false. A weapon selector alone does not count.
bool PlayerProfileCategoryContainsEditorSubController::RequiresVisibility() const
{
    if (HasNonPartColorPicker() || _sliderEditor != nullptr)
        return true;
    if (_partPickerEditor == nullptr)
        return false;
    std::vector<OwnershipData> owned;
    Helper::OwnedQueryNonAlloc(owned, AvatarHelper::QueryForPart(PartTypes()));
    return std::any_of(owned.begin(), owned.end(),
                       [](const OwnershipData& entry) { return !Helper::IsEmptyPart(entry.ProtoId); });
}

void PlayerProfileCategoryContainsEditorSubController::UpdateVisibility()
{
    _button->SetActive(RequiresVisibility() || VisibleWithParent());
}

// An inactive category must not write to the shared panels, so it does nothing here;
// PopulateEditors brings it up to date when it is next activated.
void PlayerProfileCategoryContainsEditorSubController::RefreshSubcontrollerItems()
{
    if (!_active)
        return;
    const auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (avatar == nullptr)
        return;
    Helper::RefreshSubControllers(_partPickerSubControllers, *avatar);
    if (HasNonPartColorPicker())
        Helper::RefreshSubControllers(_colorPickerSubControllers, *avatar);
    if (_sliderEditor != nullptr && _editorElements != nullptr)
        PopulateSlider(*avatar);
}

// Looks at the items whether or not the category is active, so its button can show a badge while
// another category is open. Empty lists give no badge.
void PlayerProfileCategoryContainsEditorSubController::UpdateBadges()
{
    const auto anyBadge = [](const Items& items)
    {
        return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->HasBadge(); });
    };
    const bool hasBadge = anyBadge(_partPickerSubControllers) || anyBadge(_colorPickerSubControllers);
    SetHasBadge(hasBadge);
    _badge->SetActive(hasBadge, false);
}

// Takes the data by value, because the coroutine may be suspended after the caller's object is
// gone.
Engine::Awaitable<> PlayerProfileCategoryContainsEditorSubController::OnSetCollectable(OwnershipData data)
{
    const std::weak_ptr<int> life = m_life;
    if (const auto* part = Helper::PartOf(data))
    {
        if (part->Type == PartType::MELEE_WEAPON || part->Type == PartType::RANGED_WEAPON)
            SetWeaponPart(part->Type, data.ProtoId);
        else
        {
            // The result is not used: if the part is refused, the refresh below still runs and the
            // items show what the look really wears.
            co_await SetPart(data.ProtoId, false, true);
            if (life.expired())
                co_return;
        }
    }
    else if (Helper::ColorOf(data) != nullptr)
        SetColor(data);
    _playerProfileAvatarController.NotifyOfAvatarChanges(false);
    RefreshSubcontrollerItems();
}

// The id is taken by value because it is needed again after the wait. The audio event goes out
// before the attempt, so a refused part sends it too.
Engine::Awaitable<bool> PlayerProfileCategoryContainsEditorSubController::SetPart(std::string partId,
                                                                                  bool failOnConflict, bool notify)
{
    const std::weak_ptr<int> life = m_life;
    _playerProfileAvatarController.NotifyAvatarOfAudioChange(kColorAudio);
    const bool applied = co_await _playerProfileAvatarController.ApplyPart(partId, failOnConflict, notify);
    // The category may have been destroyed during the wait; the caller still gets the result, but
    // no member may be touched.
    if (life.expired())
        co_return applied;
    // Only the active category may fill the colour panel. The item is looked up after the wait, as
    // the list may have been rebuilt meanwhile.
    if (applied && _active)
    {
        const auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
        const auto found =
            std::find_if(_partPickerSubControllers.begin(), _partPickerSubControllers.end(),
                         [&](const auto& item) { return item->CollectableOwnershipData().ProtoId == partId; });
        if (avatar != nullptr && found != _partPickerSubControllers.end())
            (*found)->PopulatePartColorPicker(*avatar);
    }
    ApplyDefaultColorIfNoColorSelected(partId);
    co_return applied;
}

// Does nothing for a category without a colour picker. A colour of this part that is already worn
// is kept, so putting on a part does not override the player's choice.
void PlayerProfileCategoryContainsEditorSubController::ApplyDefaultColorIfNoColorSelected(const std::string& partId)
{
    const auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (_colorPickerEditor == nullptr || avatar == nullptr)
        return;
    std::vector<OwnershipData> colors;
    Helper::OwnedQueryNonAlloc(colors,
                               AvatarHelper::QueryForColorsOfPart(std::string(AvatarHelper::ShortIdOf(partId))));
    if (std::any_of(colors.begin(), colors.end(),
                    [avatar](const OwnershipData& color)
                    { return AvatarHelper::IsAvatarCollectableEquipped(avatar, color.ProtoId); }))
        return;
    // Searches from the back, so the last flagged colour wins: with owned colours A (default), B
    // and C (default), and none worn, C is set. Without a flagged colour the look is left alone.
    const auto flagged =
        std::find_if(colors.rbegin(), colors.rend(),
                     [](const OwnershipData& color) { return Helper::ColorOf(color)->DefaultSelection; });
    if (flagged != colors.rend())
        SetColor(*flagged);
}

// Changes the look without announcing it; OnSetCollectable does that afterwards.
void PlayerProfileCategoryContainsEditorSubController::SetColor(const OwnershipData& color)
{
    auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (avatar == nullptr)
        return;
    if (Helper::ColorOf(color) != nullptr)
        _playerProfileAvatarController.NotifyAvatarOfAudioChange(kColorAudio);
    Helper::SetColor(*avatar, color);
}

// Weapons are written straight into the look and do not go through ApplyPart, so there is no
// conflict search and nothing to wait for.
void PlayerProfileCategoryContainsEditorSubController::SetWeaponPart(PartType type, const std::string& partId)
{
    auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (avatar == nullptr)
        return;
    _playerProfileAvatarController.NotifyAvatarOfAudioChange(kEquipmentAudio);
    // Without a resulting preference the button group and the weapon buttons stay as they are.
    const auto preference = Helper::SetWeaponPart(*avatar, type, partId);
    if (!preference || _editorElements == nullptr)
        return;
    // The preference's numeric value is used as the button index, so the order of the buttons in
    // the group must match the enum.
    if (const auto& group = _editorElements->WeaponSelectorElements.ButtonGroupElement)
        group->SetButton(static_cast<int>(*preference));
    UpdateWeaponSelectorButtons(*avatar);
}

// Changes only the look; the slider itself moves when SetRandomSelections refreshes at its end.
// Without a RandomizeSetting the helper gets null in place of the settings.
void PlayerProfileCategoryContainsEditorSubController::SetRandomBlendShape(G::PlayerAvatar& avatar)
{
    if (_sliderEditor == nullptr || _sliderEditor->DoNotRandomize)
        return;
    const auto& data = _sliderEditor->SliderEditor();
    auto& random = _playerProfileAvatarController.Random();
    switch (data.BlendShapeTypeCase())
    {
    case SliderCase::SingleValueBlendShape:
    {
        const auto& shape = data.SingleValueBlendShape();
        Helper::SetBlendShapePercent(
            avatar, shape.BlendShape,
            Helper::RandomBlendShapeValue(shape.RandomizeSetting ? &shape.RandomizeSetting.Get() : nullptr, random));
        break;
    }
    case SliderCase::PositiveNegativeBlendShape:
    {
        // One value is drawn and split over both shapes, as if the slider had been moved there;
        // two separate draws could give a look the slider cannot express.
        const auto& shapes = data.PositiveNegativeBlendShape();
        Helper::SetBlendShape(
            avatar, shapes.BlendShapeNegative, shapes.BlendShapePositive,
            Helper::RandomBlendShapeValue(shapes.RandomizeSetting ? &shapes.RandomizeSetting.Get() : nullptr, random));
        break;
    }
    default:
        break;
    }
}

// Draws the slider first, then the part, then the colour. No change is announced from here, and
// SetPart is told not to notify either, so the announcement is left to the caller.
Engine::Awaitable<> PlayerProfileCategoryContainsEditorSubController::SetRandomSelections(bool /*includeBlendShapes*/)
{
    // The slider is drawn whatever the flag: the editor always passes true, and a category only leaves its slider
    // alone when its editor says so.
    const std::weak_ptr<int> life = m_life;
    auto* avatar = _playerProfileAvatarController.ModifiedAvatar();
    if (avatar == nullptr)
        co_return;
    SetRandomBlendShape(*avatar);

    auto& random = _playerProfileAvatarController.Random();
    if (_partPickerEditor != nullptr && !_partPickerEditor->DoNotRandomize)
    {
        const auto types = PartTypes();
        std::vector<OwnershipData> owned;
        Helper::OwnedQueryNonAlloc(owned, AvatarHelper::QueryForPart(types));
        // Needs a non-empty list, which each branch below checks first. The index relies on an
        // exclusive upper bound: with three owned parts, Range(0, 3) must give 0, 1 or 2.
        const auto draw = [&]
        {
            return owned[static_cast<std::size_t>(random.Range(0, static_cast<int>(owned.size())))];
        };
        const auto& overrideId = _partPickerEditor->PartPickerEditor().RefAvcoRandomizeOverride;
        const auto has = [&types](PartType type)
        {
            return std::find(types.begin(), types.end(), type) != types.end();
        };
        // A configured override replaces the draw and is tried once. It is still skipped when the
        // player owns no part of these types.
        if (!owned.empty() && !overrideId.empty())
        {
            co_await SetPart(overrideId, true, false);
            if (life.expired())
                co_return;
        }
        else if (!owned.empty() && has(PartType::MELEE_WEAPON))
            SetWeaponPart(PartType::MELEE_WEAPON, draw().ProtoId);
        else if (!owned.empty() && has(PartType::RANGED_WEAPON))
            SetWeaponPart(PartType::RANGED_WEAPON, draw().ProtoId);
        else if (!owned.empty())
        {
            // A candidate that conflicts is reported as a failure, and another is drawn. Draws are
            // independent, so the same part can come up again; the limit ends the loop when every
            // owned part conflicts, and the look then keeps its part.
            for (int attempt = 0; attempt < _maxRandomTries; ++attempt)
            {
                const std::string candidate = draw().ProtoId;
                const bool applied = co_await SetPart(candidate, true, false);
                if (life.expired())
                    co_return;
                if (applied)
                    break;
            }
        }
    }

    // Fetched again because the editor may have dropped its look while a part was being applied,
    // which would leave the earlier pointer dangling.
    avatar = _playerProfileAvatarController.ModifiedAvatar();
    // Colours of PART are left out: SetPart has already given the new part a default colour where
    // one was needed.
    if (avatar != nullptr && _colorPickerEditor != nullptr && !_colorPickerEditor->DoNotRandomize &&
        HasNonPartColorPicker())
    {
        std::vector<OwnershipData> colors;
        Helper::OwnedQueryNonAlloc(
            colors, AvatarHelper::QueryForColorInCategory(_colorPickerEditor->ColorPickerEditor().ColorCategory));
        // With no owned colour in the category the current one stays.
        if (!colors.empty())
            SetColor(colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))]);
        RefreshSubcontrollerItems();
    }
    RefreshSubcontrollerItems();
}

} // namespace Ruvadi::Social::Profile
