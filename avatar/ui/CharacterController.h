#pragma once
// The character entries ("Character_Controller"): one CharacterSubController for every playable hero, the player's
// avatar and every non-playable character known when the controller is made; later roster changes add or remove
// none. The entries refresh on a hero's record update, on the current character, on a used consumable and, after
// a shard, material or away-mission change, on the next inventory update. Made once when the interface starts, it
// lives for the whole run. Main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ListElement;
}

namespace Ruvadi::Avatar::UI
{

class CharacterSubController;

class CharacterController final : public Ruvadi::UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Character_Controller";
    static constexpr const char* kListId = "char_list_characters";
    static constexpr const char* ShardId = "Shard_";
    static constexpr const char* MaterialId = "Material_";

    CharacterController();
    ~CharacterController() override;
    CharacterController(const CharacterController&) = delete;
    CharacterController& operator=(const CharacterController&) = delete;

    // Refreshes every entry.
    void RefreshAll();
    // Releases the subscriptions and disposes every entry; a second call does nothing.
    void Finalise();

    [[nodiscard]] const std::vector<std::shared_ptr<CharacterSubController>>& Entries() const
    {
        return _subControllers;
    }
    // The first entry of the key; null when there is none.
    [[nodiscard]] CharacterSubController* Find(std::string_view key) const;
    [[nodiscard]] bool ShouldUpdateCharacter() const { return _shouldUpdateCharacter; }
    [[nodiscard]] Ruvadi::UI::Framework::ListElement& CharacterList() const { return *characterList; }

private:
    void BuildEntries();

    std::shared_ptr<Ruvadi::UI::Framework::ListElement> characterList;
    bool _shouldUpdateCharacter = false;
    Core::ChList _ch;
    std::vector<std::shared_ptr<CharacterSubController>> _subControllers;
};

inline constexpr Ruvadi::UI::Framework::ControllerRegistrar kCharacterControllerRow =
    Ruvadi::UI::Framework::ControllerRegistrar::Of<CharacterController>("Ruvadi.Avatar.UI.CharacterController");

} // namespace Ruvadi::Avatar::UI
