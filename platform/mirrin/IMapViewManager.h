#pragma once
// The plug-in's map views by id: the main view 0, which the map moves with the player, and further views. A thin
// wrapper: nothing is cached or validated; failures give 0 or an all-zero view.

#include "platform/mirrin/ViewPoint.h"

namespace Corvane::Platform::Mirrin
{

class IMapViewManager
{
public:
    virtual ~IMapViewManager() = default;
    [[nodiscard]] std::int32_t MainViewId() const { return 0; }
    [[nodiscard]] std::int32_t InvalidViewId() const { return -1; }
    [[nodiscard]] virtual std::int32_t MaxViews() const = 0;
    [[nodiscard]] virtual std::int32_t NumViews() const = 0;
    virtual std::int32_t AddView(const ViewPoint& view) = 0;
    [[nodiscard]] virtual ViewPoint GetView(std::int32_t id) const = 0;
    virtual void RemoveView(std::int32_t id) = 0;
    virtual void SetView(std::int32_t id, const ViewPoint& view) = 0;
};

class MapViewManager final : public IMapViewManager
{
public:
    static constexpr std::int32_t MAIN_VIEW_ID = 0;
    static constexpr std::int32_t INVALID_VIEW_ID = -1;

    [[nodiscard]] std::int32_t MaxViews() const override;
    [[nodiscard]] std::int32_t NumViews() const override;
    std::int32_t AddView(const ViewPoint& view) override;
    [[nodiscard]] ViewPoint GetView(std::int32_t id) const override;
    void RemoveView(std::int32_t id) override;
    void SetView(std::int32_t id, const ViewPoint& view) override;
};

} // namespace Corvane::Platform::Mirrin
