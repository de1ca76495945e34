#include "commands/link_guard.h"

#include <algorithm>

#include "commands/content_catch.h"
#include "commands/guard_commands.h"
#include "commands/guard_numbers.h"
#include "state/text.h"

namespace vornic {
namespace {

constexpr GuardNumber<LinkSettings> kNumbers[] = {
    {"linkMinutes", &LinkSettings::minutes, 1, 1440}};

// The top-level names an address without "http" or "www." must end in to
// count: those adverts use, and no common English word ("to", "me", "in",
// "is", "so", "us", "at" are left out: "thanks.so" is a typo, not a link).
constexpr std::string_view kTopNames[] = {
    "com", "net", "org", "info", "biz", "co", "io", "tv", "ly", "gg", "cc", "ws",
    "xyz", "ru", "uk", "de", "fr", "nl", "ca", "au", "jp", "cn", "br", "online",
    "site", "club", "shop", "store", "gl", "fm", "nu", "tk", "pw", "su"};

constexpr std::string_view kAol = "aol://";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineBlanks = " \t\r\n";

// Built anew, not replaced in place: GCC 12 gives a false -Wrestrict alarm
// on std::string::replace.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (std::size_t found = text.find(from); found != std::string_view::npos;
       found = text.find(from, at)) {
    out.append(text.substr(at, found - at));
    out.append(to);
    at = found + from.size();
  }
  out.append(text.substr(at));
  return out;
}

// The line with its dots undisguised: "(dot)" and the like, and the word
// "dot" between blanks, read as dots; and the blanks around a dot that has
// a blank before it dropped ("example . com", "example .com"). A dot with a
// blank only after it ends a sentence and keeps it.
std::string Undisguised(std::string_view lowered) {
  std::string text(lowered);
  if (text.find("dot") != std::string::npos) {
    for (const std::string_view marker : {"(dot)", "[dot]", "{dot}", "<dot>"}) {
      if (text.find(marker) != std::string::npos) text = ReplaceAll(text, marker, ".");
    }
    // Twice: a blank ends one " dot " and starts the next ("a dot dot com").
    for (int pass = 0; pass < 2; ++pass) text = ReplaceAll(text, " dot ", " . ");
  }
  if (text.find(" .") == std::string::npos && text.find("\t.") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '.') {
      const std::size_t kept = out.find_last_not_of(kBlanks);
      if (kept != std::string::npos && kept + 1 < out.size()) {
        out.resize(kept + 1);
        out += '.';
        while (at + 1 < text.size() && kBlanks.find(text[at + 1]) != std::string_view::npos) ++at;
        continue;
      }
    }
    out += text[at];
  }
  return out;
}

// A word without the marks around it: "(example.com)," is "example.com".
std::string_view Bare(std::string_view word) {
  const std::size_t first = word.find_first_not_of("([{<\"'`*");
  if (first == std::string_view::npos) return {};
  const std::size_t last = word.find_last_not_of(")]}>\"'`*,;:!?.");
  if (last == std::string_view::npos || last < first) return {};
  return word.substr(first, last - first + 1);
}

// The host of an address: up to its path, query, fragment or port.
std::string_view HostOf(std::string_view address) {
  return address.substr(0, address.find_first_of("/?#:"));
}

// Dotted parts of letters, digits and hyphens, two at least.
bool DottedName(std::string_view host, bool knownTopName) {
  std::size_t parts = 0;
  std::string_view last;
  for (std::size_t at = 0; at <= host.size();) {
    const std::size_t dot = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, dot - at);
    if (part.empty()) return false;
    for (const char c : part) {
      const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
      if (!allowed) return false;
    }
    ++parts;
    last = part;
    at = dot + 1;
  }
  if (parts < 2) return false;
  return !knownTopName || std::find(std::begin(kTopNames), std::end(kTopNames), last) !=
                              std::end(kTopNames);
}

std::string WithoutWww(std::string_view host) {
  return std::string(host.starts_with("www.") ? host.substr(4) : host);
}

