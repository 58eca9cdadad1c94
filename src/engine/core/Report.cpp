/*
 * Turns a caught exception into a line of text for the installed reporter, or for stderr when none
 * is set.
 */
#include "engine/core/Report.h"

#include <cstdio>

namespace eng {
namespace {
// Built on first use, so a reporter can be installed even during static initialization.
std::function<void(const std::string&)>& Reporter() {
    static std::function<void(const std::string&)> r;
    return r;
}
bool g_rethrow = false;
}  // namespace

void SetErrorReporter(std::function<void(const std::string&)> reporter) { Reporter() = std::move(reporter); }
void SetRethrowFailures(bool rethrow) { g_rethrow = rethrow; }

void ReportException(const char* where, std::exception_ptr error) {
    if (g_rethrow) std::rethrow_exception(error);
    std::string text = std::string(where) + ": ";
    try {
        // An exception_ptr gives no direct access to its message, hence the rethrow and catch.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text += e.what();
    } catch (...) {
        text += "unknown failure";
    }
    if (Reporter())
        Reporter()(text);
    else
        std::fprintf(stderr, "error: %s\n", text.c_str());
}

}  // namespace eng
