#pragma once
// The player of the loadout tests: the rule tests' world (real template, inventory and roster managers, a scripted
// RPC client) with three heroes unlocked (Ace level 5 with 1 combat use today, Bolt level 3, Cyd level 7), a daily
// limit of 3 combat uses at levels 5 and 7 and none at level 3, the real ability loadout manager, a badge manager
// that records what it is asked, an empty text manager and a UI manager that shows nothing. Test-only.

#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/inventory/PlayerCharactersLoadout.msg.h"
#include "state/AbilityLoadoutManager.h"
#include "state/tests/RulesFixture.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/QuietUIManager.h"
#include "ui/framework/text/TextManager.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

namespace Gmt = Protos::Gmt;
using State::Testing::Envelope;
using State::Testing::HeroRecord;

// Records registrations and clears; keeps no display and lights nothing.
class RecordingBadges final : public UI::Screens::IBadgeDisplayManager
{
public:
    std::vector<std::string> Registered; // "feature/badge"
    std::vector<std::string> Cleared;    // "feature/badge"
    std::vector<std::string> Updated;    // features, in the order asked

    void AddOrUpdateBadgeDisplay(const std::string& featureId, const std::string& badgeId,
                                 std::shared_ptr<UI::Screens::IBadgeableController>) override
    {
        Registered.push_back(featureId + "/" + badgeId);
    }
    void AddFeatureBadgeDisplay(const std::string&, const std::string&,
                                std::shared_ptr<UI::Screens::IBadgeableController>,
                                UI::Screens::BadgeContextList) override
    {
    }
    void AddMultiFeatureBadgeDisplay(const std::string&, std::shared_ptr<UI::Screens::IBadgeableController>,
                                     const std::vector<std::string>&) override
    {
    }
    void UpdateBadges(const std::vector<std::string>& features) override
    {
        Updated.insert(Updated.end(), features.begin(), features.end());
    }
    void ReplaceFeatureContextList(const std::string&, UI::Screens::BadgeContextList) override {}
    void ClearBadgeAndRemoveBadgeDisplay(const std::string& featureId, const std::string& badgeId) override
    {
        Cleared.push_back(featureId + "/" + badgeId);
    }
};

// What the pre-combat controllers tell the road, one text per call.
class RecordingRoad final : public ILoadoutRoadObserver
{
public:
    std::vector<std::string> Lines;

    void OnLoadoutShown(const std::vector<std::string>& heroes, bool recommended) override
    {
        std::string line = recommended ? "recommended [" : "loadout [";
        for (std::size_t i = 0; i < heroes.size(); ++i)
            line += (i == 0 ? "" : ", ") + heroes[i];
        Lines.push_back(line + "]");
    }
    void OnEnemyOverview(std::int32_t waves, std::int32_t enemies) override
    {
        Lines.push_back(std::to_string(waves) + " waves, " + std::to_string(enemies) + " enemies");
    }
    void OnDifficulty(std::string_view grade) override { Lines.push_back("difficulty " + std::string(grade)); }
    void OnEnemyPreview(bool shown, std::string_view name, std::string_view level, std::int32_t bonuses) override
    {
        Lines.push_back(shown ? "preview " + std::string(name) + " level " + std::string(level) + ", " +
                                    std::to_string(bonuses) + " bonuses"
                              : std::string("preview closed"));
    }
    void OnLoadoutSlotConfirmed(std::int32_t slot, std::string_view hero, std::string_view status) override
    {
        Lines.push_back("loadout slot " + std::to_string(slot) + " -> " + std::string(hero) + ": " +
                        std::string(status));
    }
};

// Installs a road observer for its own lifetime.
class RoadScope
{
public:
    explicit RoadScope(ILoadoutRoadObserver& road) { LoadoutRoad::SetObserver(&road); }
    ~RoadScope() { LoadoutRoad::SetObserver(nullptr); }
    RoadScope(const RoadScope&) = delete;
    RoadScope& operator=(const RoadScope&) = delete;
};

