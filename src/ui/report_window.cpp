#include "ui/report_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "state/text.h"
#include "ui/dpi.h"
#include "ui/gdi.h"
#include "win32/ansi_text.h"

namespace vornic {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr wchar_t kChartClass[] = L"VornicChart";
constexpr UINT_PTR kFollowTimer = 1;
constexpr UINT kFollowMilliseconds = 5000;
// The first reading's slices: each reads days for about this long, then
// lets the window answer what came meanwhile. The next is a timer's, not a
// posted message: a timer comes only after the keys, clicks and paints
// waiting, where posted messages would come before them all.
constexpr UINT_PTR kReadOnTimer = 2;
constexpr DWORD kSliceMilliseconds = 30;
// The layout, in pixels at 96 dots per inch.
constexpr int kMargin = 10, kGap = 6, kColumnGap = 12, kMinListHeight = 80;
constexpr int kDefaultWidth = 860, kDefaultHeight = 620;
constexpr int kMinWidth = 560, kMinHeight = 460;

// The kinds' colours where colours can be told apart, and their hatches in
// a high-contrast theme, where only the theme's own two colours are used.
constexpr COLORREF kKindColors[kReportKinds] = {RGB(31, 119, 180), RGB(214, 39, 40),
                                                RGB(255, 127, 14), RGB(148, 103, 189),
                                                RGB(44, 160, 44),  RGB(127, 127, 127),
                                                RGB(23, 190, 207), RGB(188, 189, 34),
                                                RGB(227, 119, 194), RGB(140, 86, 75)};
// Windows has six hatches: the kinds after them take them again, in the
// guard's kinds' order.
constexpr int kKindHatches[kReportKinds] = {HS_BDIAGONAL, HS_CROSS,      HS_DIAGCROSS,
                                            HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL,
                                            HS_BDIAGONAL, HS_CROSS,      HS_DIAGCROSS,
                                            HS_FDIAGONAL};

bool HighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

int Total(const KindCounts& counts) {
  int total = 0;
  for (const int count : counts) total += count;
  return total;
}

std::wstring Wide(const std::string& text) { return Utf8ToWide(text); }

std::string DateOf(const LocalTime& date) { return FormatMinute(MinuteNumber(date)).substr(0, 10); }

std::string Breakdown(const KindCounts& counts) {
  std::string text;
  for (int kind = 0; kind < kReportKinds; ++kind) {
    const int count = counts[static_cast<std::size_t>(kind)];
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += kReportKindNames[static_cast<std::size_t>(kind)];
    text += ' ';
    text += std::to_string(count);
  }
  return text;
}

HWND MakeControl(HWND parent, HINSTANCE instance, const wchar_t* className, DWORD style,
                 DWORD exStyle, const wchar_t* text, int id) {
  return CreateWindowExW(exStyle, className, text, style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void SetColumns(HWND list, std::initializer_list<const wchar_t*> names) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  int index = 0;
  for (const wchar_t* name : names) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 80;
    column.pszText = const_cast<wchar_t*>(name);
    // The wide message by name: the macro picks the ANSI one in this build.
    SendMessageW(list, LVM_INSERTCOLUMNW, index++, reinterpret_cast<LPARAM>(&column));
  }
}

void FillRows(HWND list, const std::vector<std::vector<std::string>>& rows) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(list);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      const std::wstring text = Wide(rows[row][column]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(row);
      item.iSubItem = static_cast<int>(column);
      item.pszText = const_cast<wchar_t*>(text.c_str());
      SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row,
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The width `text` takes in the list's font.
int TextWidth(HWND list, const std::wstring& text) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

// Each column as wide as its heading or its widest cell, whichever is
// wider, measured in the list's font (the list view's own autosize cut
// headings short under Wine); the width all the columns take together.
int FitColumns(HWND list, int columns, int dpi) {
  const int padding = MulDiv(14, dpi, 96);
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  int all = 0;
  for (int column = 0; column < columns; ++column) {
    wchar_t text[256] = {};
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT;
    heading.pszText = text;
    heading.cchTextMax = 255;
    SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&heading));
    int widest = TextWidth(list, text);
    for (int row = 0; row < rows; ++row) {
      wchar_t cell[512] = {};
      LVITEMW item{};
      item.iSubItem = column;
      item.pszText = cell;
      item.cchTextMax = 511;
      SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
      widest = std::max(widest, TextWidth(list, cell));
    }
    ListView_SetColumnWidth(list, column, widest + padding);
    all += widest + padding;
  }
  return all;
}

}  // namespace

