#include "live_objects.h"
#include "module_road.h"
#include "player_fixture.h"

#include "platform/cache/file_cache.h"
#include "platform/clock/countdown_clock.h"
#include "voqa_components/common_widgets/prescription/prescription_player.h"
#include "voqa_components/common_widgets/video_player/cached_video_controller.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace voqa {
namespace {

// The sandbox's prescriptions as the module asks for them (exercises needing equipment left out), by
// global index: 0 Cat-Cow (311, 30 s), 1 Child's Pose (313), ... 9 Bodyweight Squat (301, 40 s),
// 10 Reverse Lunge (302, 40 s), the last.
constexpr qint64 kCatCow = 311;
constexpr qint64 kChildsPose = 313;
constexpr qint64 kSquat = 301;
constexpr qint64 kLunge = 302;
constexpr int kLast = 10;

const QString kListRequest =
    "GET /api/v1/body_segments/body_segment_exercises?user_id=road-user&exclude_all_equipment=true";
QString exerciseRequest(qint64 id) {
    return "GET /api/v1/partner_exercises/" + QString::number(id);
}
const std::string kNothingCounted = R"({"assessmentsStarted":0,"assessmentsSubmitted":0,"exercisesViewed":0,)"
                                    R"("workoutsStarted":0,"workoutsCompleted":0})";

// The module on the sandbox with the players' clock moved by hand and their media recorded: a real
// sound player would wait on this thread for clips that the in-process sandbox serves on it.
class PrescriptionsRoad : public test::ModuleRoad {
protected:
    void SetUp() override {
        ModuleRoad::SetUp();
        run->container().notifier(moduleClockProvider)->use(clock);
        run->container().notifier(exerciseMediaProvider)->use(test::recordingMedia(media));
    }

