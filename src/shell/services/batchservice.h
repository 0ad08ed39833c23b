#pragma once

#include <functional>

// Runs a batch service of the open company (result 0 done, -1 failure) under the busy cursor
// and tells a failure with message 4 "Végzetes hiba!". True when it succeeded.
bool RunBatchService(const std::function<int()> &service);
