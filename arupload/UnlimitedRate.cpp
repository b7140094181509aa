/*
 * Creates the native rate through the checked call and hands it to the base class as owned.
 */
#include "arupload/UnlimitedRate.h"

namespace Chaffwind
{

UnlimitedRate::UnlimitedRate() : LibraryRate(Checked<&ChaffwindEntryPoints::UnlimitedRate_new>(), true) {}

} // namespace Chaffwind
