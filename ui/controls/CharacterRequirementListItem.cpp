/*
 * Fills one requirement row with an icon and a line of text chosen by the kind of requirement.
 * Init maps the kind to an icon id, which SetIconImage loads asynchronously, and to a text key
 * with one token, which ShowText hands to the text rider. The widgets are held weakly and a
 * missing one is skipped, so they have to be set before Init for their part to appear. Plain and
 * atlas loads keep separate handles, though both target the same icon, and each handle stays held
 * until it is replaced or the row is destroyed.
 */
#include "ui/controls/CharacterRequirementListItem.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "core/constants/UIConst.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "ui/controls/ControlParts.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/text/CineTextRider.h"

#include <vector>

namespace Ruvadi::UI::Controls
{

using Framework::RequirementType;
using Framework::UIAssetLoadHelper;

void CharacterRequirementListItem::Init(const Framework::CharacterRequirementsData::RequirementData& data)
{
    const std::string& name = data.Name();
    switch (data.Requirement())
    {
    case RequirementType::Skill:
        SetIconImage(UIAssetLoadHelper::GetSkillIconId(name));
        // A skill shows its level instead of its name, and its background is always on; a
        // requirement without a value gives an empty token.
        ShowText(true, SkillLevelLocsKey, Framework::TokenTypeEnum::Number, data.Value().value_or(""));
        return;
    case RequirementType::Faction:
        SetIconImage(UIAssetLoadHelper::GetFactionIconId(name));
        ShowText(_showFactionName, FactionNameLocsKey, Framework::TokenTypeEnum::Faction, name);
        return;
    case RequirementType::Trait:
        SetIconImage(UIAssetLoadHelper::GetTraitIconId(name));
        ShowText(_showTraitName, TraitNameLocsKey, Framework::TokenTypeEnum::Trait, name);
        return;
    // Both character kinds share the portrait and the name; the requirement's value is not read
    // here.
    case RequirementType::CharacterId:
    case RequirementType::CharacterLevel:
        SetIconImage(_useGenericPortaitForCharacter ? std::string(Core::Constants::UIConst::GenericPortrait)
                                                    : UIAssetLoadHelper::GetPortraitId(name));
        ShowText(_showCharacterName, CharacterNameLocsKey, Framework::TokenTypeEnum::Character, name);
        return;
    case RequirementType::NotSet:
        break;
    }
    // NotSet, or a kind this row does not know.
    Owner().SetActive(false);
}

// The flag switches only the background object. The rider gets its new text either way, even when
// the background is hidden or missing.
void CharacterRequirementListItem::ShowText(bool showBackground, const char* key, Framework::TokenTypeEnum token,
                                            const std::string& value)
{
    if (Engine::Image* background = _textBackground.Get())
        background->Owner().SetActive(showBackground);
    Framework::Text::CineTextRider* rider = _textRider.Get();
    if (rider == nullptr)
        return;
    rider->Table = Framework::TableEnum::UI;
    const std::vector<Framework::TextReference> references{Framework::TextReference(token, value)};
    rider->UpdateText(key, &references);
}

void CharacterRequirementListItem::SetIconImage(const std::string& id)
{
    if (_imageLoadingHandle && _imageLoadingHandle->IsValid())
        _imageLoadingHandle->Release();
    // Cleared before the early return, so an empty id or a missing icon leaves no old handle
    // behind for the next call or for OnDestroy.
    _imageLoadingHandle.reset();
    Engine::Image* icon = _icon.Get();
    if (id.empty() || icon == nullptr)
        return;
    _imageLoadingHandle = Boot::Content::AssetLoadingExtensions::LoadAsync(*icon, id, {}, nullptr);
}

void CharacterRequirementListItem::SetIconImageFromAtlas(const std::string& imageId, const std::string& atlasPath)
{
    // The path is compared only while a valid load is held. On a change from atlas A to B, A is
    // released here and the handle cleared, so the later release finds nothing; when the path is
    // unchanged, the old load stays held, even if the call then returns for an empty image id.
    if (_atlasLoadingHandle && _atlasLoadingHandle->IsValid() && UIAssetLoadHelper::DidAtlasPathChange(atlasPath))
    {
        _atlasLoadingHandle->Release();
        _atlasLoadingHandle.reset();
    }
    Engine::Image* icon = _icon.Get();
    if (imageId.empty() || icon == nullptr)
        return;
    auto handle = Boot::Content::AssetLoadingExtensions::LoadAsync(*icon, imageId, atlasPath);
    // Same atlas: the new load holds it before the old one lets go, so it is never unloaded in between.
    if (_atlasLoadingHandle && _atlasLoadingHandle->IsValid())
        _atlasLoadingHandle->Release();
    _atlasLoadingHandle = handle;
}

void CharacterRequirementListItem::OnDestroy()
{
    // Both handles are dealt with before the base class tears down. The icon passed along is null
    // when its image was destroyed before this row.
    ReleaseSpriteAndAtlasLoads(_imageLoadingHandle, _atlasLoadingHandle, _icon.Get());
    Engine::Component::OnDestroy();
}

void CharacterRequirementListItem::SetIcon(Engine::Image* icon)
{
    _icon = Engine::MakeWeakRef(icon);
}

void CharacterRequirementListItem::SetTextRider(Framework::Text::CineTextRider* rider)
{
    _textRider = Engine::MakeWeakRef(rider);
}

void CharacterRequirementListItem::SetTextBackground(Engine::Image* background)
{
    _textBackground = Engine::MakeWeakRef(background);
}

} // namespace Ruvadi::UI::Controls
