#include "commands/ignore_record.h"

namespace vornic {

void RecordIgnore(ModerationLog& log, bool ignored, IgnoreOutcome outcome,
                  const std::string& name) {
  if (outcome == IgnoreOutcome::Done) {
    log.Record(ignored ? LogEvent::Ignore : LogEvent::Unignore, name, name);
    return;
  }
  // The name is the member's full one only when an entry was taken.
  const bool taken =
      outcome == IgnoreOutcome::NoMemberWindow || outcome == IgnoreOutcome::BoxUnchanged;
  log.Record(ignored ? LogEvent::IgnoreFailed : LogEvent::UnignoreFailed,
             taken ? name : std::string(), name + ": " + std::string(IgnoreFailure(outcome)));
}

}  // namespace vornic
