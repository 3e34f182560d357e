#include "module_road.h"

#include "voqa_components/utils/shown_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace voqa {
namespace {

using Json = nlohmann::ordered_json;

constexpr qsizetype kTitle = qsizetype(ShownLength::Title);
constexpr qsizetype kDescription = qsizetype(ShownLength::Description);
constexpr std::size_t kMegabyte = 1024 * 1024;

// The element of a fixture array with that id.
Json &withId(Json &array, std::int64_t id) {
    for (Json &element : array)
        if (element.at("id") == id)
            return element;
    throw std::runtime_error("no fixture element " + std::to_string(id));
}

// The module on a sandbox whose data holds names and descriptions of megabytes: each page must hand its
// text items a cut copy, or laying them out holds the UI thread for many seconds.
class LongTextsRoad : public test::ModuleRoad {
protected:
    // Serves the sandbox's data with `patch` applied to the fixture file of that name.
    void serve(const QString &name, const std::function<void(Json &)> &patch) {
        ASSERT_TRUE(fixtures.isValid());
        const QDir builtIn(sandbox::SandboxBackend::builtInFixturesDir());
        for (const QString &file : builtIn.entryList(QDir::Files)) {
            QFile in(builtIn.filePath(file));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
            Json data = Json::parse(in.readAll().toStdString());
            if (file == name)
                patch(data);
            QFile out(fixtures.filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QByteArray::fromStdString(data.dump()));
        }
        backend = std::make_unique<sandbox::SandboxBackend>(fixtures.path());
        ASSERT_NE(backend->listen(0), 0);
    }
    void TearDown() override {
        ModuleRoad::TearDown();
        backend.reset();
    }

    void openOn(Json config) {
        config["apiBaseUrl"] = backend->baseUrlText().toStdString();
        config["userId"] = "road-user";
        open(std::move(config));
    }
    // The text of the first visible item of that name showing `letter` at its start, once there is one.
    QString longTextOf(const QString &name, QChar letter) {
        QString text;
        const bool shown = QTest::qWaitFor(
            [&] {
                for (QQuickItem *item : test::QmlScene::descendants(run->window()->contentItem())) {
                    if (item->objectName() != name || !item->isVisible())
                        continue;
                    const QString candidate = item->property("text").toString();
                    if (candidate.startsWith(QString(3, letter))) {
                        text = candidate;
                        return true;
                    }
                }
                return false;
            },
            20000);
        EXPECT_TRUE(shown) << name.toStdString() << " never showed the long text";
        return text;
    }
    static QString cut(QChar letter, qsizetype length) { return QString(length, letter) + QChar(0x2026); }

    QTemporaryDir fixtures;
    std::unique_ptr<sandbox::SandboxBackend> backend;
};

// Exercises and templates come back several times in one answer, so their names take 4 MB each to stay
// under the client's limit on a body.
TEST_F(LongTextsRoad, PrescriptionsListShowsACutExerciseName) {
    serve("exercises.json", [](Json &data) { withId(data, 311)["name"] = std::string(4 * kMegabyte, 'n'); });
    openOn({{"startingPage", "prescriptions"}});
    ASSERT_TRUE(waitForRoutes({"prescriptions"}));
    EXPECT_EQ(longTextOf("exerciseName", 'n'), cut('n', kTitle));
}

TEST_F(LongTextsRoad, AssessmentListAndPageShowACutLabelAndDescription) {
    serve("assessments.json", [](Json &data) {
        withId(data, 106)["label"] = std::string(8 * kMegabyte, 'l');
        withId(data, 106)["description"] = std::string(kMegabyte, 'd');
    });
    openOn({{"startingPage", "assessments"}});
    ASSERT_TRUE(waitForRoutes({"assessments"}));
    EXPECT_EQ(longTextOf("cardTitle", 'l'), cut('l', kTitle));
    EXPECT_EQ(longTextOf("cardDescription", 'd'), cut('d', kDescription));

    openOn({{"startingPage", "assessment"}, {"assessmentId", 106}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return routes().value(0) == "assessment"; }, 5000));
    EXPECT_EQ(longTextOf("assessmentLabel", 'L'), cut('L', kTitle));
}

TEST_F(LongTextsRoad, SessionsShowACutTemplateName) {
    serve("workout_templates.json",
          [](Json &data) { withId(data, 41)["name"] = std::string(4 * kMegabyte, 't'); });
    openOn({{"startingPage", "minis"}});
    ASSERT_TRUE(waitForRoutes({"minis"}));
    EXPECT_EQ(longTextOf("workoutItemName", 't'), cut('t', kTitle));
}

} // namespace
} // namespace voqa
