/* An SDL2 program that draws through the combiners: SDL loads libGL itself
 * (dlopen) and hands out every OpenGL function (SDL_GL_GetProcAddress). */
#include <SDL.h>

#include "loaded_draw.h"

static LoadedFunction load(const char* name) { return (LoadedFunction)SDL_GL_GetProcAddress(name); }

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        printf("SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("combiners", 0, 0, 32, 32, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        printf("no window or context: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    const int result = drawThroughCombiners(load, 32, 32);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