// The link a word of the undisguised line is, if any.
std::optional<FoundLink> LinkOfWord(std::string_view word) {
  if (const std::size_t aol = word.find(kAol); aol != std::string_view::npos) {
    if (aol + kAol.size() == word.size()) return std::nullopt;
    return FoundLink{FoundLink::Kind::Aol, std::string(word.substr(aol))};
  }
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!word.starts_with(scheme)) continue;
    const std::string host = WithoutWww(HostOf(word.substr(scheme.size())));
    if (host.empty()) return std::nullopt;
    return FoundLink{FoundLink::Kind::Web, host};
  }
  const std::string_view host = HostOf(word);
  if (host.starts_with("www.") && DottedName(host, false)) {
    return FoundLink{FoundLink::Kind::Web, WithoutWww(host)};
  }
  if (DottedName(host, true)) return FoundLink{FoundLink::Kind::Web, WithoutWww(host)};
  return std::nullopt;
}

}  // namespace

LinkSettings ReadLinkSettings(SettingsStore& guard) {
  return ReadGuardSettings<LinkSettings>(guard, "links", kNumbers);
}

void WriteLinkSettings(SettingsStore& guard, const LinkSettings& settings) {
  WriteGuardSettings<LinkSettings>(guard, "links", kNumbers, settings);
}

bool MayHoldLink(std::u32string_view lowered) {
  // Every link holds a dot, "://" or the word "dot"; most lines none.
  return lowered.find(U'.') != std::u32string_view::npos ||
         lowered.find(U"://") != std::u32string_view::npos ||
         lowered.find(U"dot") != std::u32string_view::npos;
}

std::vector<FoundLink> LinksIn(std::string_view lowered) {
  std::vector<FoundLink> links;
  const std::string text = Undisguised(lowered);
  const std::string_view view = text;
  for (std::size_t at = 0; at < view.size();) {
    const std::size_t start = view.find_first_not_of(kLineBlanks, at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(view.find_first_of(kLineBlanks, start), view.size());
    if (auto link = LinkOfWord(Bare(view.substr(start, end - start)))) {
      links.push_back(std::move(*link));
    }
    at = end;
  }
  return links;
}

std::optional<FoundLink> LinkPlaceOf(std::string_view typed) {
  std::string lowered = LowerText(TrimBlanks(typed));
  // A keyword is typed whole, blanks and all: a room's name may hold them.
  if (const std::size_t aol = lowered.find(kAol); aol != std::string::npos) {
    lowered = lowered.substr(aol);
    std::erase_if(lowered, [](char c) { return c == ' ' || c == '\t'; });
  }
  std::vector<FoundLink> links = LinksIn(lowered);
  if (links.empty()) return std::nullopt;
  return links.front();
}

bool LinkPointsAt(const FoundLink& found, const FoundLink& allowed) {
  if (found.kind != allowed.kind) return false;
  if (found.place == allowed.place) return true;
  return found.kind == FoundLink::Kind::Web && found.place.size() > allowed.place.size() &&
         found.place.ends_with(allowed.place) &&
         found.place[found.place.size() - allowed.place.size() - 1] == '.';
}

FoundLink PrivateRoomLink(std::string_view room) {
  std::string name = LowerText(TrimBlanks(room));
  std::erase_if(name, [](char c) { return c == ' ' || c == '\t'; });
  return FoundLink{FoundLink::Kind::Aol, Joined({kAol, "2719:2-2-", name})};
}

}  // namespace vornic

