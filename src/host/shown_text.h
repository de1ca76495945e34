#pragma once
// What the client makes of a text typed into its input box: it may cut the
// text at its input limit, and shows "?" for each character its code page
// cannot hold. Our own notices must be known in that form too, or their
// echo is taken for a line the owner typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace vornic {

// Clients cut far later than this; a head shorter than this is taken for
// a short line of the owner's own, not for a cut form.
inline constexpr std::size_t kShortestCutForm = 16;

// Whether `shown` may be the client's form of `typed`: equal to it, or to a
// head of it (cut) at least kShortestCutForm characters long, where a "?" of
// `shown` stands for any one character. Compared by code points; an empty
// `shown` is no form of anything.
bool MayBeShownFormOf(std::string_view shown, std::string_view typed);
// The same over texts already decoded (DecodeUtf8), for one text tested
// against many.
bool MayBeShownFormOf(std::u32string_view shown, std::u32string_view typed);

}  // namespace vornic
