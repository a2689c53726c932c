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

}  // namespace testing_support
