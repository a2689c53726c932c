/* The preload library's dlsym gives the answers a program would have had
 * without it, but on a handle of libGL, where a function the library
 * defines is its own, as for a program linked against libGL: RTLD_NEXT
 * from here finds what RTLD_DEFAULT finds first (this program is first in
 * the search order), dlerror says why a lookup failed and is clear after
 * one that found its symbol, and any other handle answers as before. It
 * prints each check; it exits 0 when all hold, with or without the library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void check(int holds, const char* what) {
    printf("%s: %s\n", holds ? "holds" : "FAILS", what);
    if (!holds) ++failures;
}

static const char* objectOf(void* address) {
    Dl_info info;
    return address && dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
}

int main(void) {
    /* Linked against no libGL: only the preload library defines this here. */
    const int preloaded = strstr(objectOf(dlsym(RTLD_DEFAULT, "glCombinerInputNV")), "calorith-combiners") != NULL;
    printf("preloaded: %s\n", preloaded ? "yes" : "no");
    void* libGL = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    check(libGL != NULL, "libGL opens");
    if (!libGL) return 1;

    check(dlsym(RTLD_NEXT, "glXGetProcAddressARB") == dlsym(RTLD_DEFAULT, "glXGetProcAddressARB"),
          "RTLD_NEXT from the program finds what RTLD_DEFAULT finds");
    check(dlsym(RTLD_NEXT, "puts") == (void*)puts, "RTLD_NEXT finds the C library's puts");

    void* getProcAddress = dlsym(libGL, "glXGetProcAddressARB");
    check(getProcAddress != NULL, "libGL's handle gives glXGetProcAddressARB");
    check(strstr(objectOf(getProcAddress), preloaded ? "calorith-combiners" : "libGL") != NULL,
          "and it is the preload library's where it is there");
    void* chooseVisual = dlsym(libGL, "glXChooseVisual");
    check(chooseVisual != NULL && strstr(objectOf(chooseVisual), "libGL") != NULL,
          "a function the library leaves alone is libGL's");

    dlerror();
    check(dlsym(libGL, "glNoSuchFunctionAtAll") == NULL && dlerror() != NULL,
          "a name libGL lacks is not found, and dlerror says so");
    dlerror();
    dlsym(libGL, "glNoSuchFunctionAtAll");
    check(dlsym(libGL, "glXGetProcAddressARB") != NULL && dlerror() == NULL,
          "dlerror is clear after a lookup that found its symbol");
    void* libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
    check(libc != NULL && dlsym(libc, "puts") == (void*)puts, "another library's handle answers as before");
    dlclose(libGL);
    printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
