#include "media_test_server.h"
#include "media_watch.h"
#include "platform/media/audio_playlist_player.h"
#include "platform/media/audio_session.h"
#include "test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using voqa::media::AudioPlaylist;
using voqa::media::AudioPlaylistPlayer;

namespace {

const QString kA = QStringLiteral("asset:///packages/voqa_tests/assets/audio/tone_a.mp3");
const QString kB = QStringLiteral("asset:///packages/voqa_tests/assets/audio/tone_b.mp3");
const QString kC = QStringLiteral("asset:///packages/voqa_tests/assets/audio/tone_c.mp3");
constexpr int kPlaylistWaitMs = 10000;

// What a player reported, in order.
struct Events {
    std::vector<int> started;
    std::vector<int> indexes;
    std::vector<int> errors;
    int completed = 0;
};

class AudioPlaylistPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&player, &AudioPlaylistPlayer::itemStarted,
                         [this](int i) { events.started.push_back(i); });
        QObject::connect(&player, &AudioPlaylistPlayer::currentIndexChanged,
                         [this](int i) { events.indexes.push_back(i); });
        QObject::connect(&player, &AudioPlaylistPlayer::errorOccurred,
                         [this](int i, const QString &) { events.errors.push_back(i); });
        QObject::connect(&player, &AudioPlaylistPlayer::completed, [this] { ++events.completed; });
    }
    void add(const QString &address) { ASSERT_TRUE(voqa::test::await(playlist.add(address))); }
    bool waitCompleted(int times = 1) {
        return QTest::qWaitFor([&] { return events.completed >= times; }, kPlaylistWaitMs);
    }
    // Plays `sounds` to their end on a player of its own: time enough, on this machine under its load
    // of now, for whatever the player under test would still do in the same time.
    void playElsewhere(const QStringList &sounds) {
        AudioPlaylist otherPlaylist;
        AudioPlaylistPlayer other;
        bool done = false;
        QObject::connect(&other, &AudioPlaylistPlayer::completed, [&] { done = true; });
        for (const QString &sound : sounds)
            ASSERT_TRUE(voqa::test::await(otherPlaylist.add(sound)));
        ASSERT_TRUE(voqa::test::await(other.setSource(&otherPlaylist)));
        other.play();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kPlaylistWaitMs));
    }

    Events events;
    AudioPlaylist playlist;
    AudioPlaylistPlayer player;
};

TEST(AudioAddressTest, MapsPackagedSoundsToResources) {
    using voqa::media::resolveAudioAddress;
    EXPECT_EQ(resolveAudioAddress("asset:///packages/voqa_components/assets/audio/audio-welcome.mp3"),
              QUrl("qrc:/packages/voqa_components/assets/audio/audio-welcome.mp3"));
    EXPECT_EQ(resolveAudioAddress("https://cdn.example/x.mp3"), QUrl("https://cdn.example/x.mp3"));
    EXPECT_EQ(resolveAudioAddress("/tmp/x.mp3"), QUrl::fromLocalFile("/tmp/x.mp3"));
}

TEST_F(AudioPlaylistPlayerTest, PlaysEveryItemInOrderAndCompletesOnce) {
    add(kA);
    add(kB);
    add(kC);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    EXPECT_EQ(player.currentIndex(), 0);
    player.play();
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(events.indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(events.errors.empty());
    playElsewhere({kA});
    EXPECT_EQ(events.completed, 1);
    EXPECT_EQ(player.currentIndex(), 2);
    EXPECT_TRUE(player.isCompleted());
}

TEST_F(AudioPlaylistPlayerTest, APlayRequestBeforeAnyItemIsHonouredWhenOneArrives) {
    struct Case {
        const char *name;
        bool playBeforeSource;
    };
    for (const Case c :
         {Case{"asked before the source was set", true}, Case{"asked on an empty source", false}}) {
        SCOPED_TRACE(c.name);
        AudioPlaylist list;
        AudioPlaylistPlayer p;
        std::vector<int> started;
        int completed = 0;
        QObject::connect(&p, &AudioPlaylistPlayer::itemStarted, [&](int i) { started.push_back(i); });
        QObject::connect(&p, &AudioPlaylistPlayer::completed, [&] { ++completed; });
        if (c.playBeforeSource)
            p.play();
        ASSERT_TRUE(voqa::test::await(p.setSource(&list)));
        if (!c.playBeforeSource)
            p.play();
        EXPECT_EQ(p.currentIndex(), -1);
        EXPECT_TRUE(p.isPlaying());

        ASSERT_TRUE(voqa::test::await(list.add(kA)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !started.empty(); }, kPlaylistWaitMs));
        ASSERT_TRUE(voqa::test::await(list.add(kB))); // while the first one sounds
        ASSERT_TRUE(QTest::qWaitFor([&] { return completed == 1; }, kPlaylistWaitMs));
        EXPECT_EQ(started, (std::vector<int>{0, 1}));
    }
}

