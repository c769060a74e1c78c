// libFuzzer entry point for the asset archive's directory lookup: any violated
// promise aborts with a description, so the fuzzer keeps the input that caused it.

#include "AssetArchiveContract.h"

#include <cstdio>
#include <cstdlib>

namespace lullora
{
} // namespace lullora

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, std::size_t size)
{
    using namespace lullora;

    const auto failure = checkAssetArchiveContract (data, size);
    if (! failure.empty())
    {
        std::fprintf (stderr, "asset archive contract broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
