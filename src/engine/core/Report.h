#pragma once
// Where the engine reports a failure it caught (an exception out of a component's
// Update, a routine, a delayed call or a tween callback): the game goes on, and the
// failure is logged as an error.
#include <exception>
#include <functional>
#include <string>

namespace eng {

void ReportException(const char* where, std::exception_ptr error);
// Replaces the default reporter (stderr); the log installs itself here.
void SetErrorReporter(std::function<void(const std::string&)> reporter);
// When set, failures are rethrown instead of reported (tests that must see them).
void SetRethrowFailures(bool rethrow);

}  // namespace eng
