#pragma once
// The component on every pooled copy and on pool templates: the pool the copy belongs to and its lifetime, the
// game seconds after Init at which the copy gives itself back (0 or below: it stays out until returned). The
// lifetime wait runs on game time, so the time scale slows or stops it. Main thread only.

#include "engine/Component.h"

#include <memory>
#include <string>

namespace Ruvadi::Boot::Services
{

class PoolObject : public Engine::Component
{
public:
    static constexpr float kDefaultLifetime = 1.0f;

    PoolObject() = default;
    PoolObject(std::string poolTypeId, float lifetime) : _poolTypeId(std::move(poolTypeId)), _lifetime(lifetime) {}

    [[nodiscard]] const std::string& PoolTypeId() const { return _poolTypeId; }
    void SetPoolTypeId(std::string id) { _poolTypeId = std::move(id); }
    [[nodiscard]] float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    [[nodiscard]] bool IsWaiting() const { return _cRunning; }

    // Starts the lifetime wait (when the lifetime is above 0 and no wait runs).
    virtual void Init();

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Copies keep the authored pool type id and lifetime.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void StopWaiting();

    std::string _poolTypeId;
    float _lifetime = kDefaultLifetime;
    bool _cRunning = false;
    double m_waited = 0.0;    // game seconds since Init
    bool m_returning = false; // the wait is in its final step, giving the copy back
};

} // namespace Ruvadi::Boot::Services
