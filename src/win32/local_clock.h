#pragma once
// The system's local time, for the moderation log.
#include "state/log_line.h"

namespace vornic {

LocalTime LocalNow();

}  // namespace vornic
