#pragma once
// Finds a task template by id through the template manager (whose TryGet<T>(id) returns an empty pointer when there
// is none). Generic over the manager and the template type, so the core needs neither the messages nor the
// template manager's library.
//
//     auto task = TaskHelper::GetTaskProtoById<TaskProto>(taskId, Singleton<ITemplateManager>::Require());

#include <memory>
#include <string_view>

namespace Ruvadi::Core
{

class TaskHelper
{
public:
    template <typename TaskProto, typename TemplateManager>
    [[nodiscard]] static auto GetTaskProtoById(std::string_view id, const TemplateManager& templates)
        -> decltype(templates.template TryGet<TaskProto>(id))
    {
        if (id.empty())
            return {};
        return templates.template TryGet<TaskProto>(id);
    }
};

} // namespace Ruvadi::Core
