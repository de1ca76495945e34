// List files edited by hand: ANSI, UTF-8 and UTF-8 with a byte-order mark
// all load right, and each file is written back in its own encoding.
#include <gtest/gtest.h>

#include "fakes/latin1_code_page.h"
#include "fakes/list_rig.h"
#include "state/list_file.h"
#include "state/text_encoding.h"

namespace vornic {
namespace {

using testing::kUser;
using testing::kUsual;
using testing::Latin1CodePage;
using testing::ListRig;

const std::string kMark = "\xEF\xBB\xBF";
const std::string kJose = "Jos\xC3\xA9";        // "José" in UTF-8
const std::string kLukasz = "\xC5\x81ukasz";    // "Łukasz": no Latin-1 form

TEST(DetectTextEncoding, FollowsTheRule) {
  struct Case {
    const char* title;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"empty", "", TextEncoding::Ansi},
      {"ASCII", "noob\r\nlamer\r\n", TextEncoding::Ansi},
      {"ANSI accent", "Jos\xE9\r\n", TextEncoding::Ansi},
      {"ANSI that starts like UTF-8", "\xC3(\r\n", TextEncoding::Ansi},
      {"UTF-8 two bytes", kJose + "\r\n", TextEncoding::Utf8},
      {"UTF-8 three bytes", "\xE2\x82\xAC\r\n", TextEncoding::Utf8},
      {"UTF-8 four bytes", "\xF0\x9F\x98\x80\r\n", TextEncoding::Utf8},
      {"UTF-8 with a line of ANSI", kJose + "\r\nJos\xE9\r\n", TextEncoding::Ansi},
      {"sequence cut at the end", "Jos\xC3", TextEncoding::Ansi},
      {"overlong", "\xC0\xAF\r\n", TextEncoding::Ansi},
      {"surrogate", "\xED\xA0\x80\r\n", TextEncoding::Ansi},
      {"past U+10FFFF", "\xF4\x90\x80\x80\r\n", TextEncoding::Ansi},
      {"mark alone", kMark, TextEncoding::Utf8WithMark},
      {"mark and ASCII", kMark + "noob\r\n", TextEncoding::Utf8WithMark},
      {"mark and UTF-8", kMark + kJose + "\r\n", TextEncoding::Utf8WithMark},
      {"mark and bad bytes", kMark + "Jos\xE9\r\n", TextEncoding::Utf8WithMark},
      {"half a mark", "\xEF\xBB", TextEncoding::Ansi},
      // The one ambiguity of the rule: Windows-1252 "Ã©" is UTF-8 "é".
      {"ANSI that is valid UTF-8", "\xC3\xA9\r\n", TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding) << c.title;
  }
}

TEST(EncodeText, KeepsTheEncodingOrFallsBackToUtf8WithAMarkLosingNothing) {
  const Latin1CodePage latin1;
  struct Case {
    const char* title;
    std::string text;
    TextEncoding asked;
    std::string bytes;
    TextEncoding written;
  } cases[] = {
      {"ANSI", kJose, TextEncoding::Ansi, "Jos\xE9", TextEncoding::Ansi},
      {"UTF-8", kJose, TextEncoding::Utf8, kJose, TextEncoding::Utf8},
      {"with a mark", kJose, TextEncoding::Utf8WithMark, kMark + kJose,
       TextEncoding::Utf8WithMark},
      {"empty with a mark", "", TextEncoding::Utf8WithMark, kMark,
       TextEncoding::Utf8WithMark},
      {"empty ANSI", "", TextEncoding::Ansi, "", TextEncoding::Ansi},
      {"ANSI cannot hold it", "Bob " + kLukasz, TextEncoding::Ansi,
       kMark + "Bob " + kLukasz, TextEncoding::Utf8WithMark},
      {"UTF-8 holds it", kLukasz, TextEncoding::Utf8, kLukasz, TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    const EncodedText out = EncodeText(c.text, c.asked, latin1);
    EXPECT_EQ(out.bytes, c.bytes) << c.title;
    EXPECT_EQ(out.encoding, c.written) << c.title;
    const DecodedText back = DecodeText(out.bytes, latin1);
    EXPECT_EQ(back.text, c.text) << c.title;
  }
}

// A list file as found on disk, what it loads as, and what it holds after one
// item is added and the list saved.
TEST(ListFile, LoadsEveryEncodingAndWritesEachBackInItsOwn) {
  struct Case {
    const char* title;
    bool exists;
    std::string bytes;
    StringList loaded;
    std::string added;
    std::string saved;
  } cases[] = {
      {"no file: ANSI", false, "", {}, kJose, "Jos\xE9\r\n"},
      {"ASCII", true, "Bob\r\n", {"Bob"}, kJose, "Bob\r\nJos\xE9\r\n"},
      {"ANSI", true, "Jos\xE9\r\n", {kJose}, "noob", "Jos\xE9\r\nnoob\r\n"},
      {"UTF-8 (Notepad's default)", true, kJose + "\r\n", {kJose}, "Ren\xC3\xA9",
       kJose + "\r\nRen\xC3\xA9\r\n"},
      {"UTF-8 with a mark", true, kMark + kJose + "\r\n", {kJose}, "noob",
       kMark + kJose + "\r\nnoob\r\n"},
      {"a mark and ASCII", true, kMark + "Bob\r\n", {"Bob"}, "noob",
       kMark + "Bob\r\nnoob\r\n"},
      {"a mark alone", true, kMark, {}, "noob", kMark + "noob\r\n"},
      {"UTF-8 beyond the code page", true, kLukasz + "\r\n", {kLukasz}, "noob",
       kLukasz + "\r\nnoob\r\n"},
      {"ANSI, then an item it cannot hold", true, "Bob\r\n", {"Bob"}, kLukasz,
       kMark + "Bob\r\n" + kLukasz + "\r\n"},
      {"quoted items in UTF-8", true, "\"" + kJose + ", Bob\"\r\n", {kJose + ", Bob"},
       "noob", "\"" + kJose + ", Bob\"\r\nnoob\r\n"},
  };
  for (const Case& c : cases) {
    ListRig rig;
    if (c.exists) rig.files.files[kUsual] = c.bytes;
    StringList list;
    ListFile file = rig.Start(list);
    EXPECT_EQ(list, c.loaded) << c.title;
    list.push_back(c.added);
    ASSERT_TRUE(file.Save(list)) << c.title;
    EXPECT_EQ(rig.files.files[kUsual], c.saved) << c.title;

    // The next start reads the same items back.
    StringList again;
    rig.Start(again);
    EXPECT_EQ(again, list) << c.title;
  }
}

TEST(ListFile, TheUsersCopyTakesTheEncodingOfTheFileItCameFrom) {
  ListRig rig;
  rig.files.files[kUsual] = kMark + kJose + "\r\n";
  rig.files.unwritable.insert(kUsual);
  StringList list;
  ListFile file = rig.Start(list);
  list.push_back("noob");
  ASSERT_TRUE(file.Save(list));
  EXPECT_EQ(rig.files.files[kUser], kMark + kJose + "\r\nnoob\r\n");
  EXPECT_EQ(rig.files.files[kUsual], kMark + kJose + "\r\n");
}

TEST(ListFile, AFileUnreadableAtStartIsWrittenInTheEncodingFoundWhenItReads) {
  ListRig rig;
  rig.userFolder = "";
  rig.files.files[kUsual] = kJose + "\r\n";
  rig.files.held.insert(kUsual);
  StringList list;
  ListFile file = rig.Start(list);
  list.push_back("Ren\xC3\xA9");
  EXPECT_FALSE(file.Save(list));
  rig.files.held.clear();
  ASSERT_TRUE(file.Save(list));
  EXPECT_EQ(rig.files.files[kUsual], "Ren\xC3\xA9\r\n" + kJose + "\r\n");
}

}  // namespace
}  // namespace vornic
