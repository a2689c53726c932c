// The enumerants and entry-point types of the eight extensions the program
// needs, declared from their published specifications.
#pragma once

#include "platform/gl_platform.h"

// ARB_multitexture
#define GL_TEXTURE0_ARB 0x84C0
// Unit names are consecutive, so unit i is GL_TEXTURE0_ARB + i; unit 3 gives 0x84C3.
#define GL_TEXTURE1_ARB 0x84C1
#define GL_TEXTURE2_ARB 0x84C2
#define GL_TEXTURE3_ARB 0x84C3
// This and the next name are for glGet queries, which return a unit's enumerant and not its index;
// subtract GL_TEXTURE0_ARB to get the index.
#define GL_ACTIVE_TEXTURE_ARB 0x84E0
#define GL_CLIENT_ACTIVE_TEXTURE_ARB 0x84E1
// The count of units, so the last usable one is one less: with 2 units, GL_TEXTURE1_ARB is the
// last.
#define GL_MAX_TEXTURE_UNITS_ARB 0x84E2

// Takes the enumerant, not a bare index. The choice persists, and later texture binds, enables and
// environment calls act on that unit until it is changed. APIENTRY must stay in these types: on
// 32-bit Windows a pointer called with another convention unbalances the stack.
typedef void(APIENTRY* PFNGLACTIVETEXTUREARBPROC)(GLenum texture);
// A separate selection from the one above: it directs glTexCoordPointer and the enabling of
// texture coordinate arrays, so changing one leaves the other where it was.
typedef void(APIENTRY* PFNGLCLIENTACTIVETEXTUREARBPROC)(GLenum texture);
// In this family the digit is the number of coordinates and the letter their type. The target
// names the unit directly, whatever unit is active. Coordinates left out become t = 0, r = 0 and q
// = 1.
typedef void(APIENTRY* PFNGLMULTITEXCOORD1DARBPROC)(GLenum target, GLdouble s);
// The v forms read as many values as the digit says, here one double; the pointer carries no
// length, so the array must be long enough.
typedef void(APIENTRY* PFNGLMULTITEXCOORD1DVARBPROC)(GLenum target, const GLdouble* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD1FARBPROC)(GLenum target, GLfloat s);
typedef void(APIENTRY* PFNGLMULTITEXCOORD1FVARBPROC)(GLenum target, const GLfloat* v);
// Integer coordinates are converted as they stand and not scaled to a range, so 1 means 1.0.
typedef void(APIENTRY* PFNGLMULTITEXCOORD1IARBPROC)(GLenum target, GLint s);
typedef void(APIENTRY* PFNGLMULTITEXCOORD1IVARBPROC)(GLenum target, const GLint* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD1SARBPROC)(GLenum target, GLshort s);
typedef void(APIENTRY* PFNGLMULTITEXCOORD1SVARBPROC)(GLenum target, const GLshort* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2DARBPROC)(GLenum target, GLdouble s, GLdouble t);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2DVARBPROC)(GLenum target, const GLdouble* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2FARBPROC)(GLenum target, GLfloat s, GLfloat t);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2FVARBPROC)(GLenum target, const GLfloat* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2IARBPROC)(GLenum target, GLint s, GLint t);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2IVARBPROC)(GLenum target, const GLint* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2SARBPROC)(GLenum target, GLshort s, GLshort t);
typedef void(APIENTRY* PFNGLMULTITEXCOORD2SVARBPROC)(GLenum target, const GLshort* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3DARBPROC)(GLenum target, GLdouble s, GLdouble t, GLdouble r);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3DVARBPROC)(GLenum target, const GLdouble* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3FARBPROC)(GLenum target, GLfloat s, GLfloat t, GLfloat r);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3FVARBPROC)(GLenum target, const GLfloat* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3IARBPROC)(GLenum target, GLint s, GLint t, GLint r);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3IVARBPROC)(GLenum target, const GLint* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3SARBPROC)(GLenum target, GLshort s, GLshort t, GLshort r);
typedef void(APIENTRY* PFNGLMULTITEXCOORD3SVARBPROC)(GLenum target, const GLshort* v);
// The lookup divides by q, which serves projected textures: (2, 1, 0, 4) samples at s = 0.5 and t
// = 0.25.
typedef void(APIENTRY* PFNGLMULTITEXCOORD4DARBPROC)(GLenum target, GLdouble s, GLdouble t, GLdouble r, GLdouble q);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4DVARBPROC)(GLenum target, const GLdouble* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4FARBPROC)(GLenum target, GLfloat s, GLfloat t, GLfloat r, GLfloat q);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4FVARBPROC)(GLenum target, const GLfloat* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4IARBPROC)(GLenum target, GLint s, GLint t, GLint r, GLint q);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4IVARBPROC)(GLenum target, const GLint* v);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4SARBPROC)(GLenum target, GLshort s, GLshort t, GLshort r, GLshort q);
typedef void(APIENTRY* PFNGLMULTITEXCOORD4SVARBPROC)(GLenum target, const GLshort* v);

