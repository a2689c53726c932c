// The OpenGL and WGL names the emulation stands on, declared here so that it
// builds over any platform's OpenGL: the scalar types, the OpenGL 1.1
// enumerants it uses (values as published), OpenGL's calling convention and
// the two handle types a platform passes in. Each declaration matches the
// platform's own, so a platform's file may include both; on Windows the
// platform headers come first. A C compiler accepts it too.
#pragma once

#include <stdint.h>

// OpenGL's entry points use the system's standard calling convention.
#ifndef APIENTRY
#ifdef _WIN32
#define APIENTRY __stdcall
#else
#define APIENTRY
#endif
#endif

// A rendering context, only ever compared; any address from the platform.
typedef struct HGLRC__* HGLRC;
typedef intptr_t(APIENTRY* PROC)();

typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef void GLvoid;
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;
typedef char GLchar;

#define GL_FALSE 0
#define GL_TRUE 1
#define GL_NONE 0
#define GL_ZERO 0
#define GL_NO_ERROR 0

#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502

#define GL_ENABLE_BIT 0x00002000
#define GL_TEXTURE_BIT 0x00040000

#define GL_LIST_BASE 0x0B32
#define GL_LIST_INDEX 0x0B33
#define GL_FOG 0x0B60
#define GL_FOG_MODE 0x0B65
#define GL_MAX_ATTRIB_STACK_DEPTH 0x0D35
#define GL_TEXTURE_2D 0x0DE1

#define GL_TEXTURE_1D 0x0DE0
#define GL_TEXTURE_BINDING_2D 0x8069
#define GL_TEXTURE_WIDTH 0x1000
#define GL_TEXTURE_HEIGHT 0x1001
#define GL_TEXTURE_INTERNAL_FORMAT 0x1003
#define GL_RED_BIAS 0x0D15
#define GL_DEPTH_COMPONENT 0x1902
#define GL_LUMINANCE 0x1909
#define GL_ALPHA4 0x803B
#define GL_ALPHA8 0x803C
#define GL_ALPHA12 0x803D
#define GL_ALPHA16 0x803E

#define GL_BYTE 0x1400
#define GL_UNSIGNED_BYTE 0x1401
#define GL_SHORT 0x1402
#define GL_UNSIGNED_SHORT 0x1403
#define GL_INT 0x1404
#define GL_UNSIGNED_INT 0x1405
#define GL_FLOAT 0x1406
#define GL_2_BYTES 0x1407
#define GL_3_BYTES 0x1408
#define GL_4_BYTES 0x1409

#define GL_COMPILE 0x1300
#define GL_COMPILE_AND_EXECUTE 0x1301

#define GL_BLUE 0x1905
#define GL_ALPHA 0x1906
#define GL_RGB 0x1907

#define GL_EXP 0x0800
#define GL_EXP2 0x0801
#define GL_LINEAR 0x2601

#define GL_RENDERER 0x1F01
#define GL_VERSION 0x1F02
#define GL_EXTENSIONS 0x1F03
