#pragma once

// One assessment as the answer widgets and the assessment screens show it.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/json/json_read.h"
#include "platform/state/list_model.h"
#include "voqa_api/models/assessment.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa {

// One answer option: `description` is shown, `value` is the answer reported when it is chosen.
struct AnswerOption {
    Q_GADGET
    Q_PROPERTY(qint64 optionId MEMBER optionId)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString image MEMBER image)
public:
    qint64 optionId = 0;
    QString description;
    QString value;
    QString image;

    static AnswerOption from(const api::AvailableAssessmentValue &option);
    bool operator==(const AnswerOption &) const = default;
};

// The question of one assessment, fixed for its lifetime: a new assessment is a new object. Content that
// hands its answers over instead of submitting them leaves them here for its embedder.
class AssessmentQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the assessment screens")
    Q_PROPERTY(qint64 assessmentId READ assessmentId CONSTANT)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString video READ video CONSTANT)
    Q_PROPERTY(bool bilateral READ bilateral CONSTANT)
    Q_PROPERTY(QStringList cues READ cues CONSTANT)
    Q_PROPERTY(voqa::state::ListModel *options READ options CONSTANT)
    Q_PROPERTY(int optionCount READ optionCount CONSTANT)
public:
    // The answer widget the question takes.
    enum Kind { DropDown, VideoSlider, MultipleChoice, DiscreteSlider };
    Q_ENUM(Kind)

    explicit AssessmentQuestion(api::Assessment assessment, QObject *parent = nullptr);

    const api::Assessment &assessment() const { return m_assessment; }
    qint64 assessmentId() const { return m_assessment.id; }
    Kind kind() const;
    QString label() const { return shownText(m_assessment.label, ShownLength::Title); }
    QString video() const { return QString::fromStdString(m_assessment.assessmentVideo); }
    bool bilateral() const { return m_assessment.isBilateral; }
    QStringList cues() const;
    state::ListModel *options() { return &m_options; }
    int optionCount() const { return int(m_options.items().size()); }
    const AnswerOption &option(int row) const { return m_options.at(row); }

    // The answer map of the last hand-over: {"<id>": answer} or {"<id>": {"left_value", ...}}; {} before.
    const json::Json &handedOverValues() const { return m_handedOverValues; }
    void setHandedOverValues(json::Json values) { m_handedOverValues = std::move(values); }

private:
    const api::Assessment m_assessment;
    state::GadgetListModel<AnswerOption> m_options;
    json::Json m_handedOverValues = json::Json::object();
};

} // namespace voqa
