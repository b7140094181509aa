#pragma once
// Doubles for the tests of the target and the monster: a rift rescue manager that holds only a run's gameplay values
// (and an asset list when given), and a value curve that gives back its input. Test-only; main thread.

#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "core/Singleton.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "state/rules/IValueCurveManager.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::Testing
{

class ValuesManager final : public IRiftRescueManager
{
public:
    [[nodiscard]] const Activities::RiftRescueInitValues* GetInitValues() const override { return nullptr; }
    [[nodiscard]] const RiftRescueGameplayValues* GetGameplayValues() const override
    {
        return Values ? &*Values : nullptr;
    }
    [[nodiscard]] RiftRescueScene* GetActiveRiftRescueScene() const override { return nullptr; }
    [[nodiscard]] std::span<const RiftRescueProjectileEmitterData> ShotList() const override { return {}; }
    [[nodiscard]] Boot::Content::IAssetList* AssetList() const override { return Assets; }
    void PrepareAssetMap() override {}
    void PreparePool() override {}
    void CleanUpPoolAndAssetMap() override {}
    [[nodiscard]] Engine::Object* GetEnvironmentAsset(std::string_view id) const override
    {
        const auto found = Environment.find(std::string(id));
        return found != Environment.end() ? found->second : nullptr;
    }
    [[nodiscard]] bool IsReady() const override { return true; }
    [[nodiscard]] bool IsRunning() const override { return true; }

    std::optional<RiftRescueGameplayValues> Values;
    Boot::Content::IAssetList* Assets = nullptr;
    std::map<std::string, Engine::Object*> Environment;
};

// EvaluateCurve gives back its input (a linear curve); every input is recorded.
class LinearCurves final : public State::Rules::IValueCurveManager
{
public:
    [[nodiscard]] float EvaluateCurve(const Protos::Gmt::ValueCurveProto&, float input) const override
    {
        Inputs.push_back(input);
        return input;
    }
    [[nodiscard]] int EvaluateCurveInt(const Protos::Gmt::ValueCurveProto&, int input) const override { return input; }
    [[nodiscard]] std::vector<std::pair<float, float>> Sample(const Protos::Gmt::ValueCurveHermiteProto&,
                                                              int) const override
    {
        return {};
    }
    mutable std::vector<float> Inputs;
};

} // namespace Ruvadi::Activities::RiftRescue::Testing
