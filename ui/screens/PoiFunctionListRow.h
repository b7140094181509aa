#pragma once
// The row of a map point's function list: the function's icon group (the container) and its label swap sides from
// row to row. The row template names the moved objects and the four marker objects whose places they take, by path
// below the row, so that every copy of the template finds its own. The list control calls Setup on each row it
// builds. Main thread only.

#include "ui/controls/PoiFunctionListItemContainer.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Screens
{

class PoiFunctionListRow final : public Controls::PoiFunctionListItemContainer
{
public:
    // Paths below the row ("Icon", "Markers/LeftLabel"); an empty path is an unset reference.
    struct References
    {
        std::string Container;
        std::string LeftContainerPosition;
        std::string RightContainerPosition;
        std::string Label;
        std::string LeftLabel;
        std::string RightLabel;
    };

    void SetReferences(References references) { m_references = std::move(references); }
    [[nodiscard]] const References& GetReferences() const { return m_references; }

    // With the label on the left the container takes the right marker's place and the label the left label
    // marker's, else the other way round. Nothing without a label, or on a row that is not a layout rectangle; a
    // marker that is missing leaves its object where it is.
    void Setup(bool labelOnLeft) override;

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    [[nodiscard]] Engine::Transform* Resolve(const std::string& path) const;

    References m_references;
};

} // namespace Ruvadi::UI::Screens