// A bar chart: one stacked bar a day (or an hour), its legend above.
struct ReportWindow::Chart {
  std::vector<KindCounts> bars;
  std::vector<std::wstring> labels;  // under each bar, "" for none
  std::vector<std::string> sayings;  // what the line under the chart says of each bar
  int picked = -1;
  HWND said = nullptr;  // that line
  int dpi = 96;
  // The hours' chart under the days' shares its legend: its bars get the
  // height instead.
  bool legend = true;

  void Pick(HWND window, int bar) {
    if (bars.empty()) return;
    picked = std::clamp(bar, 0, static_cast<int>(bars.size()) - 1);
    SetWindowTextW(said, Wide(sayings[static_cast<std::size_t>(picked)]).c_str());
    InvalidateRect(window, nullptr, TRUE);
  }
  // The bars' area: the legend above, the labels below, the scale left.
  RECT Plot(const RECT& client) const {
    // Two rows of legend: the kinds' names no longer fit one in a narrow
    // chart; none on the hours' chart.
    const int top = MulDiv(legend ? 40 : 10, dpi, 96), axis = MulDiv(18, dpi, 96),
              scale = MulDiv(34, dpi, 96), side = MulDiv(8, dpi, 96);
    return RECT{client.left + scale, client.top + top, client.right - side, client.bottom - axis};
  }
  int BarAt(const RECT& client, int x) const {
    const RECT plot = Plot(client);
    if (bars.empty() || x < plot.left || x >= plot.right) return -1;
    return static_cast<int>((x - plot.left) * static_cast<long>(bars.size()) / (plot.right - plot.left));
  }
  void Paint(HWND window, HDC dc) const;
};

