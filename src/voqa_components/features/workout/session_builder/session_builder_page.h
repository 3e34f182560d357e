#pragma once

// The builder page: the four questions as tiles that open in order, their answer buttons, and the
// build button that starts a generation from the answers.

#include "platform/state/list_model.h"
#include "platform/state/state.h"
#include "voqa_components/routing/feature_routes.h"
#include "voqa_components/utils/shown_text.h"
#include "workout_repository/workout_template.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace voqa::workout {

struct SessionBuilderPage {
    static navigation::Route route() { return routes::sessionBuilder(); }
};

// One answer button.
struct BuilderAnswer {
    Q_GADGET
    Q_PROPERTY(qint64 answerId MEMBER answerId)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool selected MEMBER selected)
public:
    qint64 answerId = 0;
    QString text;
    bool selected = false;

    qint64 key() const { return answerId; }
    bool operator==(const BuilderAnswer &) const = default;
};

class SessionBuilderModel;

// One question tile; the same object stays with its tile while the answers change.
class BuilderQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by SessionBuilderModel")
    Q_PROPERTY(double questionId READ questionIdNumber NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString answersSelected READ answersSelected NOTIFY changed)
    // Whether the tile opens: the first always, each later one once the one before is answered.
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    // The size of this question's answer buttons, by its type.
    Q_PROPERTY(QSizeF answerSize READ answerSize NOTIFY changed)
    Q_PROPERTY(voqa::state::ListModel *answers READ answers CONSTANT)
public:
    BuilderQuestion(SessionBuilderModel &owner, QObject *parent);

    qint64 questionId() const { return m_question.id; }
    double questionIdNumber() const { return double(m_question.id); }
    QString question() const { return shownText(m_question.question, ShownLength::Description); }
    QString type() const { return QString::fromStdString(m_question.type); }
    QString icon() const { return QString::fromStdString(m_question.icon); }
    QString answersSelected() const {
        return shownText(m_question.answersSelected, ShownLength::Description);
    }
    bool enabled() const { return m_enabled; }
    QSizeF answerSize() const;
    state::ListModel *answers() const { return m_answers; }

    void show(const WorkoutQuestion &question, bool enabled);
    // The answer button at `row` was tapped.
    Q_INVOKABLE void toggle(int row);

signals:
    void changed();

private:
    SessionBuilderModel &m_owner;
    WorkoutQuestion m_question;
    bool m_enabled = false;
    state::GadgetListModel<BuilderAnswer> *m_answers;
};

class SessionBuilderModel : public voqa::state::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(voqa::state::AsyncState::Value state READ state NOTIFY stateChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionCountChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    // Goes up with every build: the question list is made afresh, every tile closed.
    Q_PROPERTY(int listVersion READ listVersion NOTIFY listVersionChanged)
public:
    explicit SessionBuilderModel(QObject *parent = nullptr) : voqa::state::ViewModel(parent) {}

    state::AsyncState::Value state() const { return m_state; }
    int questionCount() const { return int(m_questions.size()); }
    bool valid() const { return m_valid; }
    int listVersion() const { return m_listVersion; }

    Q_INVOKABLE voqa::workout::BuilderQuestion *question(int index) const;
    // Flips an answer, by the rule of its question.
    void toggle(const QuestionAnswer &answer);
    // The build button: a fresh list, no catalogue template, a new generation, the loading page.
    Q_INVOKABLE void build();

signals:
    void stateChanged();
    void questionCountChanged();
    void validChanged();
    void listVersionChanged();

protected:
    void rebuild() override;

private:
    state::AsyncState::Value m_state = state::AsyncState::Loading;
    std::vector<WorkoutQuestion> m_shown;
    std::vector<BuilderQuestion *> m_questions;
    bool m_valid = false;
    int m_listVersion = 0;
};

} // namespace voqa::workout
