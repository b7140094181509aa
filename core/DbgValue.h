#pragma once
// Handle of one developer toggle on a debug panel, named by the panel id and the member it reads. This client has
// no debug panel overlay, so Create yields no handle and every read through DbgValueHelper returns the caller's
// fallback; feature code keeps reading through it so the toggles stay in one place.
//
//     std::unique_ptr<DbgValue> m_showSpawnsRadius = DbgValue::Create("map", "m_showSpawnsRadius");
//     bool ShowSpawnsRadius() const { return DbgValueHelper::Get(m_showSpawnsRadius.get(), false); }

#include <memory>
#include <string_view>

namespace Ruvadi::Core
{

class DbgValue
{
public:
    [[nodiscard]] static std::unique_ptr<DbgValue> Create(std::string_view /*panelId*/, std::string_view /*member*/)
    {
        return nullptr;
    }
};

} // namespace Ruvadi::Core
