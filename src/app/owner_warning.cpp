/*
 * Builds the warning as a single line, each caption quoted after a blank, and gives an empty text
 * for no captions.
 */
#include "app/owner_warning.h"

namespace vornic {

std::string OwnerDisputeWarning(const std::vector<std::string>& captions) {
  if (captions.empty()) return "";
  std::string text = "Owner commands are refused: these windows each claim to be the "
                     "AOL client's welcome window, naming different members:";
  for (const std::string& caption : captions) text += " \"" + caption + "\"";
  text += ". Close the ones that are not the client's own.";
  return text;
}

}  // namespace vornic
