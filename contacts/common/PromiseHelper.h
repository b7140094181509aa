#pragma once
// Futures one after another (AllSequentially): each factory is called when the previous future has succeeded; the
// first failure fails the whole with its error and the later factories are never called; no factories succeed at
// once. Both platform libraries use the shared login's helper, which does exactly this. Main thread.
//
//     PromiseHelper::AllSequentially(std::vector<PromiseHelper::Factory<void>>{[&] { return Save(); }}).Dispose();

#include "login/sharedlogin/PromiseHelper.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
using PromiseHelper = SharedLogin::PromiseHelper;
} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using PromiseHelper = SharedLogin::PromiseHelper;
} // namespace Corvane::Platform::CrossGameSocial::Internal
