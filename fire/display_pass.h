// Draws the fire field over the whole window through the palette program.
#pragma once

void drawFire();
