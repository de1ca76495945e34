#include "simulator.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "chat_text.h"
#include "message_pump.h"
#include "child_window.h"
#include "dpi.h"
#include "frame_window.h"
#include "room_window.h"
#include "sim_log.h"
#include "text_codec.h"
#include "window_classes.h"
#include "window_roles.h"

namespace {

constexpr std::string_view kPrivateRoomPrefix = "aol://2719:2-2-";
// From a paste to its Enter, and from the Enter to the next paste, for a
// quick hand: how long `type` leaves the box holding the text, and then
// empty, for other programs to see.
constexpr int64_t kPasteToEnterMs = 50;

std::string WindowTextUtf8(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string ansi(static_cast<size_t>(length) + 1, '\0');
  const int read = GetWindowTextA(window, ansi.data(), length + 1);
  ansi.resize(static_cast<size_t>(read > 0 ? read : 0));
  return AnsiToUtf8(ansi);
}

// The owner's keys and pastes are input events on a real machine, which
// other programs see (GetLastInputInfo); the simulator's are messages. A
// mouse move of no distance is an input event that moves nothing.
void NoteOwnerInput() {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &move, sizeof move);
}

void SetWindowTextUtf8(HWND window, const std::string& text) {
  SetWindowTextA(window, Utf8ToAnsi(text).c_str());
}

}  // namespace

Simulator& TheSimulator() {
  static Simulator simulator;
  return simulator;
}

