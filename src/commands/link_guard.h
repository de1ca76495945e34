#pragma once
// The link guard (docs/BEHAVIOUR.md, "The link guard"): off until the owner
// turns it on; a member's line holding an aol:// keyword or a web address
// that points anywhere but the places allowed (the private rooms the owner
// went to by "!pr" since Vornic started, and the places the owner listed
// with "!linkallow", "link-allow.txt") is caught, and he is ignored for
// `minutes`. Its commands and its catch are the rows of links::kSteps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/step.h"
#include "state/settings_store.h"

namespace vornic {

struct LinkSettings {
  GuardMode mode = GuardMode::Off;
  int minutes = 10;  // 1-1440
  bool operator==(const LinkSettings&) const = default;
};

// The settings as stored under HKCU\Software\Vornic\Guard ("links" is
// "on", "watch" or "off"; "linkMinutes" decimal text).
LinkSettings ReadLinkSettings(SettingsStore& guard);
void WriteLinkSettings(SettingsStore& guard, const LinkSettings& settings);

// A link as the guard reads it.
struct FoundLink {
  enum class Kind { Web, Aol };
  Kind kind = Kind::Web;
  // Lowered: a web address's host without "www." ("example.com"), or the
  // aol:// keyword as a word of the line ("aol://2719:2-2-mine").
  std::string place;
  bool operator==(const FoundLink&) const = default;
};

// The links in a lowered line, in their order. A web address is one with
// "http://", "https://" or "www.", or a name of dotted parts ending in a
// common top-level name ("example.com"), also written with the usual
// disguises: "example dot com", "example(dot)com", "example . com",
// "example .com". A dot right after a word with a blank after it ends a
// sentence ("ok. com" is no address), and a word that only holds an
// address-like part ("example.comedy", "e.g.", "3.5", "Mr.Smith") is none.
std::vector<FoundLink> LinksIn(std::string_view lowered);
// False when the lowered line's code points can hold no link, so that most
// lines are never read word by word.
bool MayHoldLink(std::u32string_view lowered);

// The place an allow entry names, as typed ("example.org",
// "http://www.example.org/x", "aol://2719:2-2-mine"); none when it names
// no link.
std::optional<FoundLink> LinkPlaceOf(std::string_view typed);

// Whether `found` points at `allowed`: the same keyword, or the same host
// or one below it ("www.shop.example.org" for "example.org").
bool LinkPointsAt(const FoundLink& found, const FoundLink& allowed);

// The private room of `room`'s name, as a link to it reads.
FoundLink PrivateRoomLink(std::string_view room);

}  // namespace vornic

namespace vornic::links {

// "!links", "!links *", "!linkallow *", "!linkunallow *", the note of the
// owner's private rooms and the catch, after the guards before it.
extern const StepGroup kSteps;

}  // namespace vornic::links
