#pragma once
// What the bar says when welcome windows disagree about who the owner is.
#include <string>
#include <vector>

namespace vornic {

// "" when there is no dispute; otherwise why owner commands are refused,
// quoting each caption.
std::string OwnerDisputeWarning(const std::vector<std::string>& captions);

}  // namespace vornic
