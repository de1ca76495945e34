// List files edited by hand: ANSI, UTF-8 with and without a byte-order mark
// and UTF-16 with one all load right, each file is written back in its own
// encoding, and a file in no encoding Vornic understands is left alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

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
using namespace std::string_literals;

const std::string kMark = "\xEF\xBB\xBF";
const std::string kJose = "Jos\xC3\xA9";        // "José" in UTF-8
const std::string kLukasz = "\xC5\x81ukasz";    // "Łukasz": no Latin-1 form
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600: a surrogate pair in UTF-16

// UTF-16 bytes, with its byte-order mark, of the code units given.
std::string Utf16(bool bigEndian, std::u16string_view units) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : units) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}
std::string Le(std::u16string_view units) { return Utf16(false, units); }
std::string Be(std::u16string_view units) { return Utf16(true, units); }
const std::string kNul(1, '\0');

TEST(DetectTextEncoding, FollowsTheRule) {
  struct Case {
    const char* title;
    std::string bytes;
    std::optional<TextEncoding> encoding;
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
      {"UTF-16 LE mark", Le(u"noob\r\n"), TextEncoding::Utf16LeWithMark},
      {"UTF-16 BE mark", Be(u"noob\r\n"), TextEncoding::Utf16BeWithMark},
      {"UTF-16 LE mark alone", "\xFF\xFE", TextEncoding::Utf16LeWithMark},
      {"half a UTF-16 mark", "\xFF", TextEncoding::Ansi},
      {"UTF-16 LE without a mark", "n\0o\0o\0b\0"s, std::nullopt},
      {"UTF-16 BE without a mark", "\0n\0o\0o\0b"s, std::nullopt},
      {"one NUL in ASCII", "noob\r\n" + kNul + "lamer\r\n", std::nullopt},
      {"a NUL after UTF-8", kJose + kNul, std::nullopt},
      {"a NUL after the UTF-8 mark", kMark + "a" + kNul, TextEncoding::Utf8WithMark},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectTextEncoding(c.bytes), c.encoding) << c.title;
  }
}

