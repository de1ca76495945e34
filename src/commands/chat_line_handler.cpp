#include "commands/chat_line_handler.h"

#include <algorithm>
#include <utility>

#include "commands/raid_mode.h"
#include "commands/step_table.h"
#include "state/text.h"

namespace vornic {

std::span<const CommandListItem> ChatLineHandler::CommandList() {
  static const std::vector<CommandListItem> items = [] {
    std::vector<CommandListItem> listed;
    for (const StepGroup* group : StepTable()) {
      for (const StepRow& row : group->rows) {
        if (!row.pattern.empty()) listed.push_back({row.pattern, row.description});
      }
    }
    std::sort(listed.begin(), listed.end(),
              [](const CommandListItem& a, const CommandListItem& b) { return a.pattern < b.pattern; });
    return listed;
  }();
  return items;
}

ChatLineHandler::ChatLineHandler(ProgramState& state, SettingsStore& settings,
                                 ListFiles& lists, ChatHost& host, AppWindows& windows,
                                 ReservedHandlePassword& password, RandomSource& random,
                                 ModerationLog& log, TimedEnds& timed, SettingsStore& guard,
                                 TimedNamesFile* strikes)
    : services_(
          {state, settings, lists, host, windows, password, random, log, timed, guard, strikes}) {
  // What each feature keeps is made once, in the table's order; groups of
  // one feature share theirs. Every pattern is read once: every line is
  // tested against them all.
  std::vector<std::pair<decltype(StepGroup::makeKept), FeatureState*>> made;
  for (const StepGroup* group : StepTable()) {
    FeatureState* kept = nullptr;
    if (group->makeKept) {
      const auto known = std::find_if(made.begin(), made.end(), [&](const auto& one) {
        return one.first == group->makeKept;
      });
      if (known != made.end()) {
        kept = known->second;
      } else {
        kept_.push_back(group->makeKept(services_));
        kept = kept_.back().get();
        made.emplace_back(group->makeKept, kept);
      }
    }
    for (const StepRow& row : group->rows) {
      steps_.push_back({&row, WildcardPattern(row.pattern), kept});
    }
  }
}

const ChatLine& ChatLineHandler::WeighedAfterNotice(const ChatLine& said, ChatLine& copy) {
  AfterNotice& after = afterNotice_;
  if (!after.active || said.room != after.room || said.readAt != after.readAt) {
    after.active = false;
    return said;
  }
  if (after.first.empty()) after.first = said.sender;
  after.own = after.own && said.sender == after.first;
  copy = said;
  copy.ownLine = after.own;
  copy.madeBy = after.own ? std::string() : after.first;
  return copy;
}

void ChatLineHandler::OnChatLine(const ChatLine& read) {
  ChatLine weighed;
  const ChatLine& said = WeighedAfterNotice(read, weighed);
  // Our own notice coming back: it is neither a command nor to be caught.
  // It comes back as the owner's line; a member repeating it is not skipped.
  // Without a welcome window the owner is unknown, and the text alone must
  // do, or a caught reply could catch its own echo again and again.
  // The line is decoded once, for the echoes and, lowered, for every step.
  std::u32string points = DecodeUtf8(said.text);
  EchoFilter& echoes = services_.echoes;
  if (echoes.IsPending(points) && IsEchoSender(said.sender)) {
    echoes.Consume(points);
    // Only a notice that is its line's own: one a member's text made could
    // be followed by more of his text.
    if (said.ownLine) afterNotice_ = {said.room, said.readAt, true, {}, true};
    return;
  }

  currentRoom_ = said.room;
  for (char32_t& point : points) point = LowerCodePoint(point);
  SettingsStore& settings = services_.parts.settings;
  HandledLine line{said, std::move(points), said.sender, settings.Read("handle"),
                   settings.Read("private"), std::nullopt};
  // A line may run more than one step ("!handle " with its blank is both
  // "!handle *" and "!handle?"); each step that runs records the line once.
  for (const Walked& walked : steps_) {
    const StepRow& row = *walked.row;
    if (row.run == nullptr) continue;
    Step step(services_, line, walked.kept);
    if (row.pattern.empty()) {
      const CaseScope acted(services_.parts.log);  // what a catch does is one case
      row.run(step, {});
      continue;
    }
    if (!walked.pattern.Matches(line.loweredPoints)) continue;
    const std::size_t star = row.pattern.find('*');
    const std::string argument =
        star == std::string_view::npos ? std::string() : TextFromCharacter(said.text, star + 1);
    if (row.needsArgument && TrimBlanks(argument).empty()) continue;
    if (!StartsOwnerCommand(line)) continue;
    const CaseScope acted(services_.parts.log);  // what a command does is one case
    row.run(step, argument);
  }
  currentRoom_ = kFrontRoom;
}

void ChatLineHandler::RunDue() { raid_mode::EndIfQuiet(services_); }

bool ChatLineHandler::PostLine(const std::string& line, WindowHandle room) {
  return services_.PostLine(line, room);
}

bool ChatLineHandler::StartsOwnerCommand(HandledLine& line) {
  ChatHost& host = services_.parts.host;
  ModerationLog& log = services_.parts.log;
  // The owner is read afresh for every command the line matches
  // (docs/BEHAVIOUR.md, "Who is the owner, and when").
  const std::string owner = host.OwnerScreenName();
  // With no welcome window the owner's name is empty, and that is nobody.
  if (owner.empty() || owner != line.said.sender) return false;
  if (!line.typedByOwner) {
    line.typedByOwner = host.TypedByOwner(line.said.room, line.said.text, line.said.readAt);
    if (!*line.typedByOwner) {
      log.Record(LogEvent::CommandUnseen, line.said.sender, line.said.text);
      services_.parts.windows.TellCommandUnseen(line.said.text);
    }
  }
  if (!*line.typedByOwner) return false;
  services_.parts.windows.TellCommandRan();
  log.Record(LogEvent::Command, line.said.sender, line.said.text);
  return true;
}

bool ChatLineHandler::IsEchoSender(const std::string& sender) {
  const std::string owner = services_.parts.host.OwnerScreenName();
  return owner.empty() || owner == sender;
}

void ChatLineHandler::GuardSettingsChanged() {
  for (const std::unique_ptr<FeatureState>& kept : kept_) kept->SettingsChanged();
}

}  // namespace vornic
