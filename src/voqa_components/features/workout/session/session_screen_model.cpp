/*
 * Runs the life of one timed session screen: a count-down that emits remainingChanged on each tick
 * and ended at zero, plus one sound played through the platform audio session. QML sets seconds
 * and sound, and then rebuild starts both, once. remaining reads the live timer once it exists,
 * and the set seconds before that. Sending the app to the background stops the sound but not the
 * timer; destruction stops both.
 */
#include "voqa_components/features/workout/session/session_screen_model.h"

#include "platform/media/audio_session.h"
#include "platform/system/app_lifecycle.h"
#include "voqa_components/services/module_clock.h"
#include "voqa_components/utils/text_utils.h"

namespace voqa::workout {

SessionScreenModel::SessionScreenModel(QObject *parent)
    : voqa::state::ViewModel(parent), m_audio(std::make_unique<media::AudioPlaylistPlayer>()) {
    // In the background the sound stops; the count-down goes on.
    connect(&system::AppLifecycle::instance(), &system::AppLifecycle::stateChanged, this,
            [this](system::AppLifecycle::State state) {
                if (state == system::AppLifecycle::State::paused && m_audio)
                    m_audio->stop();
            });
}

SessionScreenModel::~SessionScreenModel() {
    // The count-down is dropped before the player is disposed.
    m_timer.reset();
    if (m_audio)
        m_audio->dispose();
}

QString SessionScreenModel::remainingText() const {
    return QString::fromStdString(toMinutesFormat(remaining()));
}

void SessionScreenModel::setSeconds(int seconds) {
    // An equal value emits nothing; a new value also changes remaining while no timer runs yet.
    if (m_seconds == seconds)
        return;
    m_seconds = seconds;
    emit secondsChanged();
    emit remainingChanged();
}

void SessionScreenModel::setSound(const QString &sound) {
    if (m_sound == sound)
        return;
    m_sound = sound;
    emit soundChanged();
}

void SessionScreenModel::rebuild() {
    // Only the first rebuild starts anything, so seconds or a sound set later start no second
    // timer or sound.
    if (m_begun)
        return;
    m_begun = true;
    if (!m_sound.isEmpty())
        playSound(m_sound);
    // With 0 seconds no timer exists, remaining stays 0 and ended is never emitted.
    if (m_seconds > 0) {
        const state::AliveToken alive = aliveToken();
        m_timer = std::make_unique<media::CountdownTimer>(
            qint64(m_seconds) * 1000,
            media::CountdownTimer::Actions{[this, alive](int) {
                                               // Both callbacks check the token, so a tick after
                                               // the model is gone emits nothing.
                                               if (alive)
                                                   emit remainingChanged();
                                           },
                                           [this, alive] {
                                               if (alive)
                                                   emit ended();
                                           }},
            read(moduleClockProvider));
        m_timer->start();
    }
}

QCoro::Task<> SessionScreenModel::playSound(QString address) {
    const state::AliveToken alive = aliveToken();
    // Errors only cost the sound.
    try {
        media::AudioSession *session = co_await media::AudioSession::instance();
        // Each await can outlive the model, so the token is checked after each one before m_audio
        // is touched.
        if (!alive)
            co_return;
        auto configuring = session->configure(media::AudioSessionConfiguration::speech());
        co_await configuring;
        if (!alive)
            co_return;
        auto setting = m_audio->setSource(address);
        co_await setting;
        if (!alive)
            co_return;
        m_audio->play();
    } catch (...) {
    }
}

} // namespace voqa::workout