    void openList() {
        open({{"startingPage", "prescriptions"}, {"userId", "road-user"}});
        ASSERT_TRUE(waitForRoutes({"prescriptions"}));
    }
    // Scrolls the list until the tile is in the window, taps it, and waits for its player to stand.
    void tapTile(int index) {
        QQuickItem *list = waitFor("prescriptionsList");
        ASSERT_TRUE(list);
        // Segments are made as they come on screen: page down until the tile's segment exists.
        const QString name = "exerciseTile" + QString::number(index);
        QQuickItem *tile = find(name);
        for (int page = 0; !tile && page < 20 && !list->property("atYEnd").toBool(); ++page) {
            list->setProperty("contentY", list->property("contentY").toReal() + list->height());
            test::settle();
            tile = find(name);
        }
        ASSERT_TRUE(tile);
        const qreal below = tile->mapToScene(QPointF(0, tile->height())).y() - run->window()->height();
        if (below > 0) {
            list->setProperty("contentY", list->property("contentY").toReal() + below + 100);
            test::settle();
        }
        test::tap(tile);
        ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    }
    // The player on top once it plays exercise `id` at `index`, its count-down running; null otherwise.
    PrescriptionPlayer *playing(qint64 id, int index) {
        PrescriptionPlayer *player = nullptr;
        const bool started = QTest::qWaitFor(
            [&] {
                QQuickItem *content = find("prescriptionContent");
                player = content ? content->property("player").value<PrescriptionPlayer *>() : nullptr;
                return player && player->exercise().exercise.id == id && player->index() == index &&
                       player->playing();
            },
            10000);
        EXPECT_TRUE(started) << "no player of " << id << " at " << index;
        return started ? player : nullptr;
    }
    void tapShown(const QString &name) {
        QQuickItem *item = waitFor(name);
        ASSERT_TRUE(item) << name.toStdString();
        test::tap(item);
    }
    void doubleTap(const QString &name) {
        QQuickItem *item = waitFor(name);
        ASSERT_TRUE(item) << name.toStdString();
        test::tap(item);
        test::tap(item);
    }
    QString text(const QString &name) {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    // A closed dialog fades out before it goes; until then a search could find it.
    bool gone(const QString &name) {
        return QTest::qWaitFor([&] { return !test::findItem(run->window()->contentItem(), name); }, 3000);
    }
    // The preview on top, showing exercise `name` with its full wait.
    void expectPreviewOf(const QString &name) {
        ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription", "prescription-preview"}));
        ASSERT_TRUE(waitFor("prescriptionPreview"));
        EXPECT_EQ(text("previewLabel"), "GET READY");
        EXPECT_EQ(text("previewHeading"), "NEXT PRESCRIPTION");
        EXPECT_EQ(text("previewName"), name);
        EXPECT_EQ(text("previewTimer"), "0:05");
    }
    void advance(qint64 ms) {
        clock->advance(ms);
        test::settle();
    }
    static QList<QUrl> spoken(const PrescriptionPlayer &player, bool name, bool tip) {
        const api::PrescribedExercise exercise = player.exercise().exercise;
        QList<QUrl> files;
        if (name)
            files.append(QUrl(QString::fromStdString(exercise.exerciseAudioName)));
        if (tip)
            files.append(QUrl(QString::fromStdString(exercise.exerciseAudioCue)));
        return files;
    }
    QRectF rectOf(QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    std::shared_ptr<media::ManualClock> clock = std::make_shared<media::ManualClock>();
    test::MediaLog media;
};

TEST_F(PrescriptionsRoad, ListShowsSegmentsAndATileOpensThePlayer) {
    openList();
    QQuickItem *label = waitFor("segmentLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("text").toString(), "NECK");
    EXPECT_FALSE(find("emptyTitle"));

    tapTile(0);
    PrescriptionPlayer *player = playing(kCatCow, 0);
    ASSERT_TRUE(player);
    EXPECT_EQ(text("exerciseName"), "Cat-Cow");
    EXPECT_EQ(text("timerText"), "0:30");

    // The header row fills the scaffold's header area, 24 in from each side: the back button, the
    // title card padded 16 from both, the sound and cue buttons at the right.
    QQuickItem *back = find("backButton");
    QQuickItem *card = find("titleCard");
    QQuickItem *sound = find("audioSettingsButton");
    ASSERT_TRUE(back && card && sound);
    const qreal width = run->window()->width();
    EXPECT_EQ(rectOf(back).topLeft(), QPointF(24, 56));
    EXPECT_EQ(rectOf(card).left(), 24 + 35 + 16);
    EXPECT_EQ(rectOf(card).right(), width - 24 - 35 - 16);
    EXPECT_EQ(rectOf(card).top(), 48);
    EXPECT_EQ(rectOf(sound).topRight(), QPointF(width - 24, 56));
}

// End of the count-down, the preview's wait, the next control and arrow, double-tap previous, and the
// wrap from the last prescription to the first; back from any player returns to the list.
TEST_F(PrescriptionsRoad, PlayersFollowOneAnotherThroughThePreview) {
    openList();
    tapTile(9);
    PrescriptionPlayer *player = playing(kSquat, 9);
    ASSERT_TRUE(player);
    EXPECT_EQ(text("timerText"), "0:40");

    advance(40'000);
    expectPreviewOf("Reverse Lunge");
    advance(4'999);
    EXPECT_EQ(text("previewTimer"), "0:00");
    ASSERT_EQ(routes().size(), 3) << "still waiting";
    advance(1);
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"})) << "replaced, not stacked";
    ASSERT_TRUE(playing(kLunge, kLast));

    doubleTap("previousButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    ASSERT_TRUE(playing(kSquat, 9));

    tapShown("nextButton");
    expectPreviewOf("Reverse Lunge");
    tapShown("previewNextButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    player = playing(kLunge, kLast);
    ASSERT_TRUE(player);

    // The last one's end offers the first; the back arrow returns to the player as it stopped.
    advance(40'000);
    expectPreviewOf("Cat-Cow");
    advance(2'000);
    tapShown("previewBackButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    ASSERT_TRUE(gone("prescriptionPreview"));
    EXPECT_EQ(text("timerText"), "0:00");
    advance(10'000);
    EXPECT_EQ(routes(), (QStringList{"prescriptions", "prescription"})) << "the closed preview moves nothing";

    tapShown("nextButton");
    expectPreviewOf("Cat-Cow");
    tapShown("previewNextButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    ASSERT_TRUE(playing(kCatCow, 0));

    tapShown("backButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions"}));
    EXPECT_EQ(media.count("video open"), 5) << "each player opens its own video";
    EXPECT_EQ(leave(), kNothingCounted);
    EXPECT_EQ(sandbox.seen(),
              (QStringList{kListRequest, exerciseRequest(kSquat), exerciseRequest(kLunge),
                           exerciseRequest(kSquat), exerciseRequest(kLunge), exerciseRequest(kCatCow)}));
}

// Restart mid-exercise starts the spoken clips again without the cue appended meanwhile; the audio
// settings sheet pauses the exercise and its change holds for this player and the next.
TEST_F(PrescriptionsRoad, RestartAndTheAudioSettingsRebuildThePlaylist) {
    openList();
    tapTile(0);
    PrescriptionPlayer *player = playing(kCatCow, 0);
    ASSERT_TRUE(player);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player->playlist().sources() == spoken(*player, true, true); }, 5000));

    advance(15'000); // half of 30 s
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->playlist().length() == 3; }, 5000));
    EXPECT_EQ(player->playlist().sources().back().fileName(), "audio-half-way.mp3");
    tapShown("previousButton"); // the first has no previous: a tap restarts at once
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player->playlist().sources() == spoken(*player, true, true); }, 5000));
    EXPECT_EQ(text("timerText"), "0:30");
    EXPECT_TRUE(player->playing());

    advance(5'000);
    tapShown("audioSettingsButton");
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription", "voqa-dialog"}));
    EXPECT_FALSE(player->playing());
    QQuickItem *sheet = waitFor("prescriptionAudioSettings");
    QQuickItem *confirm = find("confirmButton");
    QQuickItem *formTips = find("formTipsTile");
    ASSERT_TRUE(sheet && confirm && formTips);
    EXPECT_TRUE(rectOf(sheet).contains(rectOf(confirm))) << "CONFIRM stays inside the dialog";
    EXPECT_EQ(text("audioSettingsDescription"),
              "Select the types of audio you'd like to hear during each exercise.");
    test::tap(test::findItem(formTips, "checkCircle"));
    EXPECT_FALSE(formTips->property("value").toBool());
    test::tap(confirm);
    ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
    EXPECT_TRUE(player->playing());
    EXPECT_EQ(text("timerText"), "0:25");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player->playlist().sources() == spoken(*player, true, false); }, 5000));

