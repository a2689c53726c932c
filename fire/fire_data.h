// The fire's data: the intensity field, the cooling patterns and the fuel
// row, with the fixed parameters of the simulation.
#pragma once

#include "platform/gl_platform.h"

const int fireWidth = 64;
const int fireHeight = 32;
const int coolingTextureCount = 4;
const int coolingValueCount = 8;

const double updateInterval = 50.0;
const int fuelRunLength = 4;
const float texelWidth = 1.0f / fireWidth;
const float texelHeight = 1.0f / fireHeight;

extern GLuint fireTexture;
extern GLuint coolingTextures[coolingTextureCount];
extern int currentCoolingTexture;
extern unsigned char* fuel;
extern double lastUpdateTime;
