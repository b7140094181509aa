#include "ui/framework/controls/UIElementProtoLookup.h"

#include "core/Singleton.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::UI::Framework
{

std::optional<Protos::Gmt::UIElementProto> FindUIElementProto(std::string_view id)
{
    // Without a template manager (a tool scene, a test) no control has conditions.
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get();
    if (gmt == nullptr)
        return std::nullopt;
    for (const auto& [templateId, element] : gmt->GetAll<Protos::Gmt::UIElementProto>())
        if (element.Id == id)
            return element;
    return std::nullopt;
}

} // namespace Ruvadi::UI::Framework
