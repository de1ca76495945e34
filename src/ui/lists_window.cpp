/*
 * Runs a window for editing the name and word lists, choosing the guards' modes and trying a line
 * against the lists. The controls come from tables, and their ids lead a message back to its pane
 * and part. Edits and mode choices go through parts_.runTurn, while a try reads the state
 * directly. The list controls hold no text of their own: they ask for it by row from pane.shown,
 * which Follow brings level with the program's state. Open makes the window on first use, and
 * Layout works the sizes out anew from the message font.
 */
#include "ui/lists_window.h"

#include <commctrl.h>

#include <algorithm>

#include "commands/name_patterns.h"
#include "commands/wordx_in_lines.h"
#include "state/text.h"
#include "ui/dpi.h"
#include "ui/gdi.h"
#include "win32/ansi_text.h"

namespace vornic {

// One list's pane: what tells it apart from the others.
struct ListsPaneLook {
  // Decides which list ItemsOf reads and which editor calls Add and RemoveSelected make.
  ListsWindow::Kind kind;
  const wchar_t* title;       // the heading, before its count
  const wchar_t* itemLabel;   // before the text box
  const wchar_t* itemColumn;  // the list's first column
  bool timed;                 // a duration to choose, and a column of ends
  // A pane takes the ids from firstId to firstId + kPartCount - 1; these ranges must not meet one
  // another or the ids of the try and guard rows.
  int firstId;                // the heading's control id; the others follow
};

namespace {

// A control of a pane, in the order of ListsWindow::Part, which is the tab
// order. The text of the item label is the pane's own.
struct PartLook {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
  const wchar_t* text;
  bool timedOnly;
};
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The index here is the Part value and also the control's id counted from firstId, so a row moved
// here must move in Part too. LVS_OWNERDATA makes the list ask for its texts through
// LVN_GETDISPINFOW.
constexpr PartLook kParts[] = {
    {WC_STATICW, kChild | SS_LEFT | SS_NOPREFIX, 0, L"", false},                  // Heading
    {WC_STATICW, kChild | SS_LEFTNOWORDWRAP, 0, nullptr, false},                  // ItemLabel
    {WC_EDITW, kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L"", false},  // Text
    {WC_COMBOBOXW, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, L"", true},  // Duration
    {WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, L"Add", false},          // Add
    {WC_STATICW, kChild | SS_LEFTNOWORDWRAP, 0, L"Filter:", false},               // FilterLabel
    {WC_EDITW, kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L"", false},  // Filter
    {WC_LISTVIEWW,
     kChild | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
     WS_EX_CLIENTEDGE, L"", false},                                               // List
    {WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, L"Remove", false},       // Remove
};

// The layout, in pixels at 96 dots per inch.
constexpr int kMargin = 10;
constexpr int kColumnGap = 16;
constexpr int kGap = 6;
constexpr int kRowGap = 8;
constexpr int kRowHeight = 24;
constexpr int kHeadingGap = 4;
constexpr int kButtonWidth = 75;
constexpr int kButtonPadding = 24;
constexpr int kComboArrow = 36;
constexpr int kMinTextWidth = 60;
constexpr int kMinListHeight = 60;
constexpr int kCellPadding = 16;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 560;
constexpr int kColumns = 2;  // panes side by side; more go on a row below
// The try row below the panes: a label, the box, its button, and the
// answer on a line of its own.
constexpr int kTryLabelId = 900, kTryBoxId = 901, kTryButtonId = 902, kTryAnswerId = 903;
constexpr int kDropRows = 7;  // the duration's open list: every choice
// The guards' row: a label and a choice of off, watch and on for each.
constexpr int kGuardLabelId = 910, kGuardChoiceId = 920;
// Indexed by the GuardMode value in both directions: FollowGuards shows a mode as a row, and
// ChooseGuardMode casts the row back to a mode.
constexpr const wchar_t* kGuardModeNames[] = {L"Off", L"Watch", L"On"};  // GuardMode's order
constexpr int kGuardChoiceWidth = 90;

// The widest end shown, to size the Ends column.
constexpr wchar_t kWidestEnd[] = L"2000-00-00 00:00";

// EndsOf returns a reference, so panes without ends need an empty list that outlives the call.
const TimedNames kNoEnds;

// The extra character takes the terminating null, and the count copied then trims the text: "Bob"
// gives a buffer of 4 and a text of 3.
std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

// The order places the panes: with two columns, Permi-x and Word-x stand on top, Trusted and Never
// counts below. It need not follow the ids.
constexpr ListsPaneLook kPaneLooks[] = {
    {ListsWindow::Kind::Permi, L"Permi-x", L"&Name:", L"Name", true, 100},
    {ListsWindow::Kind::Word, L"Word-x", L"&Word:", L"Word", false, 200},
    {ListsWindow::Kind::Trusted, L"Trusted", L"M&ember:", L"Name", false, 400},
    {ListsWindow::Kind::Allowed, L"Never counts", L"&Allowed:", L"Word", false, 300},
};
static_assert(std::size(kPaneLooks) == ListsWindow::kPaneCount);

// Sizes in pixels at the window's current dots per inch, shared by the panes so that their boxes
// and buttons line up.
struct ListsWindow::Metrics {
  int labelWidth;   // the widest label before a box
  int tryLabelWidth;
  int buttonWidth;  // Add and Remove
  int comboWidth;   // the duration
  int endsWidth;    // the Ends column
  int textHeight;   // a line of the message font
  int rowHeight;    // a box, a button, the duration
};

// frame_ takes the place store from the member parts_, since the parameter has been moved from by
// then; parts_ must therefore be declared before frame_.
ListsWindow::ListsWindow(HINSTANCE instance, Parts parts)
    : instance_(instance),
      parts_(std::move(parts)),
      frame_(instance, parts_.placeStore, "ListsWindow") {
  for (std::size_t i = 0; i < panes_.size(); ++i) panes_[i].look = &kPaneLooks[i];
}

// The order matters: the controls must exist before they get fonts, and the fonts must be set
// before Layout, which reads the height that a closed drop-down box takes from its font.
bool ListsWindow::Create() {
  // The window follows its monitor's dots per inch where the system can.
  const PerMonitorDpiScope perMonitor;
  // A window class is registered once in a process, so the result is kept in a static. A failure
  // is kept too, and later calls then return false.
  static const bool registered = [this] {
    const WNDCLASSEXW windowClass = frame_.Class(kListsWindowClass);
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered || !frame_.Create(kListsWindowClass, kListsWindowTitle, *this)) return false;
  for (Pane& pane : panes_) CreateControls(pane);
  CreateGuardControls();
  CreateTryControls();
  ApplyFonts();
  frame_.PutBack(*this, SIZE{kDefaultWidth, kDefaultHeight});
  Layout();
  for (Pane& pane : panes_) Reshow(pane, [] {});  // the headings and columns
  return true;
}

// Makes the pane's controls without a size; Layout places them. The order of creation is the tab
// order.
void ListsWindow::CreateControls(Pane& pane) {
  static_assert(std::size(kParts) == kPartCount, "one look per part, in the order of Part");
  for (int part = 0; part < kPartCount; ++part) {
    const PartLook& look = kParts[part];
    // The parts after a skipped one keep their ids: without Duration, Add is still firstId + 4,
    // which PaneOfId relies on.
    if (look.timedOnly && !pane.look->timed) continue;
    const wchar_t* text = look.text ? look.text : pane.look->itemLabel;
    pane.controls[static_cast<std::size_t>(part)] = CreateWindowExW(
        look.exStyle, look.className, text, look.style, 0, 0, 0, 0, frame_.handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(pane.look->firstId + part)), instance_,
        nullptr);
  }
  if (HWND duration = pane.control(Part::Duration)) {
    for (const PermiDuration& choice : kPermiDurations) {
      SendMessageW(duration, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(Utf8ToWide(choice.label).c_str()));
    }
    SendMessageW(duration, CB_SETCURSEL, 0, 0);
  }
  HWND list = pane.control(Part::List);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // A first width; FitColumns sets the real one once the list has a size.
  column.cx = 100;
  column.pszText = const_cast<wchar_t*>(pane.look->itemColumn);
  // The wide message by name: the macro picks the ANSI one in this build.
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  if (pane.look->timed) {
    column.pszText = const_cast<wchar_t*>(L"Ends");
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
  }
  // Limits what can be typed or pasted to 1024 UTF-16 units; the UTF-8 text made from it may take
  // more bytes.
  SendMessageW(pane.control(Part::Text), EM_LIMITTEXT, 1024, 0);
}

// tryAnswer_ is made last because Layout takes it as the sign that the controls are there; a size
// message before that must not lay out half a window.
void ListsWindow::CreateTryControls() {
  auto make = [&](const wchar_t* className, DWORD style, DWORD exStyle, const wchar_t* text,
                  int id) {
    return CreateWindowExW(exStyle, className, text, style, 0, 0, 0, 0, frame_.handle(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  };
  tryLabel_ = make(WC_STATICW, kChild | SS_LEFTNOWORDWRAP, 0, L"&Try a line:", kTryLabelId);
  tryBox_ = make(WC_EDITW, kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L"", kTryBoxId);
  tryButton_ = make(WC_BUTTONW, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, L"Try", kTryButtonId);
  tryAnswer_ = make(WC_STATICW, kChild | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0,
                    L"Which word-x entry would catch a line, and how it reads: nothing is posted.",
                    kTryAnswerId);
  SendMessageW(tryBox_, EM_LIMITTEXT, 1024, 0);
}

// Switch i gets the ids kGuardLabelId + i and kGuardChoiceId + i, and OnCommand finds i again by
// subtraction. Ten switches fit before a label's id would meet the first choice's (910 + 10 =
// 920).
void ListsWindow::CreateGuardControls() {
  for (std::size_t i = 0; i < kGuardSwitches.size(); ++i) {
    const std::wstring label = Utf8ToWide(std::string(kGuardSwitches[i].label) + ":");
    guardLabels_[i] = CreateWindowExW(
        0, WC_STATICW, label.c_str(), kChild | SS_LEFTNOWORDWRAP, 0, 0, 0, 0, frame_.handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGuardLabelId + i)), instance_, nullptr);
    guardChoices_[i] = CreateWindowExW(
        0, WC_COMBOBOXW, L"", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 0, 0,
        frame_.handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGuardChoiceId + i)),
        instance_, nullptr);
    for (const wchar_t* name : kGuardModeNames)
      SendMessageW(guardChoices_[i], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  FollowGuards();
}

// Copies the program's modes into the boxes. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not
// come back through OnCommand as a choice of the owner's.
void ListsWindow::FollowGuards() {
  if (!parts_.guardMode) return;
  for (std::size_t i = 0; i < kGuardSwitches.size(); ++i) {
    // A choice the owner has open is left alone until he picks.
    if (!guardChoices_[i] || SendMessageW(guardChoices_[i], CB_GETDROPPEDSTATE, 0, 0)) continue;
    const auto shown = static_cast<LRESULT>(parts_.guardMode(kGuardSwitches[i]));
    if (SendMessageW(guardChoices_[i], CB_GETCURSEL, 0, 0) != shown)
      SendMessageW(guardChoices_[i], CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
  }
}

// CB_GETCURSEL gives -1 when nothing is selected; the range check keeps that, and a row without a
// mode, out of the cast.
void ListsWindow::ChooseGuardMode(std::size_t which) {
  const LRESULT choice = SendMessageW(guardChoices_[which], CB_GETCURSEL, 0, 0);
  if (choice < 0 || choice >= static_cast<LRESULT>(std::size(kGuardModeNames)) ||
      !parts_.setGuardMode) {
    return;
  }
  const auto mode = static_cast<GuardMode>(choice);
  // The mode is captured by value, so the turn sets what was picked even if the box shows
  // something else by then.
  parts_.runTurn([this, which, mode] { parts_.setGuardMode(kGuardSwitches[which], mode); });
}

// Includes the gap above the row, as TryRowHeight does, so Layout and MinimumClientSize can
// subtract or add the two without further gaps.
int ListsWindow::GuardRowHeight(const Metrics& m) const { return Scale(kRowGap) + m.rowHeight; }

int ListsWindow::GuardRowWidth() const {
  int width = 0;
  for (std::size_t i = 0; i < kGuardSwitches.size(); ++i)
    width += GuardLabelWidth(i) + Scale(kGap) + Scale(kGuardChoiceWidth) + Scale(kColumnGap);
  // The loop puts a column gap after each switch; the last one has nothing to its right, so it
  // comes off again.
  return width - Scale(kColumnGap);
}

int ListsWindow::GuardLabelWidth(std::size_t which) const {
  const ScreenDc screen;
  // Declared after screen so that it is destroyed first: the old font must be back in the device
  // context before that is released.
  const ScopedSelect font(screen.dc(), MessageFont(frame_.dpi()));
  const std::wstring label = Utf8ToWide(std::string(kGuardSwitches[which].label) + ":");
  SIZE extent{};
  GetTextExtentPoint32W(screen.dc(), label.data(), static_cast<int>(label.size()), &extent);
  return static_cast<int>(extent.cx) + Scale(2);  // as the other labels: Wine clips the last pixel
}

// Needs the controls made, and a Layout afterwards, because other fonts change the sizes that
// Layout measures.
void ListsWindow::ApplyFonts() {
  for (HWND control : {tryLabel_, tryBox_, tryButton_, tryAnswer_})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(frame_.dpi())), TRUE);
  for (std::size_t i = 0; i < kGuardSwitches.size(); ++i) {
    for (HWND control : {guardLabels_[i], guardChoices_[i]})
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(frame_.dpi())), TRUE);
  }
  for (Pane& pane : panes_) {
    for (int part = 0; part < kPartCount; ++part) {
      HWND control = pane.controls[static_cast<std::size_t>(part)];
      if (!control) continue;
      const bool heading = part == static_cast<int>(Part::Heading);
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont(frame_.dpi(), heading)),
                   TRUE);
    }
  }
}

