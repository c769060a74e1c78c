#pragma once

// Makes Xlib safe for a process whose threads all touch X: the host's message
// thread and the windows of a plug-in's editor, whose own copy of the
// framework talks to the same display. Xlib needs this before any other call
// to it. A stray X error (a window or property already gone when an editor
// closes) is counted instead of ending the process, as Xlib's default
// handler would.

namespace lullora::host
{
void prepareX11ForThreads();

// How many X errors were ignored so far, and a description of the first.
int ignoredX11Errors();
const char* firstIgnoredX11Error();
} // namespace lullora::host
