#pragma once
// Fakes for the map activities' tests beside the progression kit's (the deferred game RPC client, named
// conditions) and the map entity screens' (the element stage, the recording trigger bus): the server settings with a
// kill-switch map, the cinematic ends among the triggers, encounter lookups of heroic choices, and the road's
// hooks as lines. Test-only; main thread.

#include "activities/ActivityRoad.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "protocol/core/RuvadiClientSettings.msg.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/ISettingsManager.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Activities::Testing
{

// Settings whose kill-switch map holds "heroic_choice" with the given value, or lacks it (none).
class KillSwitchSettings final : public State::ISettingsManager
{
public:
    explicit KillSwitchSettings(std::optional<bool> heroicChoice)
    {
        auto& map = m_settings.KillSwitchSettings.Mutable().SwitchesMap;
        map.Set("other", true);
        if (heroicChoice)
            map.Set("heroic_choice", *heroicChoice);
    }
    [[nodiscard]] const Protos::GlobalSettingsProto* GetSettings() const override { return &m_settings; }
    [[nodiscard]] const std::string& Sha1() const override { return m_sha1; }

private:
    Protos::GlobalSettingsProto m_settings;
    std::string m_sha1;
};

// The cinematic ids of the cinematic-complete triggers among these, in order.
inline std::vector<std::string> CinematicEnds(const std::vector<Protos::Common::TriggerProto>& activated)
{
    std::vector<std::string> ids;
    for (const auto& trigger : activated)
        if (trigger.TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::CinematicTrigger)
            ids.push_back(trigger.CinematicTrigger().OnCinematicComplete().U3DRefCineId);
    return ids;
}

// Encounter templates by id, each naming its heroic choice.
class ChoiceEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
    std::map<std::string, std::string> Choices; // encounter id -> heroic choice id
    std::set<std::string> Combats;

    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override
    {
        Protos::Gmt::EncounterProto encounter;
        if (const auto found = Choices.find(std::string(id)); found != Choices.end())
            encounter.SetRefHchHeroicChoice(found->second);
        else if (Combats.contains(std::string(id)))
            encounter.SetRefEncoCombat("combat");
        else
            return std::nullopt;
        return encounter;
    }
    [[nodiscard]] std::optional<std::string> GetAssociatedMission(const Protos::EncounterSpawnProto&) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view) const override { return 0; }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return 1; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory) const override
    {
        return std::nullopt;
    }
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto*, UI::Framework::IImageElement& icon,
                              UI::Framework::ITextElement& title, UI::Framework::IImageElement& photo) const override
    {
        icon.SetActive(false);
        title.SetActive(false);
        photo.SetActive(false);
    }
};

// The road's hooks as lines, "{entity}: {what}", while it lives.
class ActivityLines final : public IActivityRoadObserver
{
public:
    ActivityLines() { ActivityRoad::SetObserver(this); }
    ~ActivityLines() override { ActivityRoad::SetObserver(nullptr); }
    ActivityLines(const ActivityLines&) = delete;
    ActivityLines& operator=(const ActivityLines&) = delete;

    void OnQuestGiverOffered(std::string_view entity, std::string_view quest, bool acceptEnabled) override
    {
        Lines.push_back(std::string(entity) + ": " + std::string(quest) + " offered, accept " +
                        (acceptEnabled ? "enabled" : "disabled"));
    }
    void OnQuestGiverOutcome(std::string_view entity, std::string_view outcome) override
    {
        Lines.push_back(std::string(entity) + ": " + std::string(outcome));
    }
    void OnHeroicChoiceOverview(std::string_view entity, std::size_t options, unsigned likes) override
    {
        Lines.push_back(std::string(entity) + ": overview, " + std::to_string(options) + " options, likes " +
                        std::to_string(likes));
    }
    void OnHeroicChoiceOption(std::string_view entity, int index, std::string_view state) override
    {
        Lines.push_back(std::string(entity) + ": option " + std::to_string(index) + " " + std::string(state));
    }
    void OnHeroicChoiceResolved(std::string_view entity, int index, std::string_view status,
                                const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards) override
    {
        Lines.push_back(std::string(entity) + ": option " + std::to_string(index) + " -> " + std::string(status) +
                        ", " + std::to_string(rewards.size()) + " reward boxes");
    }
    std::vector<std::string> Lines;
};

} // namespace Ruvadi::Activities::Testing
