// The baselines the program's frame and fire step are measured against:
// the same driver doing the least that the same work needs, called
// directly, with no layer and no combiner emulation in between.
#pragma once

namespace bench {

// Makes the window's context current with GLX directly, then tells the
// layer, so that both agree on what is current whatever ran before.
void makeWindowCurrent();

// Clear, one window-sized quad textured with the fire texture through a
// trivial fragment program, swap.
class LeastFrame {
public:
    // Builds the program in the window's context; false when the driver
    // cannot.
    bool prepare();
    void draw() const;

private:
    unsigned program = 0;
};

// The fire step's three draws and its copy back in the pbuffer's context,
// with the combiners off and fixed-function texturing: the four-unit quad,
// the reverse-subtract cooling quad, the fuel row, the copy into the fire
// texture.
void fixedFunctionStep();

}  // namespace bench
