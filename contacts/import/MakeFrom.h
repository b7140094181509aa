#pragma once
// MakeFrom (contacts/common/LayoutNodes.h): makes a screen or dialog of the library from its template under a parent
// and hands back the controller on its root, or null leaving nothing behind. Main thread.
//
//     auto* dialog = MakeFrom<FullNameInputGuiController>(GetRuntime(), fullNameTemplate.get(), modalParent);

#include "contacts/common/LayoutNodes.h"