// The server's answer to the next loadout request: a status, or a transport failure.
struct LoadoutAnswer
{
    const char* Name;
    std::optional<Protos::StatusCode> Status; // none: the call fails in transport
};

// The rule tests' templates with Cyd and a daily limit of 3 combat uses at levels 5 and 7.
[[nodiscard]] inline std::vector<Gmt::RuvadiGMTProto> LoadoutTemplates()
{
    auto templates = State::Testing::RulesTemplates();
    templates.push_back(State::Testing::Hero("Cyd", Protos::Common::CharacterAlignment::CA_HERO, "Guild"));
    templates.push_back(State::Testing::Playable("Cyd"));
    for (auto& t : templates)
        if (t.TemplateId == "CCV_CharacterConfigValues")
        {
            auto& limits = t.MutableCharacterConfigValues().CombatUseLimits.Mutable().MaxUsages.Mutable();
            for (const int level : {5, 7})
            {
                auto& entry = limits.Entry.emplace_back();
                entry.Level = level;
                entry.Value = 3;
            }
        }
    return templates;
}

class LoadoutWorld : public State::Testing::RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        auto templates = LoadoutTemplates();
        for (auto& t : ExtraTemplates())
            templates.push_back(std::move(t));
        SetTemplates(std::move(templates));
        Hold(HeroRecords());
    }

    // The heroes the player holds.
    [[nodiscard]] virtual std::vector<State::Testing::RuvadiInventoryItemProto> HeroRecords() const
    {
        auto ace = HeroRecord("Ace", 5);
        ace.MutablePlayerCharacter().CombatUseLimitsTracker.Mutable().CurrentUses = 1;
        return {ace, HeroRecord("Bolt", 3), HeroRecord("Cyd", 7)};
    }

    // Templates a test adds to the world's.
    [[nodiscard]] virtual std::vector<Gmt::RuvadiGMTProto> ExtraTemplates() const { return {}; }

    // The saved character loadout: slot -> hero.
    void SaveLoadout(const std::map<int, std::string>& slots)
    {
        State::Testing::RuvadiInventoryItemProto profile = State::Testing::DamageRecord(0, 0);
        auto& loadout = profile.MutablePlayerProfile().CharacterLoadout.Mutable();
        for (const auto& [slot, hero] : slots)
            loadout.SelectedCharacterLoadout.Set(slot, hero);
        Hold({profile});
    }

    // The next request is answered as the case says.
    void Answer(const LoadoutAnswer& answer, bool ability)
    {
        Rpc.NextFails = !answer.Status.has_value();
        Rpc.NextReply.reset();
        if (!answer.Status)
            return;
        if (ability)
        {
            Protos::Rpc::UpdateAbilityLoadoutResponseProto reply;
            reply.Status = *answer.Status;
            Rpc.NextReply = reply.ToByteArray();
        }
        else
        {
            Protos::Rpc::UpdateCharacterLoadoutResponseProto reply;
            reply.Status = *answer.Status;
            Rpc.NextReply = reply.ToByteArray();
        }
    }

    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    UI::Framework::Testing::ListingRegistry Registry;
    Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Temp(Registry);
    std::shared_ptr<State::AbilityLoadoutManager> Abilities = std::make_shared<State::AbilityLoadoutManager>();
    RecordingBadges Badges;
    UI::Framework::Text::TextManager Texts; // no table: every text shows its key
    Ruvadi::Core::Singleton<UI::Framework::ITextManager>::Restore TextsSwap =
        Ruvadi::Core::Singleton<UI::Framework::ITextManager>::Temp(Texts);
    UI::Framework::Testing::QuietUIManager Ui;
    Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Restore UiSwap =
        Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Temp(Ui);

private:
    Ruvadi::Core::Singleton<State::IAbilityLoadoutManager>::Restore m_abilitiesSwap =
        Ruvadi::Core::Singleton<State::IAbilityLoadoutManager>::Temp(Abilities);
    Ruvadi::Core::Singleton<UI::Screens::IBadgeDisplayManager>::Restore m_badgesSwap =
        Ruvadi::Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(Badges);
};

} // namespace Ruvadi::Combat::Presentation::Testing