    tapShown("nextButton");
    expectPreviewOf("Child's Pose");
    tapShown("previewNextButton");
    player = playing(kChildsPose, 1);
    ASSERT_TRUE(player);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player->playlist().sources() == spoken(*player, true, false); }, 5000))
        << "the setting holds for the next player";

    EXPECT_EQ(leave(), kNothingCounted);
    EXPECT_EQ(sandbox.seen(),
              (QStringList{kListRequest, exerciseRequest(kCatCow), exerciseRequest(kChildsPose)}));
}

// Walking on through the list leaves nothing of the players and previews behind: after three nexts and
// after nine, as many players, previews, view models, videos and provider elements are alive.
TEST_F(PrescriptionsRoad, EachNextLeavesNothingBehind) {
    test::LiveObjects census;
    openList();
    tapTile(0);
    PrescriptionPlayer *player = playing(kCatCow, 0);
    ASSERT_TRUE(player);
    const QStringList classes{"voqa::PrescriptionPlayer",     "voqa::PrescriptionPreview",
                              "voqa::PrescriptionPageModel",  "voqa::PrescriptionScreenModel",
                              "voqa::CachedVideoPlayerModel", "voqa::VoqaVideoPlayerState",
                              "voqa::media::VideoController", "voqa::media::AudioPlaylist",
                              "voqa::media::CountdownTimer",  "QQuickItem"};
    struct Alive {
        std::map<QString, int> objects;
        std::size_t elements = 0;
        int items = 0;
    };
    const auto alive = [&] {
        Alive now;
        const auto counts = census.byClass();
        for (const QString &name : classes)
            now.objects[name] = counts.count(name) ? counts.at(name) : 0;
        now.elements = run->container().elementCount();
        std::function<int(QQuickItem *)> itemsUnder = [&](QQuickItem *item) {
            int n = 1;
            for (QQuickItem *child : item->childItems())
                n += itemsUnder(child);
            return n;
        };
        now.items = itemsUnder(run->window()->contentItem());
        return now;
    };
    Alive afterThree;
    for (int next = 1; next <= 9; ++next) {
        tapShown("nextButton");
        ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription", "prescription-preview"}));
        tapShown("previewNextButton");
        ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
        ASSERT_TRUE(gone("prescriptionPreview"));
        PrescriptionPlayer *shown = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QQuickItem *content = find("prescriptionContent");
                shown = content ? content->property("player").value<PrescriptionPlayer *>() : nullptr;
                // By its index, not its address: the new player may sit where the old one was.
                return shown && shown->index() == next && shown->playing();
            },
            10000))
            << "no player at " << next;
        player = shown;
        // What left goes on a later turn.
        test::settle(10);
        if (next == 3)
            afterThree = alive();
    }
    const Alive afterNine = alive();
    EXPECT_EQ(afterNine.objects, afterThree.objects);
    EXPECT_EQ(afterNine.elements, afterThree.elements);
    EXPECT_EQ(afterNine.items, afterThree.items);
    EXPECT_EQ(afterNine.objects.at("voqa::PrescriptionPlayer"), 1);
    EXPECT_EQ(afterNine.objects.at("voqa::PrescriptionPreview"), 0);
}

