/*
 * Keeps the added rows in one process-wide list that Add changes and Rows reads.
 */
#include "UI/SettingsRowList.h"

#include "Engine/ProcessState.h"

namespace Tolvar::UI {

namespace {
struct Listed {
    std::vector<SettingsRowList::Row> rows;
};
}  // namespace

void SettingsRowList::Add(Row row) {
    std::vector<Row>& rows = Engine::ProcessState::Get<Listed>().rows;
    for (Row& listed : rows) {
        if (listed.name == row.name) {
            // Replacing in place keeps the row's position; names stay unique, so the search can
            // stop.
            listed = std::move(row);
            return;
        }
    }
    rows.push_back(std::move(row));
}

const std::vector<SettingsRowList::Row>& SettingsRowList::Rows() {
    return Engine::ProcessState::Get<Listed>().rows;
}

}  // namespace Tolvar::UI