void Note(const std::string& text) {
  std::fputs(("roomsim: " + text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

bool Simulator::Start(HINSTANCE instance, const std::string& owner, const std::string& first_room) {
  instance_ = instance;
  owner_ = owner;
  FrameWindows windows;
  if (!CreateFrameWindows(instance, windows)) return false;
  frame_ = windows.frame;
  mdi_client_ = windows.mdi_client;
  keyword_box_ = windows.keyword_box;
  SetWelcomeCaption("Welcome, " + owner + "!");
  if (welcome_ == nullptr) return false;
  return OpenRoom(first_room) != nullptr;
}

HWND Simulator::CreateMdiChild(const std::string& caption, int x, int y, int width, int height) {
  const std::string ansi_caption = Utf8ToAnsi(caption);
  MDICREATESTRUCTA create = {};
  create.szClass = kChildClass;
  create.szTitle = ansi_caption.c_str();
  create.hOwner = instance_;
  create.x = Scaled(x);
  create.y = Scaled(y);
  create.cx = Scaled(width);
  create.cy = Scaled(height);
  create.style = WS_CLIPCHILDREN;
  return reinterpret_cast<HWND>(SendMessageA(mdi_client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
}

void Simulator::BringForward(HWND child) { SendMessageA(mdi_client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0); }

// ---- rooms ----

RoomWindows* Simulator::FindRoomByName(const std::string& name) {
  for (auto& [window, room] : rooms_) {
    if (room.name == name) return &room;
  }
  return nullptr;
}

RoomWindows* Simulator::FindRoomByControl(HWND control) {
  auto found = rooms_.find(GetParent(control));
  return found == rooms_.end() ? nullptr : &found->second;
}

RoomWindows* Simulator::OpenRoom(const std::string& name) {
  if (RoomWindows* existing = FindRoomByName(name)) {
    BringForward(existing->room);
    return existing;
  }
  // Rooms cascade on the left; member and welcome windows sit to the right.
  const int offset = 24 * (rooms_opened_++ % 3);
  HWND window = CreateMdiChild(name, 10 + offset, 10 + offset, 700, 460);
  if (window == nullptr) {
    Note("could not open the room " + name);
    return nullptr;
  }
  SetWindowRole(window, "room:" + name);
  RoomWindows& room = rooms_[window];
  room.name = name;
  room.room = window;
  if (!CreateRoomControls(room)) {
    Note("could not create the controls of the room " + name);
    SendMessageA(mdi_client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    return nullptr;
  }
  AddListEntry(room, members_.Get(owner_));
  return &room;
}

bool Simulator::CloseRoom(const std::string& name) {
  RoomWindows* room = FindRoomByName(name);
  if (room == nullptr) {
    Note("no room named " + name);
    return false;
  }
  SendMessageA(mdi_client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(room->room), 0);
  return true;
}

RoomWindows* Simulator::CurrentRoom() {
  // The room nearest the front of the MDI client, as a companion program
  // walking the MDI children would find it.
  for (HWND child = GetWindow(mdi_client_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    auto found = rooms_.find(child);
    if (found != rooms_.end()) return &found->second;
  }
  return nullptr;
}

void Simulator::AddListEntry(RoomWindows& room, Member& member) {
  const std::string ansi = Utf8ToAnsi(member.name);
  const LRESULT index = SendMessageA(room.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
  if (index < 0) return;
  SendMessageA(room.list, LB_SETITEMDATA, static_cast<WPARAM>(index),
               static_cast<LPARAM>(members_.NewItemRecord(member)));
}

bool Simulator::Join(const std::string& name) {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("join: no room open");
    return false;
  }
  const std::string ansi = Utf8ToAnsi(name);
  if (SendMessageA(room->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(ansi.c_str())) !=
      LB_ERR) {
    Note("join: " + name + " is already in " + room->name);
    return false;
  }
  AddListEntry(*room, members_.Get(name));
  return true;
}

bool Simulator::Leave(const std::string& name) {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("leave: no room open");
    return false;
  }
  const std::string ansi = Utf8ToAnsi(name);
  const LRESULT index =
      SendMessageA(room->list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(ansi.c_str()));
  if (index == LB_ERR) {
    Note("leave: " + name + " is not in " + room->name);
    return false;
  }
  SendMessageA(room->list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  return true;
}

// ---- transcript ----

void Simulator::AddLine(RoomWindows& room, const std::string& sender, const std::string& text) {
  // A CR, LF or CR LF in the text either ends a line of the transcript, as
  // the rich edit makes of it, or stays inside the line: the transcript's
  // reads give it back (see KeptLineBreak).
  std::string shown;
  size_t lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      shown += c;
    } else if (keep_member_breaks_) {
      shown += KeptLineBreak(c);
    } else {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      shown += '\r';
      ++lines;
    }
  }
  AppendToTranscript(room.transcript, Utf8ToAnsi(DisplayedLine(sender, shown) + "\r"));
  room.lines += lines;
  if (history_limit_ > 0 && room.lines > history_limit_) {
    RemoveFirstLines(room.transcript, room.lines - history_limit_);
    room.lines = history_limit_;
  }
  history_.Add({room.name, sender, text});
  LogTranscriptLine(room.name, sender, text);
}

bool Simulator::Say(const std::string& sender, const std::string& text) {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("say: no room open");
    return false;
  }
  const Member* member = members_.Find(sender);
  if (member != nullptr && member->ignored) {
    history_.CountDropped();
    return true;
  }
  AddLine(*room, sender, StripTags(text));
  return true;
}

bool Simulator::OwnerTypes(const std::string& text) {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("type: no room open");
    return false;
  }
  // Pasted, and sent with Enter as soon as a quick hand can; nor can it
  // paste again sooner.
  NoteOwnerInput();
  SendMessageA(room->input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf8ToAnsi(text).c_str()));
  PumpFor(kPasteToEnterMs);
  NoteOwnerInput();
  SendMessageA(room->input, WM_CHAR, '\r', 0);
  PumpFor(kPasteToEnterMs);
  return true;
}

bool Simulator::OwnerPressesKeys(const std::string& text, unsigned interval_ms) {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("keys: no room open");
    return false;
  }
  const HWND input = room->input;
  for (const char key : Utf8ToAnsi(text)) {
    NoteOwnerInput();
    PostMessageA(input, WM_CHAR, static_cast<unsigned char>(key), 0);
    PumpFor(interval_ms);
  }
  return true;
}

bool Simulator::OpenPlainWindow(const std::string& caption) {
  if (plain_windows_.count(caption)) return false;
  HWND window = CreateMdiChild(caption, 400, 200, 300, 120);
  if (window == nullptr) return false;
  SetWindowRole(window, "window:" + caption);
  plain_windows_[caption] = window;
  return true;
}

bool Simulator::ClosePlainWindow(const std::string& caption) {
  const auto found = plain_windows_.find(caption);
  if (found == plain_windows_.end()) {
    Note("no window captioned " + caption);
    return false;
  }
  SendMessageA(mdi_client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(found->second), 0);
  return true;
}

bool Simulator::FocusInput() {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("focus-input: no room open");
    return false;
  }
  SetForegroundWindow(frame_);
  SetFocus(room->input);
  // Where a harness clicks to give the real keyboard to the box.
  RECT box;
  GetWindowRect(room->input, &box);
  Note("input box at " + std::to_string((box.left + box.right) / 2) + " " +
       std::to_string((box.top + box.bottom) / 2));
  return GetFocus() == room->input;
}

std::string Simulator::CurrentInputText() {
  RoomWindows* room = CurrentRoom();
  return room == nullptr ? std::string() : WindowTextUtf8(room->input);
}

void Simulator::OnOwnerEnter(HWND input) {
  RoomWindows* room = FindRoomByControl(input);
  if (room == nullptr) return;
  const std::string typed = WindowTextUtf8(input);
  SetWindowTextA(input, "");
  // An empty box sends nothing, as in the chat client.
  if (typed.empty()) return;
  AddLine(*room, owner_, StripTags(typed));
}

bool Simulator::TrimTranscript(size_t lines) {
  RoomWindows* room = CurrentRoom();
  if (room == nullptr) {
    Note("trim: no room open");
    return false;
  }
  RemoveFirstLines(room->transcript, lines);
  room->lines -= std::min(lines, room->lines);
  return true;
}

// ---- welcome window ----

