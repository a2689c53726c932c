// Which OpenGL functions the current context's driver offers, as Windows'
// wglGetProcAddress answers: glXGetProcAddressARB gives an address for any
// name at all, so a program probing for an extension the driver lacks
// would believe it is there.
#pragma once

namespace offeredFunctions {

// True for a function of an extension the driver's extension string lists
// (as the program sees it), and for an OpenGL function without an extension
// suffix that the system libGL has; false for a name with an extension suffix
// whose extension is absent or unknown here, and for a name libGL lacks.
// Needs a current context.
bool offered(const char* name);

}  // namespace offeredFunctions
