#include "walkrunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <system_error>

namespace {

constexpr int progressSteps = 1000;
constexpr std::chrono::milliseconds progressInterval{50};

// The progress dialog, kept within the user's reach while the walk runs: it has no minimize
// button, comes back if it is minimized all the same, and comes to the front whenever the user
// turns to another window of the program, which the dialog blocks. Once hidden, whatever hid it
// ("Annulla", its close button, Escape, code), it ends the wait: a wait with no modal window
// would let the windows start another computation inside this one.
class ProgressDialog : public QProgressDialog {
public:
    ProgressDialog(QWidget* over, QEventLoop& loop)
        : QProgressDialog(QStringLiteral("Calcolo in corso..."), QStringLiteral("Annulla"), 0,
                          progressSteps, nullptr,
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint),
          wait(loop)
    {
        setWindowTitle(QStringLiteral("Calcolo"));
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        setAutoReset(false);
        setAutoClose(false);
        if (over) {
            adjustSize();
            QRect box = rect();
            box.moveCenter(over->frameGeometry().center());
            move(box.topLeft());
        }
        // Only the program's own windows call it forward: another program keeps the focus the
        // user gave it.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now && now != windowHandle())
                comeForward();
        });
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        comeForward();
                });
    }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QProgressDialog::hideEvent(event);
        // A minimized dialog gets a hide event too, but stays visible: the walk goes on.
        if (!isVisible())
            wait.quit();
    }

    void changeEvent(QEvent* event) override
    {
        QProgressDialog::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, this, &ProgressDialog::comeForward);
    }

private:
    void comeForward()
    {
        if (!isVisible())
            return;
        if (windowState() & Qt::WindowMinimized)
            setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    }

    QEventLoop& wait;
};

} // namespace

calc::WalkResult WalkRunner::run(QWidget* parent, const Walk& walk)
{
    std::stop_source stop;
    std::atomic<double> covered{0.0};
    std::optional<calc::WalkResult> result;
    std::exception_ptr failure;

    std::unique_ptr<QThread> thread(QThread::create([&] {
        const calc::WalkControl control{
            stop.get_token(),
            [&covered](double fraction) { covered.store(fraction, std::memory_order_relaxed); }};
        try {
            result = walk(control);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    thread->start();
    {
        // Whatever ends the wait (the walk, "Annulla", the dialog closed, the application
        // quitting, an exception here), the walk is stopped and its thread gone by the end of
        // this block.
        const auto joined = qScopeGuard([&] {
            stop.request_stop();
            thread->wait();
        });

        // A short walk finishes here, and the user sees no more than with a walk on this thread.
        if (!thread->wait(QDeadlineTimer(patience))) {
            QEventLoop loop;
            // The dialog hidden only ends the wait: the guard then stops the walk and waits for
            // it (a few thousand steps at most) with no event handled meanwhile.
            ProgressDialog dialog(parent, loop);
            QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
            QTimer progress;
            QObject::connect(&progress, &QTimer::timeout, &dialog, [&] {
                dialog.setValue(
                    static_cast<int>(covered.load(std::memory_order_relaxed) * progressSteps));
            });
            progress.start(progressInterval);
            dialog.show();
            if (!thread->isFinished())
                loop.exec();
        }
    }

    if (failure)
        std::rethrow_exception(failure);
    // QThread::start only warns when the system gives it no thread: then the walk never ran.
    if (!result)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return *result;
}
