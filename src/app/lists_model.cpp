/*
 * Keeps a copy of a list and works out which of its items are shown as rows. Follow replaces the
 * copy and rebuilds what is derived per item, SetFilter replaces the filter, and both end by
 * rebuilding the rows. A row number indexes rows_, and the value there indexes items_, lowered_
 * and endOfItem_, so these three must keep the same length and order.
 */
#include "app/lists_model.h"

#include <unordered_map>
#include <unordered_set>

#include "state/calendar.h"
#include "state/text.h"

namespace vornic {

bool ShownList::Follow(const StringList& items, const TimedNames& ends) {
  if (Shows(items, ends)) return false;
  items_ = items;
  ends_ = ends;
  // The keys are views into ends_, the member's own copy, so ends_ must not change while this map
  // is in use. Names match with their case, and a name listed twice takes its later entry's end.
  std::unordered_map<std::string_view, std::int64_t> endOf;
  for (const TimedName& end : ends_) endOf[end.name] = end.end;
  lowered_.clear();
  endOfItem_.clear();
  lowered_.reserve(items_.size());
  endOfItem_.reserve(items_.size());
  for (const std::string& item : items_) {
    lowered_.push_back(LowerText(item));
    const auto found = endOf.find(item);
    endOfItem_.push_back(found == endOf.end() ? std::nullopt
                                              : std::optional<std::int64_t>(found->second));
  }
  // The old indexes may lie beyond the end of a shorter new list, so the rows are rebuilt before
  // anyone reads them.
  Narrow();
  return true;
}

void ShownList::SetFilter(std::string_view filter) {
  filter_ = filter;
  loweredFilter_ = LowerText(filter);
  Narrow();
}

void ShownList::Narrow() {
  rows_.clear();
  rows_.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (loweredFilter_.empty() || lowered_[i].find(loweredFilter_) != std::string::npos) {
      rows_.push_back(i);
    }
  }
}

// The row is not checked: it must be below RowCount().
std::string ShownList::EndAt(std::size_t row) const {
  const std::optional<std::int64_t>& end = endOfItem_[rows_[row]];
  return end ? FormatMinute(*end) : std::string();
}

std::vector<std::size_t> ShownList::RowsOf(const std::vector<std::string>& items) const {
  const std::unordered_set<std::string_view> wanted(items.begin(), items.end());
  std::vector<std::size_t> rows;
  if (wanted.empty()) return rows;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (wanted.count(items_[rows_[row]])) rows.push_back(row);
  }
  return rows;
}

std::optional<std::size_t> ShownList::RowStartingWith(std::string_view prefix,
                                                      std::size_t from) const {
  const std::string lowered = LowerText(prefix);
  for (std::size_t step = 0; step < rows_.size(); ++step) {
    // With 5 rows and `from` 3 this visits 3, 4, 0, 1, 2. With no rows the loop body never runs,
    // so nothing is divided by zero.
    const std::size_t row = (from + step) % rows_.size();
    if (lowered_[rows_[row]].starts_with(lowered)) return row;
  }
  return std::nullopt;
}

std::string ShownList::Heading(std::string_view title) const {
  std::string heading(title);
  heading += " (";
  if (rows_.size() != items_.size()) heading += std::to_string(rows_.size()) + " of ";
  heading += std::to_string(items_.size()) + ")";
  return heading;
}

}  // namespace vornic
