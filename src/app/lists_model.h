#pragma once
// What the Lists window shows, kept apart from the window: a list as last
// taken from the program, the rows a filter leaves of it, and the end of
// each timed entry. The window asks it for the rows it paints (only those
// on screen), so a list of any length costs one copy per change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/program_state.h"
#include "state/timed_names.h"

namespace vornic {

// How long a name put on permi-x in the window stays there.
struct PermiDuration {
  std::string_view label;
  std::int64_t minutes;  // 0: for good
};
inline constexpr PermiDuration kPermiDurations[] = {
    {"Always", 0},
    {"1 hour", 60},
    {"1 day", 24 * 60},
    {"7 days", 7 * 24 * 60},
    {"30 days", 30 * 24 * 60},
};

class ShownList {
 public:
  // Takes `items`, and the ends of the timed ones, when they differ from
  // those shown; true when they did. Comparing is all it costs otherwise,
  // so it may run after every turn.
  bool Follow(const StringList& items, const TimedNames& ends = {});
  // Whether these are the items and ends shown: Follow would change nothing.
  bool Shows(const StringList& items, const TimedNames& ends = {}) const {
    return items == items_ && ends == ends_;
  }

  // Narrows the rows to the items that contain `filter`, ignoring case as
  // the room commands do; an empty filter shows every item. It stays in
  // force as the items change.
  void SetFilter(std::string_view filter);
  const std::string& filter() const { return filter_; }

  std::size_t RowCount() const { return rows_.size(); }
  std::size_t ItemCount() const { return items_.size(); }
  const std::string& ItemAt(std::size_t row) const { return items_[rows_[row]]; }
  // The end of the row's entry, "YYYY-MM-DD HH:MM" in local time; "" for
  // an entry for good.
  std::string EndAt(std::size_t row) const;
  // The rows that show any of `items` (each row of an item listed twice),
  // in order: a selection kept across a change or a new filter.
  std::vector<std::size_t> RowsOf(const std::vector<std::string>& items) const;
  // The first row from `from` on, going round to the top, whose item begins
  // with `prefix`, ignoring case: the list's type-ahead.
  std::optional<std::size_t> RowStartingWith(std::string_view prefix, std::size_t from) const;
  // "Permi-x (12)", or "Permi-x (3 of 12)" while the filter hides some.
  std::string Heading(std::string_view title) const;

 private:
  void Narrow();

  StringList items_;
  TimedNames ends_;
  std::vector<std::string> lowered_;           // per item
  std::vector<std::optional<std::int64_t>> endOfItem_;  // per item
  std::string filter_;
  std::string loweredFilter_;
  std::vector<std::size_t> rows_;  // item indexes, in the list's order
};

}  // namespace vornic
