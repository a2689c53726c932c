// The first start-up stage: the window, the extension checks, the pbuffer
// and the fire's textures and fuel row.
#pragma once

bool DemoInit();
