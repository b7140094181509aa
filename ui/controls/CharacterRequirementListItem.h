#pragma once
// One row of a character requirements list: the icon of the skill, faction, trait or character a line asks for and
// a short text through the row's text rider ("Level 5", the faction's, trait's or character's name); the text's
// background shows per the row's flags. A line of no known kind hides the row. The icon loads by id, or from an
// atlas; each new load releases the one it replaces, and the row's loads go with it. Main thread only.
//
//     auto& row = object.AddComponent<CharacterRequirementListItem>();
//     row.SetIcon(&icon);
//     row.SetTextBackground(&background);
//     row.SetTextRider(&rider);
//     row.Init(requirement);

#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/controls/ICharacterRequirementListItem.h"
#include "ui/framework/api/TextTypes.h"

#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Image;
class Sprite;
class SpriteAtlas;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework::Text
{
class CineTextRider;
}

namespace Ruvadi::UI::Controls
{

class CharacterRequirementListItem : public Engine::Component, public ICharacterRequirementListItem
{
public:
    static constexpr const char* SkillLevelLocsKey = "UI.SkillListItem.skill_level_text";
    static constexpr const char* TraitNameLocsKey = "UI.TraitListItem.trait_name_text";
    static constexpr const char* FactionNameLocsKey = "UI.FactionListItem.faction_name_text";
    static constexpr const char* CharacterNameLocsKey = "UI.RosterListItem.ShortSpecific";

    // The row's parts, on its own object tree (borrowed).
    void SetIcon(Engine::Image* icon);
    void SetTextBackground(Engine::Image* background);
    void SetTextRider(Framework::Text::CineTextRider* rider);
    void SetShowTraitName(bool show) { _showTraitName = show; }
    void SetShowFactionName(bool show) { _showFactionName = show; }
    void SetShowCharacterName(bool show) { _showCharacterName = show; }
    void SetUseGenericPortraitForCharacter(bool generic) { _useGenericPortaitForCharacter = generic; }

    void Init(const Framework::CharacterRequirementsData::RequirementData& data) override;
    [[nodiscard]] Engine::GameObject& GameObject() const override { return Owner(); }

    // Loads the sprite of the id into the icon (the previous load released first); an empty id only releases.
    void SetIconImage(const std::string& id);
    // Loads the sprite from the atlas; the previous atlas load is released when the atlas path changed.
    void SetIconImageFromAtlas(const std::string& imageId, const std::string& atlasPath);

protected:
    void OnDestroy() override;

private:
    void ShowText(bool showBackground, const char* key, Framework::TokenTypeEnum token, const std::string& value);

    Engine::WeakRef<Engine::Image> _icon;
    Engine::WeakRef<Engine::Image> _textBackground;
    Engine::WeakRef<Framework::Text::CineTextRider> _textRider;
    bool _showTraitName = true;
    bool _showFactionName = true;
    bool _showCharacterName = true;
    bool _useGenericPortaitForCharacter = false;
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> _imageLoadingHandle;
    std::optional<Engine::AsyncOperationHandle<Engine::SpriteAtlas>> _atlasLoadingHandle;
};

} // namespace Ruvadi::UI::Controls
