#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/media/video_controller.h"
#include "platform/state/state.h"

namespace voqa {

// A view model of one family member keyed by a URL: the URL, and the member's state. A new URL drops
// the old member (it goes away once nobody else watches it).
class UrlMemberModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY changed)
public:
    using ViewModel::ViewModel;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    state::AsyncState::Value state() const { return m_state; }

signals:
    void urlChanged();
    void changed();

protected:
    // Takes the member's state and returns its value when there is one to show.
    template <typename T> const T *take(const state::AsyncValue<T> &value) {
        m_state = state::AsyncState::of(value);
        return state::AsyncState::shownValue(value);
    }
    template <typename T> const T *take(const state::AsyncValue<T> &&) = delete;

private:
    QString m_url;
    state::AsyncState::Value m_state = state::AsyncState::Loading;
};

// What CachedVideoPlayerWidget shows: videoPlayerNotifierProvider(url).
class CachedVideoPlayerWidgetModel : public voqa::UrlMemberModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::media::VideoController *controller READ controller NOTIFY changed)
public:
    using UrlMemberModel::UrlMemberModel;
    media::VideoController *controller() const { return m_controller.get(); }

protected:
    void rebuild() override;

private:
    std::shared_ptr<media::VideoController> m_controller;
};

// What CachedVideoPlayer shows: cachedFileProvider(url).
class CachedVideoPlayerModel : public voqa::UrlMemberModel {
    Q_OBJECT
    QML_ELEMENT
    // {originalUrl, file, size, validTill} of the cached file, or null when it is not cached.
    Q_PROPERTY(QVariant fileInfo READ fileInfo NOTIFY changed)
public:
    using UrlMemberModel::UrlMemberModel;
    QVariant fileInfo() const { return m_fileInfo; }

protected:
    void rebuild() override;

private:
    QVariant m_fileInfo;
};

// The state of a VoqaVideoPlayer: from its start to its disposal it owns one controller, made for the
// cached file when fileInfo is given, else for the network address. It loops at full volume and is asked
// to play at once; a later url or fileInfo does not replace it.
class VoqaVideoPlayerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QVariant fileInfo READ fileInfo WRITE setFileInfo NOTIFY fileInfoChanged)
    Q_PROPERTY(voqa::media::VideoController *controller READ controller NOTIFY changed)
    Q_PROPERTY(bool initialised READ initialised NOTIFY changed)
public:
    explicit VoqaVideoPlayerState(QObject *parent = nullptr);
    ~VoqaVideoPlayerState() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QVariant fileInfo() const { return m_fileInfo; }
    void setFileInfo(const QVariant &fileInfo);
    media::VideoController *controller() const { return m_controller.get(); }
    media::VideoController *videoController() const { return m_controller.get(); }
    bool initialised() const { return m_controller && m_controller->isInitialised(); }

    // Creates the controller; QML calls it when the item is complete.
    void start();
    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void urlChanged();
    void fileInfoChanged();
    void changed();

private:
    QString m_url;
    QVariant m_fileInfo;
    std::unique_ptr<media::VideoController> m_controller;
};

} // namespace voqa
