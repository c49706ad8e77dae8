#include "walkrunner.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <future>
#include <thread>

namespace {

constexpr int progressSteps = 1000;
constexpr std::chrono::milliseconds pollInterval{50};

bool isReady(const std::future<calc::WalkResult>& future)
{
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

calc::WalkResult WalkRunner::run(QWidget* parent, const Walk& walk)
{
    std::atomic<double> covered{0.0};
    std::promise<calc::WalkResult> promise;
    std::future<calc::WalkResult> future = promise.get_future();
    std::jthread worker([&](std::stop_token stop) {
        const calc::WalkControl control{
            stop, [&covered](double fraction) { covered.store(fraction, std::memory_order_relaxed); }};
        promise.set_value(walk(control));
    });

    // A short walk finishes here, and the user sees no more than with a walk on this thread.
    if (future.wait_for(patience) == std::future_status::ready)
        return future.get();

    QProgressDialog dialog(QStringLiteral("Calcolo in corso..."), QStringLiteral("Annulla"), 0,
                           progressSteps, parent);
    dialog.setWindowTitle(QStringLiteral("Calcolo"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(pollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (isReady(future)) {
            loop.quit();
            return;
        }
        dialog.setValue(static_cast<int>(covered.load(std::memory_order_relaxed) * progressSteps));
    });
    // Waiting here for the walk to notice the request (a few thousand steps at most) keeps
    // the windows closed to input until it has ended.
    const auto stop = [&] {
        worker.request_stop();
        future.wait();
        loop.quit();
    };
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, stop);
    QObject::connect(&dialog, &QDialog::rejected, &loop, stop);

    dialog.show();
    poll.start();
    loop.exec();
    return future.get();
}
