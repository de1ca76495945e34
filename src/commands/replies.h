#pragma once
// The fixed texts the program says in the chat room.
#include <array>
#include <string>
#include <string_view>

namespace vornic {

// The version the banner announces and the moderation log's start records.
inline constexpr std::string_view ProgramVersion = "1.0";

// "»" is written as its UTF-8 bytes so the source encoding does not matter.
inline constexpr std::string_view NoticePrefix =
    "<font face=ArialN><font color=#000066>\xC2\xBB\xC2\xBB\xC2\xBB ";
inline constexpr std::string_view BannerNotice =
    "<font face=ArialN><font color=#000066>\xC2\xBB\xC2\xBB\xC2\xBB "
    "Vornic 1.0";
static_assert(BannerNotice.ends_with(ProgramVersion));

// NoticePrefix + message.
std::string Notice(std::string_view message);

// Reply tails, numbered 1 to 5 by their position + 1. A reply is the
// prefix + "User [ " + a screen name + a tail.
inline constexpr std::array<std::string_view, 5> PermiCatchReplies = {
    " ] caught by permi-x",
    " ] you back again?  x'ed again!",
    " ] got shutout by my permi-x",
    " ] you have been permi-xed)",
    " ] your evil plans have been foiled again by my permi-x",
};
inline constexpr std::array<std::string_view, 5> IgnoreReplies = {
    " ] stfu!",
    " ] you still talking?",
    " ] put a sock in it",
    " ] did I say you could talk?",
    " ] no speaky for you!",
};
inline constexpr std::array<std::string_view, 5> UnignoreReplies = {
    " ] you may speak yet again",
    " ] has been unignored",
    " ] take that sock outta yo mouth foo",
    " ] don't make me regret taking you off ignore",
    " ] has been unx'ed",
};

}  // namespace vornic
