#pragma once
// Going somewhere in the AOL client by typing into its toolbar's keyword box.
#include <string>

#include "host/window_system.h"

namespace vornic {

// Types `keyword` into the keyword box, then a space and a carriage return.
// Does not pump.
void OpenKeyword(WindowSystem& windows, const std::string& keyword);

// Opens (or brings forward) the private chat room `room`. Does not pump.
void EnterPrivateRoom(WindowSystem& windows, const std::string& room);

}  // namespace vornic
