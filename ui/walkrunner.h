#pragma once

#include "calc/walk.h"

#include <chrono>
#include <functional>

class QWidget;

// Runs a walk on a thread of its own and waits for it. A walk that outlasts a moment gets an
// application-modal progress dialog; "Annulla", or anything else that takes the dialog away,
// stops the walk. Until the walk ends neither window takes other input. Whichever way the wait
// ends, the walk is asked to stop and has ended before run returns; an exception from the walk
// is thrown again here, on the caller's thread, and a walk that gets no thread throws
// std::system_error.
class WalkRunner {
public:
    using Walk = std::function<calc::WalkResult(const calc::WalkControl&)>;

    // How long a walk may run before the progress dialog shows.
    static constexpr std::chrono::milliseconds patience{500};

    // The dialog stands over parent, but is a window of its own: minimizing parent must not
    // take it out of sight.
    static calc::WalkResult run(QWidget* parent, const Walk& walk);
};