ListsWindow::Metrics ListsWindow::Measure() const {
  const ScreenDc screen;
  const ScopedSelect font(screen.dc(), MessageFont(frame_.dpi()));
  auto width = [&](std::wstring_view text) {
    SIZE extent{};
    GetTextExtentPoint32W(screen.dc(), text.data(), static_cast<int>(text.size()), &extent);
    return static_cast<int>(extent.cx);
  };
  // A label's "&" draws nothing; two pixels to spare, or Wine's static
  // control clips the last one (the colon of "Allowed:").
  auto labelWidth = [&](std::wstring text) {
    std::erase(text, L'&');
    return width(text) + Scale(2);
  };
  TEXTMETRICW text{};
  GetTextMetricsW(screen.dc(), &text);
  Metrics metrics{};
  // One label width serves the panes: the widest of "Filter:" and their own labels, so that the
  // boxes start at the same offset in each pane.
  metrics.labelWidth = labelWidth(kParts[static_cast<int>(Part::FilterLabel)].text);
  metrics.tryLabelWidth = labelWidth(L"&Try a line:");
  for (const ListsPaneLook& pane : kPaneLooks)
    metrics.labelWidth = std::max(metrics.labelWidth, labelWidth(pane.itemLabel));
  // The wider of the usual size and the longer caption with its padding: at 96 dots per inch a
  // caption of 40 pixels gives max(75, 64) = 75, one of 60 gives 84.
  metrics.buttonWidth =
      std::max(Scale(kButtonWidth),
               std::max(width(kParts[static_cast<int>(Part::Add)].text),
                        width(kParts[static_cast<int>(Part::Remove)].text)) +
                   Scale(kButtonPadding));
  int widestChoice = 0;
  for (const PermiDuration& choice : kPermiDurations)
    widestChoice = std::max(widestChoice, width(Utf8ToWide(choice.label)));
  metrics.comboWidth = widestChoice + Scale(kComboArrow);
  metrics.endsWidth = std::max(width(kWidestEnd), width(L"Ends")) + Scale(kCellPadding);
  metrics.textHeight = static_cast<int>(text.tmHeight);
  // A row grows with the font: at 96 dots per inch a text line of 15 pixels gives max(24, 23) =
  // 24, one of 20 gives 28.
  metrics.rowHeight = std::max(Scale(kRowHeight), metrics.textHeight + Scale(8));
  return metrics;
}

