#pragma once
// One character entry of the character controller: a playable hero, the player's avatar ("PlayerAvatar") or a
// non-playable character keyed by its combat-data reference. The entry's elements live under "Character_Controller"
// with ids made of the character key and a fixed suffix ("Vexa_txt_name"), so that a character-scoped control of
// any screen shows the entry of the current character. A refresh reads the roster, the vault, the player's
// entitlements and the templates as they are at that moment; a busy hero gets a per-frame countdown that sets its
// texts only when the second shown changes. Main thread only.

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Avatar::UI
{

class CharacterSubController final : public Ruvadi::UI::Framework::BaseSubController
{
public:
    static constexpr const char* PlayerAvatarKey = "PlayerAvatar";
    static constexpr const char* PlayerLevelEntId = "PlayerLevel";
    static constexpr const char* CHARACTER_LEVEL_TEXT = "UI.CombatCharacterSelect.txt_level";
    static constexpr const char* CHARACTER_RANK_TEXT = "UI.CharacterInfo.txt_rank";
    static constexpr const char* CHARACTER_SHARDS_TEXT = "UI.CharacterInfo.txt_current_over_max_shards";

    // key: the character key (the entry's id); controllerId: the controller its elements register under.
    CharacterSubController(std::string key, const std::string& controllerId, bool isNpc);
    ~CharacterSubController() override;
    CharacterSubController(const CharacterSubController&) = delete;
    CharacterSubController& operator=(const CharacterSubController&) = delete;

    void UpdateCharacterData();
    [[nodiscard]] const std::string& GetCharacterId() const { return _charId; }
    void UpdateAvailabilityStatus();
    void SetElements();
    void SetCharacterBusyState(bool busy);
    // The busy countdown, once a frame while the entry is busy.
    Core::RepeatCall OnUpdate(float dt);
    // Removes the countdown and the inventory subscription.
    void Dispose() override;

    [[nodiscard]] bool IsNpc() const { return _isNPC; }
    [[nodiscard]] bool Unlocked() const { return _unlocked; }
    [[nodiscard]] int Level() const { return _charLevel; }
    [[nodiscard]] int Rank() const { return _charRank; }
    [[nodiscard]] int CurrentShards() const { return _currentShards; }
    [[nodiscard]] int ShardRequirement() const { return _shardRequirement; }
    [[nodiscard]] bool CountdownRunning() const { return m_countdownRunning; }
    [[nodiscard]] const Protos::Inventory::AvailabilityStatus& Availability() const { return _availability; }

    // The entry's elements by suffix ("_txt_name"); null for a suffix the entry does not have.
    [[nodiscard]] Ruvadi::UI::Framework::TextElement* Text(std::string_view suffix) const;
    [[nodiscard]] Ruvadi::UI::Framework::ImageElement* Image(std::string_view suffix) const;
    [[nodiscard]] Ruvadi::UI::Framework::RectElement* Rect(std::string_view suffix) const;

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    struct Elements;

    void StartCountdown();
    void StopCountdown();
    void SetAbilities();

    std::unique_ptr<Elements> _elements;
    std::string _charId;
    bool _unlocked = false;
    std::int32_t _charLevel = 0;
    std::int32_t _charRank = 0;
    std::int32_t _currentShards = 0;
    std::int32_t _shardRequirement = 0;
    const Protos::Inventory::PlayerCharacter* _playerCharacter = nullptr;
    Protos::Inventory::AvailabilityStatus _availability;
    std::optional<std::string> _ability1; // the action task's name; none without its template
    std::optional<std::string> _ability2;
    bool _isNPC = false;
    bool m_countdownRunning = false;
    std::int64_t m_shownSecondsLeft = -1; // the second the busy texts show; -1 before the first
    Core::ChList _chList;
};

} // namespace Ruvadi::Avatar::UI