TEST_F(AudioPlaylistPlayerTest, EmptyAddressesAreNeverAdded) {
    add("");
    add("   ");
    EXPECT_EQ(playlist.length(), 0);
    add(kA);
    add("");
    EXPECT_EQ(playlist.length(), 1);
}

TEST_F(AudioPlaylistPlayerTest, ACueAppendedAfterTheEndPlaysWhenSoughtTo) {
    add(kA);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    player.play();
    ASSERT_TRUE(waitCompleted());

    // Asking again at the end changes nothing audible.
    player.play();
    playElsewhere({kA});
    EXPECT_EQ(events.started, std::vector<int>{0});

    // The timing-cue road: append, seek to the new last item, play.
    add(kB);
    ASSERT_TRUE(voqa::test::await(player.seekToItem(playlist.length() - 1)));
    player.play();
    ASSERT_TRUE(waitCompleted(2));
    EXPECT_EQ(player.currentIndex(), 1);
    EXPECT_EQ(events.started.back(), 1);
    EXPECT_EQ(std::count(events.started.begin(), events.started.end(), 1), 1) << "the cue sounds once";
}

TEST_F(AudioPlaylistPlayerTest, SeekToItemRestartsFromThatItem) {
    add(kA);
    add(kB);
    add(kC);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.started.empty(); }, kPlaylistWaitMs));
    ASSERT_TRUE(voqa::test::await(player.seekToItem(2)));
    EXPECT_EQ(player.currentIndex(), 2);
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.started, (std::vector<int>{0, 2}));

    // Back to the first item, then out-of-range seeks that change nothing.
    ASSERT_TRUE(voqa::test::await(player.seekToItem(0)));
    ASSERT_TRUE(voqa::test::await(player.seekToItem(3)));
    ASSERT_TRUE(voqa::test::await(player.seekToItem(-1)));
    EXPECT_EQ(player.currentIndex(), 0);
    ASSERT_TRUE(waitCompleted(2));
    EXPECT_EQ(events.started, (std::vector<int>{0, 2, 0, 1, 2}));
}

TEST_F(AudioPlaylistPlayerTest, TheSameSoundTwicePlaysTwice) {
    add(kA);
    add(kA);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    player.play();
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.started, (std::vector<int>{0, 1}));
}

TEST_F(AudioPlaylistPlayerTest, StopHoldsThePlaceAndPlayGoesOn) {
    add(kA);
    add(kB);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    QObject::connect(&player, &AudioPlaylistPlayer::itemStarted, [&](int i) {
        if (i == 0 && events.started.size() == 1)
            player.stop();
    });
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.started.empty(); }, kPlaylistWaitMs));
    EXPECT_FALSE(player.isPlaying());
    playElsewhere({kA, kB}); // as long as both sounds together
    EXPECT_EQ(events.completed, 0);
    EXPECT_EQ(player.currentIndex(), 0);

    player.play();
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.indexes, (std::vector<int>{0, 1}));
}

TEST_F(AudioPlaylistPlayerTest, AFailingItemIsReportedAndSkipped) {
    voqa::test::MediaTestServer server;
    server.putFile("tone.mp3", voqa::test::fixturePath("tone_c.mp3"), "audio/mpeg");
    add(kA);
    add(server.url("missing.mp3"));
    add("asset:///packages/voqa_tests/assets/audio/no_such_sound.mp3");
    add(server.url("tone.mp3"));
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    player.play();
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.errors, (std::vector<int>{1, 2}));
    EXPECT_EQ(events.started, (std::vector<int>{0, 3}));
    EXPECT_EQ(server.requests("tone.mp3"), 1);
}

TEST_F(AudioPlaylistPlayerTest, ClearingRestartsWithTheNextItems) {
    add(kA);
    add(kB);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.started.empty(); }, kPlaylistWaitMs));
    ASSERT_TRUE(voqa::test::await(playlist.clear()));
    EXPECT_EQ(player.currentIndex(), -1);
    EXPECT_TRUE(player.isPlaying()) << "the play request outlives the clearing";
    add(kC);
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.indexes, (std::vector<int>{0, -1, 0}));
    EXPECT_EQ(playlist.sources(), QList<QUrl>{voqa::media::resolveAudioAddress(kC)});
}

