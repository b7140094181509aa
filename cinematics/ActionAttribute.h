#pragma once
// A label for the authoring tool, which nothing in playback reads: an action kind's label and the actor kinds it
// is offered for (an include list that names exceptions to an exclude list; with no exclude list every kind is
// accepted).
//
//     const ActionAttribute label("Play animation", {ActionAttribute::Type<AbstractMeshActor>()});
//     label.IsForType(actor);

#include "cinematics/AbstractActor.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics
{

class ActionAttribute
{
public:
    // An actor class, as a test whether an actor derives from (or is) it.
    using ClassType = bool (*)(const AbstractActor&);
    template <class T> [[nodiscard]] static ClassType Type()
    {
        return [](const AbstractActor& actor)
        {
            return dynamic_cast<const T*>(&actor) != nullptr;
        };
    }

    explicit ActionAttribute(std::string text) : m_text(std::move(text)) {}
    ActionAttribute(std::string text, ClassType type) : ActionAttribute(std::move(text), std::vector<ClassType>{type})
    {
    }
    ActionAttribute(std::string text, std::vector<ClassType> types)
        : m_text(std::move(text)), m_include(std::move(types))
    {
    }
    ActionAttribute(std::string text, std::vector<ClassType> types, bool isInclude) : m_text(std::move(text))
    {
        if (isInclude)
            m_include = std::move(types);
        else
            m_exclude = std::move(types);
    }
    // Both lists: the include list names exceptions to the exclude list.
    ActionAttribute(std::string text, std::vector<ClassType> include, std::vector<ClassType> exclude)
        : m_text(std::move(text)), m_include(std::move(include)), m_exclude(std::move(exclude))
    {
    }
    ActionAttribute(std::string text, ClassType type, bool isInclude)
        : ActionAttribute(std::move(text), std::vector<ClassType>{type}, isInclude)
    {
    }

    [[nodiscard]] const std::string& Text() const { return m_text; }

    [[nodiscard]] bool IsForType(const AbstractActor& actor) const
    {
        if (m_include && AnyOf(*m_include, actor))
            return true;
        if (!m_exclude)
            return true;
        return !AnyOf(*m_exclude, actor);
    }

private:
    static bool AnyOf(const std::vector<ClassType>& types, const AbstractActor& actor)
    {
        for (ClassType type : types)
            if (type != nullptr && type(actor))
                return true;
        return false;
    }

    std::string m_text;
    std::optional<std::vector<ClassType>> m_include;
    std::optional<std::vector<ClassType>> m_exclude;
};

} // namespace Ruvadi::Cinematics
