// One named number that scripts/bench prints, and the means to measure it.
#pragma once

#include "Models/Date.h"

#include <QStringList>

#include <functional>

namespace nelm {

// Define one at namespace scope. Its value is the median of five calls of `measure`, so keep a costly
// fixture in a static. An exception is reported in place of the value and fails the run.
struct Figure {
    Figure(const char* name, std::function<double()> measure);
};

// By the wall clock.
Seconds timeOf(const std::function<void()>& work);
// Runs a program to its end and drops its output. Throws unless it succeeds.
Seconds timeOfProgram(const QString& program, const QStringList& arguments);

// A figure means nothing if the measured work went wrong.
void ensure(bool condition, const char* expectation);

} // namespace nelm
