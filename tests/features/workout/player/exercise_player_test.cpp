#include <QCoro/QCoroSignal>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "voqa_components/features/workout/player/exercise_player.h"

using namespace voqa;
using namespace voqa::workout;

namespace {

using Log = std::vector<std::string>;

// Lets a test decide when the video's opening ends.
class Gate : public QObject {
    Q_OBJECT
signals:
    void released(bool opened);
};

// Records what the player asks of its video and audio; the log outlives it.
class FakeMedia : public ExerciseMedia {
public:
    enum class Video { Opens, Fails, Pending };
    FakeMedia(std::shared_ptr<Log> log, Video video, Gate *gate = nullptr)
        : m_log(std::move(log)), m_video(video), m_gate(gate) {}
    ~FakeMedia() override { m_log->push_back("dispose"); }

    QCoro::Task<> initialiseVideo() override {
        m_log->push_back("video:open");
        bool opened = m_video == Video::Opens;
        if (m_video == Video::Pending)
            opened = co_await qCoro(m_gate, &Gate::released);
        if (!opened)
            throw media::VideoError("cannot open");
    }
    void playVideo() override { m_log->push_back("video:play"); }
    void pauseVideo() override { m_log->push_back("video:pause"); }
    void seekVideoToStart() override { m_log->push_back("video:seek0"); }
    media::VideoController *videoController() const override { return nullptr; }
    QCoro::Task<> configureAudioSession() override { co_return; }
    QCoro::Task<> setAudioSource(media::AudioPlaylist *) override {
        m_log->push_back("audio:attach");
        co_return;
    }
    void playAudio() override { m_log->push_back("audio:play"); }
    void stopAudio() override { m_log->push_back("audio:stop"); }
    QCoro::Task<> seekAudioToItem(int index) override {
        m_log->push_back("audio:seek" + std::to_string(index));
        co_return;
    }

private:
    std::shared_ptr<Log> m_log;
    Video m_video;
    Gate *m_gate;
};

const QString kName = "https://media.test/name.mp3";
const QString kTip = "https://media.test/tip.mp3";

class ExercisePlayerTest : public ::testing::Test {
protected:
    void open(int duration, FakeMedia::Video video = FakeMedia::Video::Opens, int number = 2,
              QString nameUrl = kName, QString tipUrl = kTip) {
        ExercisePlayer::Hooks hooks{[this] { return settings; }, [this] { ++finished; },
                                    [this] { ++previous; }};
        player = std::make_unique<ExercisePlayer>(ExercisePlayer::Exercise{duration, nameUrl, tipUrl, number},
                                                  std::make_unique<FakeMedia>(log, video, &gate), clock,
                                                  std::move(hooks));
        player->start();
        test::settle();
    }
    // Runs the clock until `seconds` whole seconds remain.
    void runTo(int seconds) {
        clock->advance(player->timer().remainingMs() - seconds * 1000);
        test::settle();
    }
    QStringList playlist() const {
        QStringList out;
        for (const QUrl &url : player->playlist().sources())
            out << url.toString();
        return out;
    }
    // The log since the last call.
    Log take() {
        Log out(log->begin() + qsizetype(m_taken), log->end());
        m_taken = log->size();
        return out;
    }

    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Gate gate;
    AudioSettings settings;
    int finished = 0;
    int previous = 0;
    std::unique_ptr<ExercisePlayer> player;

private:
    std::size_t m_taken = 0;
};

const QString kHalfWay = "qrc:/packages/voqa_components/assets/audio/audio-half-way.mp3";
const QString kCountDown = "qrc:/packages/voqa_components/assets/audio/audio-countdown.mp3";

TEST_F(ExercisePlayerTest, StartsTheCountDownAtOnceAndTheAudioOnceTheVideoIsOpen) {
    open(30);
    EXPECT_EQ(take(),
              (Log{"video:play", "audio:play", "video:open", "audio:attach", "video:play", "audio:play"}));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->videoReady());
    EXPECT_EQ(playlist(), (QStringList{kName, kTip}));
}

TEST_F(ExercisePlayerTest, PlaylistFollowsTheAudioSettings) {
    struct Case {
        AudioSettings settings;
        QString name;
        QString tip;
        QStringList expected;
    };
    const Case cases[] = {
        {{true, true, true}, kName, kTip, {kName, kTip}},
        {{false, true, true}, kName, kTip, {kTip}},
        {{true, true, false}, kName, kTip, {kName}},
        {{false, false, false}, kName, kTip, {}},
        {{true, false, true}, kName, kTip, {kName, kTip}},
        {{true, true, true}, "", kTip, {kTip}}, // empty addresses are never added
        {{true, true, true}, kName, " ", {kName}},
    };
    for (const Case &c : cases) {
        settings = c.settings;
        open(30, FakeMedia::Video::Opens, 2, c.name, c.tip);
        EXPECT_EQ(playlist(), c.expected) << c.settings;
    }
}

