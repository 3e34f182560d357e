#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/media/audio_playlist_player.h"
#include "platform/media/countdown_timer.h"
#include "platform/state/view_model.h"

namespace voqa::workout {

// What a phase, coming-up or completion screen owns: its count-down (none when `seconds` is 0), started
// when the screen is complete, and a sound played once at the start. Both end with the screen; a sound
// still being set up then is dropped.
class SessionScreenModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
    Q_PROPERTY(QString sound READ sound WRITE setSound NOTIFY soundChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    // The remaining time as m:ss.
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY remainingChanged)
public:
    explicit SessionScreenModel(QObject *parent = nullptr);
    ~SessionScreenModel() override;

    int seconds() const { return m_seconds; }
    void setSeconds(int seconds);
    QString sound() const { return m_sound; }
    void setSound(const QString &sound);
    int remaining() const { return m_timer ? m_timer->remainingSeconds() : m_seconds; }
    QString remainingText() const;

    media::CountdownTimer *timer() const { return m_timer.get(); }
    media::AudioPlaylistPlayer *audioPlayer() const { return m_audio.get(); }

signals:
    void secondsChanged();
    void soundChanged();
    void remainingChanged();
    // The count-down reached zero (once).
    void ended();

protected:
    void rebuild() override;

private:
    QCoro::Task<> playSound(QString address);

    int m_seconds = 0;
    QString m_sound;
    bool m_begun = false;
    std::unique_ptr<media::AudioPlaylistPlayer> m_audio;
    std::unique_ptr<media::CountdownTimer> m_timer;
};

} // namespace voqa::workout
