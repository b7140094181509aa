#pragma once
// Device data through the plug-in: fixes pushed to LocationUpdate listeners on the main thread, and the current
// location, heading, country, language and time zone asked of the plug-in at every read.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/ViewPoint.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin
{

using LocationListener = std::function<void(const Location&)>;

class IDeviceManager
{
public:
    virtual ~IDeviceManager() = default;
    virtual std::int64_t AddLocationUpdate(LocationListener listener) = 0;
    virtual void RemoveLocationUpdate(std::int64_t listener) = 0;
    [[nodiscard]] virtual CompassHeading CurrentHeading() const = 0;
    [[nodiscard]] virtual Location CurrentLocation() const = 0;
    [[nodiscard]] virtual std::string CountryCode() const = 0;
    [[nodiscard]] virtual std::string LanguageCode() const = 0;
    [[nodiscard]] virtual std::string Timezone() const = 0;
};

class DeviceManager final : public IDeviceManager
{
public:
    explicit DeviceManager(Tasks::IAsyncTaskQueue& queue) : m_queue(queue) {}

    std::int64_t AddLocationUpdate(LocationListener listener) override;
    void RemoveLocationUpdate(std::int64_t listener) override;
    [[nodiscard]] CompassHeading CurrentHeading() const override;
    [[nodiscard]] Location CurrentLocation() const override;
    [[nodiscard]] std::string CountryCode() const override;
    [[nodiscard]] std::string LanguageCode() const override;
    [[nodiscard]] std::string Timezone() const override;

    // The location receiver (plug-in thread).
    void OnNativeLocationUpdateEvent(const std::uint8_t* buffer);

private:
    struct Listener
    {
        std::int64_t Id;
        LocationListener Call;
    };
    Tasks::IAsyncTaskQueue& m_queue;
    mutable std::mutex m_lock; // the listener list: added and removed from any thread, read by the plug-in thread
    std::vector<Listener> m_locationUpdate;
    std::int64_t m_nextId = 1;
};

} // namespace Corvane::Platform::Mirrin
