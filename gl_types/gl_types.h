// OpenGL's scalar types and its calling convention, as published: declared
// once for the modules that stand on OpenGL names alone (emulation/,
// fixed_function/) and for the headers that stand in for a platform's
// OpenGL. Each declaration matches the platform's own, so a file may include
// both. A C compiler accepts it too.
#pragma once

// OpenGL's entry points use the system's standard calling convention.
#ifndef APIENTRY
#ifdef _WIN32
#define APIENTRY __stdcall
#else
#define APIENTRY
#endif
#endif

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
