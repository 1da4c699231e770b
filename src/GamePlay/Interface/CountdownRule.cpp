/*
 * Keeps one process-wide query that decides whether levels are untimed. IsUntimedNow calls it
 * afresh each time; without an installed query it answers false.
 */
#include "GamePlay/Interface/CountdownRule.h"

#include "Engine/ProcessState.h"

namespace Tolvar::Controller {

namespace {
struct Query {
    std::function<bool()> untimed;
};
}  // namespace

void CountdownRule::SetUntimedQuery(std::function<bool()> untimed) {
    Engine::ProcessState::Get<Query>().untimed = std::move(untimed);
}

bool CountdownRule::IsUntimedNow() {
    const Query& query = Engine::ProcessState::Get<Query>();
    return query.untimed && query.untimed();
}

}  // namespace Tolvar::Controller
