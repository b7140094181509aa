/*
 * Builds the shared receipt around an empty lambda, because the constructor throws on an empty
 * std::function.
 */
#include "platform/promises/callback/Receipt.h"

namespace Corvane::Platform::Promises::Callback
{

Receipt Receipt::Empty([] {});

} // namespace Corvane::Platform::Promises::Callback