TEST_F(AudioPlaylistPlayerTest, ASingleSoundSourceAndDisposal) {
    ASSERT_TRUE(voqa::test::await(player.setSource(kA)));
    player.play();
    ASSERT_TRUE(waitCompleted());
    EXPECT_EQ(events.started, std::vector<int>{0});

    player.dispose();
    EXPECT_TRUE(player.isDisposed());
    add(kB);
    ASSERT_TRUE(voqa::test::await(player.setSource(&playlist)));
    player.play();
    ASSERT_TRUE(voqa::test::await(player.seekToItem(0)));
    playElsewhere({kB});
    EXPECT_EQ(events.started, std::vector<int>{0});
    EXPECT_FALSE(player.isPlaying());
}

// A sound is never set going while it loads, nor stopped or replaced then: the media stack reads a packaged
// sound on the UI thread, and either would hold that thread until the stack gives up. A sound left while
// it loads (its player disposed or destroyed, its playlist cleared, another item sought) is let go once
// loaded, on a later turn of the loop, and nothing more is heard of it.
TEST_F(AudioPlaylistPlayerTest, ASoundLeftWhileItLoadsIsLetGoOnceLoaded) {
    enum class Leave { Dispose, Destroy, ClearPlaylist, SeekElsewhere };
    struct Case {
        const char *name;
        Leave how;
        bool play;
    };
    for (const Case c : {Case{"disposed while asked to play", Leave::Dispose, true},
                         Case{"disposed while loading paused", Leave::Dispose, false},
                         Case{"destroyed while asked to play", Leave::Destroy, true},
                         Case{"playlist cleared while asked to play", Leave::ClearPlaylist, true},
                         Case{"playlist cleared while loading paused", Leave::ClearPlaylist, false},
                         Case{"another item sought while asked to play", Leave::SeekElsewhere, true}}) {
        SCOPED_TRACE(c.name);
        AudioPlaylist list;
        ASSERT_TRUE(voqa::test::await(list.add(kA)));
        ASSERT_TRUE(voqa::test::await(list.add(kB)));
        auto loading = std::make_unique<AudioPlaylistPlayer>();
        Events heard;
        QObject::connect(loading.get(), &AudioPlaylistPlayer::itemStarted,
                         [&](int i) { heard.started.push_back(i); });
        QObject::connect(loading.get(), &AudioPlaylistPlayer::errorOccurred,
                         [&](int i, const QString &) { heard.errors.push_back(i); });
        ASSERT_TRUE(voqa::test::await(loading->setSource(&list)));
        ASSERT_EQ(loading->mediaPlayer().mediaStatus(), QMediaPlayer::LoadingMedia);
        voqa::test::MediaWatch watch(loading->mediaPlayer());
        if (c.play)
            loading->play();
        switch (c.how) {
        case Leave::Dispose:
            loading->dispose();
            break;
        case Leave::Destroy:
            loading.reset();
            break;
        case Leave::ClearPlaylist:
            ASSERT_TRUE(voqa::test::await(list.clear()));
            break;
        case Leave::SeekElsewhere:
            ASSERT_TRUE(voqa::test::await(loading->seekToItem(1)));
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return watch.letGo(); }, kPlaylistWaitMs));
        EXPECT_TRUE(watch.loopTurnedFirst()) << "let go on the caller's own turn";
        EXPECT_NE(watch.statusWhenLetGo(), QMediaPlayer::LoadingMedia);
        EXPECT_EQ(watch.setGoingWhileLoading(), 0);
        if (c.how == Leave::Destroy) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return watch.destroyed(); }, kPlaylistWaitMs))
                << "the player was kept";
        }
        if (c.how == Leave::SeekElsewhere) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.started.empty(); }, kPlaylistWaitMs));
            EXPECT_EQ(heard.started, std::vector<int>{1});
        } else {
            EXPECT_TRUE(heard.started.empty());
        }
        EXPECT_TRUE(heard.errors.empty());
    }
}

TEST(AudioSessionTest, RecordsTheSpokenAudioRequest) {
    using voqa::media::AudioSession;
    using voqa::media::AudioSessionConfiguration;
    AudioSession *session = voqa::test::await(AudioSession::instance()).value();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(voqa::test::await(AudioSession::instance()).value(), session);
    const int before = session->configureCount();
    ASSERT_TRUE(voqa::test::await(session->configure(AudioSessionConfiguration::speech())));
    ASSERT_TRUE(session->configuration().has_value());
    EXPECT_EQ(session->configuration()->category, AudioSessionConfiguration::Category::Playback);
    EXPECT_EQ(session->configuration()->mode, AudioSessionConfiguration::Mode::SpokenAudio);
    EXPECT_EQ(session->configuration()->contentType, AudioSessionConfiguration::ContentType::Speech);
    EXPECT_EQ(session->configuration()->usage, AudioSessionConfiguration::Usage::Media);
    EXPECT_TRUE(session->configuration()->gainFocus);
    EXPECT_EQ(session->configureCount(), before + 1);
}

} // namespace
