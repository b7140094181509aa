#pragma once
// The screen controllers of the game, one row per controller class, in creation order: the UI manager makes one
// instance of each at its first completed start-up. Each feature library defines its class's row beside the class
// (ControllerRegistrar::Of); this table lists the rows, as the boot table lists the boot methods. Today it holds the
// app's developer controller of the element demo; no feature library has screen controllers yet.

#include "ui/framework/manager/ControllerRegistrar.h"

#include <span>

namespace Ruvadi::App
{

class ControllerTable
{
public:
    [[nodiscard]] static std::span<const UI::Framework::ControllerRegistrar> Rows();
    // The boot method of "ui_manager": makes the UI manager over this table.
    static void CreateUIManager();
};

} // namespace Ruvadi::App
