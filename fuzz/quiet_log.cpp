// Every fuzz target starts with the log off: the readers log warnings about what they refuse, which
// would flood libFuzzer's own output.

#include "common/log.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SPDLOG_LEVEL", "off", 1);
    merovan::log::install_from_environment();
    return 0;
}