void ReportWindow::Chart::Paint(HWND window, HDC dc) const {
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const bool contrast = HighContrast();
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  const ScopedSelect font(dc, MessageFont(dpi));
  auto kindBrush = [&](int kind) {
    return contrast ? CreateHatchBrush(kKindHatches[kind], text) : CreateSolidBrush(kKindColors[kind]);
  };
  // The legend, across the top, going on in a second row when the first is
  // full.
  const int box = MulDiv(10, dpi, 96), gap = MulDiv(6, dpi, 96);
  const int left = client.left + MulDiv(8, dpi, 96);
  int x = left, rowTop = client.top;
  for (int kind = 0; legend && kind < kReportKinds; ++kind) {
    const std::wstring named = Wide(std::string(kReportKindNames[static_cast<std::size_t>(kind)]));
    SIZE needed{};
    GetTextExtentPoint32W(dc, named.c_str(), static_cast<int>(named.size()), &needed);
    if (x > left && x + box + gap / 2 + needed.cx > client.right) {
      x = left;
      rowTop += MulDiv(18, dpi, 96);
    }
    const RECT swatch{x, rowTop + MulDiv(6, dpi, 96), x + box, rowTop + MulDiv(6, dpi, 96) + box};
    HBRUSH brush = kindBrush(kind);
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);
    FrameRect(dc, &swatch, GetSysColorBrush(COLOR_WINDOWTEXT));
    RECT label{x + box + gap / 2, rowTop + MulDiv(3, dpi, 96), x + box + gap / 2 + needed.cx,
               rowTop + MulDiv(20, dpi, 96)};
    DrawTextW(dc, named.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    x = label.right + gap * 2;
  }
  const RECT plot = Plot(client);
  int most = 1;
  for (const KindCounts& bar : bars) most = std::max(most, Total(bar));
  // The scale: the top rounded up to 1, 2 or 5 times a power of ten, a
  // line at the top, at half and at 0, each with its number.
  int step = 1;
  while (step * 10 <= most) step *= 10;
  for (const int nice : {1, 2, 5, 10}) {
    if (nice * step >= most) {
      most = nice * step;
      break;
    }
  }
  HPEN grid = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
  HPEN axis = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
  for (const int mark : {0, most / 2, most}) {
    if (mark == most / 2 && (most % 2 != 0 || most < 2)) continue;
    const int y = plot.bottom - static_cast<int>(static_cast<long>(plot.bottom - plot.top) * mark / most);
    {
      const ScopedSelect pen(dc, mark == 0 ? axis : grid);
      MoveToEx(dc, plot.left, y, nullptr);
      LineTo(dc, plot.right, y);
    }
    const std::wstring number = std::to_wstring(mark);
    RECT at{client.left, y - MulDiv(8, dpi, 96), plot.left - MulDiv(4, dpi, 96), y + MulDiv(8, dpi, 96)};
    DrawTextW(dc, number.c_str(), -1, &at, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_NOPREFIX);
  }
  DeleteObject(grid);
  DeleteObject(axis);
  const int count = static_cast<int>(bars.size());
  for (int i = 0; i < count; ++i) {
    const int left = plot.left + (plot.right - plot.left) * i / std::max(count, 1);
    const int right = plot.left + (plot.right - plot.left) * (i + 1) / std::max(count, 1);
    const int inset = std::max(1, (right - left) / 6);
    int bottom = plot.bottom;
    int sum = 0;
    for (int kind = 0; kind < kReportKinds; ++kind) {
      const int value = bars[static_cast<std::size_t>(i)][static_cast<std::size_t>(kind)];
      if (value == 0) continue;
      sum += value;
      const int top = plot.bottom - static_cast<int>(static_cast<long>(plot.bottom - plot.top) * sum / most);
      const RECT piece{left + inset, top, right - inset, bottom};
      HBRUSH brush = kindBrush(kind);
      FillRect(dc, &piece, brush);
      DeleteObject(brush);
      if (contrast) FrameRect(dc, &piece, GetSysColorBrush(COLOR_WINDOWTEXT));
      bottom = top;
    }
    if (i == picked) {
      RECT mark{left + 1, plot.top, right - 1, plot.bottom};
      FrameRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    const std::wstring& label = labels[static_cast<std::size_t>(i)];
    if (!label.empty()) {
      RECT under{left - MulDiv(20, dpi, 96), plot.bottom + 1, right + MulDiv(20, dpi, 96), client.bottom};
      DrawTextW(dc, label.c_str(), -1, &under, DT_SINGLELINE | DT_CENTER | DT_TOP | DT_NOPREFIX);
    }
  }
  if (GetFocus() == window) {
    RECT focus = client;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(dc, &focus);
  }
}

ReportWindow::ReportWindow(HINSTANCE instance, Parts parts)
    : instance_(instance),
      parts_(std::move(parts)),
      frame_(instance, parts_.placeStore, "ReportWindow") {}

namespace {

// The work area of the screen the window opens on (where the pointer is,
// as the frame's first placing has it), in pixels.
RECT WorkAreaAtPointer() {
  POINT pointer{};
  GetCursorPos(&pointer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor))
    return RECT{0, 0, 1024, 768};
  return monitor.rcWork;
}

}  // namespace

// `wanted` (in pixels at 96 dpi), no more than 9/10 of the screen's work
// area at the window's dpi less its frame, so that a large dpi on a small
// screen does not fill the screen with the window.
SIZE ReportWindow::FittedToScreen(SIZE wanted) const {
  const RECT work = WorkAreaAtPointer();
  const int dpi = frame_.dpi();
  constexpr int frameDips = 40;  // the caption and the borders, about
  const int width = MulDiv(work.right - work.left, 96 * 9, dpi * 10) - frameDips / 2;
  const int height = MulDiv(work.bottom - work.top, 96 * 9, dpi * 10) - frameDips;
  return SIZE{std::max(1, std::min<int>(wanted.cx, width)), std::max(1, std::min<int>(wanted.cy, height))};
}

SIZE ReportWindow::MinimumClientSize() const {
  const SIZE least = FittedToScreen(SIZE{kMinWidth, kMinHeight});
  return SIZE{Scale(least.cx), Scale(least.cy)};
}

