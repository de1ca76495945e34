#include <gtest/gtest.h>

#include "host/shown_text.h"

namespace vornic {
namespace {

TEST(HostShownText, TheClientsFormsOfATypedText) {
  const char* typed = "»»» User [ Łukasz ] caught by permi-x";
  struct Case {
    const char* shown;
    bool matches;
  };
  const Case cases[] = {
      {"»»» User [ Łukasz ] caught by permi-x", true},
      {"»»» User [ ?ukasz ] caught by permi-x", true},     // a character the code page lacks
      {"??? User [ ?ukasz ] caught by permi-x", true},     // "»" too, in another code page
      {"»»» User [ Łukasz ] caught", true},                 // cut at the input limit
      {"»»» User [ Łukasz", true},                          // 16 characters: still a cut form
      {"»»» User [ Łuka", false},                           // shorter: a line of the owner's own
      {"?", false},
      {"", false},
      {"»»» User [ Łukasz ] caught by permi-x!", false},    // longer than typed
      {"»»» User [ Lukasz ] caught by permi-x", false},     // another character is no "?"
  };
  for (const Case& c : cases) EXPECT_EQ(MayBeShownFormOf(c.shown, typed), c.matches) << c.shown;
}

}  // namespace
}  // namespace vornic