// However the sound sheet goes, the player counts it as closed: it plays on, and the next opening of
// the sheet pauses it again.
TEST_F(PrescriptionsRoad, TheSoundSheetPausesEveryTimeWhicheverWayItClosed) {
    openList();
    tapTile(0);
    PrescriptionPlayer *player = playing(kCatCow, 0);
    ASSERT_TRUE(player);
    const QStringList withSheet{"prescriptions", "prescription", "voqa-dialog"};
    struct Way {
        const char *name;
        std::function<void()> close;
    } ways[] = {
        {"escape", [&] { QTest::keyClick(run->window(), Qt::Key_Escape); }},
        {"close button", [&] { tapShown("dialogCloseButton"); }},
        {"confirm", [&] { tapShown("confirmButton"); }},
        {"a pop from elsewhere", [&] { navigator().pop(); }},
        {"escape again", [&] { QTest::keyClick(run->window(), Qt::Key_Escape); }},
    };
    int remaining = 30;
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        tapShown("audioSettingsButton");
        ASSERT_TRUE(waitForRoutes(withSheet));
        ASSERT_TRUE(waitFor("prescriptionAudioSettings"));
        EXPECT_FALSE(player->playing());
        advance(8'000);
        EXPECT_EQ(text("timerText"), "0:" + QString::number(remaining))
            << "the count-down waits under the sheet";
        way.close();
        ASSERT_TRUE(waitForRoutes({"prescriptions", "prescription"}));
        ASSERT_TRUE(gone("prescriptionAudioSettings"));
        EXPECT_TRUE(player->playing());
        advance(1'000);
        --remaining;
        EXPECT_EQ(text("timerText"), "0:" + QString::number(remaining));
    }
    EXPECT_EQ(leave(), kNothingCounted);
}

// The players' own videos, for real, through the cache; their sounds recorded as elsewhere.
class PlayedVideoMedia final : public ExerciseMedia {
public:
    PlayedVideoMedia(test::MediaLog &log, const QString &localFile, const QString &url)
        : m_sounds(log),
          m_video(cachedVideoController(cache::FileCache::defaultInstance(), localFile, url, {true, false})) {
        m_video->setLooping(true);
    }
    ~PlayedVideoMedia() override { m_video->dispose(); }
    QCoro::Task<> initialiseVideo() override { return m_video->initialise(); }
    void playVideo() override { m_video->play(); }
    void pauseVideo() override { m_video->pause(); }
    void seekVideoToStart() override { m_video->seekTo(0); }
    media::VideoController *videoController() const override { return m_video.get(); }
    QCoro::Task<> configureAudioSession() override { return m_sounds.configureAudioSession(); }
    QCoro::Task<> setAudioSource(media::AudioPlaylist *playlist) override {
        return m_sounds.setAudioSource(playlist);
    }
    void playAudio() override { m_sounds.playAudio(); }
    void stopAudio() override { m_sounds.stopAudio(); }
    QCoro::Task<> seekAudioToItem(int index) override { return m_sounds.seekAudioToItem(index); }

private:
    test::RecordingMedia m_sounds;
    std::unique_ptr<media::VideoController> m_video;
};

// Players and previews that show one clip one after another fetch it twice in all: the first player
// streams it while the cache downloads it; the preview and the next player, opened while the first still
// holds its look-up, play the cached file.
TEST_F(PrescriptionsRoad, AClipIsFetchedOnceByTheCacheAndOnceByTheFirstPlayer) {
    QTemporaryDir cacheDir;
    cache::FileCache fileCache(cache::FileCache::Options{cacheDir.path()});
    cache::FileCache::setDefaultInstance(&fileCache);
    run->container()
        .notifier(exerciseMediaProvider)
        ->use([this](const QString &localFile, const QString &url) {
            return std::make_unique<PlayedVideoMedia>(media, localFile, url);
        });
    // Cat-Cow and Child's Pose show the same clip.
    const QString clip = "stretch.mp4";
    openList();
    tapTile(0);
    PrescriptionPlayer *player = playing(kCatCow, 0);
    ASSERT_TRUE(player);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->videoState() == ExerciseVideo::Ready; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileCache.isDownloading(sandbox.mediaUrl(clip)); }, 10000));
    EXPECT_EQ(sandbox.mediaRequests(clip), 2);

    tapShown("nextButton");
    expectPreviewOf("Child's Pose");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("videoView"); }, 10000)) << "the preview's video plays";
    tapShown("previewNextButton");
    player = playing(kChildsPose, 1);
    ASSERT_TRUE(player);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->videoState() == ExerciseVideo::Ready; }, 10000));
    EXPECT_EQ(player->videoController()->sourceKind(), media::VideoController::SourceKind::File);
    EXPECT_EQ(sandbox.mediaRequests(clip), 2);
    EXPECT_EQ(leave(), kNothingCounted);
    run.reset();
    cache::FileCache::setDefaultInstance(nullptr);
}

} // namespace
} // namespace voqa
