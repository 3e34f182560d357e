#pragma once

#include <QObject>

namespace voqa::system {

// The application's life-cycle as the module's screens see it: resumed (in front, taking input),
// inactive (visible but not taking input) or paused (in the background: suspended or hidden).
class AppLifecycle : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum class State { resumed, inactive, paused };
    Q_ENUM(State)

    // Follows QGuiApplication's state when there is a GUI application.
    explicit AppLifecycle(QObject *parent = nullptr);

    State state() const { return m_state; }

    // The application's one instance, created on first use and owned by the application object.
    static AppLifecycle &instance();

    static State fromApplicationState(Qt::ApplicationState state);

public slots:
    // Where application state changes enter; tests call it directly.
    void handleApplicationState(Qt::ApplicationState state);

signals:
    void stateChanged(voqa::system::AppLifecycle::State state);

private:
    State m_state = State::resumed;
};

} // namespace voqa::system
