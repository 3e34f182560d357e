#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

#include "platform/media/player_pipeline.h"

namespace voqa::media {

// The address of a sound as the player opens it: "asset:///<path>" is the packaged resource qrc:/<path>,
// an absolute path is a local file, anything else is taken as a URL.
QUrl resolveAudioAddress(const QString &address);

// The sounds of a concatenated playlist, in play order. Empty addresses are never added.
class AudioPlaylist : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<> add(QString address);
    QCoro::Task<> clear();

    int length() const { return int(m_sources.size()); }
    QUrl source(int index) const { return m_sources.value(index); }
    QList<QUrl> sources() const { return m_sources; }

signals:
    void itemAdded(int index);
    void cleared();

private:
    QList<QUrl> m_sources;
};

// Plays a playlist from one item to the next. play() is a request: made before any item exists it is kept
// and honoured when one arrives; a playlist that has played to its end goes on with items appended later.
// stop() pauses and keeps the place. A failing item is reported and skipped.
class AudioPlaylistPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
public:
    explicit AudioPlaylistPlayer(QObject *parent = nullptr);
    ~AudioPlaylistPlayer() override;

    // The player follows playlist (owned by the caller) from its first item.
    QCoro::Task<> setSource(AudioPlaylist *playlist);
    // A single sound as the whole playlist.
    QCoro::Task<> setSource(QString address);
    void play();
    void stop();
    // Moves to position zero of item index; an index outside the playlist is ignored.
    QCoro::Task<> seekToItem(int index);
    // Stops for good; every later call does nothing. A sound still loading is let go once loaded.
    void dispose();

    int currentIndex() const { return m_index; } // -1 without an item
    bool isPlaying() const { return m_playRequested; }
    bool isCompleted() const { return m_completed; }
    bool isDisposed() const { return m_disposed; }
    AudioPlaylist *playlist() const { return m_playlist; }
    // The player underneath, for watching its own states; its controls belong to this player.
    const QMediaPlayer &mediaPlayer() const { return m_pipeline->media(); }

signals:
    void currentIndexChanged(int index);
    void playingChanged(bool playing);
    // The item loaded at index began to sound (once per loading; resuming after stop() is not a start).
    void itemStarted(int index);
    // The last item ended.
    void completed();
    void errorOccurred(int index, const QString &message);

private:
    void attach(AudioPlaylist *playlist);
    void load(int index);
    void setIndex(int index);
    void advance(quint64 generation);
    void onItemAdded(int index);
    void onCleared();
    void unload();
    void markStarted();
    void connectMedia();
    void leaveLoadingMedia();

    // Outlives a player destroyed while its sound still loads; replaced when the sound changes before then.
    std::unique_ptr<PlayerPipeline> m_pipeline;
    QPointer<AudioPlaylist> m_playlist;
    std::unique_ptr<AudioPlaylist> m_ownPlaylist;
    int m_index = -1;
    quint64 m_generation = 0;
    quint64 m_startedGeneration = 0;
    quint64 m_failedGeneration = 0;
    qint64 m_lastPosition = -1;
    bool m_playRequested = false;
    bool m_completed = false;
    bool m_disposed = false;
};

} // namespace voqa::media
