// The GLX 1.3 functions and tokens the layer stands on, declared from the
// published GLX 1.3 document (the system's GL headers would clash with the
// program's own OpenGL declarations).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern "C" {

typedef struct __GLXcontextRec* GLXContext;
typedef struct __GLXFBConfigRec* GLXFBConfig;
// Drawables are X resource IDs, not pointers: 0 (None) means no drawable.
typedef XID GLXDrawable;
typedef XID GLXWindow;
typedef XID GLXPbuffer;

Bool glXQueryVersion(Display* display, int* major, int* minor);
const char* glXQueryExtensionsString(Display* display, int screen);
// The caller releases the returned array with XFree; the configs it lists stay usable afterwards.
GLXFBConfig* glXGetFBConfigs(Display* display, int screen, int* count);
GLXFBConfig* glXChooseFBConfig(Display* display, int screen, const int* attributes, int* count);
// Answers 0 on success, the reverse of the Bool functions here, so a plain truth test would read
// it backwards.
int glXGetFBConfigAttrib(Display* display, GLXFBConfig config, int attribute, int* value);
// Null when the config has no X visual; otherwise the caller releases the result with XFree.
XVisualInfo* glXGetVisualFromFBConfig(Display* display, GLXFBConfig config);
GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int renderType, GLXContext shareList, Bool direct);
// A context that is still current is not destroyed until it is released.
void glXDestroyContext(Display* display, GLXContext context);
// To release the current context, pass None for both drawables and a null context together; a mix
// of null and real arguments is an error.
Bool glXMakeContextCurrent(Display* display, GLXDrawable draw, GLXDrawable read, GLXContext context);
GLXContext glXGetCurrentContext();
GLXDrawable glXGetCurrentDrawable();
void glXSwapBuffers(Display* display, GLXDrawable drawable);
GLXWindow glXCreateWindow(Display* display, GLXFBConfig config, Window window, const int* attributes);
// Ends the GLX window alone: the X window beneath it lives on and is destroyed separately.
void glXDestroyWindow(Display* display, GLXWindow window);
GLXPbuffer glXCreatePbuffer(Display* display, GLXFBConfig config, const int* attributes);
void glXDestroyPbuffer(Display* display, GLXPbuffer pbuffer);
void glXQueryDrawable(Display* display, GLXDrawable drawable, int attribute, unsigned int* value);
}

#define GLX_USE_GL 1
#define GLX_BUFFER_SIZE 2
#define GLX_LEVEL 3
#define GLX_RGBA 4
#define GLX_DOUBLEBUFFER 5
#define GLX_STEREO 6
#define GLX_AUX_BUFFERS 7
#define GLX_RED_SIZE 8
#define GLX_GREEN_SIZE 9
#define GLX_BLUE_SIZE 10
#define GLX_ALPHA_SIZE 11
#define GLX_DEPTH_SIZE 12
#define GLX_STENCIL_SIZE 13
#define GLX_ACCUM_RED_SIZE 14
#define GLX_ACCUM_GREEN_SIZE 15
#define GLX_ACCUM_BLUE_SIZE 16
#define GLX_ACCUM_ALPHA_SIZE 17
#define GLX_CONFIG_CAVEAT 0x20
#define GLX_X_VISUAL_TYPE 0x22
#define GLX_TRANSPARENT_TYPE 0x23
// Unsigned, as the value does not fit an int: in a braced int attribute list it needs a cast, and
// it then reads as -1.
#define GLX_DONT_CARE 0xFFFFFFFF
// An attribute's value, distinct from X's None (0), which ends an attribute list.
#define GLX_NONE 0x8000
#define GLX_SLOW_CONFIG 0x8001
#define GLX_TRUE_COLOR 0x8002
#define GLX_NON_CONFORMANT_CONFIG 0x800D
#define GLX_VISUAL_ID 0x800B
#define GLX_DRAWABLE_TYPE 0x8010
#define GLX_RENDER_TYPE 0x8011
#define GLX_X_RENDERABLE 0x8012
#define GLX_FBCONFIG_ID 0x8013
// The render type glXCreateNewContext takes; GLX_RGBA_BIT is the mask bit that goes with
// GLX_RENDER_TYPE when choosing a config.
#define GLX_RGBA_TYPE 0x8014
#define GLX_MAX_PBUFFER_WIDTH 0x8016
#define GLX_MAX_PBUFFER_HEIGHT 0x8017
#define GLX_MAX_PBUFFER_PIXELS 0x8018
#define GLX_PRESERVED_CONTENTS 0x801B
#define GLX_LARGEST_PBUFFER 0x801C
#define GLX_WIDTH 0x801D
#define GLX_HEIGHT 0x801E
#define GLX_PBUFFER_HEIGHT 0x8040
#define GLX_PBUFFER_WIDTH 0x8041
// Mask bits, combined with |: a config for both windows and pbuffers asks for 1 | 4 = 5.
#define GLX_WINDOW_BIT 0x00000001
#define GLX_PIXMAP_BIT 0x00000002
#define GLX_PBUFFER_BIT 0x00000004
#define GLX_RGBA_BIT 0x00000001
// Decimal, unlike the hexadecimal tokens above.
#define GLX_SAMPLE_BUFFERS 100000
#define GLX_SAMPLES 100001

// GLX_ARB_framebuffer_sRGB and GLX_OML_swap_method
#define GLX_FRAMEBUFFER_SRGB_CAPABLE_ARB 0x20B2
#define GLX_SWAP_METHOD_OML 0x8060
#define GLX_SWAP_EXCHANGE_OML 0x8061
#define GLX_SWAP_COPY_OML 0x8062
#define GLX_SWAP_UNDEFINED_OML 0x8063
