// XGetGeometry, taken over from Xlib for the whole process. Mesa's software
// rasteriser asks it for a window's size whenever it binds or revalidates the
// window, and takes the answer without looking at the result: when another
// client has destroyed the window just before, the call fails, leaves its
// outputs as they were, and the driver sizes its buffers from whatever was in
// them (heap corruption, at once or later). Here a failed call still fails,
// but its outputs hold the drawable's last answer, so the driver keeps the
// buffers it has; the driver's next request on the window fails as any call
// on a destroyed window does.
#include <X11/Xlib.h>

#include <array>
#include <dlfcn.h>

namespace {

using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

struct Geometry {
    Display* display = nullptr;
    Drawable drawable = 0;
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 1;
    unsigned height = 1;
    unsigned border = 0;
    unsigned depth = 0;
};

// The latest answers, one per drawable; a program has few drawables, and an
// answer pushed out only means a failed call answers 1 x 1 for it.
std::array<Geometry, 32> answers;
std::size_t nextAnswer = 0;

Geometry* answerFor(Display* display, Drawable drawable) {
    for (Geometry& answer : answers) {
        if (answer.display == display && answer.drawable == drawable) return &answer;
    }
    return nullptr;
}

void remember(const Geometry& geometry) {
    Geometry* slot = answerFor(geometry.display, geometry.drawable);
    if (!slot) {
        slot = &answers[nextAnswer];
        nextAnswer = (nextAnswer + 1) % answers.size();
    }
    *slot = geometry;
}

// A drawable never answered for: a 1 x 1 drawable of the screen's depth.
Geometry standIn(Display* display, Drawable drawable) {
    Geometry geometry;
    geometry.display = display;
    geometry.drawable = drawable;
    geometry.root = DefaultRootWindow(display);
    geometry.depth = unsigned(DefaultDepth(display, DefaultScreen(display)));
    return geometry;
}

GetGeometry xlibGetGeometry() {
    static const GetGeometry real = reinterpret_cast<GetGeometry>(dlsym(RTLD_NEXT, "XGetGeometry"));
    return real;
}

}  // namespace

extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned* width,
                               unsigned* height, unsigned* border, unsigned* depth) {
    Geometry geometry;
    geometry.display = display;
    geometry.drawable = drawable;
    const GetGeometry real = xlibGetGeometry();
    const Status answered = real && real(display, drawable, &geometry.root, &geometry.x, &geometry.y, &geometry.width,
                                         &geometry.height, &geometry.border, &geometry.depth);
    if (answered) {
        remember(geometry);
    } else if (const Geometry* last = answerFor(display, drawable)) {
        geometry = *last;
    } else {
        geometry = standIn(display, drawable);
    }
    *root = geometry.root;
    *x = geometry.x;
    *y = geometry.y;
    *width = geometry.width;
    *height = geometry.height;
    *border = geometry.border;
    *depth = geometry.depth;
    return answered;
}
