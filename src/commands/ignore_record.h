#pragma once
// What the moderation log records of an ignore or unignore: "ignore" or
// "unignore" only when the box reached its state, else "...-failed" with
// the reason (see moderation_log.h).
#include <string>

#include "commands/moderation_log.h"
#include "host/member_ignore.h"

namespace vornic {

// `name` is the name as the ignore handed it back.
void RecordIgnore(ModerationLog& log, bool ignored, IgnoreOutcome outcome,
                  const std::string& name);

}  // namespace vornic
