#include "platform/promises/callback/Receipt.h"

namespace Corvane::Promises
{

Receipt Receipt::Empty([] {});

} // namespace Corvane::Promises
