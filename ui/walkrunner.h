#pragma once

#include "calc/walk.h"

#include <chrono>
#include <functional>

class QWidget;

// Runs a walk off the user-interface thread and waits for it. A walk that outlasts a moment
// gets an application-modal progress dialog whose "Annulla" stops it; until the walk ends
// neither window takes other input.
class WalkRunner {
public:
    using Walk = std::function<calc::WalkResult(const calc::WalkControl&)>;

    // How long a walk may run before the progress dialog shows.
    static constexpr std::chrono::milliseconds patience{500};

    static calc::WalkResult run(QWidget* parent, const Walk& walk);
};
