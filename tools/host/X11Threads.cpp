/*
 * Turns on Xlib's thread support and installs a handler that counts X errors and keeps a
 * description of the first.
 */
#include "X11Threads.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

namespace lullora::host
{
namespace
{
std::atomic<int> errorCount { 0 };
char firstError[128] = "";

int countXError (Display*, XErrorEvent* error)
{
    // Only the first error fills the buffer; later ones are only counted, and returning 0 lets the
    // process go on.
    if (errorCount++ == 0)
        std::snprintf (firstError, sizeof (firstError), "error code %d, request %d.%d", (int) error->error_code,
                       (int) error->request_code, (int) error->minor_code);
    return 0;
}
} // namespace

void prepareX11ForThreads()
{
    XInitThreads();
    XSetErrorHandler (countXError);
}

int ignoredX11Errors() { return errorCount.load(); }

const char* firstIgnoredX11Error() { return firstError; }
} // namespace lullora::host