// Rounds up, so that an odd pane gets a row of its own: four panes give (4 + 1) / 2 = 2 rows, five
// would give 3.
int ListsWindow::PaneRows() { return (kPaneCount + kColumns - 1) / kColumns; }

int ListsWindow::TryRowHeight(const Metrics& m) const {
  return Scale(kRowGap) + m.rowHeight + Scale(kGap) + m.textHeight;
}

// Adds up the same pieces that Layout places. A row added there must be added here too, or the
// list would be squeezed below its least height.
SIZE ListsWindow::MinimumClientSize() const {
  const Metrics m = Measure();
  // Reckons with the duration box even though some panes have none, since the panes share one
  // width.
  const int pane = m.labelWidth + Scale(kGap) + Scale(kMinTextWidth) + Scale(kGap) +
                   m.comboWidth + Scale(kGap) + m.buttonWidth;
  const int headingHeight = m.textHeight + Scale(2);
  // The three rows are the item's, the filter's and the Remove button's, each with a gap.
  const int paneHeight = headingHeight + Scale(kHeadingGap) +
                         3 * (m.rowHeight + Scale(kRowGap)) + Scale(kMinListHeight);
  return SIZE{std::max(2 * Scale(kMargin) + (kColumns - 1) * Scale(kColumnGap) + kColumns * pane,
                       2 * Scale(kMargin) + GuardRowWidth()),
              2 * Scale(kMargin) + PaneRows() * paneHeight + (PaneRows() - 1) * Scale(kColumnGap) +
                  GuardRowHeight(m) + TryRowHeight(m)};
}

