#pragma once
// The Report window: the moderation logs of the last 30 days at a glance
// (app/report.h): a bar chart of Vornic's actions per day for 14 days and
// per hour for today, each bar split by kind; the members caught most, the
// word-x entries by their catches and the listed entries that caught
// nothing; and the totals. A normal window, sized by the owner and put back
// where it was ("ReportWindow" under HKCU\Software\Vornic\Guard), laid out
// for the dots per inch of its monitor, drawn with GDI in the system's
// colours (hatched bars in a high-contrast theme). Tab goes through its
// parts, the arrow keys or the pointer pick a bar and say its day's total,
// Ctrl+C copies the report as text, F5 reads the logs again, Escape hides
// it; while shown it follows the logs as they grow, every 5 s. Its first
// opening shows at once and reads the days behind its first paint, a slice
// at a time, so that the window answers meanwhile and fills in when done.
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "app/report.h"
#include "state/program_state.h"
#include "state/settings_store.h"
#include "ui/popup_window.h"
#include "ui/window_memory.h"

namespace vornic {

inline constexpr wchar_t kReportWindowClass[] = L"VornicReport";
inline constexpr wchar_t kReportWindowTitle[] = L"Vornic Report";

class ReportWindow : private OwnerWindowFrame::Framed {
 public:
  struct Parts {
    ReportReader& reader;
    const ProgramState& state;  // the lists, for the entries that caught nothing
    std::function<LocalTime()> now;
    SettingsStore& placeStore;  // HKCU\Software\Vornic\Guard
  };
  // Every reference must outlive the window.
  ReportWindow(HINSTANCE instance, Parts parts);

  // Reads the logs and shows the window (made on first use), in front.
  void Open();
  // The dialog keys of a message for this window, and its own (Ctrl+C,
  // F5); true when the message was taken and must not be dispatched.
  bool TakeDialogKey(MSG& message);
  HWND handle() const { return frame_.handle(); }

 private:
  struct Chart;
  OwnerWindowFrame& Frame() override { return frame_; }
  bool Own(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
  static LRESULT CALLBACK ChartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Create();
  // Reads the logs' days in slices, each next one on a timer until all are
  // read; the totals line says how far it is meanwhile.
  void ReadOn();
  void Reload();
  // Shows `read` unless it is what is shown.
  void ShowIfChanged(Report read);
  void Show(const Report& report);
  void Layout() override;
  void ApplyFonts() override;
  int Scale(int dips) const { return frame_.Scale(dips); }
  SIZE MinimumClientSize() const override;
  SIZE FittedToScreen(SIZE wanted) const;
  void FitAllColumns();
  void CopyText();
  void Hide() override;

  HINSTANCE instance_;
  Parts parts_;
  OwnerWindowFrame frame_;
  bool reading_ = false;    // the first reading goes on
  bool readWhole_ = false;  // the first reading is done
  Report report_;
  std::string shownText_;  // ReportText of what is shown
  // The controls, in their tab order with the headings before them.
  enum Control {
    kDaysHeading, kDays, kDaysSaid, kHoursHeading, kHours, kHoursSaid, kMembersHeading,
    kMembers, kEntriesHeading, kEntries, kIdleHeading, kIdle, kTotals, kControlCount
  };
  std::array<HWND, kControlCount> controls_{};
  // The widths the three lists' columns take, as last measured; 0: not yet.
  std::array<int, 3> columnsWide_{};
};

}  // namespace vornic