namespace vornic::links {
namespace {

// The settings, read once at start; the private rooms the owner went to
// since; the allowed places as read from the list, read again only when
// the list changes.
struct Kept : FeatureState {
  explicit Kept(StepServices& services) : settings(ReadLinkSettings(services.parts.guard)) {}
  LinkSettings settings;
  std::vector<FoundLink> privateRooms;
  StringList placesReadFrom;
  std::vector<FoundLink> places;
};

std::string LinkNumbers(const LinkSettings& links) {
  return Joined({"ignored for [ ", std::to_string(links.minutes), " ] min"});
}

std::optional<LinkSettings> ParseLinkNumbers(std::string_view text, LinkSettings settings) {
  return ParseGuardNumbers<LinkSettings>(text, settings, kNumbers);
}

constexpr CountingGuard<LinkSettings> kGuard{
    "Link guard", "Link guard: on, watch, off, or minutes, as in !links 10", LinkNumbers,
    WriteLinkSettings, ParseLinkNumbers};

void TellLinkGuard(Step& step, const std::string&) {
  TellGuard(step, kGuard, step.Kept<Kept>().settings);
}

void SetLinkGuard(Step& step, const std::string& argument) {
  SetGuard(step, kGuard, step.Kept<Kept>().settings, argument);
}

// The answers never name the place: what the room is told must not spread
// a link.
void AllowPlace(Step& step, const std::string& typed) {
  if (!LinkPlaceOf(typed)) {
    step.Post("Not a link: give an aol:// keyword or a web address, as in !linkallow example.org");
    return;
  }
  const bool added = step.Lists().AllowLinkOnce(step.Line().said.room, std::string(TrimBlanks(typed)));
  step.Post(added ? "Link place added to the allowed places" : "That link place is allowed already");
}

void UnallowPlace(Step& step, const std::string& typed) {
  const std::optional<FoundLink> wanted = LinkPlaceOf(typed);
  const std::string lowered = LowerText(TrimBlanks(typed));
  const bool taken = step.Lists().UnallowLinks(step.Line().said.room, [&](const std::string& entry) {
    if (LowerText(TrimBlanks(entry)) == lowered) return true;
    const std::optional<FoundLink> listed = LinkPlaceOf(entry);
    return wanted && listed && *listed == *wanted;
  });
  step.Post(taken ? "Link place taken off the allowed places" : "That link place was not allowed");
}

// "!pr" ran for the owner's own typing: a link to that room is his.
void NotePrivateRoom(Step& step, Kept& kept) {
  HandledLine& line = step.Line();
  if (!line.typedByOwner.value_or(false)) return;
  if (line.loweredPoints.substr(0, 4) != U"!pr ") return;
  const std::string room = TextFromCharacter(line.said.text, 5);
  if (TrimBlanks(room).empty()) return;
  const FoundLink link = PrivateRoomLink(room);
  if (std::find(kept.privateRooms.begin(), kept.privateRooms.end(), link) ==
      kept.privateRooms.end()) {
    kept.privateRooms.push_back(link);
  }
}

bool Allowed(Kept& kept, const StringList& listed, const FoundLink& found) {
  if (kept.placesReadFrom != listed) {
    kept.placesReadFrom = listed;
    kept.places.clear();
    for (const std::string& entry : listed) {
      if (auto place = LinkPlaceOf(entry)) kept.places.push_back(std::move(*place));
    }
  }
  auto at = [&](const FoundLink& allowed) { return LinkPointsAt(found, allowed); };
  return std::any_of(kept.privateRooms.begin(), kept.privateRooms.end(), at) ||
         std::any_of(kept.places.begin(), kept.places.end(), at);
}

void CatchLinks(Step& step, const std::string&) {
  Kept& kept = step.Kept<Kept>();
  NotePrivateRoom(step, kept);
  if (kept.settings.mode == GuardMode::Off) return;
  const std::u32string& lowered = step.Line().loweredPoints;
  if (!MayHoldLink(lowered)) return;
  for (const FoundLink& found : LinksIn(EncodeUtf8(lowered))) {
    if (Allowed(kept, step.Program().linkPlaces, found)) continue;
    // What kind of link, never the link: the notice must not spread it.
    const std::string detail =
        found.kind == FoundLink::Kind::Aol ? "an aol:// keyword" : "a web address";
    CatchContent(step, kept.settings.mode,
                 {"links", LogEvent::LinkCatch, detail, kept.settings.minutes, "posting links"});
    return;
  }
}

// After the guards before it, so that no line's steps above change
// (docs/BEHAVIOUR.md, "The link guard").
constexpr StepRow kRows[] = {
    {"!links", TellLinkGuard, "Tells whether the link guard is on, watching or off"},
    {"!links *", SetLinkGuard, "Link guard: on, watch, off, or minutes ignored (!links 10)"},
    {"!linkallow *", AllowPlace, "Allow links to a place (!linkallow example.org)", true},
    {"!linkunallow *", UnallowPlace, "Allow links to a place no longer", true},
    {"", CatchLinks, ""},
};

}  // namespace

constexpr StepGroup kSteps{kRows, MakeKept<Kept>};

}  // namespace vornic::links
