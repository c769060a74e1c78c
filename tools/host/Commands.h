#pragma once

#include "CommandLine.h"

namespace lullora::host
{
// Each command returns the process exit status: 0 success, 1 failure, 2 usage error.
int runInfo (const CommandLine& options);
int runRender (const CommandLine& options);
int runState (const CommandLine& options);
int runValidate (const CommandLine& options);
int runSnapshot (const CommandLine& options);
} // namespace lullora::host
