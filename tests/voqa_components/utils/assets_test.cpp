#include "voqa_components/utils/assets.h"

#include "platform/media/audio_playlist_player.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

TEST(Assets, AddressesKeepThePackageQualifiedPath) {
    EXPECT_EQ(voqa::assetUrl(u"assets/icon_close.svg"),
              QUrl("qrc:/packages/voqa_components/assets/icon_close.svg"));
    const QString cue = voqa::assetSoundUrl(u"assets/audio/audio-welcome.mp3");
    EXPECT_EQ(cue, "asset:///packages/voqa_components/assets/audio/audio-welcome.mp3");
    // The audio player finds the sound where the images are found.
    EXPECT_EQ(voqa::media::resolveAudioAddress(cue), voqa::assetUrl(u"assets/audio/audio-welcome.mp3"));
}

// Every packaged file the sources name ("assets/...", whether handed to Assets.url, Assets.sound, their
// C++ forms or kept in a model for QML to resolve) is compiled into the resources.
TEST(Assets, EveryNamedAssetIsPackaged) {
    static const QRegularExpression named(QStringLiteral(R"re("(assets/[^"\s]+)")re"));
    QStringList missing;
    QSet<QString> found;
    QDirIterator files(QStringLiteral(VOQA_SOURCE_ROOT), {"*.cpp", "*.h", "*.qml"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
        QTextStream in(&file);
        for (int line = 1; !in.atEnd(); ++line) {
            auto matches = named.globalMatch(in.readLine());
            while (matches.hasNext()) {
                const QString name = matches.next().captured(1);
                found.insert(name);
                if (!QFile::exists(":" + voqa::assetUrl(name).path()))
                    missing << QStringLiteral("%1:%2 %3").arg(path).arg(line).arg(name);
            }
        }
    }
    // The scan reaches the widgets, the pages and the models.
    for (const char *known : {"assets/icon_close.svg", "assets/icon-health-score.svg",
                              "assets/audio/audio-welcome.mp3", "assets/weight_icon.svg"})
        EXPECT_TRUE(found.contains(known)) << known;
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

} // namespace