// The guards' and try rows take their heights at the bottom, the panes share the rest evenly, and
// in a pane the list gets what the other rows leave. The moves are collected and carried out
// together, so the controls do not shift one by one.
void ListsWindow::Layout() {
  HWND window = frame_.handle();
  if (!window || !tryAnswer_) return;  // still being made
  RECT client{};
  GetClientRect(window, &client);
  const Metrics m = Measure();
  const SIZE least = MinimumClientSize();
  // Below the least size (a minimized window) the controls keep their places.
  const int width = std::max<int>(client.right, least.cx);
  const int height = std::max<int>(client.bottom, least.cy);
  const int margin = Scale(kMargin), gap = Scale(kGap), rowGap = Scale(kRowGap);
  // For a width of 640 at 96 dots per inch: (640 - 20 - 16) / 2 = 302 pixels a pane.
  const int paneWidth = (width - 2 * margin - (kColumns - 1) * Scale(kColumnGap)) / kColumns;
  const int panesHeight = height - 2 * margin - GuardRowHeight(m) - TryRowHeight(m);
  const int paneHeight = (panesHeight - (PaneRows() - 1) * Scale(kColumnGap)) / PaneRows();
  const int headingHeight = m.textHeight + Scale(2);
  // Centres a line of text beside its box: a row of 24 and a text of 15 give 4 pixels down.
  const int labelDrop = (m.rowHeight - m.textHeight) / 2;

  // Room for the panes' parts, the four controls of the try row and a label and a choice for each
  // guard switch.
  HDWP moves = BeginDeferWindowPos(static_cast<int>(panes_.size()) * kPartCount + 4 +
                                   2 * static_cast<int>(kGuardSwitches.size()));
  auto move = [&](HWND control, int x, int y, int w, int h) {
    // A part the pane lacks is passed over. A failed DeferWindowPos returns null, which stops the
    // later moves and the EndDeferWindowPos at the end.
    if (control && moves)
      moves = DeferWindowPos(moves, control, nullptr, x, y, std::max(w, 0), std::max(h, 0),
                             SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (std::size_t index = 0; index < panes_.size(); ++index) {
    Pane& pane = panes_[index];
    auto place = [&](Part part, int x, int y, int w, int h) { move(pane.control(part), x, y, w, h); };
    // Index 3 gives column 1 and row 1, the lower right pane.
    const int column = static_cast<int>(index) % kColumns, row = static_cast<int>(index) / kColumns;
    const int left = margin + column * (paneWidth + Scale(kColumnGap));
    const int top = margin + row * (paneHeight + Scale(kColumnGap));
    const int boxLeft = left + m.labelWidth + gap;
    int y = top;
    place(Part::Heading, left, y, paneWidth, headingHeight);
    y += headingHeight + Scale(kHeadingGap);

    int right = left + paneWidth;
    place(Part::ItemLabel, left, y + labelDrop, m.labelWidth, m.textHeight);
    place(Part::Add, right - m.buttonWidth, y, m.buttonWidth, m.rowHeight);
    // right moves leftwards past what has been placed, so the text box fills the remaining space
    // with or without a duration beside it.
    right -= m.buttonWidth + gap;
    if (HWND duration = pane.control(Part::Duration)) {
      // A drop-down list's height is its open list's too; the closed one is
      // as high as its font makes it, and stands in the middle of the line.
      RECT shown{};
      GetWindowRect(duration, &shown);
      const int closed = shown.bottom - shown.top;
      place(Part::Duration, right - m.comboWidth, y + std::max(0, (m.rowHeight - closed) / 2),
            m.comboWidth, m.rowHeight * kDropRows);
      right -= m.comboWidth + gap;
    }
    place(Part::Text, boxLeft, y, right - boxLeft, m.rowHeight);
    y += m.rowHeight + rowGap;

    place(Part::FilterLabel, left, y + labelDrop, m.labelWidth, m.textHeight);
    place(Part::Filter, boxLeft, y, left + paneWidth - boxLeft, m.rowHeight);
    y += m.rowHeight + rowGap;

    // Remove is placed from the pane's bottom edge, and the list fills the height between it and
    // the filter.
    const int removeTop = top + paneHeight - m.rowHeight;
    place(Part::List, left, y, paneWidth, removeTop - rowGap - y);
    place(Part::Remove, left, removeTop, m.buttonWidth, m.rowHeight);
  }
  // The guards' row below the panes, each label as wide as its text.
  const int guardTop = height - margin - TryRowHeight(m) - GuardRowHeight(m) + rowGap;
  int guardLeft = margin;
  for (std::size_t i = 0; i < kGuardSwitches.size(); ++i) {
    const int labelWidth = GuardLabelWidth(i);
    move(guardLabels_[i], guardLeft, guardTop + labelDrop, labelWidth, m.textHeight);
    guardLeft += labelWidth + gap;
    RECT shown{};
    GetWindowRect(guardChoices_[i], &shown);
    const int closed = shown.bottom - shown.top;
    // As with the duration, the height given is that of the opened box: five rows hold the box
    // itself and the three modes.
    move(guardChoices_[i], guardLeft, guardTop + std::max(0, (m.rowHeight - closed) / 2),
         Scale(kGuardChoiceWidth), m.rowHeight * 5);
    guardLeft += Scale(kGuardChoiceWidth) + Scale(kColumnGap);
  }
  // The try row, across the window below the panes.
  const int tryTop = height - margin - TryRowHeight(m) + rowGap;
  const int tryBoxLeft = margin + m.tryLabelWidth + gap;
  const int tryButtonLeft = width - margin - m.buttonWidth;
  move(tryLabel_, margin, tryTop + labelDrop, m.tryLabelWidth, m.textHeight);
  move(tryBox_, tryBoxLeft, tryTop, tryButtonLeft - gap - tryBoxLeft, m.rowHeight);
  move(tryButton_, tryButtonLeft, tryTop, m.buttonWidth, m.rowHeight);
  move(tryAnswer_, margin, tryTop + m.rowHeight + gap, width - 2 * margin, m.textHeight);
  if (moves) EndDeferWindowPos(moves);
  // Comes after the moves, since the columns are fitted to the list's new client width.
  for (Pane& pane : panes_) FitColumns(pane);
}

// The client width leaves out a vertical scroll bar, which can come or go with the number of rows,
// so Reshow calls this as well as Layout. The ends keep their measured width and the first column
// takes the rest.
void ListsWindow::FitColumns(const Pane& pane) {
  HWND list = pane.control(Part::List);
  RECT inside{};
  GetClientRect(list, &inside);
  int rest = inside.right;
  if (pane.look->timed) {
    const int ends = Measure().endsWidth;
    ListView_SetColumnWidth(list, 1, ends);
    rest -= ends;
  }
  ListView_SetColumnWidth(list, 0, std::max(rest, Scale(40)));
}

void ListsWindow::Open() {
  if (!frame_.handle() && !Create()) return;
  // Catches up before showing, because Follow does nothing while the window is hidden.
  for (Pane& pane : panes_) FollowPane(pane);
  FollowGuards();
  frame_.Show(panes_[0].control(Part::Text));
}

void ListsWindow::Hide() { frame_.Hide(); }

bool ListsWindow::TakeDialogKey(MSG& message) { return frame_.TakeDialogKey(message); }

const StringList& ListsWindow::ItemsOf(const Pane& pane) const {
  switch (pane.look->kind) {
    case Kind::Permi: return parts_.state.permiList;
    case Kind::Word: return parts_.state.wordList;
    case Kind::Trusted: return parts_.state.trustedNames;
    case Kind::Allowed: return parts_.state.allowedWords;
  }
  // Reached just for a value outside the four cases above.
  return parts_.state.wordList;
}

const TimedNames& ListsWindow::EndsOf(const Pane& pane) const {
  return pane.look->timed ? parts_.permiEnds.names() : kNoEnds;
}

void ListsWindow::Follow() {
  HWND window = frame_.handle();
  if (!window || !IsWindowVisible(window)) return;
  for (Pane& pane : panes_) FollowPane(pane);
  FollowGuards();
}

// Fills the rows again when the lists differ from what is shown. Reveal comes last, so that an
// item just added already has a row to select.
void ListsWindow::FollowPane(Pane& pane) {
  const StringList& items = ItemsOf(pane);
  const TimedNames& ends = EndsOf(pane);
  if (!pane.shown.Shows(items, ends)) Reshow(pane, [&] { pane.shown.Follow(items, ends); });
  Reveal(pane);
}

// Gives texts, not row numbers, because rows move when the list or the filter changes. The bound
// leaves out a row that the control still counts but pane.shown does not have.
std::vector<std::string> ListsWindow::SelectedItems(const Pane& pane) const {
  std::vector<std::string> items;
  HWND list = pane.control(Part::List);
  const auto rows = static_cast<int>(pane.shown.RowCount());
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0 && row < rows;
       row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
    items.push_back(pane.shown.ItemAt(static_cast<std::size_t>(row)));
  }
  return items;
}

// Runs a change to pane.shown and carries the selection across it. The selected texts must be read
// first, while the old row numbers still hold: with "Bobby" selected in row 3 and a filter that
// leaves it in row 0, the text is kept, the count shrinks and row 0 is selected.
void ListsWindow::Reshow(Pane& pane, const std::function<void()>& change) {
  HWND list = pane.control(Part::List);
  const std::vector<std::string> selected = SelectedItems(pane);
  change();
  ListView_SetItemCountEx(list, static_cast<int>(pane.shown.RowCount()), LVSICF_NOSCROLL);
  // Index -1 means all rows. The control keeps its selection by row number, which could now mark
  // other items.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  for (std::size_t row : pane.shown.RowsOf(selected))
    ListView_SetItemState(list, static_cast<int>(row), LVIS_SELECTED, LVIS_SELECTED);
  // Texts can change while the count stays the same, so the visible rows must be asked for again.
  InvalidateRect(list, nullptr, TRUE);
  SetWindowTextW(pane.control(Part::Heading),
                 Utf8ToWide(pane.shown.Heading(WideToUtf8(pane.look->title))).c_str());
  FitColumns(pane);
}

// Selects the item that Add left in pane.reveal and scrolls to it, once. The request is cleared
// even when the item has no row, so that a later change of the filter does not jump to it.
void ListsWindow::Reveal(Pane& pane) {
  if (pane.reveal.empty()) return;
  const std::vector<std::size_t> rows = pane.shown.RowsOf({pane.reveal});
  pane.reveal.clear();
  if (rows.empty()) return;  // the filter hides it
  HWND list = pane.control(Part::List);
  const int row = static_cast<int>(rows.front());
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, row, FALSE);
}