// EXT_blend_minmax and EXT_blend_subtract
#define GL_FUNC_ADD_EXT 0x8006
#define GL_MIN_EXT 0x8007
#define GL_MAX_EXT 0x8008
#define GL_BLEND_EQUATION_EXT 0x8009
// Source minus destination; the reverse form swaps them. With both factors one, source 0.75 and
// destination 0.5 give 0.25 here, while the reverse is negative and a fixed-point colour buffer
// stores 0.
#define GL_FUNC_SUBTRACT_EXT 0x800A
#define GL_FUNC_REVERSE_SUBTRACT_EXT 0x800B

// The mode is context state and stays set for later blending, so code expecting ordinary blending
// needs GL_FUNC_ADD_EXT put back.
typedef void(APIENTRY* PFNGLBLENDEQUATIONEXTPROC)(GLenum mode);

// ARB_texture_border_clamp
#define GL_CLAMP_TO_BORDER_ARB 0x812D

// NV_register_combiners
#define GL_REGISTER_COMBINERS_NV 0x8522
// A to D are the inputs of a general combiner stage. The final combiner takes A to G and computes
// AB + (1 - A)C + D for colour, with G as the alpha.
#define GL_VARIABLE_A_NV 0x8523
#define GL_VARIABLE_B_NV 0x8524
#define GL_VARIABLE_C_NV 0x8525
#define GL_VARIABLE_D_NV 0x8526
#define GL_VARIABLE_E_NV 0x8527
#define GL_VARIABLE_F_NV 0x8528
#define GL_VARIABLE_G_NV 0x8529
#define GL_CONSTANT_COLOR0_NV 0x852A
#define GL_CONSTANT_COLOR1_NV 0x852B
#define GL_PRIMARY_COLOR_NV 0x852C
#define GL_SECONDARY_COLOR_NV 0x852D
// The spare registers carry results from one stage to the next and into the final combiner.
#define GL_SPARE0_NV 0x852E
#define GL_SPARE1_NV 0x852F
// As an output it throws the result away, leaving the registers as they were.
#define GL_DISCARD_NV 0x8530
// This product and the sum below exist just in the final combiner and are not valid inputs of a
// general stage.
#define GL_E_TIMES_F_NV 0x8531
#define GL_SPARE0_PLUS_SECONDARY_COLOR_NV 0x8532
// Input mappings are applied as a register is read. The unsigned ones first clamp negatives to 0;
// invert then gives 1 - x, so 0.25 becomes 0.75.
#define GL_UNSIGNED_IDENTITY_NV 0x8536
#define GL_UNSIGNED_INVERT_NV 0x8537
// Expansion takes 0 to 1 onto -1 to 1, as for normals stored in a texture: 0.75 becomes 0.5, and
// -0.5 with the negating form.
#define GL_EXPAND_NORMAL_NV 0x8538
#define GL_EXPAND_NEGATE_NV 0x8539
// Half bias subtracts 0.5 without doubling: 0.75 becomes 0.25, or -0.25 negated.
#define GL_HALF_BIAS_NORMAL_NV 0x853A
#define GL_HALF_BIAS_NEGATE_NV 0x853B
#define GL_SIGNED_IDENTITY_NV 0x853C
#define GL_SIGNED_NEGATE_NV 0x853D
// Output scales and biases; the bias is added before the scale, so 0.75 with bias -0.5 and scale 2
// gives 0.5.
#define GL_SCALE_BY_TWO_NV 0x853E
#define GL_SCALE_BY_FOUR_NV 0x853F
#define GL_SCALE_BY_ONE_HALF_NV 0x8540
#define GL_BIAS_BY_NEGATIVE_ONE_HALF_NV 0x8541
#define GL_COMBINER_INPUT_NV 0x8542
#define GL_COMBINER_MAPPING_NV 0x8543
#define GL_COMBINER_COMPONENT_USAGE_NV 0x8544
#define GL_COMBINER_AB_DOT_PRODUCT_NV 0x8545
#define GL_COMBINER_CD_DOT_PRODUCT_NV 0x8546
#define GL_COMBINER_MUX_SUM_NV 0x8547
#define GL_COMBINER_SCALE_NV 0x8548
#define GL_COMBINER_BIAS_NV 0x8549
#define GL_COMBINER_AB_OUTPUT_NV 0x854A
#define GL_COMBINER_CD_OUTPUT_NV 0x854B
#define GL_COMBINER_SUM_OUTPUT_NV 0x854C
// The limit is queried, while the number in use, on the next line, is set by the program and must
// be from 1 to that limit.
#define GL_MAX_GENERAL_COMBINERS_NV 0x854D
#define GL_NUM_GENERAL_COMBINERS_NV 0x854E
#define GL_COLOR_SUM_CLAMP_NV 0x854F
// Stage names are consecutive too, so stage i is GL_COMBINER0_NV + i, valid while i is below the
// queried limit.
#define GL_COMBINER0_NV 0x8550
#define GL_COMBINER1_NV 0x8551
#define GL_COMBINER2_NV 0x8552
#define GL_COMBINER3_NV 0x8553
#define GL_COMBINER4_NV 0x8554
#define GL_COMBINER5_NV 0x8555
#define GL_COMBINER6_NV 0x8556
#define GL_COMBINER7_NV 0x8557