// What UTF-16 with a mark reads as; none where the bytes are not UTF-16 text,
// so that the file is left alone rather than rewritten from a guess.
TEST(DecodeText, ReadsUtf16WithItsMarkAndNothingThatIsNotUtf16Text) {
  const Latin1CodePage latin1;
  struct Case {
    const char* title;
    std::string bytes;
    std::optional<std::string> text;
  } cases[] = {
      {"LE", Le(u"Jos\u00e9\r\nBob\r\n"), kJose + "\r\nBob\r\n"},
      {"BE", Be(u"Jos\u00e9\r\nBob\r\n"), kJose + "\r\nBob\r\n"},
      {"LE beyond Latin-1", Le(u"\u0141ukasz"), kLukasz},
      {"LE surrogate pair", Le(u"\U0001F600!"), kGrin + "!"},
      {"BE surrogate pair", Be(u"\U0001F600!"), kGrin + "!"},
      {"mark alone", Le(u""), ""},
      {"a second mark is a character", Le(u"\uFEFFa"), "\xEF\xBB\xBF" "a"},
      {"odd byte count", Le(u"noob") + "x", std::nullopt},
      {"odd byte count, BE", Be(u"noob") + "x", std::nullopt},
      {"high surrogate at the end", Le(u"a\xD800"), std::nullopt},
      {"high surrogate before a letter", Le(u"\xD800" u"a"), std::nullopt},
      {"two high surrogates", Le(u"\xD800\xD800"), std::nullopt},
      {"low surrogate alone", Le(u"a\xDC00"), std::nullopt},
      {"low before high", Be(u"\xDC00\xD800"), std::nullopt},
      {"a NUL character (UTF-32 LE begins FF FE 00 00)", "\xFF\xFE\0\0a\0\0\0"s,
       std::nullopt},
      {"NUL bytes without a mark", "n\0o\0"s, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<DecodedText> decoded = DecodeText(c.bytes, latin1);
    ASSERT_EQ(decoded.has_value(), c.text.has_value()) << c.title;
    if (decoded) {
      EXPECT_EQ(decoded->text, *c.text) << c.title;
    }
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
      {"UTF-16 LE", kJose + "\r\n", TextEncoding::Utf16LeWithMark, Le(u"Jos\u00e9\r\n"),
       TextEncoding::Utf16LeWithMark},
      {"UTF-16 BE", kJose + "\r\n", TextEncoding::Utf16BeWithMark, Be(u"Jos\u00e9\r\n"),
       TextEncoding::Utf16BeWithMark},
      {"UTF-16 holds any character", kLukasz + kGrin, TextEncoding::Utf16LeWithMark,
       Le(u"\u0141ukasz\U0001F600"), TextEncoding::Utf16LeWithMark},
      {"empty UTF-16 keeps its mark", "", TextEncoding::Utf16BeWithMark, Be(u""),
       TextEncoding::Utf16BeWithMark},
      {"a leading U+FEFF in UTF-16", "\xEF\xBB\xBF" "a", TextEncoding::Utf16LeWithMark,
       Le(u"\uFEFFa"), TextEncoding::Utf16LeWithMark},
      // Where the bytes would not read back as the text, UTF-8 with a mark.
      {"bytes that are not UTF-8 in UTF-16", "Jos\xE9", TextEncoding::Utf16LeWithMark,
       kMark + "Jos\xE9", TextEncoding::Utf8WithMark},
      {"ANSI that would read as UTF-8", "\xC3\x83\xC2\xA9", TextEncoding::Ansi,
       kMark + "\xC3\x83\xC2\xA9", TextEncoding::Utf8WithMark},
      {"ANSI that would read as UTF-16", "\xC3\xBF\xC3\xBE" "ab", TextEncoding::Ansi,
       kMark + "\xC3\xBF\xC3\xBE" "ab", TextEncoding::Utf8WithMark},
      {"a NUL in ANSI", "a" + kNul, TextEncoding::Ansi, kMark + "a" + kNul,
       TextEncoding::Utf8WithMark},
      {"a NUL in UTF-16", "a" + kNul, TextEncoding::Utf16LeWithMark, kMark + "a" + kNul,
       TextEncoding::Utf8WithMark},
      {"a leading U+FEFF in UTF-8", "\xEF\xBB\xBF" "a", TextEncoding::Utf8,
       kMark + kMark + "a", TextEncoding::Utf8WithMark},
  };
  for (const Case& c : cases) {
    const EncodedText out = EncodeText(c.text, c.asked, latin1);
    EXPECT_EQ(out.bytes, c.bytes) << c.title;
    EXPECT_EQ(out.encoding, c.written) << c.title;
    const std::optional<DecodedText> back = DecodeText(out.bytes, latin1);
    ASSERT_TRUE(back) << c.title;
    EXPECT_EQ(back->text, c.text) << c.title;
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
      {"UTF-16 LE (Notepad's \"Unicode\")", true, Le(u"Jos\u00e9\r\nBob\r\n"),
       {kJose, "Bob"}, "noob", Le(u"Jos\u00e9\r\nBob\r\nnoob\r\n")},
      {"UTF-16 BE", true, Be(u"Jos\u00e9\r\n"), {kJose}, "noob",
       Be(u"Jos\u00e9\r\nnoob\r\n")},
      {"UTF-16 without a last line end", true, Le(u"Bob"), {"Bob"}, "noob",
       Le(u"Bob\r\nnoob\r\n")},
      {"UTF-16 mark alone", true, Le(u""), {}, "noob", Le(u"noob\r\n")},
      {"UTF-16 gets a character ANSI lacks", true, Le(u"Bob\r\n"), {"Bob"}, kLukasz,
       Le(u"Bob\r\n\u0141ukasz\r\n")},
      {"UTF-16 gets a surrogate pair", true, Be(u"Bob\r\n"), {"Bob"}, kGrin,
       Be(u"Bob\r\n\U0001F600\r\n")},
      {"UTF-16 with quoted items", true, Le(u"\"a, b\"\r\n"), {"a, b"}, "c, d",
       Le(u"\"a, b\"\r\n\"c, d\"\r\n")},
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
  struct Case {
    const char* title;
    std::string usual;
    std::string user;
  } cases[] = {
      {"UTF-8 with a mark", kMark + kJose + "\r\n", kMark + kJose + "\r\nnoob\r\n"},
      {"UTF-16 BE", Be(u"Jos\u00e9\r\n"), Be(u"Jos\u00e9\r\nnoob\r\n")},
  };
  for (const Case& c : cases) {
    ListRig rig;
    rig.files.files[kUsual] = c.usual;
    rig.files.unwritable.insert(kUsual);
    StringList list;
    ListFile file = rig.Start(list);
    list.push_back("noob");
    ASSERT_TRUE(file.Save(list)) << c.title;
    EXPECT_EQ(rig.files.files[kUser], c.user) << c.title;
    EXPECT_EQ(rig.files.files[kUsual], c.usual) << c.title;
  }
}

// A file whose bytes are in no encoding Vornic understands is unreadable:
// its entries are not in use, every save is refused and the file keeps its
// bytes; once it reads (the owner saved it again in a known encoding), the
// next save keeps its entries after the changes, in its new encoding.
TEST(ListFile, AFileInNoKnownEncodingIsNeverReplaced) {
  struct Case {
    const char* title;
    std::string bytes;
  } cases[] = {
      {"NUL bytes without a mark (UTF-16 saved without one)", "n\0o\0o\0b\0\r\0\n\0"s},
      {"a NUL in ANSI text", "noob\r\n" + kNul + "\r\n"},
      {"UTF-16 with an odd byte count", Le(u"noob\r\n") + "x"},
      {"UTF-16 with a lone surrogate", Be(u"no\xD800ob\r\n")},
  };
  for (const Case& c : cases) {
    for (const std::string& path : {kUsual, kUser}) {
      ListRig rig;
      if (path == kUser) rig.files.folders.insert(testing::kUserFolder);
      rig.files.files[path] = c.bytes;
      StringList list;
      ListFile file = rig.Start(list);
      EXPECT_TRUE(list.empty()) << c.title;
      EXPECT_EQ(rig.status.reports.back().problem, ListFileProblem::Unreadable) << c.title;
      list.push_back("lamer");
      EXPECT_FALSE(file.Save(list)) << c.title;
      EXPECT_FALSE(file.StoredWhole()) << c.title;
      EXPECT_EQ(rig.files.writes, 0) << c.title;
      EXPECT_EQ(rig.files.files[path], c.bytes) << c.title;
      EXPECT_EQ(rig.status.reports.back().problem, ListFileProblem::Unreadable) << c.title;

      rig.files.files[path] = Le(u"noob\r\n");
      EXPECT_TRUE(file.Save(list)) << c.title;
      EXPECT_EQ(rig.files.files[path], Le(u"lamer\r\nnoob\r\n")) << c.title;
      EXPECT_EQ(rig.files.files.count(path == kUser ? kUsual : kUser), 0u) << c.title;
    }
  }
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