// Takes the text and the duration and clears the box before the turn, which then works on copies
// while the owner can type the next item.
void ListsWindow::Add(Pane& pane) {
  HWND box = pane.control(Part::Text);
  const std::string item = WideToUtf8(TextOf(box));
  std::int64_t minutes = 0;
  if (HWND duration = pane.control(Part::Duration)) {
    const LRESULT choice = SendMessageW(duration, CB_GETCURSEL, 0, 0);
    // With no duration box or nothing selected in it, minutes stays 0.
    if (choice >= 0 && choice < static_cast<LRESULT>(std::size(kPermiDurations)))
      minutes = kPermiDurations[choice].minutes;
  }
  SetWindowTextW(box, L"");
  // A blank item changes nothing: the editor says so, in one place.
  parts_.runTurn([this, &pane, item, minutes] {
    switch (pane.look->kind) {
      case Kind::Permi:
        // Another outcome than Added gives no warning, and the answer line stays as it was.
        if (parts_.editor.AddPermi(item, minutes) == ListAddOutcome::Added) {
          WarnOfBroadPattern(item);
        }
        break;
      case Kind::Word:
        if (parts_.editor.AddWord(item) == ListAddOutcome::Added) WarnOfInnocentWords(item);
        break;
      case Kind::Trusted: parts_.editor.AddTrusted(item); break;
      case Kind::Allowed: parts_.editor.AddAllowed(item); break;
    }
    // Set after the edit and used up by the next FollowPane, which selects the item's row.
    pane.reveal = item;
  });
}

