#pragma once
// Window tests that run the real binary in a window need a display. A developer without
// one sees them skipped; under CI (CI=true) a missing display is a broken setup, so the
// test fails instead of passing as skipped.
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport {

inline bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

inline bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace testsupport

// At the top of a test: skips it without a display, or fails it when that happens in CI.
#define KORVANE_REQUIRE_DISPLAY()                                                                   \
    do {                                                                                            \
        if (!testsupport::HasDisplay()) {                                                           \
            if (testsupport::UnderCi()) FAIL() << "no display under CI: run the window tests under xvfb-run"; \
            GTEST_SKIP() << "needs a display (run under xvfb-run)";                                 \
        }                                                                                           \
    } while (false)
