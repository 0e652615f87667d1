#include <QCoreApplication>
#include <QTimer>

// Preloaded (LD_PRELOAD) into a program that a test starts: once the program's event loop runs,
// the program leaves it as from a finished session, so the test sees how its start-up ended. The
// timer repeats, for a start-up that runs an event loop of its own before the main one.
namespace {
void quitWhenIdle() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    timer->start(50);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(quitWhenIdle)
