// The GLX drawables the layer has made and not destroyed yet. The server
// knows each of them for all that time, so binding one or swapping its
// buffers needs no question to the server and no error trap, each of which
// would cost a round trip per call.
#pragma once

#include "platform/linux/libgl/glx.h"

namespace drawables {

void made(GLXDrawable drawable);
void destroyed(GLXDrawable drawable);
bool madeHere(GLXDrawable drawable);

}  // namespace drawables
