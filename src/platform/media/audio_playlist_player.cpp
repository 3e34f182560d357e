#include "platform/media/audio_playlist_player.h"

namespace voqa::media {

QUrl resolveAudioAddress(const QString &address) {
    static const QString assetScheme = QStringLiteral("asset:///");
    if (address.startsWith(assetScheme))
        return QUrl(QStringLiteral("qrc:/") + address.mid(assetScheme.size()));
    if (address.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(address);
    return QUrl(address);
}

QCoro::Task<> AudioPlaylist::add(QString address) {
    if (address.trimmed().isEmpty())
        co_return;
    m_sources.append(resolveAudioAddress(address));
    emit itemAdded(int(m_sources.size()) - 1);
}

QCoro::Task<> AudioPlaylist::clear() {
    if (m_sources.isEmpty())
        co_return;
    m_sources.clear();
    emit cleared();
}

AudioPlaylistPlayer::AudioPlaylistPlayer(QObject *parent)
    : QObject(parent), m_pipeline(std::make_unique<PlayerPipeline>()) {
    connectMedia();
}

void AudioPlaylistPlayer::connectMedia() {
    QMediaPlayer &media = m_pipeline->media();
    connect(&media, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::EndOfMedia)
            return;
        if (m_failedGeneration != m_generation)
            markStarted(); // a sound too short for two position reports still played
        QMetaObject::invokeMethod(
            this, [this, g = m_generation] { advance(g); }, Qt::QueuedConnection);
    });
    connect(&media, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // The first report after a load may still be the previous sound's; moving on from it is a start.
        if (m_pipeline->media().playbackState() != QMediaPlayer::PlayingState)
            return;
        if (m_lastPosition >= 0 && position > m_lastPosition)
            markStarted();
        m_lastPosition = position;
    });
    connect(&media, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &message) {
        m_failedGeneration = m_generation;
        const quint64 generation = m_generation;
        const int index = m_index;
        QMetaObject::invokeMethod(
            this,
            [this, generation, index, message] {
                if (generation != m_generation)
                    return; // one failure of an item is reported once
                emit errorOccurred(index, message);
                advance(generation);
            },
            Qt::QueuedConnection);
    });
}

// A sound still loading is neither stopped nor replaced: either would wait for its decoders on this thread.
// Its pipeline is let go once loaded, and a fresh one takes its place.
void AudioPlaylistPlayer::leaveLoadingMedia() {
    if (!m_pipeline->isLoading())
        return;
    m_pipeline->media().disconnect(this);
    PlayerPipeline::abandon(std::exchange(m_pipeline, std::make_unique<PlayerPipeline>()));
    connectMedia();
}

AudioPlaylistPlayer::~AudioPlaylistPlayer() {
    blockSignals(true); // nothing is reported by a player that is going away
    dispose();
    PlayerPipeline::abandon(std::move(m_pipeline));
}

void AudioPlaylistPlayer::markStarted() {
    if (m_index < 0 || m_startedGeneration == m_generation)
        return;
    m_startedGeneration = m_generation;
    emit itemStarted(m_index);
}

QCoro::Task<> AudioPlaylistPlayer::setSource(AudioPlaylist *playlist) {
    if (!m_disposed) {
        if (playlist != m_ownPlaylist.get())
            m_ownPlaylist.reset();
        attach(playlist);
    }
    co_return;
}

QCoro::Task<> AudioPlaylistPlayer::setSource(QString address) {
    if (m_disposed)
        co_return;
    auto single = std::make_unique<AudioPlaylist>();
    co_await single->add(address);
    attach(single.get());
    m_ownPlaylist = std::move(single);
}

void AudioPlaylistPlayer::attach(AudioPlaylist *playlist) {
    if (m_playlist)
        m_playlist->disconnect(this);
    m_playlist = playlist;
    unload();
    if (!playlist)
        return;
    connect(playlist, &AudioPlaylist::itemAdded, this, &AudioPlaylistPlayer::onItemAdded);
    connect(playlist, &AudioPlaylist::cleared, this, &AudioPlaylistPlayer::onCleared);
    connect(playlist, &QObject::destroyed, this, [this] { unload(); });
    if (playlist->length() > 0)
        load(0);
}

void AudioPlaylistPlayer::play() {
    if (m_disposed)
        return;
    if (!m_playRequested) {
        m_playRequested = true;
        emit playingChanged(true);
    }
    if (m_index >= 0 && !m_completed)
        m_pipeline->play();
}

void AudioPlaylistPlayer::stop() {
    if (m_disposed)
        return;
    if (m_playRequested) {
        m_playRequested = false;
        emit playingChanged(false);
    }
    // Pausing a sound that is not playing would move an ended one back to its start.
    if (m_pipeline->media().playbackState() == QMediaPlayer::PlayingState || m_pipeline->isLoading())
        m_pipeline->pause();
}

QCoro::Task<> AudioPlaylistPlayer::seekToItem(int index) {
    if (m_disposed || !m_playlist || index < 0 || index >= m_playlist->length())
        co_return;
    m_completed = false;
    load(index);
}

void AudioPlaylistPlayer::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_playlist)
        m_playlist->disconnect(this);
    m_playlist = nullptr;
    m_playRequested = false;
    // Nothing the media does from now on is this player's: a sound still loading is let go later.
    m_pipeline->media().disconnect(this);
    ++m_generation;
    m_completed = false;
    m_pipeline->release();
    setIndex(-1);
    m_ownPlaylist.reset();
}

void AudioPlaylistPlayer::setIndex(int index) {
    if (m_index == index)
        return;
    m_index = index;
    emit currentIndexChanged(index);
}

void AudioPlaylistPlayer::load(int index) {
    ++m_generation;
    m_lastPosition = -1;
    const QUrl source = m_playlist->source(index);
    setIndex(index);
    if (m_pipeline->media().source() == source) {
        m_pipeline->media().setPosition(0); // the same sound again: rewind instead of reopening
    } else {
        leaveLoadingMedia();
        m_pipeline->media().setSource(source);
    }
    if (m_playRequested)
        m_pipeline->play();
}

void AudioPlaylistPlayer::unload() {
    ++m_generation;
    m_completed = false;
    leaveLoadingMedia();
    m_pipeline->stop();
    m_pipeline->media().setSource(QUrl());
    setIndex(-1);
}

void AudioPlaylistPlayer::advance(quint64 generation) {
    if (generation != m_generation || m_disposed || !m_playlist || m_index < 0)
        return;
    if (m_index + 1 < m_playlist->length()) {
        load(m_index + 1);
        return;
    }
    ++m_generation;
    m_completed = true;
    emit completed();
}

void AudioPlaylistPlayer::onItemAdded(int index) {
    if (m_index < 0) {
        load(0);
    } else if (m_completed && index == m_index + 1) {
        m_completed = false;
        load(index);
    }
}

void AudioPlaylistPlayer::onCleared() {
    unload();
}

} // namespace voqa::media
