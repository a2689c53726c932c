/*
 * Defines the simulation's shared state, empty until DemoInit() fills it.
 */
#include "fire/fire_data.h"

GLuint fireTexture = 0;
GLuint coolingTextures[coolingTextureCount] = {};
int currentCoolingTexture = 0;
unsigned char* fuel = nullptr;
double lastUpdateTime = 0.0;
