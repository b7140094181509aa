#pragma once
// One row of the controller table: how the UI manager makes the one instance of a controller class and which
// elements that instance holds in its own fields. Each controller class defines its row beside itself; the
// table (a list of rows, in creation order) is composed by the application, as the boot table is, so nothing is
// filled before main and no registrar can be dropped by the linker. Rows are constants; main thread only.
//
//     class MapController final : public BaseController
//     {
//     public:
//         // The elements held in fields, in declaration order (made in the constructor, so they float first).
//         [[nodiscard]] FieldElementList FieldElements() const { return {m_title, m_list}; }
//     };
//     inline constexpr ControllerRegistrar kMapControllerRow = ControllerRegistrar::Of<MapController>("Ruvadi.UI.Map");
//
//     constexpr std::array kControllerTable{kMapControllerRow, kStoreControllerRow};   // the creation order

#include "ui/framework/api/IController.h"
#include "ui/framework/api/IElementId.h"

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ruvadi::UI::Framework
{

using FieldElementList = std::vector<std::shared_ptr<IElementId>>;

// A controller class that names the elements it keeps in fields.
template <typename T>
concept ListsFieldElements = requires(const T& controller)
{
    {
        controller.FieldElements()
        } -> std::convertible_to<FieldElementList>;
};

struct ControllerRegistrar
{
    // The class's full name, for the error line of a class that cannot be made.
    std::string_view FullName;
    // Makes the instance with the class's parameterless constructor.
    std::shared_ptr<IController> (*Create)() = nullptr;
    // The elements the instance holds in its own fields, in declaration order (none for a class without
    // FieldElements).
    FieldElementList (*FieldElements)(const IController& controller) = nullptr;

    template <typename T> [[nodiscard]] static constexpr ControllerRegistrar Of(std::string_view fullName)
    {
        static_assert(std::is_base_of_v<IController, T>, "a controller row names a controller class");
        return ControllerRegistrar{fullName, &MakeInstance<T>, &ListFields<T>};
    }

private:
    template <typename T> static std::shared_ptr<IController> MakeInstance() { return std::make_shared<T>(); }
    template <typename T> static FieldElementList ListFields(const IController& controller)
    {
        if constexpr (ListsFieldElements<T>)
            return static_cast<const T&>(controller).FieldElements();
        else
            return {};
    }
};

} // namespace Ruvadi::UI::Framework
