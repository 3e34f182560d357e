#include "voqa_components/common_widgets/video_player/video_player_models.h"

#include <QVariantMap>

#include "voqa_components/common_widgets/video_player/cached_file.h"
#include "voqa_components/common_widgets/video_player/cached_video_controller.h"
#include "voqa_components/common_widgets/video_player/video_player_notifier.h"
#include "voqa_components/common_widgets/video_player/video_player_service.h"

namespace voqa {

namespace {

QVariant toVariant(const std::optional<cache::FileInfo> &info) {
    if (!info)
        return QVariant();
    return QVariantMap{{QStringLiteral("originalUrl"), info->originalUrl},
                       {QStringLiteral("file"), info->file},
                       {QStringLiteral("size"), info->size},
                       {QStringLiteral("validTill"), info->validTill}};
}

} // namespace

void UrlMemberModel::setUrl(const QString &url) {
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    inputChanged();
}

void CachedVideoPlayerWidgetModel::rebuild() {
    const auto value = watch(videoPlayerNotifierProvider(url()));
    const auto *controller = take(value);
    m_controller = controller ? *controller : nullptr;
    emit changed();
}

void CachedVideoPlayerModel::rebuild() {
    const auto value = watch(cachedFileProvider(url()));
    const auto *info = take(value);
    m_fileInfo = info ? toVariant(*info) : QVariant();
    emit changed();
}

VoqaVideoPlayerState::VoqaVideoPlayerState(QObject *parent) : QObject(parent) {}

VoqaVideoPlayerState::~VoqaVideoPlayerState() {
    if (m_controller)
        m_controller->dispose();
}

void VoqaVideoPlayerState::setUrl(const QString &url) {
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void VoqaVideoPlayerState::setFileInfo(const QVariant &fileInfo) {
    if (m_fileInfo == fileInfo)
        return;
    m_fileInfo = fileInfo;
    emit fileInfoChanged();
}

void VoqaVideoPlayerState::start() {
    if (m_controller)
        return;
    const QString file = m_fileInfo.toMap().value(QStringLiteral("file")).toString();
    m_controller =
        cachedVideoController(cache::FileCache::defaultInstance(), file, m_url, kVideoPlayerOptions);
    connect(m_controller.get(), &media::VideoController::changed, this, &VoqaVideoPlayerState::changed);
    m_controller->setLooping(true);
    // Not awaited: the view switches over when the controller reports itself initialised. A video that
    // never opens leaves the loading view in place.
    [](media::VideoController *controller) -> QCoro::Task<> {
        try {
            co_await controller->initialise();
        } catch (const media::VideoError &) {
        }
    }(m_controller.get());
    m_controller->play();
    emit changed();
}

} // namespace voqa