bool ReportWindow::Create() {
  const PerMonitorDpiScope perMonitor;
  static const bool registered = [this] {
    const WNDCLASSEXW windowClass = frame_.Class(kReportWindowClass);
    WNDCLASSEXW chartClass = frame_.Class(kChartClass, ChartProcedure);
    chartClass.hIcon = nullptr;
    chartClass.hbrBackground = nullptr;
    return RegisterClassExW(&windowClass) != 0 && RegisterClassExW(&chartClass) != 0;
  }();
  if (!registered || !frame_.Create(kReportWindowClass, kReportWindowTitle, *this)) return false;
  HWND window = frame_.handle();
  const DWORD heading = kChild | SS_LEFT | SS_NOPREFIX;
  const DWORD list = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
  auto make = [&](Control which, const wchar_t* className, DWORD style, DWORD exStyle,
                  const wchar_t* text) {
    controls_[which] = MakeControl(window, instance_, className, style, exStyle, text, 100 + which);
  };
  make(kDaysHeading, WC_STATICW, heading, 0, L"Actions per day, the last 14 days");
  make(kDays, kChartClass, kChild | WS_TABSTOP, WS_EX_CLIENTEDGE, L"");
  make(kDaysSaid, WC_STATICW, heading, 0, L"");
  make(kHoursHeading, WC_STATICW, heading, 0, L"Today, per hour");
  make(kHours, kChartClass, kChild | WS_TABSTOP, WS_EX_CLIENTEDGE, L"");
  make(kHoursSaid, WC_STATICW, heading, 0, L"");
  make(kMembersHeading, WC_STATICW, heading, 0, L"Members caught most");
  make(kMembers, WC_LISTVIEWW, list, WS_EX_CLIENTEDGE, L"");
  make(kEntriesHeading, WC_STATICW, heading, 0, L"Word-x entries by their catches");
  make(kEntries, WC_LISTVIEWW, list, WS_EX_CLIENTEDGE, L"");
  make(kIdleHeading, WC_STATICW, heading, 0, L"Listed, caught nothing in 30 days");
  make(kIdle, WC_LISTVIEWW, list, WS_EX_CLIENTEDGE, L"");
  make(kTotals, WC_STATICW, heading, 0, L"");
  // "Case": the number "!undo N" takes his last catch back by.
  SetColumns(controls_[kMembers], {L"Member", L"Caught", L"Kinds", L"Last", L"Case"});
  SetColumns(controls_[kEntries], {L"Entry", L"Caught", L"Last"});
  SetColumns(controls_[kIdle], {L"List", L"Entry"});
  for (const Control chart : {kDays, kHours}) {
    auto* made = new Chart();
    made->said = controls_[chart == kDays ? kDaysSaid : kHoursSaid];
    made->dpi = frame_.dpi();
    made->legend = chart == kDays;
    SetWindowLongPtrW(controls_[chart], GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
  }
  ApplyFonts();
  frame_.PutBack(*this, FittedToScreen(SIZE{kDefaultWidth, kDefaultHeight}));
  Layout();
  return true;
}

void ReportWindow::ApplyFonts() {
  for (int which = 0; which < kControlCount; ++which) {
    const bool heading = which == kDaysHeading || which == kHoursHeading ||
                         which == kMembersHeading || which == kEntriesHeading ||
                         which == kIdleHeading;
    SendMessageW(controls_[which], WM_SETFONT,
                 reinterpret_cast<WPARAM>(MessageFont(frame_.dpi(), heading)), TRUE);
  }
  for (const Control chart : {kDays, kHours}) {
    if (auto* made = reinterpret_cast<Chart*>(GetWindowLongPtrW(controls_[chart], GWLP_USERDATA)))
      made->dpi = frame_.dpi();
  }
  columnsWide_ = {};  // measured again in the new font at the next layout
}

// Measured when the rows or the fonts change, not at every size: a month's
// members are many rows.
void ReportWindow::FitAllColumns() {
  columnsWide_ = {FitColumns(controls_[kMembers], 5, frame_.dpi()),
                  FitColumns(controls_[kEntries], 3, frame_.dpi()),
                  FitColumns(controls_[kIdle], 2, frame_.dpi())};
}

void ReportWindow::Layout() {
  HWND window = frame_.handle();
  if (!window || !controls_[kTotals]) return;
  RECT client{};
  GetClientRect(window, &client);
  const SIZE least = MinimumClientSize();
  const int width = std::max<int>(client.right, least.cx);
  const int height = std::max<int>(client.bottom, least.cy);
  TEXTMETRICW metrics{};
  {
    const ScreenDc screen;
    const ScopedSelect font(screen.dc(), MessageFont(frame_.dpi()));
    GetTextMetricsW(screen.dc(), &metrics);
  }
  const int line = static_cast<int>(metrics.tmHeight) + Scale(2);
  const int margin = Scale(kMargin), gap = Scale(kGap), inner = width - 2 * margin;
  // The charts take three fifths of the height between them, the lists the
  // rest; the hours' chart has no legend of its own.
  const int free = height - 2 * margin - 7 * line - 6 * gap;
  const int daysHeight = std::max(Scale(90), free * 33 / 100);
  const int hoursHeight = std::max(Scale(70), free * 27 / 100);
  const int listHeight = std::max(Scale(kMinListHeight), free - daysHeight - hoursHeight);
  HDWP moves = BeginDeferWindowPos(kControlCount);
  auto place = [&](Control which, int x, int y, int w, int h) {
    if (moves)
      // Drawn anew where they land: a heading moved as the lists' widths
      // follow their columns otherwise keeps bits of its old place.
      moves = DeferWindowPos(moves, controls_[which], nullptr, x, y, std::max(w, 0), std::max(h, 0),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  };
  int y = margin;
  place(kDaysHeading, margin, y, inner, line);
  y += line + gap / 2;
  place(kDays, margin, y, inner, daysHeight);
  y += daysHeight + gap / 2;
  place(kDaysSaid, margin, y, inner, line);
  y += line + gap;
  place(kHoursHeading, margin, y, inner, line);
  y += line + gap / 2;
  place(kHours, margin, y, inner, hoursHeight);
  y += hoursHeight + gap / 2;
  place(kHoursSaid, margin, y, inner, line);
  y += line + gap;
  // Each list as wide as its columns (and a scroll bar) where they all
  // fit, the room left shared out; else each in proportion to its columns.
  const std::pair<Control, Control> lists[] = {
      {kMembersHeading, kMembers}, {kEntriesHeading, kEntries}, {kIdleHeading, kIdle}};
  const int chrome = GetSystemMetrics(SM_CXVSCROLL) * frame_.dpi() / 96 + Scale(6);
  if (columnsWide_[0] == 0) FitAllColumns();
  const std::array<int, 3> needs = {columnsWide_[0] + chrome, columnsWide_[1] + chrome,
                                    columnsWide_[2] + chrome};
  // And no narrower than its heading above it.
  std::array<int, 3> wanted = needs;
  {
    const ScreenDc screen;
    const ScopedSelect font(screen.dc(), MessageFont(frame_.dpi(), true));
    for (int i = 0; i < 3; ++i) {
      wchar_t heading[128] = {};
      GetWindowTextW(controls_[lists[i].first], heading, 128);
      SIZE extent{};
      GetTextExtentPoint32W(screen.dc(), heading, static_cast<int>(wcslen(heading)), &extent);
      wanted[static_cast<std::size_t>(i)] = std::max<int>(needs[static_cast<std::size_t>(i)], extent.cx + Scale(4));
    }
  }
  const int room = inner - 2 * Scale(kColumnGap);
  const int needed = wanted[0] + wanted[1] + wanted[2];
  int x = margin;
  for (int i = 0; i < 3; ++i) {
    const int need = wanted[static_cast<std::size_t>(i)];
    const int wide = needed <= room ? need + (room - needed) / 3 : MulDiv(room, need, needed);
    place(lists[i].first, x, y, wide, line);
    place(lists[i].second, x, y + line + gap / 2, wide, listHeight);
    x += wide + Scale(kColumnGap);
  }
  y += line + gap / 2 + listHeight + gap;
  place(kTotals, margin, y, inner, line);
  if (moves) EndDeferWindowPos(moves);
  for (const auto& [heading, list] : lists) InvalidateRect(controls_[heading], nullptr, TRUE);
}

void ReportWindow::ReadOn() {
  if (readWhole_) return;
  const DWORD start = GetTickCount();
  const LocalTime today = parts_.now();
  const auto sliceDone = [&] { return GetTickCount() - start >= kSliceMilliseconds; };
  if (!parts_.reader.ReadNewDays(today, sliceDone)) {
    const std::string said = "Reading the logs: " + std::to_string(parts_.reader.DaysRead()) +
                             " of " + std::to_string(parts_.reader.DaysWithLogs()) + " days...";
    SetWindowTextW(controls_[kTotals], Wide(said).c_str());
    SetTimer(frame_.handle(), kReadOnTimer, 1, nullptr);
    return;
  }
  reading_ = false;
  readWhole_ = true;
  ShowIfChanged(parts_.reader.Counted(today, parts_.state.wordList, parts_.state.permiList));
}

void ReportWindow::Reload() {
  reading_ = false;
  readWhole_ = true;
  ShowIfChanged(parts_.reader.Read(parts_.now(), parts_.state.wordList, parts_.state.permiList));
}

void ReportWindow::ShowIfChanged(Report read) {
  // Shown again only when something changed: filling the lists anew would
  // take the owner's selection and scrolling away every 5 s.
  std::string text = ReportText(read);
  if (!shownText_.empty() && text == shownText_) return;
  shownText_ = std::move(text);
  report_ = std::move(read);
  Show(report_);
}

void ReportWindow::Show(const Report& report) {
  // The charts, and what each says of its bars (also its window text, for
  // whoever reads the window from outside).
  // A chart first shows its last bar picked (today), or the hour now.
  auto fill = [&](Control which, std::vector<KindCounts> bars, std::vector<std::wstring> labels,
                  std::vector<std::string> sayings, int first) {
    auto* chart = reinterpret_cast<Chart*>(GetWindowLongPtrW(controls_[which], GWLP_USERDATA));
    std::string all;
    for (const std::string& saying : sayings) {
      if (!all.empty()) all += "; ";
      all += saying;
    }
    chart->bars = std::move(bars);
    chart->labels = std::move(labels);
    chart->sayings = std::move(sayings);
    SetWindowTextW(controls_[which], Wide(all).c_str());
    chart->Pick(controls_[which], chart->picked < 0 ? first : chart->picked);
  };
  std::vector<KindCounts> days;
  std::vector<std::wstring> dayLabels;
  std::vector<std::string> daySayings;
  for (const Report::Day& day : report.days) {
    days.push_back(day.counts);
    const std::string date = DateOf(day.date);
    dayLabels.push_back(Wide(date.substr(5)));
    const std::string breakdown = Breakdown(day.counts);
    std::string saying = date + ": " + std::to_string(Total(day.counts)) +
                         (breakdown.empty() ? "" : " (" + breakdown + ")");
    // The guards that watched, and what was taken back, for the day picked.
    if (const std::string watched = WouldCatchText(day.wouldCatch); !watched.empty())
      saying += "; " + watched;
    if (Total(day.undone) > 0)
      saying += "; undone " + std::to_string(Total(day.undone)) + " (" + Breakdown(day.undone) + ")";
    daySayings.push_back(std::move(saying));
  }
  fill(kDays, std::move(days), std::move(dayLabels), std::move(daySayings), kReportChartDays - 1);
  std::vector<KindCounts> hours(report.hours.begin(), report.hours.end());
  std::vector<std::wstring> hourLabels;
  std::vector<std::string> hourSayings;
  for (int hour = 0; hour < 24; ++hour) {
    const std::string name{static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10)};
    hourLabels.push_back(hour % 3 == 0 ? Wide(name) : L"");
    const std::string breakdown = Breakdown(report.hours[static_cast<std::size_t>(hour)]);
    hourSayings.push_back(name + ":00: " + std::to_string(Total(report.hours[static_cast<std::size_t>(hour)])) +
                          (breakdown.empty() ? "" : " (" + breakdown + ")"));
  }
  fill(kHours, std::move(hours), std::move(hourLabels), std::move(hourSayings), parts_.now().hour);

  std::vector<std::vector<std::string>> rows;
  for (const Report::Member& member : report.members) {
    std::string kinds;
    for (int kind = 0; kind < kReportKinds; ++kind) {
      if (!IsGuardKind(kind) || !(member.kinds & (1u << kind))) continue;
      if (!kinds.empty()) kinds += ", ";
      kinds += kReportKindNames[static_cast<std::size_t>(kind)];
    }
    // To the minute: the seconds are in the log and the copied text.
    rows.push_back({member.name, std::to_string(member.count), kinds, member.last.substr(0, 16),
                    member.lastCase > 0 ? std::string("#").append(std::to_string(member.lastCase))
                                        : std::string()});
  }
  FillRows(controls_[kMembers], rows);
  rows.clear();
  for (const Report::Entry& entry : report.wordEntries)
    rows.push_back({entry.entry, std::to_string(entry.count), entry.last.substr(0, 16)});
  FillRows(controls_[kEntries], rows);
  rows.clear();
  for (const std::string& word : report.idleWords) rows.push_back({"word-x", word});
  for (const std::string& name : report.idleNames) rows.push_back({"permi-x", name});
  FillRows(controls_[kIdle], rows);
  FitAllColumns();
  Layout();  // the lists' widths follow their columns

  std::string totals = "Caught by the guard: " + std::to_string(report.guardTotal) +
                       "; done by you: " + std::to_string(report.ownerTotal);
  const int undone = Total(report.undone);
  if (undone > 0) totals += "; undone: " + std::to_string(undone) + " (" + Breakdown(report.undone) + ")";
  if (const std::string ladder = LadderText(report); !ladder.empty()) totals += "; " + ladder;
  if (const std::string watched = WouldCatchText(report.wouldCatch); !watched.empty())
    totals += "; watching, " + watched;
  if (report.unreadable > 0) {
    totals += "; " + std::to_string(report.unreadable) +
              (report.unreadable == 1 ? " line could not be read" : " lines could not be read");
  }
  SetWindowTextW(controls_[kTotals], Wide(totals).c_str());
}

void ReportWindow::Open() {
  if (!frame_.handle() && !Create()) return;
  if (readWhole_) {
    Reload();
  } else if (!reading_) {
    // The days read so far (none yet), and the rest behind the first paint.
    reading_ = true;
    Show(parts_.reader.Counted(parts_.now(), parts_.state.wordList, parts_.state.permiList));
    SetWindowTextW(controls_[kTotals], L"Reading the logs...");
    SetTimer(frame_.handle(), kReadOnTimer, 1, nullptr);
  }
  SetTimer(frame_.handle(), kFollowTimer, kFollowMilliseconds, nullptr);
  frame_.Show(controls_[kDays]);
}

void ReportWindow::Hide() {
  KillTimer(frame_.handle(), kFollowTimer);
  frame_.Hide();
}

void ReportWindow::CopyText() {
  const std::wstring text = Wide(shownText_);
  if (!OpenClipboard(frame_.handle())) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* copy = GlobalLock(memory)) {
      std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(copy));
      GlobalUnlock(memory);
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

bool ReportWindow::TakeDialogKey(MSG& message) {
  if (!frame_.IsOwnMessage(message)) return false;
  if (message.message == WM_KEYDOWN) {
    if (message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
      CopyText();
      return true;
    }
    if (message.wParam == VK_F5) {
      Reload();
      return true;
    }
  }
  return frame_.TakeDialogKey(message);
}

LRESULT CALLBACK ReportWindow::ChartProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* chart = reinterpret_cast<Chart*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT: {
      const ScopedPaint paint(window);
      if (chart) chart->Paint(window, paint.dc());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(window);
      [[fallthrough]];
    case WM_MOUSEMOVE: {
      if (!chart) return 0;
      RECT client{};
      GetClientRect(window, &client);
      const int bar = chart->BarAt(client, static_cast<short>(LOWORD(lParam)));
      if (bar >= 0 && bar != chart->picked) chart->Pick(window, bar);
      return 0;
    }
    case WM_KEYDOWN:
      if (!chart) return 0;
      switch (wParam) {
        case VK_LEFT: chart->Pick(window, chart->picked - 1); return 0;
        case VK_RIGHT: chart->Pick(window, chart->picked + 1); return 0;
        case VK_HOME: chart->Pick(window, 0); return 0;
        case VK_END: chart->Pick(window, static_cast<int>(chart->bars.size()) - 1); return 0;
      }
      break;
    case WM_NCDESTROY:
      delete chart;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool ReportWindow::Own(HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT& answer) {
  answer = 0;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) Hide();
      return true;
    case WM_TIMER:
      if (wParam == kFollowTimer && IsWindowVisible(window) && readWhole_) Reload();
      if (wParam == kReadOnTimer) {
        KillTimer(window, kReadOnTimer);
        ReadOn();
      }
      return true;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // A high-contrast theme turned on or off: the bars' look follows.
      InvalidateRect(window, nullptr, TRUE);
      for (HWND chart : {controls_[kDays], controls_[kHours]}) InvalidateRect(chart, nullptr, TRUE);
      return false;  // and as a window does by default
  }
  return false;
}

}  // namespace vornic