// The turn gets the texts selected now, so it removes those even if the rows have shifted by the
// time it runs.
void ListsWindow::RemoveSelected(Pane& pane) {
  std::vector<std::string> items = SelectedItems(pane);
  if (items.empty()) return;
  parts_.runTurn([this, &pane, items = std::move(items)] {
    switch (pane.look->kind) {
      case Kind::Permi: parts_.editor.RemovePermi(items); break;
      case Kind::Word: parts_.editor.RemoveWords(items); break;
      case Kind::Trusted: parts_.editor.RemoveTrusted(items); break;
      case Kind::Allowed: parts_.editor.RemoveAllowed(items); break;
    }
  });
}

void ListsWindow::WarnOfInnocentWords(const std::string& entry) {
  // The window's answer line is the try's: where the owner reads what
  // word-x would catch. The room hears nothing of it.
  if (const auto warning = BroadEntryWarning(entry, parts_.state.allowedWords)) {
    SetWindowTextW(tryAnswer_, Utf8ToWide(*warning).c_str());
  }
}

void ListsWindow::WarnOfBroadPattern(const std::string& entry) {
  // The window does not read the owner's name: the trusted members and the
  // common names are what it can name.
  if (const auto warning = BroadPatternWarning(entry, "", parts_.state.trustedNames)) {
    SetWindowTextW(tryAnswer_, Utf8ToWide(*warning).c_str());
  }
}

