#pragma once
// The simulator's --practice: the practice Vornic ("vornic.exe --practice",
// from the simulator's own folder) started beside the simulator once its
// windows are up, and ended with it, as Vornic's Exit ends it: its bar is
// asked to close (Vornic then stores what it holds and says goodbye in the
// room), and only one that is still there after 10 seconds is ended by
// force. So the Start-menu entry "Practise in the room simulator" is one
// program to start and one window to close.
#include <windows.h>

class PracticeVornic {
 public:
  PracticeVornic() = default;
  ~PracticeVornic();
  PracticeVornic(const PracticeVornic&) = delete;
  PracticeVornic& operator=(const PracticeVornic&) = delete;

  // False when vornic.exe could not be started.
  bool Start();
  // Ends it, if it still runs.
  void End();

 private:
  PROCESS_INFORMATION process_{};
};
