#pragma once
// The simulated chat client: its windows, rooms, members and what happens
// when the owner or another program works them. One instance, reached with
// TheSimulator(); everything runs on the one GUI thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <windows.h>

#include "member_registry.h"
#include "record_arena.h"
#include "transcript_history.h"

struct RoomWindows {
  std::string name;  // UTF-8
  HWND room = nullptr;
  HWND transcript = nullptr;
  HWND input = nullptr;
  HWND list = nullptr;
  HWND icon = nullptr;
  HWND label = nullptr;
  HWND combo = nullptr;
  size_t lines = 0;  // lines in the transcript
};

class Simulator {
 public:
  Simulator() : members_(arena_) {}

  // Creates the main window with its toolbar and MDI client, the welcome
  // window and the first room. False when a window cannot be made.
  bool Start(HINSTANCE instance, const std::string& owner, const std::string& first_room);

  HWND frame() const { return frame_; }
  const std::string& owner() const { return owner_; }
  MemberRegistry& members() { return members_; }
  const TranscriptHistory& history() const { return history_; }
  const std::string& last_keyword() const { return last_keyword_; }
  void set_member_window_delay_ms(unsigned delay) { member_window_delay_ms_ = delay; }
  // Lines each transcript keeps (0: all); past it the oldest go.
  void set_history_limit(size_t lines) { history_limit_ = lines; }
  // Characters an input box holds (0: any number); more are cut off.
  void set_input_limit(size_t characters) { input_limit_ = characters; }
  // The room list's records from here on above 2 GiB (record_arena.h);
  // false when no memory there can be had. Sets `first` to where they begin.
  bool PlaceRecordsAbove2GiB(uint32_t& first) { return arena_.PlaceAbove2GiB(first); }
  // How a CR or LF in a member's text shows in the transcript: as a line
  // end (the rich edit's own way, and the default), or kept inside his line.
  void set_keep_member_breaks(bool keep) { keep_member_breaks_ = keep; }
  size_t input_limit() const { return input_limit_; }

  // Rooms. The current room is the chat room nearest the front.
  RoomWindows* OpenRoom(const std::string& name);  // open or bring forward
  bool CloseRoom(const std::string& name);
  RoomWindows* CurrentRoom();

  // Script actions on the current room; false (with a note on stderr) when
  // they cannot be done.
  bool Join(const std::string& name);
  bool Leave(const std::string& name);
  bool Say(const std::string& sender, const std::string& text);
  bool OwnerTypes(const std::string& text);
  // The owner's keyboard: each character of TEXT arrives in the input box
  // as a key would, `interval_ms` apart, while messages from other programs
  // go on being answered in between; a CR is the Enter key.
  bool OwnerPressesKeys(const std::string& text, unsigned interval_ms);
  // Brings the simulator to the front with the keyboard in the input box,
  // as when the owner has just typed there.
  bool FocusInput();
  // What the current room's input box holds ("" without a room).
  std::string CurrentInputText();
  bool TrimTranscript(size_t lines);

  // A plain MDI child (a page of the client's browser, say) with a caption
  // of the script's choosing; closed by its exact caption.
  bool OpenPlainWindow(const std::string& caption);
  bool ClosePlainWindow(const std::string& caption);

  // Welcome window: a new caption (opening it again if closed) or closed.
  void SetWelcomeCaption(const std::string& caption);
  void CloseWelcome();

  // Sets a member's ignored state and the ignore box of an open member window.
  void SetIgnored(const std::string& name, bool ignored);

  // True when an MDI child whose caption contains the part exists.
  bool HasWindowWithCaption(const std::string& caption_part) const;

  // Events from the windows.
  void OnOwnerEnter(HWND input);                  // CR in an input box
  void OnKeywordEnter(HWND keyword_box);          // CR in the keyword box
  void OnRoomListDoubleClick(HWND list);          // double-click on a room list
  void OnTimer(UINT_PTR timer_id);                // delayed member window
  void OnIgnoreBoxClicked(HWND member_window);    // BN_CLICKED of an ignore box
  void OnChildSized(HWND child);                  // lay out a room's controls
  void OnChildDestroyed(HWND child);

 private:
  void AddLine(RoomWindows& room, const std::string& sender, const std::string& text);
  void AddListEntry(RoomWindows& room, Member& member);
  RoomWindows* FindRoomByName(const std::string& name);
  RoomWindows* FindRoomByControl(HWND control);
  HWND CreateMdiChild(const std::string& caption, int x, int y, int width, int height);
  void OpenMemberWindow(const std::string& name);
  void BringForward(HWND child);

  RecordArena arena_;
  MemberRegistry members_;
  TranscriptHistory history_;
  HINSTANCE instance_ = nullptr;
  std::string owner_;
  HWND frame_ = nullptr;
  HWND mdi_client_ = nullptr;
  HWND keyword_box_ = nullptr;
  HWND welcome_ = nullptr;
  std::map<HWND, RoomWindows> rooms_;
  std::map<std::string, HWND> member_windows_;   // member name -> window
  std::map<HWND, std::string> member_of_window_;  // window -> member name
  std::map<HWND, HWND> ignore_boxes_;             // member window -> box
  std::map<UINT_PTR, std::string> pending_member_windows_;
  UINT_PTR next_timer_id_ = 100;
  unsigned member_window_delay_ms_ = 50;
  std::string last_keyword_;
  int rooms_opened_ = 0;
  size_t history_limit_ = 0;
  size_t input_limit_ = 0;
  bool keep_member_breaks_ = false;
  std::map<std::string, HWND> plain_windows_;  // caption -> window
};

Simulator& TheSimulator();

// A note for the person or harness watching: stderr, flushed.
void Note(const std::string& text);
