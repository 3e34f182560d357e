/*
 * Tests the host program's command-line handling twice: by calling parseHostOptions directly, and
 * by running the built program as a child process. On a mistake, parsing returns nothing and fills
 * the message with a reason and the usage text; help instead yields options with helpRequested
 * set. The process tests strip the display variables to show that help and refusals need no
 * window. One run on the offscreen platform, with a sandbox config, checks that the program
 * starts, traces its route and exits with code 0.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "host_options.h"

using voqa::HostOptions;
using voqa::parseHostOptions;

namespace {

// explanation is matched as a substring of the message, so it names only the reason and not the
// whole text.
struct Mistake {
    QStringList arguments;
    const char *explanation;
};

TEST(HostOptions, MistakesGiveTheReasonAndTheUsage) {
    // Rejected values include a negative delay and a zero width, and the single-dash form of an
    // unknown option is reported too; -platform with no value is refused, so the parser knows that
    // Qt option takes a value.
    const Mistake mistakes[] = {
        {{"--unknown"}, "Unknown option 'unknown'"},
        {{"-bogus"}, "Unknown option 'bogus'"},
        {{"--close-after", "soon"}, "--close-after needs a number of milliseconds"},
        {{"--close-after", "-5"}, "--close-after needs a number of milliseconds"},
        {{"--size", "390"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "abc"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x844"}, "--size needs WIDTHxHEIGHT"},
        {{"--screenshot"}, "Missing value after '--screenshot'"},
        {{"-platform"}, "Missing value after '-platform'"},
    };
    for (const Mistake &m : mistakes) {
        SCOPED_TRACE(m.arguments.join(' ').toStdString());
        std::string message;
        // Every call passes the program name first, as in argv.
        EXPECT_FALSE(parseHostOptions(QStringList{"voqa-host"} + m.arguments, &message));
        EXPECT_NE(message.find(m.explanation), std::string::npos) << message;
        EXPECT_NE(message.find("Usage: "), std::string::npos) << message;
    }
}

// Qt's window-system options are the application object's to take; they are no mistake here.
TEST(HostOptions, LeavesQtsOwnOptionsToTheApplication) {
    std::string message;
    // -platform takes offscreen as its value and -qwindowtitle takes Host; the parse still
    // succeeds and --size among them is read.
    const auto o = parseHostOptions(
        {"voqa-host", "-platform", "offscreen", "--size", "400x700", "-reverse", "-qwindowtitle", "Host"},
        &message);
    ASSERT_TRUE(o) << message;
    EXPECT_EQ(o->size, QSize(400, 700));
}

TEST(HostOptions, ReadsEveryOption) {
    std::string message;
    const auto o =
        parseHostOptions({"voqa-host", "--config", "-", "--sandbox", "--close-after", "250", "--screenshot",
                          "/tmp/shot.png", "--size", "400x700", "--trace-routes", "--print-first-frame"},
                         &message);
    ASSERT_TRUE(o) << message;
    EXPECT_EQ(o->configPath, "-");
    EXPECT_TRUE(o->sandbox);
    EXPECT_EQ(o->closeAfterMs, 250);
    EXPECT_EQ(o->screenshotPath, "/tmp/shot.png");
    EXPECT_EQ(o->size, QSize(400, 700));
    EXPECT_TRUE(o->traceRoutes);
    EXPECT_TRUE(o->printFirstFrame);
    EXPECT_FALSE(o->helpRequested);

    // With no options, size falls back to 390×844, closeAfterMs to -1 and sandbox to off.
    const auto plain = parseHostOptions({"voqa-host"}, &message);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size, QSize(390, 844));
    EXPECT_EQ(plain->closeAfterMs, -1);
    EXPECT_FALSE(plain->sandbox);
}

TEST(HostOptions, HelpIsAnAnswerNotAMistake) {
    for (const char *flag : {"--help", "-h"}) {
        std::string message;
        // Help wins over the malformed --size after it: a result is returned and the message holds
        // the usage, which lists --trace-routes.
        const auto o = parseHostOptions({"voqa-host", flag, "--size", "bad"}, &message);
        ASSERT_TRUE(o) << flag;
        EXPECT_TRUE(o->helpRequested);
        EXPECT_NE(message.find("--trace-routes"), std::string::npos) << message;
    }
}

// The host program itself, with no display to connect to.
void runHost(QProcess &process, const QStringList &arguments) {
    // Only the display-related variables are removed; everything else is inherited from the test's
    // own environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    process.setProcessEnvironment(env);
    process.start(VOQA_HOST_PROGRAM, arguments);
    // A run that hangs past 20 s fails here rather than blocking the suite.
    EXPECT_TRUE(process.waitForFinished(20000));
}

TEST(HostProgram, PrintsItsHelpWithoutADisplay) {
    QProcess help;
    runHost(help, {"--help"});
    EXPECT_EQ(help.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.exitCode(), 0) << help.readAllStandardError().toStdString();
    const QByteArray out = help.readAllStandardOutput();
    EXPECT_TRUE(out.contains("Usage: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("--screenshot")) << out.toStdString();

    // The same environment cannot open the module's window, so the help above did not need one.
    QProcess window;
    runHost(window, {"--close-after", "0"});
    // Either a crash or a non-zero exit is accepted, since the way the program fails without a
    // platform is not pinned down.
    EXPECT_TRUE(window.exitStatus() == QProcess::CrashExit || window.exitCode() != 0);
}

TEST(HostProgram, RefusesBadOptionsWithTheUsageWithoutADisplay) {
    const QStringList mistakes[] = {
        {"--bogus"}, {"--size", "abc"}, {"--close-after", "soon"}, {"--screenshot"}};
    for (const QStringList &arguments : mistakes) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess host;
        runHost(host, arguments);
        const QByteArray err = host.readAllStandardError();
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << err.toStdString();
        // Exit code 2, with output on stderr only, marks a refused command line, unlike the 0
        // given for help.
        EXPECT_EQ(host.exitCode(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains("Usage: ")) << err.toStdString();
        EXPECT_TRUE(host.readAllStandardOutput().isEmpty());
    }
}

// The sandbox answers from its own thread: the prescriptions list loads its thumbnails from it, the
// module leaves on time, and the backend's thread ends with the program.
TEST(HostProgram, ServesThePagesFromTheSandboxAndLeavesCleanly) {
    QTemporaryFile config;
    ASSERT_TRUE(config.open());
    // The JSON names the starting page and the user id; flush puts it on disk so the child can
    // read it while this process keeps the file open.
    config.write(R"({"startingPage":"prescriptions","userId":"u1"})");
    config.flush();
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(VOQA_HOST_PROGRAM,
               {"--sandbox", "--config", config.fileName(), "--trace-routes", "--close-after", "1500"});
    ASSERT_TRUE(host.waitForFinished(30000));
    const QByteArray err = host.readAllStandardError();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("prescriptions")) << err.toStdString();
    // Stdout must carry exercisesViewed with a value of 0.
    EXPECT_TRUE(host.readAllStandardOutput().contains(R"("exercisesViewed":0)"));
}

} // namespace
