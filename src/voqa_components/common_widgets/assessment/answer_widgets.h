#pragma once

// The state of the four answer widgets. Each reports an answer through `answered` only when the user
// acts, never on its own; a widget made afresh (a new key) starts with nothing chosen.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/media/video_controller.h"
#include "platform/state/state.h"
#include "voqa_components/shared/assessments/assessment_question.h"

namespace voqa {

// The drop-down and the multiple choice: one option chosen among the question's. The drop-down knows
// its choice by option id, the multiple choice by answer text (so a recorded answer shows as chosen).
class AnswerChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::AssessmentQuestion *question READ question WRITE setQuestion NOTIFY questionChanged)
    // Shown as chosen without being reported; taken only while nothing was chosen yet.
    Q_PROPERTY(QString initialValue READ initialValue WRITE setInitialValue NOTIFY choiceChanged)
    // A QML number: option ids stay far below the 2^53 a double holds exactly.
    Q_PROPERTY(double selectedId READ selectedIdNumber NOTIFY choiceChanged)
    Q_PROPERTY(QString selectedValue READ selectedValue NOTIFY choiceChanged)
public:
    using QObject::QObject;

    AssessmentQuestion *question() const { return m_question; }
    void setQuestion(AssessmentQuestion *question);
    QString initialValue() const { return m_initialValue; }
    void setInitialValue(const QString &value);
    // -1 while no option is chosen.
    qint64 selectedId() const { return m_selectedId; }
    double selectedIdNumber() const { return double(m_selectedId); }
    QString selectedValue() const { return m_selectedValue; }

    // A tap on the option at `row`: chooses it and reports its value, also when it was chosen already.
    Q_INVOKABLE void choose(int row);
    // The drop-down's panel report: an opened panel is chosen; a closed one changes nothing.
    Q_INVOKABLE void expansionChanged(int row, bool isExpanded);

signals:
    void questionChanged();
    void choiceChanged();
    void answered(const QString &value);

private:
    QPointer<AssessmentQuestion> m_question;
    QString m_initialValue;
    bool m_chosen = false;
    qint64 m_selectedId = -1;
    QString m_selectedValue;
};

// A stepped slider over the options, from 1 (the first option) to their number, with the image of the
// option at the handle.
class DiscreteSliderValuesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::AssessmentQuestion *question READ question WRITE setQuestion NOTIFY questionChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum NOTIFY questionChanged)
    Q_PROPERTY(QString image READ image NOTIFY valueChanged)
public:
    using QObject::QObject;

    AssessmentQuestion *question() const { return m_question; }
    // The images are taken once, from the first question given.
    void setQuestion(AssessmentQuestion *question);
    double value() const { return m_value; }
    int minimum() const { return 1; }
    int maximum() const { return int(m_values.size()); }
    // The image of the step at the handle (the value with its fraction dropped); empty without options.
    QString image() const;

    // The handle moved to `lower`: the image follows and the step's option value is reported. Values
    // outside the options are taken as the nearest end; a range without options reports nothing.
    Q_INVOKABLE void drag(double lower);

signals:
    void questionChanged();
    void valueChanged();
    void answered(const QString &value);

private:
    int step() const;

    QPointer<AssessmentQuestion> m_question;
    QStringList m_images;
    QStringList m_values;
    double m_value = 1;
};

// A video scrubbed by a slider from 0 to its length in whole seconds; the answer is the whole second at
// the handle. The video is opened from the file cache when it holds it, else from the network while
// the cache fetches it; it is never played, only shown at the chosen second.
class VideoSliderValuesModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(voqa::media::VideoController *controller READ controller NOTIFY readyChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY readyChanged)
public:
    using ViewModel::ViewModel;
    ~VideoSliderValuesModel() override;

    QString url() const { return m_url; }
    // The address is taken when the widget starts; a later one is not opened.
    void setUrl(const QString &url);
    media::VideoController *controller() const { return m_controller.get(); }
    // True once the video is open; a video that cannot be opened leaves it false (nothing to answer).
    bool ready() const { return m_controller && m_controller->isInitialised(); }
    double value() const { return m_value; }
    // The length in whole seconds (fraction dropped); 0 until the video is open.
    int maximum() const;

    // The handle moved to `lower` (seconds): reports its whole seconds and shows that frame. Values
    // outside 0..maximum are taken as the nearest end; nothing happens before the video is open.
    Q_INVOKABLE void drag(double lower);

signals:
    void urlChanged();
    void readyChanged();
    void valueChanged();
    void answered(const QString &value);

protected:
    void rebuild() override;

private:
    QCoro::Task<> initializePlayer(QString url);

    QString m_url;
    bool m_opening = false;
    std::shared_ptr<media::VideoController> m_controller;
    double m_value = 0;
};

} // namespace voqa
