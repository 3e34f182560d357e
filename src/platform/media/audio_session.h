#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

namespace voqa::media {

// How the module's sounds ask to be treated by the platform.
struct AudioSessionConfiguration {
    enum class Category { Ambient, Playback };
    enum class Mode { Default, SpokenAudio };
    enum class ContentType { Unknown, Speech, Music };
    enum class Usage { Unknown, Media };

    Category category = Category::Ambient;
    Mode mode = Mode::Default;
    ContentType contentType = ContentType::Unknown;
    Usage usage = Usage::Unknown;
    bool gainFocus = false;

    // Playback with the spoken-audio mode; speech content with media usage and audio focus.
    static AudioSessionConfiguration speech();
    bool operator==(const AudioSessionConfiguration &) const = default;
};

// The application's audio session. Desktop platforms mix every stream anyway, so the requested
// configuration is only recorded (and announced) for whoever forwards it to a mobile host.
class AudioSession : public QObject {
    Q_OBJECT
public:
    static QCoro::Task<AudioSession *> instance();

    QCoro::Task<> configure(AudioSessionConfiguration configuration);
    std::optional<AudioSessionConfiguration> configuration() const { return m_configuration; }
    int configureCount() const { return m_configureCount; }

signals:
    void configured();

private:
    explicit AudioSession(QObject *parent);
    std::optional<AudioSessionConfiguration> m_configuration;
    int m_configureCount = 0;
};

} // namespace voqa::media
