// A test program that ends part way, by a call to exit() from the code under
// test (the platform layer ends the process that way when its X server goes),
// would otherwise leave the exit code that call gave, 0 included. The guard
// turns such an end into a failure that names the test that was running.
#pragma once

namespace testing_support {

// Installs the guard for the tests RUN_ALL_TESTS runs next. Processes forked
// from the test program keep the exit codes they give.
void guardAgainstEarlyExit();

}  // namespace testing_support