// The vector forms are needed for the constant colours, which read four values; the scalar forms
// below suit single values such as the number of stages.
typedef void(APIENTRY* PFNGLCOMBINERPARAMETERFVNVPROC)(GLenum pname, const GLfloat* params);
typedef void(APIENTRY* PFNGLCOMBINERPARAMETERIVNVPROC)(GLenum pname, const GLint* params);
typedef void(APIENTRY* PFNGLCOMBINERPARAMETERFNVPROC)(GLenum pname, GLfloat param);
typedef void(APIENTRY* PFNGLCOMBINERPARAMETERINVPROC)(GLenum pname, GLint param);
// One call sets one variable of one portion, colour or alpha, in one stage, so filling a stage
// completely takes 4 x 2 = 8 calls.
typedef void(APIENTRY* PFNGLCOMBINERINPUTNVPROC)(GLenum stage, GLenum portion, GLenum variable, GLenum input,
                                                 GLenum mapping, GLenum componentUsage);
// Sets where AB, CD and their sum go, for one portion of one stage. With muxSum the third result
// is AB or CD, picked by the alpha of spare 0. When either dot product is on, sumOutput must be
// GL_DISCARD_NV.
typedef void(APIENTRY* PFNGLCOMBINEROUTPUTNVPROC)(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput,
                                                  GLenum sumOutput, GLenum scale, GLenum bias, GLboolean abDotProduct,
                                                  GLboolean cdDotProduct, GLboolean muxSum);
