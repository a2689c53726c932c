// GoogleTest, then Xlib: Xlib's macros (None, Bool, Status) would replace
// names GoogleTest uses. A test file that needs X includes this first, in
// place of <gtest/gtest.h>.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