void Simulator::SetWelcomeCaption(const std::string& caption) {
  if (welcome_ != nullptr) {
    SetWindowTextUtf8(welcome_, caption);
    return;
  }
  welcome_ = CreateMdiChild(caption, 768, 150, 216, 110);
  if (welcome_ == nullptr) return;
  SetWindowRole(welcome_, "welcome");
  FillWelcomeWindow(welcome_, owner_);
}

void Simulator::CloseWelcome() {
  if (welcome_ != nullptr) SendMessageA(mdi_client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(welcome_), 0);
}

// ---- keyword box ----

void Simulator::OnKeywordEnter(HWND keyword_box) {
  const std::string keyword = TrimBlanks(WindowTextUtf8(keyword_box));
  SetWindowTextA(keyword_box, "");
  last_keyword_ = keyword;
  if (keyword.rfind(kPrivateRoomPrefix, 0) != 0) {
    Note("keyword ignored: " + keyword);
    return;
  }
  const std::string room_name = keyword.substr(kPrivateRoomPrefix.size());
  if (room_name.empty()) {
    Note("keyword names no private room: " + keyword);
    return;
  }
  Note("keyword opens the private room " + room_name);
  OpenRoom(room_name);
}

// ---- member windows and ignoring ----

void Simulator::OnRoomListDoubleClick(HWND list) {
  const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) return;
  const LRESULT item = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
  Member* member = members_.FindByItemRecord(static_cast<uint32_t>(item));
  if (member == nullptr) return;
  if (member->window_never_opens) {
    Note("member window of " + member->name + " held back by a fault");
    return;
  }
  // The chat client opens the window a little later, not within the click.
  const UINT_PTR timer = next_timer_id_++;
  pending_member_windows_[timer] = member->name;
  SetTimer(frame_, timer, member_window_delay_ms_, nullptr);
}

void Simulator::OnTimer(UINT_PTR timer_id) {
  KillTimer(frame_, timer_id);
  auto found = pending_member_windows_.find(timer_id);
  if (found == pending_member_windows_.end()) return;
  const std::string name = found->second;
  pending_member_windows_.erase(found);
  OpenMemberWindow(name);
}

void Simulator::OpenMemberWindow(const std::string& name) {
  auto open = member_windows_.find(name);
  if (open != member_windows_.end()) {
    BringForward(open->second);
    return;
  }
  HWND window = CreateMdiChild(name, 768, 10, 216, 110);
  if (window == nullptr) return;
  SetWindowRole(window, "member:" + name);
  member_windows_[name] = window;
  member_of_window_[window] = name;
  ignore_boxes_[window] = CreateIgnoreBox(window, name, members_.Get(name).ignored);
}

void Simulator::OnIgnoreBoxClicked(HWND member_window) {
  auto name = member_of_window_.find(member_window);
  auto box = ignore_boxes_.find(member_window);
  if (name == member_of_window_.end() || box == ignore_boxes_.end()) return;
  Member& member = members_.Get(name->second);
  if (member.ignore_box_stuck) {
    SendMessageA(box->second, BM_SETCHECK, member.ignored ? BST_CHECKED : BST_UNCHECKED, 0);
    return;
  }
  member.ignored = SendMessageA(box->second, BM_GETCHECK, 0, 0) == BST_CHECKED;
  Note(member.name + (member.ignored ? " is now ignored" : " is no longer ignored"));
}

void Simulator::SetIgnored(const std::string& name, bool ignored) {
  members_.Get(name).ignored = ignored;
  auto window = member_windows_.find(name);
  if (window == member_windows_.end()) return;
  auto box = ignore_boxes_.find(window->second);
  if (box != ignore_boxes_.end()) SendMessageA(box->second, BM_SETCHECK, ignored ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- window queries and housekeeping ----

bool Simulator::HasWindowWithCaption(const std::string& caption_part) const {
  for (HWND child = GetWindow(mdi_client_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char class_name[64] = {};
    GetClassNameA(child, class_name, sizeof class_name);
    if (std::string_view(class_name) != kChildClass) continue;
    if (WindowTextUtf8(child).find(caption_part) != std::string::npos) return true;
  }
  return false;
}

void Simulator::OnChildSized(HWND child) {
  auto room = rooms_.find(child);
  if (room != rooms_.end() && room->second.transcript != nullptr) LayoutRoom(room->second);
}

void Simulator::OnChildDestroyed(HWND child) {
  ForgetWindowRole(child);
  if (child == welcome_) welcome_ = nullptr;
  std::erase_if(plain_windows_, [child](const auto& entry) { return entry.second == child; });
  auto room = rooms_.find(child);
  if (room != rooms_.end()) {
    for (HWND control : {room->second.transcript, room->second.input, room->second.list, room->second.icon,
                         room->second.label, room->second.combo}) {
      ForgetWindowRole(control);
    }
    rooms_.erase(room);
  }
  auto member = member_of_window_.find(child);
  if (member != member_of_window_.end()) {
    member_windows_.erase(member->second);
    member_of_window_.erase(member);
  }
  auto box = ignore_boxes_.find(child);
  if (box != ignore_boxes_.end()) {
    ForgetWindowRole(box->second);
    ignore_boxes_.erase(box);
  }
}
