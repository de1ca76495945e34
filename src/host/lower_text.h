#pragma once
// Lower-casing and containment for texts read from the AOL client's windows.
// Texts are UTF-8; the letters lowered are those the ANSI code pages hold
// (ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic), so that "JOHN" and
// "ÉRIC" compare with "john" and "éric".
#include <string>
#include <string_view>

namespace vornic {

// Lowers the capitals named above; every other byte is copied unchanged,
// malformed UTF-8 included.
std::string HostLowerText(std::string_view text);

// True when `needle` occurs in `haystack`, both lowered. An empty haystack
// contains nothing; an empty needle is contained in every non-empty haystack.
bool HostContainsText(std::string_view haystack, std::string_view needle);

}  // namespace vornic
