#pragma once

#include "effects/reverb/WideVectors.h"

namespace lullora::reverb
{
// Lets the reverb's eight-lane forms run (where supported) or not for the
// scope, then allows them again.
struct ScopedWideVectors
{
    explicit ScopedWideVectors (bool allowed) { WideVectors::allow (allowed); }
    ~ScopedWideVectors() { WideVectors::allow (true); }
    ScopedWideVectors (const ScopedWideVectors&) = delete;
    ScopedWideVectors& operator= (const ScopedWideVectors&) = delete;
};
} // namespace lullora::reverb
