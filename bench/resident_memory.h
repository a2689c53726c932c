// The process's resident set, as the kernel counts it.
#pragma once

namespace bench {

// Resident memory in KiB, or 0 when /proc cannot tell.
long residentKiB();

}  // namespace bench
