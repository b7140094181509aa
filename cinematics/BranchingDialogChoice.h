#pragma once
// One authored answer of a branching dialogue decision: the option's reference id and the segment its pick leads
// to (below 1: nowhere; the decision keeps waiting). The decision action holds them in panel order and the choice
// panel shows them.

#include <cstdint>
#include <string>

namespace Ruvadi::Cinematics
{

struct BranchingDialogChoice
{
    std::string ReferenceKey;
    std::int32_t ToSequence = 0;
};

} // namespace Ruvadi::Cinematics
