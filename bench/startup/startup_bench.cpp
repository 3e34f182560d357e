// Starts voqa-host (directory page) and a minimal Qt Quick Controls window side by side, several
// times each, and prints the median time from process start to their first frame and the ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from starting `program` until it prints "first frame" on stderr; -1 on failure.
double timeToFirstFrame(const QString &program, const QStringList &arguments) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return -1;
    QByteArray seen;
    while (timer.elapsed() < 30000) {
        if (!process.waitForReadyRead(30000 - int(timer.elapsed())))
            break;
        seen += process.readAll();
        if (seen.contains("first frame")) {
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            process.kill();
            process.waitForFinished(5000);
            return ms;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString host = qEnvironmentVariable("VOQA_HOST", dir + "/../../examples/host/voqa-host");
    const QString baseline = dir + "/voqa-startup-baseline";
    const int runs = qEnvironmentVariableIntValue("VOQA_BENCH_RUNS") > 0
                         ? qEnvironmentVariableIntValue("VOQA_BENCH_RUNS")
                         : 7;

    std::vector<double> hostTimes, baseTimes;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so both see the same machine load.
        const double h = timeToFirstFrame(host, {"--print-first-frame", "--close-after", "5000"});
        const double b = timeToFirstFrame(baseline, {});
        if (h < 0 || b < 0) {
            std::fprintf(stderr, "a program did not show its first frame (is a display available?)\n");
            return 1;
        }
        hostTimes.push_back(h);
        baseTimes.push_back(b);
    }
    const double h = median(hostTimes), b = median(baseTimes);
    std::printf(
        "start-up to first frame (median of %d): voqa-host directory %.1f ms, minimal window %.1f ms, "
        "ratio %.2f\n",
        runs, h, b, h / b);
    return 0;
}
