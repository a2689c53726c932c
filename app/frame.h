// The frame loop's stages: input of one frame, drawing and key actions of
// one frame, and the shutdown after the loop.
#pragma once

void UpdateFrame();
void RenderFrame();
void DemoShutdown();
