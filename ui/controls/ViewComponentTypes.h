#pragma once
// Lets layout documents place the view components that carry no data binding (the random child, the text shear,
// the float), by their type names and authored fields:
//
//     {"type": "ShearTextEffect", "ShearAmount": 12}
//     {"type": "ObjectFloat", "floatAmount": 40, "minDuration": 1.2, "maxDuration": 1.8}
//     {"type": "EnableRandomChildOnEnable"}
//
// Call before the documents that use them are read (the app does it as it starts); later calls do nothing.
// The types stay added for the whole process. Main thread only.

namespace Ruvadi::UI::Controls
{

// True once the types are known to documents.
bool AddViewComponentTypes();

} // namespace Ruvadi::UI::Controls
