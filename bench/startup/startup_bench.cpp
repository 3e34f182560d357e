// Starts voqa-host (directory page) and a minimal Qt Quick Controls window, in turns, the one that goes
// first swapped every round, and prints the median time from process start to their first frame and the
// ratio.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/bench/startup/voqa-startup-bench
//         [--cold] [--runs N]
//
// --cold: before every start the files both programs read are dropped from the page cache
// (posix_fadvise DONTNEED): every file they had mapped when they showed their first frame in a warm run,
// and Qt's QML modules, plug-ins and the font caches. The kernel keeps the pages that another running
// process maps (the C library, and Qt's own libraries while another Qt program runs), so the bench prints
// how much of the programs' mapped files was still in memory after the drop.
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Started {
    double ms = -1;       // to the first frame; -1 on failure
    QSet<QString> mapped; // the files it had mapped then
};

// Runs `program` until it prints "first frame" on stderr.
Started start(const QString &program, const QStringList &arguments) {
    Started result;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return result;
    QByteArray seen;
    while (timer.elapsed() < 60000) {
        if (!process.waitForReadyRead(int(60000 - timer.elapsed())))
            break;
        seen += process.readAll();
        if (seen.contains("first frame")) {
            result.ms = double(timer.nsecsElapsed()) / 1e6;
            QFile maps(QStringLiteral("/proc/%1/maps").arg(process.processId()));
            if (maps.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : maps.readAll().split('\n')) {
                    const qsizetype slash = line.indexOf(" /");
                    if (slash > 0)
                        result.mapped.insert(QString::fromLocal8Bit(line.mid(slash + 1).trimmed()));
                }
            }
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return result;
}

// Pages of the files in memory, and their number, as mincore() sees them.
std::pair<long, long> residentPages(const QSet<QString> &files) {
    const long page = sysconf(_SC_PAGESIZE);
    long resident = 0, total = 0;
    for (const QString &path : files) {
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void *map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
            if (map != MAP_FAILED) {
                const long pages = (st.st_size + page - 1) / page;
                std::vector<unsigned char> in(static_cast<size_t>(pages));
                if (mincore(map, size_t(st.st_size), in.data()) == 0)
                    resident +=
                        long(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
                total += pages;
                munmap(map, size_t(st.st_size));
            }
        }
        close(fd);
    }
    return {resident, total};
}

void drop(const QSet<QString> &files) {
    for (const QString &path : files) {
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// Files a Qt Quick program reads without mapping them all: QML modules, plug-ins, font caches.
QSet<QString> readFiles() {
    QSet<QString> files;
    for (const QString &dir :
         {QLibraryInfo::path(QLibraryInfo::QmlImportsPath), QLibraryInfo::path(QLibraryInfo::PluginsPath),
          QStringLiteral("/var/cache/fontconfig"), QStringLiteral("/usr/share/fonts")}) {
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.insert(it.next());
    }
    return files;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2)
                                          : "unknown";
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString host = qEnvironmentVariable("VOQA_HOST", dir + "/../../examples/host/voqa-host");
    const QString baseline = dir + "/voqa-startup-baseline";
    const QStringList args = app.arguments();
    const bool cold = args.contains("--cold");
    int runs = 7;
    if (const qsizetype at = args.indexOf("--runs"); at >= 0 && at + 1 < args.size())
        runs = std::max(1, args[at + 1].toInt());
    struct Program {
        const char *name;
        QString path;
        QStringList arguments;
        std::vector<double> times;
    } programs[] = {{"voqa-host directory", host, {"--print-first-frame", "--close-after", "5000"}, {}},
                    {"minimal window", baseline, {}, {}}};

    // A warm start of each tells which files they map.
    QSet<QString> mapped;
    for (Program &p : programs) {
        const Started warm = start(p.path, p.arguments);
        if (warm.ms < 0) {
            std::fprintf(stderr, "%s did not show its first frame (is a display available?)\n", p.name);
            return 1;
        }
        mapped += warm.mapped;
    }
    const QSet<QString> dropped = cold ? mapped + readFiles() : QSet<QString>();

    const QString loadBefore = loadAverage();
    std::vector<double> left;
    for (int round = 0; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            Program &p = programs[round % 2 ? 1 - k : k];
            if (cold) {
                drop(dropped);
                const auto [resident, total] = residentPages(mapped);
                left.push_back(total ? double(resident) / double(total) : 0);
            }
            const double ms = start(p.path, p.arguments).ms;
            if (ms < 0) {
                std::fprintf(stderr, "%s did not show its first frame\n", p.name);
                return 1;
            }
            p.times.push_back(ms);
        }
    }
    const double h = median(programs[0].times), b = median(programs[1].times);
    std::printf(
        "start-up to first frame, %s, median of %d alternating runs: voqa-host directory %.1f ms, minimal "
        "window %.1f ms, ratio %.2f; load average %s before and %s after\n",
        cold ? "cold" : "warm", runs, h, b, h / b, qPrintable(loadBefore), qPrintable(loadAverage()));
    if (cold)
        std::printf("after each drop, %.0f%% (median) of the pages of the %lld files they map was still in "
                    "memory (mapped by other processes)\n",
                    100 * median(left), static_cast<long long>(mapped.size()));
    return 0;
}
