#pragma once
// IPoiSubscriptionManager over the game RPC client: the deferred POIs in a list refreshed round-robin, one
// subscription every 2 s of frame time, and a queue of unsubscriptions sent at the same pace (each slot sends at
// most one of each, the subscription first). Subscriptions are never done: a POI stays in the cycle until it is
// unsubscribed. Created at boot, not a system; it lives for the whole run. Every answer, a refusal or a failed call
// included, ends in a log line for a failure and the road observer's call; the immediate form's onFailure is
// called for every way the subscription can fail, so a screen waiting on it never waits for ever. Main thread only.
//
//     PoiSubscriptionManager::Create();                                     // the boot row
//     Singleton<IPoiSubscriptionManager>::Require().SubscribeToPoiDeferred("base-50");

#include "core/RepeatCall.h"
#include "map/api/IPoiSubscriptionManager.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Map::Entities
{

class PoiSubscriptionManager final : public IPoiSubscriptionManager
{
public:
    static constexpr const char* kLogGroup = "map.poi_subscription_manager";
    // Seconds of frame time between two send slots.
    static constexpr float kDelayBetweenSubsSeconds = 2.0f;

    // Adds the per-frame step to the update manager, which must be installed.
    PoiSubscriptionManager();
    ~PoiSubscriptionManager() override;
    PoiSubscriptionManager(const PoiSubscriptionManager&) = delete;
    PoiSubscriptionManager& operator=(const PoiSubscriptionManager&) = delete;

    // The boot row: installs a new manager as IPoiSubscriptionManager.
    static void Create();

    void SubscribeToPoiImmediate(const std::string& poiId, SuccessCallback onSuccess,
                                 FailureCallback onFailure) override;
    void SubscribeToPoiDeferred(const std::string& poiId) override;
    void UnsubscribeFromPoi(const std::string& poiId) override;

    [[nodiscard]] PoiSubscriptionCounts Counts() const override;
    void SetRoadObserver(IPoiSubscriptionRoadObserver* observer) override { m_observer = observer; }

    // The per-frame step; always continues.
    Core::RepeatCall OnUpdate(float deltaTime);

    // The cycle as it stands, for tests and the developer panels.
    [[nodiscard]] const std::vector<std::string>& SubQueue() const { return m_subQueue; }
    [[nodiscard]] const std::deque<std::string>& UnsubQueue() const { return m_unsubQueue; }
    [[nodiscard]] std::size_t CurrSubPtr() const { return m_currSubPtr; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // Sends one subscription; every failure reaches onFailure (which may be empty) once.
    void Subscribe(const std::string& poiId, SuccessCallback onSuccess, FailureCallback onFailure);
    void Unsubscribe(const std::string& poiId);
    void Answered(const std::string& poiId, Protos::Websocket::POISubscribeOperation operation,
                  std::string_view status) const;

    std::vector<std::string> m_subQueue;  // deferred POIs in the order asked for (duplicates allowed)
    std::deque<std::string> m_unsubQueue; // POIs waiting to be unsubscribed, each once
    std::size_t m_currSubPtr = 0;         // index in m_subQueue of the next POI to (re)subscribe
    float m_lastSubTime = 0.0f;           // seconds since the last send slot
    double m_gameSeconds = 0.0;           // frame time since the manager was made
    std::int64_t m_sent = 0;
    std::int64_t m_unsent = 0;
    std::set<std::string> m_sentPois;
    IPoiSubscriptionRoadObserver* m_observer = nullptr;
    // Replies that arrive after the manager is gone find this expired and do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Ruvadi::Map::Entities
