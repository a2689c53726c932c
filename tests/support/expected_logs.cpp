/*
 * Reduces a run's captured text to the parts tests compare: one function collects the lines marked
 * as errors, and the others erase up to two failed context switches at a fixed place, which is
 * after the start-up records in the log and at the very start in the echoed output.
 */
#include "tests/support/expected_logs.h"

namespace testing_support {

std::string errorLines(const std::string& log) {
    std::string errors;
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.rfind("<!> ", 0) == 0) errors += line + "\n";
        start = end + 1;
    }
    return errors;
}

namespace {

std::string withoutFailedSwitchesFrom(const std::string& text, std::size_t start) {
    const std::string failedSwitch = "<!> Unable to change current context\n";
    std::string kept = text;
    // The next switch slides to start after each erase. compare throws std::out_of_range if the
    // text is shorter than start.
    for (int removed = 0; removed < 2 && kept.compare(start, failedSwitch.size(), failedSwitch) == 0; ++removed)
        kept.erase(start, failedSwitch.size());
    return kept;
}

}  // namespace

std::string withoutFailedSwitches(const std::string& log) {
    return withoutFailedSwitchesFrom(log, startupRecords.size());
}

std::string echoWithoutFailedSwitches(const std::string& standardOutput) {
    return withoutFailedSwitchesFrom(standardOutput, 0);
}

}  // namespace testing_support
