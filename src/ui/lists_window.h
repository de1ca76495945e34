#pragma once
// The Lists window: the owner sees permi-x, word-x, the trusted members and
// the words that never count for word-x side by side and changes them here instead of typing
// commands the whole room reads, and tries a line against word-x. The room
// sees nothing of it. A normal window with a caption, sized by the
// owner and put back where it was (HKCU\Software\Vornic\Guard,
// "ListsWindow"), laid out for the dots per inch of its monitor.
//
// What it shows comes from ShownList (app/lists_model.h); every change goes
// through the ListEditor as a turn (app/turn_queue.h), and the window
// follows every change to the lists, whoever made it, after each turn.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/guard_switches.h"
#include "app/lists_model.h"
#include "commands/list_editor.h"
#include "state/program_state.h"
#include "state/settings_store.h"
#include "state/timed_names.h"
#include "ui/popup_window.h"
#include "ui/window_memory.h"

namespace vornic {

struct ListsPaneLook;

inline constexpr wchar_t kListsWindowClass[] = L"VornicLists";
inline constexpr wchar_t kListsWindowTitle[] = L"Vornic Lists";

class ListsWindow : private OwnerWindowFrame::Framed {
 public:
  // The lists it shows, a pane each: permi-x, word-x, the trusted members
  // and the words that never count for word-x.
  enum class Kind { Permi, Word, Trusted, Allowed };
  static constexpr int kPaneCount = 4;
  struct Parts {
    const ProgramState& state;
    TimedNamesFile& permiEnds;  // the ends of the timed entries, shown beside them
    ListEditor& editor;
    // Runs a change as a turn: now, or once the turn that runs is done.
    std::function<void(std::function<void()>)> runTurn;
    SettingsStore& placeStore;  // HKCU\Software\Vornic\Guard
    // Each guard's off/watch/on (app/guard_switches.h): read for the choice
    // shown, and set (in a turn of its own, through runTurn).
    std::function<GuardMode(const GuardSwitch&)> guardMode;
    std::function<void(const GuardSwitch&, GuardMode)> setGuardMode;
  };
  // Every reference must outlive the window.
  ListsWindow(HINSTANCE instance, Parts parts);

  // Shows the window (made on first use) with the lists as they are, and
  // brings it forward.
  void Open();
  // After each turn: takes what changed in the lists while the window is
  // shown; a comparison is all it costs when nothing did.
  void Follow();
  // The dialog keys (Tab, Enter, Escape, Alt and a letter) of a message
  // for this window; true when the message was taken and must not be
  // dispatched. Called by every loop that dispatches messages.
  bool TakeDialogKey(MSG& message);
  HWND handle() const { return frame_.handle(); }

 private:
  // The controls of one list's pane, in their tab order.
  enum class Part { Heading, ItemLabel, Text, Duration, Add, FilterLabel, Filter, List, Remove };
  static constexpr int kPartCount = 9;
  struct Pane {
    const ListsPaneLook* look;
    ShownList shown;
    std::array<HWND, kPartCount> controls{};
    std::string reveal;  // an item just added, to select and scroll to
    HWND control(Part part) const { return controls[static_cast<int>(part)]; }
  };
  struct Metrics;

  OwnerWindowFrame& Frame() override { return frame_; }
  bool Own(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
  bool Create();
  void CreateControls(Pane& pane);
  void CreateTryControls();
  void ApplyFonts() override;
  int Scale(int dips) const { return frame_.Scale(dips); }
  Metrics Measure() const;
  SIZE MinimumClientSize() const override;
  static int PaneRows();
  int TryRowHeight(const Metrics& m) const;
  // The guards' row, above the try row: a label and a choice for each.
  int GuardRowHeight(const Metrics& m) const;
  int GuardRowWidth() const;
  int GuardLabelWidth(std::size_t which) const;
  void CreateGuardControls();
  void FollowGuards();
  void ChooseGuardMode(std::size_t which);
  void Layout() override;
  void FitColumns(const Pane& pane);
  void Hide() override;

  const StringList& ItemsOf(const Pane& pane) const;
  const TimedNames& EndsOf(const Pane& pane) const;
  void FollowPane(Pane& pane);
  // Runs `change` on what the pane shows, keeping the selected items
  // selected where they still show.
  void Reshow(Pane& pane, const std::function<void()>& change);
  void Reveal(Pane& pane);
  std::vector<std::string> SelectedItems(const Pane& pane) const;
  void Add(Pane& pane);
  void RemoveSelected(Pane& pane);
  // The owner's try of a line: which word-x entry would catch it, shown
  // under the box; nothing is posted or changed.
  void Try();
  // After a word-x entry is added: the innocent words it would catch, if
  // any, in the try's answer line.
  void WarnOfInnocentWords(const std::string& entry);
  void WarnOfBroadPattern(const std::string& entry);

  Pane* PaneOfControl(HWND control);
  Pane* PaneOfId(int id, Part* part);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(const NMHDR& header);

  HINSTANCE instance_;
  Parts parts_;
  OwnerWindowFrame frame_;
  std::array<Pane, kPaneCount> panes_;
  HWND tryLabel_ = nullptr, tryBox_ = nullptr, tryButton_ = nullptr, tryAnswer_ = nullptr;
  std::array<HWND, kGuardSwitches.size()> guardLabels_{}, guardChoices_{};
};

}  // namespace vornic
