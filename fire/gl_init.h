// The second start-up stage: the fixed state of both contexts and their
// register-combiner programs.
#pragma once

bool GLInit();
