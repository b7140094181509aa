#pragma once
// A cell of the combat board: the simulation's row (its y) and lane (its x). The value every board lookup is keyed
// by; plain data, any thread.
//
//     const BoardPosition cell(entity.GetPosition().x, entity.GetPosition().y); // lane first, then row
//     cell.ToString();                                                       // "(row,col)"

#include "combat/core/CombatTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Ruvadi::Combat::Presentation
{

struct BoardPosition
{
    std::int32_t row = 0;
    std::int32_t col = 0;

    constexpr BoardPosition() = default;
    // The lane comes first and the row second, as the simulation's Position lists x before y.
    constexpr BoardPosition(std::int32_t i, std::int32_t j) : row(j), col(i) {}

    [[nodiscard]] static constexpr BoardPosition FromPosition(Core::Position position)
    {
        return {position.x, position.y};
    }

    friend constexpr bool operator==(BoardPosition a, BoardPosition b) = default;
    friend constexpr BoardPosition operator*(BoardPosition a, std::int32_t n)
    {
        return BoardPosition(a.col * n, a.row * n);
    }
    friend constexpr BoardPosition operator-(BoardPosition a, BoardPosition b)
    {
        return BoardPosition(a.col - b.col, a.row - b.row);
    }

    // "(row,col)".
    [[nodiscard]] std::string ToString() const
    {
        std::string text = "(";
        text += std::to_string(row);
        text += ',';
        text += std::to_string(col);
        text += ')';
        return text;
    }
};

} // namespace Ruvadi::Combat::Presentation

template <> struct std::hash<Ruvadi::Combat::Presentation::BoardPosition>
{
    std::size_t operator()(Ruvadi::Combat::Presentation::BoardPosition p) const noexcept
    {
        const auto packed =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.row)) << 32U) | static_cast<std::uint32_t>(p.col);
        return std::hash<std::uint64_t>{}(packed);
    }
};