// The half-way cue at d/2 remaining and the countdown cue at 3, each appended, sought to and played.
TEST_F(ExercisePlayerTest, TimingCuesComeAtTheirSeconds) {
    struct Case {
        int duration;
        bool timingCues;
        int firstAt;
        QStringList atFirst;
        int secondAt;
        QStringList atSecond;
    };
    const Case cases[] = {
        {90, true, 45, {kName, kTip, kHalfWay}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {91, true, 45, {kName, kTip, kHalfWay}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {6, true, 3, {kName, kTip, kHalfWay, kCountDown}, 3, {kName, kTip, kHalfWay, kCountDown}},
        {5, true, 3, {kName, kTip, kCountDown}, 2, {kName, kTip, kCountDown, kHalfWay}},
        {90, false, 45, {kName, kTip}, 3, {kName, kTip}},
    };
    for (const Case &c : cases) {
        settings.timingCues = c.timingCues;
        open(c.duration);
        runTo(c.firstAt + 1);
        EXPECT_EQ(playlist(), (QStringList{kName, kTip})) << c.duration;
        take();
        runTo(c.firstAt);
        EXPECT_EQ(playlist(), c.atFirst) << c.duration;
        if (c.timingCues) {
            const Log got = take();
            EXPECT_NE(std::find(got.begin(), got.end(), "audio:seek" + std::to_string(c.atFirst.size() - 1)),
                      got.end())
                << c.duration;
            EXPECT_EQ(got.back(), "audio:play") << c.duration;
        }
        runTo(c.secondAt);
        EXPECT_EQ(playlist(), c.atSecond) << c.duration;
    }
}

TEST_F(ExercisePlayerTest, TheEndOfTheCountDownHandsOverOnce) {
    open(10);
    runTo(0);
    EXPECT_EQ(finished, 1);
    player->next();
    player->previousDoubleTap();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(previous, 0);
}

// A tap on next and the end of the count-down in the same turn: one step only.
TEST_F(ExercisePlayerTest, NextThenTheEndActsOnce) {
    open(10);
    runTo(1);
    player->next();
    clock->advance(5000);
    player->next();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ExercisePlayerTest, DoubleTapOnPreviousGoesBackUnlessFirst) {
    open(10, FakeMedia::Video::Opens, 1);
    player->previousDoubleTap();
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(player->isPlaying());

    open(10, FakeMedia::Video::Opens, 2);
    take();
    player->previousDoubleTap();
    player->previousDoubleTap();
    runTo(0);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(take(), (Log{"video:pause", "audio:stop"}));
}

TEST_F(ExercisePlayerTest, PauseKeepsTheTimeAndResumes) {
    open(30);
    runTo(20);
    take();
    player->playPause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(take(), (Log{"video:pause", "audio:stop"}));
    clock->advance(10'000);
    EXPECT_EQ(player->remainingSeconds(), 20);
    player->playPause();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(take(), (Log{"video:play", "audio:play"}));
    EXPECT_EQ(playlist(), (QStringList{kName, kTip}));
}

// The instructions view runs or stops only the count-down.
TEST_F(ExercisePlayerTest, InstructionsToggleOnlyTheCountDown) {
    open(30);
    player->playPause();
    take();
    player->toggleInstructions();
    EXPECT_TRUE(player->showInstructions());
    EXPECT_TRUE(player->isPlaying());
    player->toggleInstructions();
    EXPECT_FALSE(player->showInstructions());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(take(), Log{});
}

TEST_F(ExercisePlayerTest, RestartGoesBackToTheStartAndDropsTheCues) {
    open(8);
    runTo(3);
    EXPECT_EQ(playlist().size(), 4);
    take();
    player->restartExercise();
    test::settle();
    EXPECT_EQ(player->remainingSeconds(), 8);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(take(), (Log{"audio:stop", "video:seek0", "audio:seek0", "video:play", "audio:play"}));
    EXPECT_EQ(playlist(), (QStringList{kName, kTip}));
}

TEST_F(ExercisePlayerTest, ClosingTheAudioSettingsResumesWithTheNewPlaylist) {
    open(30);
    player->openAudioSettings();
    EXPECT_FALSE(player->isPlaying());
    settings.audioName = false;
    player->closeAudioSettings();
    test::settle();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(playlist(), (QStringList{kTip}));

    // With the instructions open, the sheet neither stops nor resumes anything.
    player->toggleInstructions();
    take();
    player->openAudioSettings();
    player->closeAudioSettings();
    EXPECT_EQ(take(), Log{});
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ExercisePlayerTest, LeaveDialogPausesAndStayResumesWithThePlaylistKept) {
    open(30);
    runTo(15);
    const QStringList before = playlist();
    player->openLeaveDialog();
    EXPECT_FALSE(player->isPlaying());
    take();
    player->stay();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(take(), (Log{"video:play", "audio:play"}));
    EXPECT_EQ(playlist(), before);
}

// The placeholder shows; the count-down and the sounds run as with a video.
TEST_F(ExercisePlayerTest, AVideoThatCannotOpenStillCountsDown) {
    open(5, FakeMedia::Video::Fails);
    EXPECT_TRUE(player->videoFailed());
    EXPECT_EQ(take(),
              (Log{"video:play", "audio:play", "video:open", "audio:attach", "video:play", "audio:play"}));
    EXPECT_EQ(playlist(), (QStringList{kName, kTip}));
    runTo(0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ExercisePlayerTest, InTheBackgroundTheAudioStopsAndTheCountDownGoesOn) {
    open(30);
    take();
    player->applicationPaused();
    EXPECT_EQ(take(), Log{"audio:stop"});
    EXPECT_TRUE(player->isPlaying());
}

// Closed while its video opens: the player is gone and nothing is touched when the opening ends.
TEST_F(ExercisePlayerTest, ClosedWhileTheVideoOpensTouchesNothingAfterwards) {
    open(30, FakeMedia::Video::Pending);
    player.reset();
    EXPECT_EQ(log->back(), "dispose");
    const std::size_t length = log->size();
    emit gate.released(true);
    test::settle();
    clock->advance(60'000);
    EXPECT_EQ(log->size(), length);
    EXPECT_EQ(finished, 0);
}

} // namespace

#include "exercise_player_test.moc"