// There is a single final combiner, hence no stage, and its variables are not set per portion.
typedef void(APIENTRY* PFNGLFINALCOMBINERINPUTNVPROC)(GLenum variable, GLenum input, GLenum mapping,
                                                      GLenum componentUsage);
typedef void(APIENTRY* PFNGLGETCOMBINERINPUTPARAMETERFVNVPROC)(GLenum stage, GLenum portion, GLenum variable,
                                                               GLenum pname, GLfloat* params);
typedef void(APIENTRY* PFNGLGETCOMBINERINPUTPARAMETERIVNVPROC)(GLenum stage, GLenum portion, GLenum variable,
                                                               GLenum pname, GLint* params);
typedef void(APIENTRY* PFNGLGETCOMBINEROUTPUTPARAMETERFVNVPROC)(GLenum stage, GLenum portion, GLenum pname,
                                                                GLfloat* params);
typedef void(APIENTRY* PFNGLGETCOMBINEROUTPUTPARAMETERIVNVPROC)(GLenum stage, GLenum portion, GLenum pname,
                                                                GLint* params);
typedef void(APIENTRY* PFNGLGETFINALCOMBINERINPUTPARAMETERFVNVPROC)(GLenum variable, GLenum pname, GLfloat* params);
typedef void(APIENTRY* PFNGLGETFINALCOMBINERINPUTPARAMETERIVNVPROC)(GLenum variable, GLenum pname, GLint* params);

// WGL_ARB_extensions_string
typedef const char*(WINAPI* PFNWGLGETEXTENSIONSSTRINGARBPROC)(HDC hdc);

// WGL_ARB_pixel_format (its tokens: platform/win32_api/wgl_arb_tokens.h)

typedef BOOL(WINAPI* PFNWGLGETPIXELFORMATATTRIBIVARBPROC)(HDC hdc, int iPixelFormat, int iLayerPlane, UINT nAttributes,
                                                          const int* piAttributes, int* piValues);
// Like the integer query, but with float results; pfValues needs room for nAttributes values, one
// for each name asked for.
typedef BOOL(WINAPI* PFNWGLGETPIXELFORMATATTRIBFVARBPROC)(HDC hdc, int iPixelFormat, int iLayerPlane, UINT nAttributes,
                                                          const int* piAttributes, float* pfValues);
// Both attribute lists are name and value pairs ended by 0. A call can succeed with no match, so
// nNumFormats must be checked as well as the result; it can also exceed nMaxFormats, the number of
// entries piFormats has room for.
typedef BOOL(WINAPI* PFNWGLCHOOSEPIXELFORMATARBPROC)(HDC hdc, const int* piAttribIList, const float* pfAttribFList,
                                                     UINT nMaxFormats, int* piFormats, UINT* nNumFormats);

// WGL_ARB_pbuffer (its tokens and HPBUFFERARB: platform/win32_api/wgl_arb_tokens.h)

typedef HPBUFFERARB(WINAPI* PFNWGLCREATEPBUFFERARBPROC)(HDC hDC, int iPixelFormat, int iWidth, int iHeight,
                                                        const int* piAttribList);
typedef HDC(WINAPI* PFNWGLGETPBUFFERDCARBPROC)(HPBUFFERARB hPbuffer);
// Gives back the device context obtained by the type above, and belongs before the pbuffer is
// destroyed.
typedef int(WINAPI* PFNWGLRELEASEPBUFFERDCARBPROC)(HPBUFFERARB hPbuffer, HDC hDC);
typedef BOOL(WINAPI* PFNWGLDESTROYPBUFFERARBPROC)(HPBUFFERARB hPbuffer);
// Tells the size really allocated and whether a display mode change has lost the contents.
typedef BOOL(WINAPI* PFNWGLQUERYPBUFFERARBPROC)(HPBUFFERARB hPbuffer, int iAttribute, int* piValue);
