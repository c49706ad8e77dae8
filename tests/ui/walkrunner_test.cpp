/*
 * Tests WalkRunner::run, which runs a walk on another thread while the caller waits. The walk gets
 * the same results as when it runs directly. A modal progress dialog shows up when the walk takes
 * long. Exceptions reach the caller. Every way of ending the wait stops the walk. pretendWalk
 * stands in for a walk of a set length, and Bits compares registers by their raw bits. Each test
 * makes a new ModalWatcher, which records and answers the dialog as each test configures it.
 */
#include "walkrunner.h"
#include "modalwatcher.h"

#ifdef QV_THREAD_REFUSAL
#include "threadrefusal.h"
#endif

#include <QProgressDialog>
#include <QRegularExpression>
#include <QHash>
#include <QTest>
#include <QWindow>

#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

struct Bits {
    std::uint64_t passo, somma, termine, valore;
    bool operator==(const Bits&) const = default;
};

Bits bits(const calc::Registers& r)
{
    // Compared by bits so that NaN, signed zeros and any rounding difference all count as a
    // difference.
    return {std::bit_cast<std::uint64_t>(r.passo), std::bit_cast<std::uint64_t>(r.somma),
            std::bit_cast<std::uint64_t>(r.termine), std::bit_cast<std::uint64_t>(r.valore)};
}

// A stand-in for a walk that takes as long as told and reports its progress as a real one does.
calc::WalkResult pretendWalk(const calc::WalkControl& control, std::chrono::milliseconds length)
{
    // Reports the fraction of the length spent, checking for a stop about every 2 ms. A run that
    // reaches its length returns a default-made result, which the tests read as Done.
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto spent = std::chrono::steady_clock::now() - start;
        if (spent >= length)
            return {};
        if (control.stop.stop_requested())
            return {calc::Outcome::Stopped, {}, 0};
        // For example, 600 ms into a 1200 ms walk reports 0.5.
        control.progress(std::chrono::duration<double>(spent) / length);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

class WalkRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init() { watcher = std::make_unique<ModalWatcher>(); }
    void cleanup() { watcher.reset(); }

    void sameBitsOffTheWindowThread_data();
    void sameBitsOffTheWindowThread();
    void walkOutlastingItsPatienceShowsProgressUntilItEnds();
    void exceptionFromTheWalkReachesTheCaller_data();
    void exceptionFromTheWalkReachesTheCaller();
    void walkThatGetsNoThreadThrows();
    void minimizedDialogLeavesTheWalkRunning();
    // Last: once the application has been told to quit, no event loop of this run starts again.
    void walkStopsWhicheverWayTheWaitEnds_data();
    void walkStopsWhicheverWayTheWaitEnds();

private:
    std::unique_ptr<ModalWatcher> watcher;
};

void WalkRunnerTest::sameBitsOffTheWindowThread_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("z1");
    QTest::addColumn<double>("z2");
    QTest::addColumn<double>("n");
    QTest::newRow("road of one request") << 5 << 0.0 << 0.5 << 2.0;
    QTest::newRow("arccos across zero") << 6 << -0.3 << 0.2 << 0.0;
    QTest::newRow("negative power") << 7 << 0.1 << 0.3 << -1.5;
    QTest::newRow("fault at the first step") << 1 << 1.0 << 2.0 << 0.0;
    QTest::newRow("no step") << 2 << 0.5 << 0.5 << 0.0;
}

void WalkRunnerTest::sameBitsOffTheWindowThread()
{
    QFETCH(int, row);
    QFETCH(double, z1);
    QFETCH(double, z2);
    QFETCH(double, n);

    // Both register sets start from the same values, so the walk run on the other thread must
    // leave them the same bits as the direct run.
    calc::Registers here{1.0, 2.0, 3.0, 4.0};
    calc::Registers there = here;
    // The same walk run on this thread, without the runner, is the reference.
    const calc::WalkResult direct = calc::sommatoria(here, row, z1, z2, n);

    std::thread::id walkedOn;
    const calc::WalkResult run = WalkRunner::run(nullptr, [&](const calc::WalkControl& control) {
        walkedOn = std::this_thread::get_id();
        return calc::sommatoria(there, row, z1, z2, n, control);
    });

    QVERIFY(walkedOn != std::this_thread::get_id());
    QCOMPARE(run.outcome, direct.outcome);
    QCOMPARE(run.steps, direct.steps);
    QCOMPARE(run.fault.kind, direct.fault.kind);
    // The fault's value is compared by its bits, for the same reason as the registers.
    QCOMPARE(std::bit_cast<std::uint64_t>(run.fault.z), std::bit_cast<std::uint64_t>(direct.fault.z));
    QVERIFY(bits(there) == bits(here));
    QCOMPARE(watcher->seen.size(), 0); // a short walk shows nothing extra
}

