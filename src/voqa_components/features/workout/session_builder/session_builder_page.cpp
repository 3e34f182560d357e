/*
 * Turns the builder's question state into tiles for the page. SessionBuilderModel::rebuild watches
 * the input controller and the validity provider, keeps one BuilderQuestion per shown question,
 * and gives each its question and whether it may open. A tapped button goes from
 * BuilderQuestion::toggle to the owner. The owner finds the question's choice rule in the shown
 * list and passes the answer to the controller, whose new state comes back through rebuild. The
 * build button clears the chosen template and the generation before it pushes the loading page, so
 * the new generation works from the answers.
 */
#include "voqa_components/features/workout/session_builder/session_builder_page.h"

#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"
#include "voqa_components/features/workout/session_loading/session_loading_page.h"
#include "voqa_components/routing/navigator_provider.h"
#include "voqa_components/utils/shown_text.h"

namespace voqa::workout {

BuilderQuestion::BuilderQuestion(SessionBuilderModel &owner, QObject *parent)
    : QObject(parent), m_owner(owner), m_answers(new state::GadgetListModel<BuilderAnswer>(this)) {}

// Any type not named here gets the 75 by 75 square button.
QSizeF BuilderQuestion::answerSize() const {
    if (m_question.type == "Equipment")
        return {140, 40};
    if (m_question.type == "Body Area")
        return {350, 53};
    if (m_question.type == "Focus")
        return {93, 166};
    return {75, 75};
}

// The answer list is handed to the list model on every call, but the tile's own properties notify
// only when the question or its enabled flag differ.
void BuilderQuestion::show(const WorkoutQuestion &question, bool enabled) {
    std::vector<BuilderAnswer> answers;
    for (const QuestionAnswer &a : question.answers)
        answers.push_back({a.id, shownText(a.description, ShownLength::Title), a.selected});
    m_answers->setItems(std::move(answers));
    if (question == m_question && enabled == m_enabled)
        return;
    m_question = question;
    m_enabled = enabled;
    emit changed();
}

// A row outside the question's answers is ignored; rows line up with answers because show builds
// the list in the same order.
void BuilderQuestion::toggle(int row) {
    if (row >= 0 && std::size_t(row) < m_question.answers.size())
        m_owner.toggle(m_question.answers[std::size_t(row)]);
}

BuilderQuestion *SessionBuilderModel::question(int index) const {
    return index >= 0 && std::size_t(index) < m_questions.size() ? m_questions[std::size_t(index)] : nullptr;
}

// An answer whose question is no longer shown is dropped, since its choice rule is unknown.
void SessionBuilderModel::toggle(const QuestionAnswer &answer) {
    for (const WorkoutQuestion &q : m_shown) {
        if (q.id != answer.questionId)
            continue;
        try {
            notifier(buildrSessionInputControllerProvider)->toggleAnswer(answer, q.multipleChoice);
        } catch (...) {
            // Failed questions show the error screen, which has no answer buttons.
        }
        return;
    }
}

// Clearing the selected template matters because the generation prefers a chosen template over the
// answers; without it, an earlier catalogue tap would win.
void SessionBuilderModel::build() {
    ++m_listVersion;
    emit listVersionChanged();
    container().invalidate(selectedWorkoutIdProvider);
    container().invalidate(buildrSessionLoadingControllerProvider);
    pageNavigator(*this).push(SessionLoadingPage::route());
}

void SessionBuilderModel::rebuild() {
    // Validity is read inside try because reading it throws when the questions failed.
    const auto value = watch(buildrSessionInputControllerProvider);
    bool valid = false;
    try {
        valid = watch(validWorkoutBuildrProvider);
    } catch (...) {
        // The questions failed: the page shows the error screen.
    }
    const auto state = state::AsyncState::of(value);
    const auto *shown = state::AsyncState::shownValue(value);
    // With no shown value the list is empty, and every tile is removed below.
    m_shown = shown ? *shown : std::vector<WorkoutQuestion>{};

    const std::size_t before = m_questions.size();
    // Tiles are reused by position, so only the surplus is added or removed.
    while (m_questions.size() < m_shown.size())
        m_questions.push_back(new BuilderQuestion(*this, this));
    while (m_questions.size() > m_shown.size()) {
        m_questions.back()->deleteLater(); // its tile may still hold it this turn
        m_questions.pop_back();
    }
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        m_questions[i]->show(m_shown[i], i == 0 || !m_shown[i - 1].answersSelected.empty());
    if (before != m_questions.size())
        emit questionCountChanged();
    if (valid != m_valid) {
        m_valid = valid;
        emit validChanged();
    }
    if (state != m_state) {
        m_state = state;
        emit stateChanged();
    }
}

} // namespace voqa::workout