void ListsWindow::Try() {
  // Read here and now: a try changes nothing, so it needs no turn.
  const std::string line = WideToUtf8(TextOf(tryBox_));
  // A blank line leaves the earlier answer standing; another one is tried as typed, outer blanks
  // included.
  if (TrimBlanks(line).empty()) return;
  std::string answer =
      DescribeWordxTry(parts_.state.wordList, parts_.state.allowedWords, line);
  // One remark at most, with the main switch tested first. With word-x on and its mode inside
  // lines On, the answer gets no remark.
  if (!parts_.state.wordxEnabled) {
    answer += " (word-x is off)";
  } else if (parts_.state.wordxInLines == GuardMode::Watch) {
    answer += " (word-x only watches words inside lines now: !wxwords on)";
  } else if (parts_.state.wordxInLines == GuardMode::Off) {
    answer += " (word-x catches whole lines only now: !wxwords on)";
  }
  // The same text tried as a screen name against permi-x, patterns too.
  answer += "; " + DescribeNameTry(parts_.state.permiList, line);
  SetWindowTextW(tryAnswer_, Utf8ToWide(answer).c_str());
}

// Null for a control outside the panes, such as a guard's choice box.
ListsWindow::Pane* ListsWindow::PaneOfControl(HWND control) {
  for (Pane& pane : panes_) {
    if (std::find(pane.controls.begin(), pane.controls.end(), control) != pane.controls.end())
      return &pane;
  }
  return nullptr;
}

