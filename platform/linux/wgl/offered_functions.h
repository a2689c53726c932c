// Which OpenGL functions the current context offers, as Windows'
// wglGetProcAddress answers: glXGetProcAddressARB gives an address for any
// name at all, so a program probing for an extension the driver lacks
// would believe it is there.
#pragma once

namespace offeredFunctions {

// True for a function that the context's OpenGL version makes core, or that
// an extension defines which the driver's extension string lists (as the
// program sees it); false for any other name, one the Khronos registry does
// not know included. Needs a current context.
bool offered(const char* name);

}  // namespace offeredFunctions
