#include "commands/permi_x.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "commands/name_patterns.h"
#include "commands/name_reading.h"
#include "commands/replies.h"
#include "state/text.h"

namespace vornic::permi_x {
namespace {

// "30m", "12h", "7d": 1 to 999 minutes, hours or days, at most 365 days.
std::optional<std::int64_t> DurationMinutes(std::string_view text) {
  constexpr std::int64_t kMostMinutes = 365 * 24 * 60;
  if (text.size() < 2 || text.size() > 4) return std::nullopt;
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits[0] == '0')
    return std::nullopt;
  const std::int64_t count = std::stoll(std::string(digits));
  std::int64_t unit = 0;
  switch (text.back()) {
    case 'm': unit = 1; break;
    case 'h': unit = 60; break;
    case 'd': unit = 24 * 60; break;
    default: return std::nullopt;
  }
  if (count * unit > kMostMinutes) return std::nullopt;
  return count * unit;
}

// The pattern entries of the list, read again only when the list may have
// changed (each change is saved, and a save grows the file's revision),
// and which of them fit each sender: the catch runs on every line, and a
// room's members speak again and again.
struct Kept : FeatureState {
  explicit Kept(StepServices& services) : permi(services.parts.lists.permi) {}
  const NamePatternIndex& Patterns(const StringList& list) {
    const std::pair<std::uint64_t, std::size_t> now{permi.Revision(), list.size()};
    if (builtFor != now) {
      patterns = NamePatternIndex(list);
      builtFor = now;
      fits.clear();
    }
    return patterns;
  }
  // NamePatternIndex::FitsOf for `sender`, remembered.
  struct Fits {
    std::string sender;
    std::vector<bool> each;
    bool any = false;
  };
  const Fits& FitsOf(const std::string& sender) {
    auto known = fits.find(sender);
    if (known != fits.end()) return known->second;
    if (fits.size() >= kSendersKept) fits.clear();
    Fits made{sender, patterns.FitsOf(sender)};
    made.any = std::find(made.each.begin(), made.each.end(), true) != made.each.end();
    return fits.emplace(sender, std::move(made)).first->second;
  }
  // Senders remembered at most; past it they are read again as they speak.
  static constexpr std::size_t kSendersKept = 4096;
  const ListFile& permi;
  NamePatternIndex patterns;
  std::optional<std::pair<std::uint64_t, std::size_t>> builtFor;
  std::unordered_map<std::string, Fits> fits;
};

std::string AddedNotice(Step& step, const std::string& name, std::optional<std::int64_t> end,
                        std::string_view duration) {
  // "!pxfor" is Vornic's own: its notice names the case.
  return end ? Joined({"User [ ", name, " ] added to permi-x for [ ", duration, " ]",
                       CaseTag(step.Log())})
             : Joined({"User [ ", name, " ] added to permi-x"});
}

// "!px Troll*": the pattern listed as typed, and the room's members it
// fits ignored, each once, from one read of the room list; the owner never,
// and a trusted member spared, as the pattern's catch does. A pattern that
// fits the owner, the trusted or common names is warned of, and listed all
// the same (docs/BEHAVIOUR.md, "Name patterns").
void PermiXPattern(Step& step, const std::string& typed, std::optional<std::int64_t> end,
                   std::string_view duration) {
  const NamePattern pattern(typed);
  const std::string owner = step.Host().OwnerScreenName();
  std::vector<UndoStep> walked;
  std::vector<std::string> caught;
  // While no one welcome window names the owner, the owner may be anyone.
  if (!owner.empty()) {
    std::vector<std::string> seen{ClientNameKey(owner)};
    for (const std::string& member : step.Host().RoomMemberNames(step.Line().said.room)) {
      const std::string key = ClientNameKey(member);
      if (key.empty() || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      seen.push_back(key);
      if (!pattern.Fits(member)) continue;
      if (step.Spared(member, Joined({"permi-x: ", typed}))) continue;
      std::string name = member;
      step.Timed().DropLift(name);  // the owner's word on him
      if (step.SetIgnored(name, true, NameMatch::Exact) != IgnoreOutcome::Done) continue;
      walked.push_back({UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt});
      caught.push_back(name);
    }
  }
  step.Lists().AppendPermi(step.Line().said.room, std::move(walked), typed, end,
                           [&] { step.Post(AddedNotice(step, typed, end, duration)); });
  if (const auto warning = BroadPatternWarning(typed, owner, step.Program().trustedNames)) {
    step.Post(*warning);
  }
  for (const std::string& name : caught) {
    step.Post(Joined({"User [ ", name, step.RandomTail(PermiCatchReplies)}));
  }
}

// "!px" and "!pxfor": the member ignored, the name he was taken by put on
// permi-x, counted, answered and saved. `end` (with its text as typed)
// for a timed entry; none makes the entry permanent.
void PermiX(Step& step, const std::string& typed, std::optional<std::int64_t> end,
            std::string_view duration) {
  if (IsNamePattern(typed)) {
    PermiXPattern(step, typed, end, duration);
    return;
  }
  std::string name = typed;
  std::vector<UndoStep> walked;
  if (step.SetIgnored(name, true) == IgnoreOutcome::Done) {
    walked.push_back({UndoStep::Kind::Ignored, name, UndoList::Permi, std::nullopt});
  }
  step.Lists().AppendPermi(step.Line().said.room, std::move(walked), name, end,
                           [&] { step.Post(AddedNotice(step, name, end, duration)); });
}

void AddToPermiList(Step& step, const std::string& typed) {
  PermiX(step, typed, std::nullopt, {});
}

void RemoveFromPermiList(Step& step, const std::string& typed) {
  if (step.Program().permiList.empty()) return;
  std::string name = typed;
  step.SetIgnored(name, false);
  const std::string notice = Joined({"User [ ", name, " ] removed from permi-x list"});
  step.Lists().RemoveContaining(step.Line().said.room, UndoList::Permi, name,
                                [&] { step.Post(notice); });
}

// Whether a pattern that fits `sender` may catch him: never the owner, nor
// anyone while no welcome window names the owner; a trusted member is
// spared. An exact entry keeps its rule: it catches whoever it names.
bool PatternMayCatch(Step& step, const std::string& sender, const std::string& entry) {
  const std::string owner = step.Host().OwnerScreenName();
  if (owner.empty() || ClientNameKey(owner) == ClientNameKey(sender)) return false;
  return !step.Spared(sender, Joined({"permi-x: ", entry}));
}

void CatchPermiListed(Step& step, const std::string&) {
  // A member ignored since this line was read is not caught again: a
  // burst of his lines read before then, or a second entry of his name,
  // would only switch his box off and on (docs/BEHAVIOUR.md).
  const StringList& permiList = step.Program().permiList;
  HandledLine& line = step.Line();
  Kept& kept = step.Kept<Kept>();
  const NamePatternIndex& patterns = kept.Patterns(permiList);
  // Which patterns fit the sender, remembered for him (and asked again
  // should a catch hand him back under another spelling). Every entry is
  // compared exactly as it always was; a pattern entry also catches the
  // names it fits, and only a sender some pattern fits walks them.
  const Kept::Fits* fits = patterns.empty() ? nullptr : &kept.FitsOf(line.sender);
  std::size_t cursor = 0;
  for (std::size_t i = 0; i < permiList.size(); ++i) {
    if (permiList[i] != line.sender) {
      if (fits == nullptr || !fits->any) continue;
      if (patterns.At(i, permiList[i], cursor) == nullptr || !fits->each[cursor]) continue;
      if (!PatternMayCatch(step, line.sender, permiList[i])) continue;
    }
    if (step.IgnoredSince(line.sender)) continue;
    if (step.CatchHeld(line.sender)) continue;
    step.Log().Record(LogEvent::PermiCatch, line.sender, permiList[i]);
    if (step.SetIgnored(line.sender, true, NameMatch::Exact) == IgnoreOutcome::Done) {
      step.Journal(LogEventName(LogEvent::PermiCatch),
                   {{UndoStep::Kind::Ignored, line.sender, UndoList::Permi, std::nullopt}});
    }
    const std::string_view tail = step.RandomTail(PermiCatchReplies);
    step.Post(Joined({"User [ ", line.sender, tail}));
    if (fits != nullptr && fits->sender != line.sender) fits = &kept.FitsOf(line.sender);
  }
}

void AddToPermiListFor(Step& step, const std::string& durationAndName) {
  // "DURATION NAME": the name starts after the blank that ends the
  // duration, as a command's argument does after its blank.
  const std::size_t blank = durationAndName.find(' ');
  const std::string typedDuration = durationAndName.substr(0, blank);
  // "1M" may mean a month to the owner: only a lower-case "m" is minutes.
  const std::string duration =
      typedDuration.ends_with('M') ? std::string() : LowerText(typedDuration);
  const std::string name =
      blank == std::string::npos ? std::string() : durationAndName.substr(blank + 1);
  const std::optional<std::int64_t> minutes = DurationMinutes(duration);
  if (!minutes) {
    step.Post("Give a time such as 30m, 12h or 7d, as in !pxfor 7d name");
    return;
  }
  if (TrimBlanks(name).empty()) return;  // as for "!px", a blank name changes nothing
  PermiX(step, name, step.Timed().EndAfter(*minutes), duration);
}

constexpr StepRow kRows[] = {
    {"!px *", AddToPermiList, "Permi-x someone", true},
    {"!unpx *", RemoveFromPermiList, "Take someone off the Permi-x list", true},
    {"", CatchPermiListed, ""},
};

constexpr StepRow kTimedRows[] = {
    {"!pxfor *", AddToPermiListFor, "Permi-x someone for a while (30m, 12h, 7d)", true},
};

}  // namespace

constexpr StepGroup kSteps{kRows, MakeKept<Kept>};
constexpr StepGroup kTimedSteps{kTimedRows, MakeKept<Kept>};

}  // namespace vornic::permi_x
