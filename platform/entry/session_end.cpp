#include "platform/entry/session_end.h"
#include "platform/user/host.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::entry {
namespace {

// The signal handler only writes the signal's number here; Qt's loop reads
// it, where the layer's calls may run.
int signalPipe[2] = {-1, -1};

void OnSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Ends the process as the signal itself would have, so its parent sees why.
void EndBySignal(int number) {
    user::OnSessionEnd();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

QtMessageHandler qtHandler = nullptr;

// Qt reports a broken X connection in a warning that starts so, from its own
// check of the connection or from Xlib's I/O error handler, and then the
// process exits before anything is torn down: the last moment the windows can
// hear. Only the loop's thread may call into the layer.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static bool ended = false;
    if (type == QtWarningMsg && !ended && message.startsWith("The X11 connection broke") &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        ended = true;
        user::OnSessionEnd();
    }
    qtHandler(type, context, message);
}

} // namespace

void WatchForSessionEnd() {
    qtHandler = qInstallMessageHandler(OnQtMessage);
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        unsigned char number = 0;
        if (read(signalPipe[0], &number, 1) == 1) EndBySignal(number);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

} // namespace platform::entry
