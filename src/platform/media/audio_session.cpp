/*
 * Keeps one application-wide audio session, parented to the application object, and records each
 * requested configuration, counting and announcing every configure call.
 */
#include "platform/media/audio_session.h"

#include <QCoreApplication>
#include <QPointer>

namespace voqa::media {

AudioSessionConfiguration AudioSessionConfiguration::speech() {
    return {Category::Playback, Mode::SpokenAudio, ContentType::Speech, Usage::Media, true};
}

AudioSession::AudioSession(QObject *parent) : QObject(parent) {}

QCoro::Task<AudioSession *> AudioSession::instance() {
    static QPointer<AudioSession> session;
    // A session that was destroyed reads as null through the QPointer, so a fresh one is created.
    if (!session)
        session = new AudioSession(QCoreApplication::instance());
    co_return session.data();
}

QCoro::Task<> AudioSession::configure(AudioSessionConfiguration configuration) {
    m_configuration = configuration;
    ++m_configureCount;
    emit configured();
    co_return;
}

} // namespace voqa::media
