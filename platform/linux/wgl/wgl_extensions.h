// Which of the layer's WGL ARB extensions the program may see.
#pragma once

namespace wglArb {

// The extension string as the program may see it (test seams can hide names).
bool extensionOffered(const char* name);

}  // namespace wglArb