void WalkRunnerTest::walkOutlastingItsPatienceShowsProgressUntilItEnds()
{
    // The dialog is left up until the walk ends by itself.
    watcher->cancelAfterMs = 60000; // watch it, never press Annulla
    int valueSeen = 0;
    QTimer peek;
    // Reads the dialog's value every 20 ms, so the last read is close to where the dialog stood
    // when the walk ended.
    connect(&peek, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()))
            valueSeen = dialog->value();
    });
    peek.start(20);

    const calc::WalkResult result = WalkRunner::run(nullptr, [](const calc::WalkControl& control) {
        return pretendWalk(control, std::chrono::milliseconds(1200));
    });

    QCOMPARE(result.outcome, calc::Outcome::Done);
    QCOMPARE(watcher->seen.size(), 1);
    QCOMPARE(watcher->seen.first().className, QStringLiteral("QProgressDialog"));
    // A dialog must not show before the walk has run at least 450 ms.
    QVERIFY(watcher->seen.first().shownAfterMs >= 450);
    QVERIFY(watcher->seen.first().applicationModal);
    // By the last read the value must have passed 400 without going beyond 1000.
    QVERIFY2(valueSeen > 400 && valueSeen <= 1000, qPrintable(QString::number(valueSeen)));
    // Once run returns, no modal dialog may be left up.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void WalkRunnerTest::exceptionFromTheWalkReachesTheCaller_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::newRow("at once") << 0;
    // The exception comes 800 ms in, after the dialog is already up, so the dialog must also go
    // away when the exception is thrown.
    QTest::newRow("with the progress dialog up") << 800;
}

void WalkRunnerTest::exceptionFromTheWalkReachesTheCaller()
{
    QFETCH(int, afterMs);
    watcher->cancelAfterMs = 60000;

    const auto run = [afterMs] {
        WalkRunner::run(nullptr, [afterMs](const calc::WalkControl& control) -> calc::WalkResult {
            pretendWalk(control, std::chrono::milliseconds(afterMs));
            throw std::runtime_error("no room for the blocks");
        });
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, run());
    // Throwing at once must not show a dialog at all.
    QCOMPARE(watcher->count("QProgressDialog"), afterMs > 0 ? 1 : 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void WalkRunnerTest::walkThatGetsNoThreadThrows()
{
#ifndef QV_THREAD_REFUSAL
    QSKIP("needs the test's own pthread_create, left out of sanitized builds");
#else
    // Thread start failing makes QThread print a critical message, which is expected here.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^QThread::start: ")));
    bool walked = false;
    std::error_code error;
    {
        const ThreadRefusal noThreads;
        try {
            WalkRunner::run(nullptr, [&](const calc::WalkControl&) {
                walked = true;
                return calc::WalkResult{};
            });
        } catch (const std::system_error& e) {
            error = e.code();
        }
    }
    // The refused thread must reach the caller as a system_error with this code, without the walk
    // ever being called.
    QCOMPARE(error, std::make_error_code(std::errc::resource_unavailable_try_again));
    QVERIFY(!walked);
    QCOMPARE(watcher->seen.size(), 0);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
#endif
}

// Minimized, the dialog is hidden from the window system but not from the user: it comes back,
// and the walk goes on to its end.
void WalkRunnerTest::minimizedDialogLeavesTheWalkRunning()
{
    watcher->cancelAfterMs = 60000;
    bool minimized = false;
    QTimer minimize;
    // Minimizes the dialog once, the first time it is found up.
    connect(&minimize, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            dialog && !minimized) {
            dialog->showMinimized();
            minimized = true;
        }
    });
    minimize.start(100);

    const calc::WalkResult result = WalkRunner::run(nullptr, [](const calc::WalkControl& control) {
        return pretendWalk(control, std::chrono::milliseconds(1500));
    });

    QVERIFY(minimized);
    // Minimizing must not count as cancelling: the walk runs to its end.
    QCOMPARE(result.outcome, calc::Outcome::Done);
    QCOMPARE(watcher->seen.size(), 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void WalkRunnerTest::walkStopsWhicheverWayTheWaitEnds_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Annulla pressed") << "annulla";
    QTest::newRow("close button") << "close";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("cancelled by code") << "cancel";
    QTest::newRow("hidden by code") << "hide";
    QTest::newRow("application quitting") << "quit";
}

// The walk would end by itself after some seconds: a way that failed to end the wait shows as a
// walk done, not stopped, and nothing but the way of the row acts on the dialog.
void WalkRunnerTest::walkStopsWhicheverWayTheWaitEnds()
{
    QFETCH(QString, way);
    using Act = std::function<void(QProgressDialog*)>;
    // Each act replaces the watcher's click on the cancel button. The "annulla" row has no act, so
    // the watcher clicks the button itself.
    const QHash<QString, Act> acts{
        // Through the window system, as the title bar's close button does.
        {QStringLiteral("close"), [](QProgressDialog* d) { d->windowHandle()->close(); }},
        {QStringLiteral("escape"),
         [](QProgressDialog* d) { QTest::keyClick(d->windowHandle(), Qt::Key_Escape); }},
        {QStringLiteral("cancel"), [](QProgressDialog* d) { d->cancel(); }},
        {QStringLiteral("hide"), [](QProgressDialog* d) { d->hide(); }},
    };
    if (acts.contains(way)) {
        watcher->insteadOfCancel = acts.value(way);
    } else if (way == QLatin1String("quit")) {
        watcher->cancelAfterMs = 60000;
        // Exits the event loop 800 ms in. The long cancelAfterMs makes sure the quit alone ends
        // the wait.
        QTimer::singleShot(800, qApp, [] { QCoreApplication::exit(0); });
    }
    QElapsedTimer clock;
    clock.start();
    const calc::WalkResult result = WalkRunner::run(nullptr, [](const calc::WalkControl& control) {
        return pretendWalk(control, std::chrono::seconds(4));
    });

    QCOMPARE(result.outcome, calc::Outcome::Stopped);
    // Well under the walk's 4 seconds, so the wait must have ended through this row's way.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(watcher->seen.size(), 1);
    if (way == QLatin1String("annulla"))
        QCOMPARE(watcher->seen.first().cancelText, QStringLiteral("Annulla"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(WalkRunnerTest)
#include "walkrunner_test.moc"
