#include <gtest/gtest.h>

#include "fakes/memory_file_store.h"
#include "state/list_file.h"

namespace vornic {
namespace {

using testing::MemoryFileStore;

TEST(ParseListFields, SplitsByTheFieldRules) {
  struct Case {
    std::string contents;
    StringList items;
  } cases[] = {
      {"", {}},
      {"noob\r\nlamer\r\n", {"noob", "lamer"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},           // every line end
      {"a, b\r\n", {"a", "b"}},                   // comma splits, blank skipped
      {"   lead\r\n", {"lead"}},
      {"trail  \r\n", {"trail  "}},
      {"\"x, y\"\r\n", {"x, y"}},                 // quoted comma kept
      {"  \"q\"junk,next\r\n", {"q", "next"}},    // after the quote: dropped
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},         // empty line, empty item
      {"\r\n", {""}},
      {"a,\r\n", {"a", ""}},
      {"last", {"last"}},                         // no final line end
      {"\"open, to\r\nthe end", {"open, to\r\nthe end"}},
      {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseListFields(c.contents), c.items) << c.contents;
  }
}

TEST(ParseListFields, SurvivesHugeLinesAndJunk) {
  const std::string longLine(1 << 20, 'x');
  EXPECT_EQ(ParseListFields(longLine), StringList{longLine});
  std::string junk;
  for (int i = 0; i < 100000; ++i) junk += static_cast<char>((i * 131) % 256);
  const StringList items = ParseListFields(junk);
  EXPECT_FALSE(items.empty());
}

TEST(ListFile, SaveThenLoadKeepsPlainItemsAndSplitsTheRest) {
  MemoryFileStore files;
  SaveListFile(files, "w.txt", {"noob", "", "Bobby Z", "a, b", "  lead"});
  EXPECT_EQ(files.files["w.txt"], "noob\r\n\r\nBobby Z\r\na, b\r\n  lead\r\n");

  StringList loaded{"kept"};
  LoadListFile(files, "w.txt", loaded, nullptr);
  EXPECT_EQ(loaded,
            (StringList{"kept", "noob", "", "Bobby Z", "a", "b", "lead"}));
}

TEST(ListFile, EmptyListGivesEmptyFileAndLoadsEmpty) {
  MemoryFileStore files;
  SaveListFile(files, "w.txt", {});
  EXPECT_EQ(files.files.at("w.txt"), "");
  StringList loaded;
  LoadListFile(files, "w.txt", loaded, nullptr);
  EXPECT_TRUE(loaded.empty());
}

TEST(ListFile, MissingFileLeavesListAndRunsNoEvents) {
  MemoryFileStore files;
  StringList list{"a"};
  int pumps = 0;
  LoadListFile(files, "none.txt", list, [&] { ++pumps; });
  EXPECT_EQ(list, StringList{"a"});
  EXPECT_EQ(pumps, 0);
}

TEST(ListFile, FailedSaveKeepsOldFile) {
  MemoryFileStore files;
  files.files["p.txt"] = "old\r\n";
  files.failWrites = true;
  SaveListFile(files, "p.txt", {"new"});
  EXPECT_EQ(files.files["p.txt"], "old\r\n");
}

TEST(ListFile, ChangeMadeByANestedLineDuringLoadKeepsEveryFileItem) {
  MemoryFileStore files;
  files.files["w.txt"] = "one\r\ntwo\r\nthree\r\n";
  StringList list;
  // A line handled while the list loads adds a word and saves the list.
  LoadListFile(files, "w.txt", list, [&] {
    list.push_back("nested");
    SaveListFile(files, "w.txt", list);
  });
  EXPECT_EQ(list, (StringList{"one", "two", "three", "nested"}));
  EXPECT_EQ(files.files["w.txt"], "one\r\ntwo\r\nthree\r\nnested\r\n");
}

}  // namespace
}  // namespace vornic
