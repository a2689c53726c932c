/* A GLFW program that draws through the combiners: GLFW loads libGL itself
 * (dlopen) and hands out every OpenGL function (glfwGetProcAddress). */
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "loaded_draw.h"

static LoadedFunction load(const char* name) { return (LoadedFunction)glfwGetProcAddress(name); }

int main(void) {
    if (!glfwInit()) {
        printf("glfwInit failed\n");
        return 2;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    GLFWwindow* window = glfwCreateWindow(32, 32, "combiners", NULL, NULL);
    if (!window) {
        printf("no window or context\n");
        glfwTerminate();
        return 2;
    }
    glfwMakeContextCurrent(window);
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    const int result = drawThroughCombiners(load, width, height);
    glfwDestroyWindow(window);
    glfwTerminate();
    return result;
}