// Turns an id back into its pane and part: 207 lies outside Permi-x's 100 to 108, but 207 - 200 =
// 7 makes it the List of Word-x. part is written just on a match, so callers must test the pane
// first.
ListsWindow::Pane* ListsWindow::PaneOfId(int id, Part* part) {
  for (Pane& pane : panes_) {
    const int index = id - pane.look->firstId;
    if (index >= 0 && index < kPartCount) {
      *part = static_cast<Part>(index);
      return &pane;
    }
  }
  return nullptr;
}

LRESULT ListsWindow::OnCommand(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDOK) {
    // Enter, from the dialog keys: it adds what the pane's box holds, from
    // the box, the duration or the Add button.
    HWND focus = GetFocus();
    if (focus == tryBox_ || focus == tryButton_) {
      Try();
      return 0;
    }
    // The list, the filter and Remove are left out, because Enter there would add a text the owner
    // is not working on.
    if (Pane* pane = PaneOfControl(focus); pane && focus != pane->control(Part::List) &&
                                            focus != pane->control(Part::Filter) &&
                                            focus != pane->control(Part::Remove)) {
      Add(*pane);
    }
    return 0;
  }
  if (id == IDCANCEL) {
    Hide();
    return 0;
  }
  if (id == kTryButtonId && code == BN_CLICKED) {
    Try();
    return 0;
  }
  if (id >= kGuardChoiceId && id < kGuardChoiceId + static_cast<int>(kGuardSwitches.size())) {
    if (code == CBN_SELCHANGE) ChooseGuardMode(static_cast<std::size_t>(id - kGuardChoiceId));
    return 0;
  }
  Part part{};
  Pane* pane = PaneOfId(id, &part);
  if (!pane) return 0;
  if (part == Part::Add && code == BN_CLICKED) Add(*pane);
  if (part == Part::Remove && code == BN_CLICKED) RemoveSelected(*pane);
  // EN_CHANGE comes with each edit, so the rows narrow while the owner types.
  if (part == Part::Filter && code == EN_CHANGE) {
    const std::string filter = WideToUtf8(TextOf(pane->control(Part::Filter)));
    Reshow(*pane, [&] { pane->shown.SetFilter(filter); });
  }
  return 0;
}

// The header is the first member of a larger structure, and its code tells which one; each cast
// below is valid for its own case alone.
LRESULT ListsWindow::OnNotify(const NMHDR& header) {
  Part part{};
  Pane* pane = PaneOfId(static_cast<int>(header.idFrom), &part);
  if (!pane || part != Part::List) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      // Only the rows on screen are asked for.
      auto& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
      if (!(item.mask & LVIF_TEXT) || item.cchTextMax <= 0) return 0;
      // Set first, so that a row past the end shows as blank instead of whatever the buffer held.
      item.pszText[0] = L'\0';
      if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= pane->shown.RowCount()) return 0;
      const auto row = static_cast<std::size_t>(item.iItem);
      const std::wstring text =
          Utf8ToWide(item.iSubItem == 0 ? pane->shown.ItemAt(row) : pane->shown.EndAt(row));
      // Copies at most cchTextMax - 1 characters and ends them with a null, so a long item is cut
      // and not written past the control's buffer.
      lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
      return 0;
    }
    case LVN_ODFINDITEMW: {
      // Type-ahead: the next row beginning with the keys typed.
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      const std::size_t rows = pane->shown.RowCount();
      // A start outside the rows goes back to the top: with 5 rows, an iStart of 5 gives 0.
      const std::size_t from =
          find.iStart >= 0 && static_cast<std::size_t>(find.iStart) < rows ? find.iStart : 0;
      const std::optional<std::size_t> row =
          pane->shown.RowStartingWith(WideToUtf8(find.lvfi.psz), from);
      // -1 tells the control that no row matches.
      return row ? static_cast<LRESULT>(*row) : -1;
    }
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
      if (key.wVKey == VK_DELETE) RemoveSelected(*pane);
      // A negative GetKeyState means the key is down, and index -1 selects all rows at once.
      if (key.wVKey == 'A' && GetKeyState(VK_CONTROL) < 0)
        ListView_SetItemState(pane->control(Part::List), -1, LVIS_SELECTED, LVIS_SELECTED);
      return 0;
    }
  }
  return 0;
}

// True means that answer is set and the message is dealt with; false leaves answer untouched.
bool ListsWindow::Own(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  switch (message) {
    case WM_COMMAND:
      answer = OnCommand(wParam, lParam);
      return true;
    case WM_NOTIFY:
      answer = OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
      return true;
  }
  return false;
}

}  // namespace vornic
