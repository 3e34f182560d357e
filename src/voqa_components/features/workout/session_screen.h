#pragma once

// The screen value the session page hands to the exercise player: below both, so the player's header
// need not include a page.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace voqa::workout {

// What the screen of the current state shows (the fields of the other kinds stay empty).
class SessionScreen {
    Q_GADGET
    QML_VALUE_TYPE(sessionScreen)
    Q_PROPERTY(int seconds MEMBER seconds)
    Q_PROPERTY(int currentBlock MEMBER currentBlock)
    Q_PROPERTY(int totalBlocks MEMBER totalBlocks)
    Q_PROPERTY(QString blockName MEMBER blockName)
    Q_PROPERTY(QString blockTitle MEMBER blockTitle)
    Q_PROPERTY(QString exerciseName MEMBER exerciseName)
    Q_PROPERTY(QString videoUrl MEMBER videoUrl)
    Q_PROPERTY(QString audioNameUrl MEMBER audioNameUrl)
    Q_PROPERTY(QString audioCueUrl MEMBER audioCueUrl)
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(QStringList cues MEMBER cues)
    Q_PROPERTY(int currentNumberExercise MEMBER currentNumberExercise)
    Q_PROPERTY(int totalExercises MEMBER totalExercises)
    Q_PROPERTY(int movesToGo MEMBER movesToGo)
    Q_PROPERTY(QString currentBlocName MEMBER currentBlocName)
    Q_PROPERTY(QString workoutName MEMBER workoutName)
    Q_PROPERTY(QString workoutDuration MEMBER workoutDuration)
    Q_PROPERTY(QString workoutAreaOfBody MEMBER workoutAreaOfBody)
    Q_PROPERTY(QString workoutModality MEMBER workoutModality)
public:
    int seconds = 0;
    int currentBlock = 0;
    int totalBlocks = 0;
    QString blockName;
    QString blockTitle; // the block name in title case
    QString exerciseName;
    QString videoUrl;
    QString audioNameUrl;
    QString audioCueUrl;
    int duration = 0; // seconds
    QStringList cues;
    int currentNumberExercise = 0;
    int totalExercises = 0;
    int movesToGo = 0;
    QString currentBlocName;
    QString workoutName;
    QString workoutDuration; // "25 min"
    QString workoutAreaOfBody;
    QString workoutModality;
    bool operator==(const SessionScreen &) const = default;
};

} // namespace voqa::workout
